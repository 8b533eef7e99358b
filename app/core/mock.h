// The built-in example report, made without reading any file of the user.
#ifndef CMDLENS_MOCK_H
#define CMDLENS_MOCK_H

#include "result.h"

// Runs the console driver on the embedded example history and labels the
// report "example". Resets and refills the statistics.
Result mock_result();

#endif

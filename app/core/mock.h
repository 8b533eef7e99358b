// The built-in example history, analysed without reading any file of the
// user.
#ifndef CMDLENS_MOCK_H
#define CMDLENS_MOCK_H

#include "analysis.h"

// The embedded example history analysed from memory, named "example",
// with the table's top three.
Analysis example_analysis();

#endif

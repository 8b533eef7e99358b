// The built-in example report, made without reading any file of the user.
#ifndef CMDLENS_MOCK_H
#define CMDLENS_MOCK_H

#include "analysis.h"
#include "result.h"

// The embedded example history analysed from memory, named "example",
// with the table's top three.
Analysis example_analysis();

// Its text report and the line saying that nothing was read.
Result mock_result();

#endif

// The built-in example report: the example history's text report.
#ifndef CMDLENS_MOCK_REPORT_H
#define CMDLENS_MOCK_REPORT_H

#include "result.h"

// The example's text report and the line saying that nothing was read.
Result mock_result();

#endif

// The console logic driver: options, report, self-test.
#ifndef CMDLENS_LOGIC_H
#define CMDLENS_LOGIC_H

#include <string>
#include <vector>

#include "result.h"

// One console run over `args` (without the program name). Not reentrant:
// it resets and refills the process-wide statistics.
Result logic_run(const std::vector<std::string>& args);

// Standard output first (bytes as they are), then each error line.
void print_result(const Result& result);

// The six usage lines of the console driver.
const char* logic_usage_text();

#endif

// The console logic driver: options, report, self-test.
#ifndef CMDLENS_LOGIC_H
#define CMDLENS_LOGIC_H

#include <string>
#include <vector>

#include "result.h"

// One console run over `args` (without the program name). Not reentrant:
// it resets and refills the process-wide statistics. With `for_terminal`
// (standard output is a terminal) the report shows control bytes of keys
// as escapes (terminal_text.h); otherwise its bytes are the history's. The
// file name is the user's own and is printed as given (a Windows path's
// backslashes stay single).
Result logic_run(const std::vector<std::string>& args, bool for_terminal = false);

// Standard output first (bytes as they are), then each error line.
// Returns 0, or the errno of a failed write to standard output (EPIPE
// when its reader has gone).
int print_result(const Result& result);

// Appends the report of the statistics as they stand (sorted) for `file`:
// the header line, the top `top` keys and, with `by_hour`, the hour chart.
// `for_terminal` as for logic_run.
void logic_append_report(Result& r, const std::string& file, int top, bool by_hour,
                         bool for_terminal = false);

// The six usage lines of the console driver.
const char* logic_usage_text();

#endif

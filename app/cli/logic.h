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

// When true, every run keeps the per-day counts (and the weekdays made of
// them) whatever its report shows: the window's chart panel draws them.
// The report itself does not change.
bool& logic_days_always();

// Standard output first (bytes as they are), then each error line.
// Returns 0, or the errno of a failed write to standard output (EPIPE
// when its reader has gone).
int print_result(const Result& result);

// Appends the report of the statistics as they stand (sorted) for `file`:
// the header line, the top `top` keys and, with `by_hour`, the hour chart.
// `for_terminal` as for logic_run.
void logic_append_report(Result& r, const std::string& file, int top, bool by_hour,
                         bool for_terminal = false);

// The console driver's usage: the report options, grouped, with an example.
const char* logic_usage_text();

// The program's own part of its top-level --help: the same option lines and
// how they meet the common options (no final newline).
const char* logic_program_help();

#endif

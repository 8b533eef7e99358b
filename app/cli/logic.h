// The console face: arguments read once into a Query, its Analysis written
// as text, JSON or CSV, the help and the self-test.
#ifndef CMDLENS_LOGIC_H
#define CMDLENS_LOGIC_H

#include <string>
#include <vector>

#include "result.h"

struct VxTheme;

// One console run over `args` (without the program name): the common
// options a console run accepts, the report options, the report. With
// `for_terminal` (standard output is a terminal) the report shows control
// bytes of keys as escapes (terminal_text.h); otherwise its bytes are the
// history's. The file name is the user's own and is printed as given (a
// Windows path's backslashes stay single). Runs share nothing: several may
// run at once. With `verbose` (the common --verbose), or --verbose among
// `args`, a line on standard error names each file's format and why.
// `theme` colours the files a run writes (--html); null: the catalogue's first.
Result logic_run(const std::vector<std::string>& args, bool for_terminal = false, bool verbose = false,
                 const VxTheme* theme = nullptr);

// The same run with a JSON or CSV report left in `stream`, to be written as
// it is produced (print_result does), not held whole in `out`.
Result logic_run_streamed(const std::vector<std::string>& args, bool for_terminal = false, bool verbose = false,
                          const VxTheme* theme = nullptr);

// The window's Top N field read as the console reads `-n TEXT` with the
// window's other choices after it (`--by-hour` when `by_hour`, `--since
// SINCE` when SINCE is not empty): true with the number (15 for an empty
// field), or false with what the console answers instead (the error of a
// text that is no whole number; its help, its version or an option's error
// for a text that reads as one, which may take the next word as its value).
bool console_top(const std::string& text, bool by_hour, const std::string& since, int& top, Result& answer);

// Every long report option, with and without "=VALUE": what the common
// options' parser hands on to the console instead of refusing.
const std::vector<std::string>& console_option_names();

// Standard output first (bytes as they are), then each error line.
// Returns 0, or the errno of a failed write to standard output (EPIPE
// when its reader has gone).
int print_result(const Result& result);

// The console driver's usage: the report options, grouped, with an example.
const char* logic_usage_text();

// The program's own part of its top-level --help: the same option lines and
// how they meet the common options (no final newline).
const char* logic_program_help();

#endif

// The console logic driver: options, report, self-test.
#ifndef CMDLENS_LOGIC_H
#define CMDLENS_LOGIC_H

#include <string>
#include <vector>

#include "scanner.h"

// One console run over `args` (without the program name). Not reentrant:
// it resets and refills the process-wide statistics.
Result logic_run(const std::vector<std::string>& args);

// Standard output first (bytes as they are), then each error line.
void print_result(const Result& result);

// The six usage lines of the console driver.
const char* logic_usage_text();

// Creates a fresh file from a template such as "/tmp/cmdlens-test-XXXXXX",
// exclusively, and writes `content` to it. Where the template's folder does
// not exist (Windows without /tmp) the same name pattern goes into the
// platform's temporary folder. Returns false when no file could be made.
bool write_temp_file(const char* tmpl, const std::string& content, std::string& path);

// Removes a file named in UTF-8.
void remove_file_utf8(const std::string& path);

#endif

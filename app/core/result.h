// What one console run hands back (the report, error lines, the status) and
// the formatting helper that builds them; every layer of the app shares both.
#ifndef CMDLENS_RESULT_H
#define CMDLENS_RESULT_H

#include <string>
#include <vector>

// Outcome of one console run.
struct Result {
    std::string out;                  // standard-output text
    std::vector<std::string> errors;  // lines for standard error, no '\n'
    int rc = 0;                       // exit status
};

// printf-style formatting through an 8192-byte buffer (cut to 8191 bytes).
std::string fmt(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

#endif

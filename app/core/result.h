// What one console run hands back (the report, error lines, the status) and
// the formatting helper that builds them; every layer of the app shares both.
#ifndef CMDLENS_RESULT_H
#define CMDLENS_RESULT_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Where a report goes as it is produced: each piece in order. False when
// the piece could not be written; the writer then stops.
using ReportSink = std::function<bool(const char* data, size_t n)>;

// Outcome of one console run.
struct Result {
    std::string out;                  // standard-output text
    std::vector<std::string> errors;  // lines for standard error, no '\n'
    int rc = 0;                       // exit status
    // The rest of standard output, handed to the sink after `out` as it is
    // produced (empty: none); false when a piece could not be written.
    std::function<bool(const ReportSink&)> stream;
};

// printf-style formatting through an 8192-byte buffer (cut to 8191 bytes).
std::string fmt(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

#endif

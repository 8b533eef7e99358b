// History scanning: the process-wide command statistics, the scanner that
// fills them from a bash history file, and the formatting helper.
#ifndef CMDLENS_SCANNER_H
#define CMDLENS_SCANNER_H

#include <cstdio>
#include <string>
#include <vector>

// Outcome of one console run.
struct Result {
    std::string out;                  // standard-output text
    std::vector<std::string> errors;  // lines for standard error, no '\n'
    int rc = 0;                       // exit status
};

struct CmdCount {
    char* name;  // heap copy, owned by the table
    int count;
};

constexpr int kMaxCmds = 4096;
constexpr int kMaxKeyLen = 511;

struct Stats {
    CmdCount cmds[kMaxCmds];
    int ncmds;
    int hours[24];
    int total;
    int with_ts;
};

// The statistics of the process. Read freely; change only through the
// functions below, which keep the key index beside the table in step.
Stats& stats();

// Frees every key and zeroes all counters.
void stats_reset();

// Sorts the table with cmp_cmd.
void stats_sort();

// Adds one history file to the statistics. Returns 0 when it was read,
// 1 when it could not be opened or read (the error line goes to `result`).
int scan_file(const char* path, Result& result);

// Adds a history held in memory, with the same rules (no error case).
void scan_buffer(const char* data, size_t size);

// How scans cut their input: blocks of about `block_bytes` bytes counted by
// up to `threads` threads (0 for either: the defaults). The result never
// depends on it; tests use small blocks to put lines across every boundary.
void scan_set_blocks(size_t block_bytes, int threads);

// qsort comparator: higher count first, then name byte-wise ascending.
int cmp_cmd(const void* a, const void* b);

// printf-style formatting through an 8192-byte buffer (cut to 8191 bytes).
std::string fmt(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

#endif

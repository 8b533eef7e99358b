// The history rules of each format read plainly, one line at a time (no blocks, threads,
// hashing or word loads): the fuzzer and the tests hold the scanner against it.
#ifndef CMDLENS_SCAN_REFERENCE_H
#define CMDLENS_SCAN_REFERENCE_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "history_format.h"

// The same statistics as the scanner's, in types that need no care.
struct ReferenceStats {
    std::vector<std::pair<std::string, int>> table;  // insertion order until sorted
    int hours[24] = {};
    int total = 0;
    int with_ts = 0;
};

// Adds a history held in memory to `st`, as scan_buffer adds to stats().
void reference_scan(const char* data, size_t size, ReferenceStats& st, Shell shell = Shell::kAuto);

// Orders the table as stats_sort does: higher count first, then bytes.
void reference_sort(ReferenceStats& st);

#endif

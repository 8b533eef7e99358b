// The history rules of each format read plainly, one line at a time (no blocks, threads,
// hashing or word loads): the fuzzer and the tests hold the scanner against it.
#ifndef CMDLENS_SCAN_REFERENCE_H
#define CMDLENS_SCAN_REFERENCE_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "history_format.h"
#include "report_ignore.h"
#include "report_time.h"

// The same statistics as the scanner's, in types that need no care.
struct ReferenceStats {
    std::vector<std::pair<std::string, int>> table;  // insertion order until sorted
    // Per key its earliest and latest timestamp; keys never timed are absent.
    std::map<std::string, std::pair<long long, long long>> first_last;
    int hours[24] = {};
    int weekdays[7] = {};               // Monday first
    std::map<long long, int> days;      // local day number to count
    int total = 0;
    int with_ts = 0;
    int untimed_left_out = 0;
    int outside_window = 0;
    int ignored = 0;
    // Set before a scan: the keys it leaves out of every answer but the
    // totals (null: none).
    const IgnoreList* ignore = nullptr;
};

// Adds a history held in memory to `st`, as scan_buffer adds to its
// statistics with `window` in its settings.
void reference_scan(const char* data, size_t size, ReferenceStats& st, Shell shell = Shell::kAuto,
                    const TimeWindow& window = TimeWindow{});

// Orders the table as stats_sort does: higher count first, then bytes.
void reference_sort(ReferenceStats& st);

#endif

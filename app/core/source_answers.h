// The answers only the richer sources can give: exit status, recorded
// durations, working directories and hosts. A field no counted command had
// is absent (its flag false), never a row of zeros.
#ifndef CMDLENS_SOURCE_ANSWERS_H
#define CMDLENS_SOURCE_ANSWERS_H

#include <string>
#include <utility>
#include <vector>

struct FailureRow {
    std::string key;
    long long runs = 0;    // runs with a recorded exit status
    long long failed = 0;  // of those, with a status other than 0
};

// A directory or host, its commands and its top keys.
struct GroupRow {
    std::string name;
    long long count = 0;
    std::vector<std::pair<std::string, long long>> keys;  // count order, at most kGroupKeys
};

constexpr size_t kGroupKeys = 5;

struct SourceAnswers {
    // Of the counted commands, how many had each field.
    long long with_exit = 0;
    long long with_duration = 0;
    long long with_cwd = 0;
    long long with_host = 0;
    // Keys with at least one failed run: most failed runs first, then key.
    std::vector<FailureRow> failures;
    // Whole commands that failed, most often first (at most kGroupKeys * 2).
    std::vector<std::pair<std::string, long long>> failing_commands;
    std::vector<GroupRow> dirs;   // most commands first
    std::vector<GroupRow> hosts;  // most commands first
    long long left_out_by_dir = 0;   // commands --dir left out (outside, or no directory)
    long long left_out_by_host = 0;  // commands --host left out
    long long duplicates = 0;        // dropped by --dedupe
    // Lines for standard error about how the sources were read
    // ("FILE: PowerShell history keeps no times").
    std::vector<std::string> notes;
};

#endif

// How far to trust a history file: what its entries and lines show about
// times, deduplication, truncation and damage, each finding with the
// setting that fixes it.
#ifndef CMDLENS_DOCTOR_H
#define CMDLENS_DOCTOR_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "history_entries.h"
#include "history_format.h"

struct DoctorFinding {
    std::string code;  // stable name: "no-times", "deduplicated", ...
    std::string text;  // what was found, in plain words
    std::string fix;   // the setting or step that fixes it ("" when nothing needs fixing)
};

struct DoctorFile {
    std::string path;
    Shell shell = Shell::kAuto;
    std::string reason;             // why it was read as that format
    long long entries = 0;
    long long lines = 0;
    long long timed = 0;            // entries with a time
    long long first_time = 0;       // the earliest time (0: none)
    long long last_time = 0;
    long long longest_untimed = 0;  // the longest run of entries without a time
    long long longest_untimed_line = 0;  // the file line it starts on
    std::vector<DoctorFinding> findings;
};

// The entries of one file as they are read; `finish` adds what its lines
// showed.
class DoctorTally {
public:
    DoctorTally(const std::string& path, Shell forced);
    void entry(const HistoryEntry& e);
    // Adds what `part` saw in the next piece of the file, whose lines
    // start after `line_offset` lines of it.
    void absorb(const DoctorTally& part, long long line_offset);
    DoctorFile finish(Shell shell, const LineFacts& facts, const char* head, size_t head_size);

private:
    uint64_t first_hash_ = 0;
    bool timed_seen_ = false;
    long long lead_run_ = 0, lead_run_line_ = 0;  // untimed entries before the first timed one
    DoctorFile f_;
    Shell forced_;
    long long run_ = 0, run_line_ = 0;
    std::unordered_map<uint64_t, uint32_t> seen_;  // entry text hash to its count
    uint64_t last_hash_ = 0;
    long long adjacent_repeats_ = 0;
    long long repeats_ = 0;
    long long elapsed_fields_ = 0, elapsed_nonzero_ = 0, elapsed_huge_ = 0;
};

// Whether the first entries of a bash or zsh history (its first bytes
// [data, data + n)) look deduplicated: at least 200 of them and no
// command line twice.
bool looks_deduplicated(const char* data, size_t n, Shell shell);

// The line that says a report's counts are lower bounds, for the formats
// read and whether a file looked deduplicated ("" when they are counts).
std::string lower_bound_reason(bool fish, bool deduplicated);

#endif

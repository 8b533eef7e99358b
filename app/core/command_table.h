// The command statistics of one analysis: the key table in insertion order
// with each key's first and last time, the hour, weekday, day and line
// counters, and the sort order of the report.
#ifndef CMDLENS_COMMAND_TABLE_H
#define CMDLENS_COMMAND_TABLE_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace scanner {
struct KeyIndex;
}

struct CmdCount {
    char* name;  // heap copy, owned by the table
    int count;
    // Earliest and latest timestamp of the key's timed lines (epoch
    // seconds, 1 to 2^31 - 1); 0 when none of its lines had one.
    uint32_t first;
    uint32_t last;
};

constexpr int kMaxKeyLen = 511;

// Timestamps run from 1 to 2^31 - 1, so their local days (zone offsets
// stay within a day) fit a fixed range: one counter per possible day,
// 24,860 of them, whatever the number of lines.
constexpr long long kFirstDay = -2;
constexpr int kDays = 24860;

// The table grows with the distinct keys; `ncmds` is cmds.size(). Each
// analysis owns its own, so scans never share one.
struct Stats {
    std::vector<CmdCount> cmds;
    int ncmds;
    int hours[24];
    int weekdays[7];       // Monday first
    int total;
    int with_ts;
    int untimed_left_out;  // lines a window left out for lack of a timestamp
    int days[kDays];       // per local day, day kFirstDay + i at i

    // The hash index beside the table; change the table only through the
    // functions below, which keep the two in step.
    std::unique_ptr<scanner::KeyIndex> index;

    Stats();
    Stats(const Stats&) = delete;  // the keys are owned
    Stats& operator=(const Stats&) = delete;
    ~Stats();
};

// Frees every key and zeroes all counters.
void stats_reset(Stats& st);

// Sorts the table with cmp_cmd.
void stats_sort(Stats& st);

// qsort comparator: higher count first, then name byte-wise ascending.
int cmp_cmd(const void* a, const void* b);

namespace scanner {

// Counters are 32-bit; past the maximum they stay there instead of wrapping.
inline int saturated(long long v) { return v < INT_MAX ? static_cast<int>(v) : INT_MAX; }

inline void bump(int& c) {
    if (c < INT_MAX) ++c;
}

// Adds `count` lines of one key (its head and hash from key_hash.h) to the
// statistics; a key new to the table takes the next entry. While a scan runs the counts live in the index: call
// sync_counts when it ends.
// `first` and `last` are the block's earliest and latest time of the key
// (0: none).
void add_key(Stats& st, const uint64_t head[2], uint32_t h, const char* key, size_t n, long long count,
             uint32_t first, uint32_t last);

// Copies the counts kept in the index back into the table.
void sync_counts(Stats& st);

}  // namespace scanner

#endif

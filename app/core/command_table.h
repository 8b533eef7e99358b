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

// A key is its bytes and their number: it may hold any byte, NUL too.
struct CmdCount {
    char* name;    // `len` bytes in the table's key store; a NUL follows them
    uint32_t len;  // at most kMaxKeyLen
    int count;
    // Earliest and latest timestamp of the key's timed lines (epoch
    // seconds, 1 to kMaxStamp); 0 when none of its lines had one.
    long long first;
    long long last;
};

constexpr int kMaxKeyLen = 511;

// Timestamps are 64-bit. The largest one read is the last second of the
// year 9999 (UTC): a larger stamp in a history stands for it, as the
// dates --since and --until take end there too.
constexpr long long kMaxStamp = 253402300799LL;

// Per local day counters from 1969-12-30 to 10000-01-01, enough for any
// timestamp in any zone, kept in pages of 4,096 days that are made when a
// day in them is first counted: a history of a few years touches one or two.
class DayCounts {
public:
    static constexpr long long kFirst = -2;
    static constexpr long long kLast = 2932897;

    DayCounts() : pages_(kPages) {}
    DayCounts(const DayCounts&) = delete;
    DayCounts& operator=(const DayCounts&) = delete;

    // The counter of `day`, made on first use; null outside the range.
    // Throws std::bad_alloc when its page cannot be made.
    int* slot(long long day) {
        if (day < kFirst || day > kLast) return nullptr;
        const long long i = day - kFirst;
        std::unique_ptr<int[]>& p = pages_[static_cast<size_t>(i >> kPageBits)];
        if (!p) p.reset(new int[kPageDays]());
        return &p[static_cast<size_t>(i & (kPageDays - 1))];
    }
    int at(long long day) const {
        if (day < kFirst || day > kLast) return 0;
        const long long i = day - kFirst;
        const std::unique_ptr<int[]>& p = pages_[static_cast<size_t>(i >> kPageBits)];
        return p ? p[static_cast<size_t>(i & (kPageDays - 1))] : 0;
    }
    // f(day, count) for every day with a count, in ascending order.
    template <class F>
    void each(F f) const {
        for (size_t k = 0; k < pages_.size(); ++k)
            if (pages_[k])
                for (long long j = 0; j < kPageDays; ++j)
                    if (int c = pages_[k][static_cast<size_t>(j)]) f(kFirst + static_cast<long long>(k) * kPageDays + j, c);
    }
    void clear() {
        for (std::unique_ptr<int[]>& p : pages_) p.reset();
    }

private:
    static constexpr int kPageBits = 12;
    static constexpr long long kPageDays = 1LL << kPageBits;
    static constexpr size_t kPages = static_cast<size_t>((kLast - kFirst) / kPageDays + 1);
    std::vector<std::unique_ptr<int[]>> pages_;
};

// The keys' bytes, one after another in large chunks: a key costs its
// length and a NUL, never an allocation of its own. Each chunk keeps 16
// readable bytes past its end, so key_head may read any stored key.
class KeyStore {
public:
    // A copy of [s, s + n) with a NUL after it; throws std::bad_alloc.
    char* add(const char* s, size_t n);
    void clear();

private:
    static constexpr size_t kChunk = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> chunks_;
    size_t used_ = kChunk;  // of the last chunk
};

// The entries in insertion order (report order once sorted), in pages of
// a fixed size: growing never moves them, and a reader that takes them in
// order may free each page behind it (stats_drain).
class CmdTable {
public:
    static constexpr size_t kPageBits = 14;
    static constexpr size_t kPage = size_t(1) << kPageBits;

    CmdCount& operator[](size_t i) { return pages_[i >> kPageBits][i & (kPage - 1)]; }
    const CmdCount& operator[](size_t i) const { return pages_[i >> kPageBits][i & (kPage - 1)]; }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    // Throws std::bad_alloc when a page cannot be made.
    void push_back(const CmdCount& c);
    void clear();
    // Frees the pages wholly before entry i; they are not read again.
    void release_before(size_t i);

private:
    std::vector<std::unique_ptr<CmdCount[]>> pages_;
    size_t n_ = 0;
};

// The table grows with the distinct keys; `ncmds` is cmds.size(). Each
// analysis owns its own, so scans never share one.
struct Stats {
    CmdTable cmds;
    KeyStore names;  // the bytes of every key in `cmds`
    int ncmds;
    int hours[24];
    int weekdays[7];       // Monday first
    int total;
    int with_ts;
    int untimed_left_out;  // lines a window left out for lack of a timestamp
    int outside_window = 0;  // timed lines a window left out
    int ignored = 0;         // lines of ignored keys, in `total` too
    DayCounts days;        // per local day (days since 1970-01-01)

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

// Frees every key and the index; the counters stay.
void stats_clear_table(Stats& st);

// Sorts the table with cmp_cmd. The index is made again only when a key
// is added after the sort, so a sorted table that is only read costs none.
void stats_sort(Stats& st);

// f(entry) for every entry in table order, each page freed once read; the
// table is empty afterwards (the counters stay). The bytes of the keys
// live until the last entry is read.
template <class F>
void stats_drain(Stats& st, F f) {
    for (size_t i = 0; i < st.cmds.size(); ++i) {
        f(static_cast<const CmdCount&>(st.cmds[i]));
        if (((i + 1) & (CmdTable::kPage - 1)) == 0) st.cmds.release_before(i + 1);
    }
    stats_clear_table(st);
}

// qsort comparator: higher count first, then name byte-wise ascending (a
// key that is the start of another sorts first).
int cmp_cmd(const void* a, const void* b);

namespace scanner {

// Counters are 32-bit; past the maximum they stay there instead of wrapping.
inline int saturated(long long v) { return v < INT_MAX ? static_cast<int>(v) : INT_MAX; }

inline void bump(int& c) {
    if (c < INT_MAX) ++c;
}

// Adds `count` lines of one key (its head and hash from key_hash.h) to the
// statistics; a key new to the table takes the next entry.
// `first` and `last` are the block's earliest and latest time of the key
// (0: none). Returns the key's place in the table (insertion order).
int add_key(Stats& st, const uint64_t head[2], uint32_t h, const char* key, size_t n, long long count,
             long long first, long long last);

// Kept for callers that end a scan with it: the counts live in the table.
inline void sync_counts(Stats&) {}

// Starts loading the index slot where a key of hash `h` begins its walk,
// for a caller that adds that key a little later.
void prefetch_key(const Stats& st, uint32_t h);

// How the key index holds its keys, for tests: the longest walk from a
// key's home slot to the key, and how many keys sit in the ordered
// overflow because their walk would have been longer than kMaxProbe.
struct IndexShape {
    size_t longest_probe;
    size_t overflow_keys;
};
IndexShape index_shape(const Stats& st);

}  // namespace scanner

#endif

// What one block of a history adds to the statistics: its keys in first-seen
// order with their counts, its timestamps, and how it meets its neighbours.
#ifndef CMDLENS_BLOCK_COUNTS_H
#define CMDLENS_BLOCK_COUNTS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_table.h"
#include "entry_runs.h"
#include "key_hash.h"

namespace scanner {

// The keys of one block in the order they first occur there, with their
// counts. It grows with the block's distinct keys and has no cap: a key far
// down a block with many new keys may still be one the table already holds.
// Like the global index, a slot holds what a lookup compares and the count,
// so a lookup touches one slot.
struct LocalTable {
    struct Ref {
        uint64_t head[2];
        uint32_t hash;
        uint32_t len;
        uint32_t entry;  // index in `order` + 1; 0 = empty
        int32_t count;   // a block has far fewer than 2^31 lines
        uint64_t first;  // earliest and latest timestamp of its lines; 0: none
        uint64_t last;
    };
    struct Entry {
        size_t at;      // offset of the key's bytes in `text`
        uint32_t slot;  // its place in `refs`, or kSpilled and its place in `spilled`
    };
    static constexpr uint32_t kSpilled = 1u << 31;
    static constexpr size_t kFull = ~size_t{0};
    std::vector<Entry> order;
    std::vector<Ref> refs;  // open addressing, power of two, at most half full
    std::vector<char> text;
    // Keys whose kMaxProbe slots from home were all taken, found by their
    // bytes, so a lookup's work stays bounded whatever the hashes (see
    // the global index in command_table.cpp).
    std::vector<Ref> spilled;
    std::map<std::string, uint32_t, std::less<>> spill_index;  // key to its place in `spilled`
    // Where each counted line's key stands in `order`, line by line, for
    // an entry sink (null: not kept).
    std::vector<uint32_t>* trail = nullptr;

    void clear() {
        deferred.valid = false;
        if (refs.empty()) refs.resize(256);
        for (const Entry& e : order)  // cheaper than clearing all slots
            if (!(e.slot & kSpilled)) refs[e.slot] = Ref{};
        order.clear();
        text.clear();
        spilled.clear();
        spill_index.clear();
    }

    const Ref& ref(const Entry& e) const { return e.slot & kSpilled ? spilled[e.slot & ~kSpilled] : refs[e.slot]; }

    // The slot holding the key or the empty one it would take; kFull when
    // its walk is full (the key is spilled, or will be).
    size_t find(const uint64_t head[2], uint32_t h, const char* key, size_t n) const {
        const size_t mask = refs.size() - 1;
        size_t i = h & mask;
        for (size_t step = 0; step < kMaxProbe; ++step, i = (i + 1) & mask) {
            const Ref& r = refs[i];
            if (r.entry == 0) return i;
            if (r.hash == h && ((r.head[0] ^ head[0]) | (r.head[1] ^ head[1])) == 0 && r.len == n &&
                (n <= 16 || std::memcmp(text.data() + order[r.entry - 1].at + 16, key + 16, n - 16) == 0))
                return i;
        }
        return kFull;
    }

    // Puts order[k] with its counts `r` into the slots or the spill.
    void place(size_t k, const Ref& r) {
        const char* key = text.data() + order[k].at;
        const size_t i = find(r.head, r.hash, key, r.len);
        if (i != kFull) {
            refs[i] = r;
            order[k].slot = static_cast<uint32_t>(i);
            return;
        }
        order[k].slot = kSpilled | static_cast<uint32_t>(spilled.size());
        spill_index.emplace(std::string(key, r.len), static_cast<uint32_t>(spilled.size()));
        spilled.push_back(r);
    }

    // Twice the slots; every key placed again in first-seen order.
    void grow() {
        std::vector<Ref> all;
        all.reserve(order.size());
        for (const Entry& e : order) all.push_back(ref(e));
        refs.assign(refs.size() * 2, Ref{});
        spilled.clear();
        spill_index.clear();
        for (size_t k = 0; k < order.size(); ++k) place(k, all[k]);
    }

    template <bool kTimes>
    static void merge(Ref& r, uint64_t ts) {
        ++r.count;
        if (!kTimes) return;
        // Without branches on the order of the stamps: 0 (none) must
        // not become the first time, so it is read as the largest value.
        const uint64_t low = ts - 1 < r.first - 1 ? ts : r.first;
        r.first = low;
        r.last = ts > r.last ? ts : r.last;
    }

    // kTimes: keep each key's first and last time (--first-last, the
    // machine formats, a window); the plain report skips the work.
    template <bool kTimes>
    void add(const uint64_t head[2], uint32_t h, const char* key, size_t n, uint64_t ts) {
        const size_t i = find(head, h, key, n);
        if (i != kFull && refs[i].entry != 0) {
            merge<kTimes>(refs[i], ts);
            if (trail) trail->push_back(refs[i].entry - 1);
            return;
        }
        if (i == kFull) {
            auto it = spill_index.find(std::string_view(key, n));
            if (it != spill_index.end()) {
                merge<kTimes>(spilled[it->second], ts);
                if (trail) trail->push_back(spilled[it->second].entry - 1);
                return;
            }
        }
        if (trail) trail->push_back(static_cast<uint32_t>(order.size()));
        order.push_back(Entry{text.size(), 0});
        text.insert(text.end(), key, key + n);
        const Ref r{{head[0], head[1]}, h, static_cast<uint32_t>(n), static_cast<uint32_t>(order.size()), 1, ts, ts};
        if (i != kFull) {
            refs[i] = r;
            order.back().slot = static_cast<uint32_t>(i);
        } else {
            place(order.size() - 1, r);
        }
        if (order.size() * 2 > refs.size()) grow();
    }

    // The longest walk from a key's home slot to the key, for tests.
    size_t longest_probe() const {
        const size_t mask = refs.size() - 1;
        size_t longest = 0;
        for (size_t i = 0; i < refs.size(); ++i)
            if (refs[i].entry != 0) {
                const size_t walk = ((i - (refs[i].hash & mask)) & mask) + 1;
                if (walk > longest) longest = walk;
            }
        return longest;
    }

    // Keys are counted one line late: the slot of a key is fetched while
    // the next line is read, which hides most of the memory latency of a
    // lookup. Order is kept, so new keys still enter in line order.
    struct Deferred {
        bool valid = false;
        uint64_t head[2] = {0, 0};
        uint32_t hash = 0;
        uint64_t ts = 0;
        size_t len = 0;
        alignas(8) char buf[kMaxKeyLen + 1 + 16] = {};
    } deferred;

    template <bool kTimes>
    void flush() {
        if (deferred.valid) add<kTimes>(deferred.head, deferred.hash, deferred.buf, deferred.len, deferred.ts);
        deferred.valid = false;
    }

    // `key` has 16 readable bytes past its end (see key_head); `ts` is the
    // line's timestamp, 0 for none.
    template <bool kTimes>
    void count(const char* key, size_t n, uint64_t ts) {
        uint64_t hd[2];
        key_head(key, n, hd);
        const uint32_t h = hash_key(hd, key, n);
        __builtin_prefetch(&refs[h & (refs.size() - 1)]);
        flush<kTimes>();
        Deferred& d = deferred;
        d.head[0] = hd[0];
        d.head[1] = hd[1];
        d.hash = h;
        d.ts = ts;
        d.len = n;
        std::memcpy(d.buf, hd, 16);
        if (n > 16) std::memcpy(d.buf + 16, key + 16, n - 16);
        d.valid = true;
    }
};

// Where a fish 1.x history stands at the start of a line.
enum class Fish1 : unsigned char {
    kItem,     // an item starts: a `#` timestamp line or its command
    kCommand,  // the command's first line, after a timestamp line
    kMore,     // a later line of the command (the one before ended in `\`)
};

// A key held aside with its time (0: none) until the fold decides whether it counts.
struct HeldKey {
    bool valid = false;
    uint32_t len = 0;
    long long ts = 0;
    alignas(8) char key[kMaxKeyLen + 1 + 16] = {};

    void set(const char* k, size_t n, long long t) {
        valid = true;
        len = static_cast<uint32_t>(n);
        ts = t;
        std::memcpy(key, k, n);
        std::memset(key + n, 0, 16);
    }
};

// What one block adds to the statistics, and how it meets its neighbours.
struct Partial {
    LocalTable table;
    // The timestamps of the entries it counted, in order. They are turned
    // into hours when the block is folded, on one thread: the runtime's
    // conversion takes a process-wide lock, and threads colliding on it
    // spend more time waiting than converting.
    std::vector<long long> stamps;
    // Where the zone's table answers (HourCache::zoned), the worker turns
    // the stamps into local hours and runs of one local day itself, the
    // table being read-only, and `stamps` keeps only those it left.
    int hours[24];
    std::vector<std::pair<long long, int>> day_runs;  // (day, stamps) in stamp order
    std::vector<uint32_t> trail;  // LocalTable::trail, beside `stamps`
    // With a sink, `stamps` stays whole for it: the worker counts what it
    // can and leaves the rest in `left_stamps` for the fold (`kept`).
    std::vector<long long> left_stamps;
    bool kept;
    long long total;
    long long with_ts;
    long long untimed_left_out;  // a window's entries without a timestamp
    long long outside_window = 0;  // timed entries outside the window
    long long ignored = 0;         // entries of ignored keys (in `total` too)
    bool any_line;         // the block held a line the rules read
    // How the block's first lines join what came before, by format.
    // bash: `head_line` says lines came before its first timestamp line,
    // `head` is the first of their keys (see BashLines); `ends_pending`
    // that its last timestamp line has no line under it yet, of time
    // `end_ts`, and `ends_need_key` (joined files) that the entry of its
    // last timestamp has no key yet, of time `end_ts` too.
    bool has_ts_line;
    bool head_line;
    bool ends_pending;
    bool ends_need_key;    // bash, zsh, fish 1.x: the last entry has no key yet
    long long end_ts;      // its time
    // zsh: its first entry, which continues an earlier block's entry when
    // that one ended in a backslash: `head` is its key as a new entry (of
    // time `head_ts`), `head_cont` as the rest of the earlier one;
    // `head_spans` says it runs to the block's end, ends_cont that the
    // block's last line ends in a backslash.
    HeldKey head;
    HeldKey head_cont;
    long long head_ts;
    bool head_spans;
    bool ends_cont;
    // fish: a `when:` before its first record belongs to an earlier block's
    // record; its last record is still open at its end.
    bool has_cmd;
    long long head_when;   // 0: none
    bool open_counts;      // the open record has a command
    long long open_ts;
    HeldKey open_key;      // its key: the record's time comes after it
    Fish1 v1_state;        // fish 1.x: where its last line left the item
    std::vector<char> decoded;  // a scratch buffer for escaped text
    EntryRuns runs;             // zsh, for a sink that wants runs

    void clear() {
        runs.clear();
        table.clear();
        stamps.clear();
        std::memset(hours, 0, sizeof hours);
        day_runs.clear();
        trail.clear();
        left_stamps.clear();
        kept = false;
        total = with_ts = untimed_left_out = outside_window = ignored = 0;
        any_line = ends_pending = false;
        end_ts = head_ts = 0;
        has_ts_line = head_line = ends_need_key = ends_cont = has_cmd = open_counts = false;
        head_spans = true;
        head.valid = head_cont.valid = false;
        head_when = open_ts = 0;
        v1_state = Fish1::kItem;
    }
};

}  // namespace scanner

#endif

// The command table of an analysis: its entries, the hash index that finds a
// key in a few probes, and the sort that orders the report.
#include "command_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "key_hash.h"

namespace scanner {

// A hash index beside the linear table, so the cost of a key does not grow
// with the number of keys. The table itself stays the record: insertion
// order, byte-wise keys. Both grow with the distinct keys.
// Power of two, kept at most half full. Small: a history of a few thousand
// keys grows it a few times, which costs less than the page faults of a
// large table zeroed up front.
constexpr size_t kMinSlots = 512;

// A slot carries what a lookup compares (the first 16 key bytes, hash and
// length) beside the table position. During a scan the count lives in the
// slot too; the table gets it back when the scan ends (sync_counts).
struct alignas(32) Slot {
    uint64_t head[2];  // first 16 bytes of the key, zero padded
    uint32_t hash;
    int32_t entry;     // table position + 1; 0 = empty
    int32_t count;     // the entry's count while a scan runs
    uint16_t len;      // key length (at most 511)
};

// A key whose kMaxProbe slots from home are all taken goes to `overflow`,
// ordered by its bytes, so no lookup walks further than that. Slots are
// never emptied until the index is rebuilt, so a walk that meets an empty
// slot knows the key is not in the overflow either. The counts of these
// keys live in the table itself.
struct KeyIndex {
    std::vector<Slot> slot = std::vector<Slot>(kMinSlots);
    size_t mask = kMinSlots - 1;
    std::map<std::string, int32_t, std::less<>> overflow;  // key to table position
};

namespace {

void clear_slots(KeyIndex& k, size_t n) {
    k.slot.assign(n, Slot{});
    k.mask = n - 1;
    k.overflow.clear();
}

// Stored keys keep 16 spare zero bytes, so key_head may read them.
char* copy_key(const char* key, size_t n) {
    char* copy = static_cast<char*>(std::malloc(n + 17));
    if (!copy) return nullptr;
    std::memcpy(copy, key, n);
    std::memset(copy + n, 0, 17);
    return copy;
}

// The slot holding (head, n, key), or the empty one it would take; null
// when the key's walk is full (the key is in the overflow, or goes there).
Slot* find_slot(const Stats& st, const uint64_t head[2], uint32_t h, const char* key, size_t n) {
    KeyIndex& k = *st.index;
    size_t i = h & k.mask;
    for (size_t step = 0; step < kMaxProbe; ++step, i = (i + 1) & k.mask) {
        Slot& sl = k.slot[i];
        if (sl.entry == 0) return &sl;
        if (sl.hash == h && ((sl.head[0] ^ head[0]) | (sl.head[1] ^ head[1])) == 0 && sl.len == n &&
            (n <= 16 || std::memcmp(st.cmds[sl.entry - 1].name + 16, key + 16, n - 16) == 0))
            return &sl;
    }
    return nullptr;
}

// Puts table entry e into the index: a slot, or the overflow.
void index_entry(Stats& st, int e, int32_t count) {
    const CmdCount& c = st.cmds[e];
    uint64_t head[2];
    key_head(c.name, c.len, head);
    const uint32_t h = hash_key(head, c.name, c.len);
    if (Slot* sl = find_slot(st, head, h, c.name, c.len))
        *sl = Slot{{head[0], head[1]}, h, e + 1, count, static_cast<uint16_t>(c.len)};
    else
        st.index->overflow.emplace(std::string(c.name, c.len), e);
}

// Refills the index from the table, with room for twice its keys; the
// counts come from the table (call sync_counts first during a scan).
void index_rebuild(Stats& st) {
    size_t n = kMinSlots;
    while (n < static_cast<size_t>(st.ncmds) * 2) n *= 2;
    clear_slots(*st.index, n);
    for (int e = 0; e < st.ncmds; ++e) index_entry(st, e, st.cmds[e].count);
}

void merge_times(CmdCount& c, long long first, long long last) {
    if (first != 0 && (c.first == 0 || first < c.first)) c.first = first;
    if (last > c.last) c.last = last;
}

}  // namespace

// Copies the counts kept in the slots back into the table.
void sync_counts(Stats& st) {
    for (const Slot& sl : st.index->slot)
        if (sl.entry != 0) st.cmds[sl.entry - 1].count = sl.count;
}

// Adds `count` lines of one key to the statistics; a key new to the table
// takes the next entry; the index doubles once it is more than half full
// (4,096 keys still fit 8,192 slots: a fold walks fewer cache lines).
int add_key(Stats& st, const uint64_t head[2], uint32_t h, const char* key, size_t n, long long count,
            long long first, long long last) {
    KeyIndex& k = *st.index;
    Slot* sl = find_slot(st, head, h, key, n);
    if (sl && sl->entry != 0) {
        sl->count = saturated(sl->count + count);
        // Without times the entry itself is left untouched (not even read).
        if (first != 0 || last != 0) merge_times(st.cmds[sl->entry - 1], first, last);
        return sl->entry - 1;
    }
    if (!sl) {
        auto it = k.overflow.find(std::string_view(key, n));
        if (it != k.overflow.end()) {
            CmdCount& c = st.cmds[it->second];
            c.count = saturated(c.count + count);
            merge_times(c, first, last);
            return it->second;
        }
    }
    char* copy = copy_key(key, n);
    if (!copy) throw std::bad_alloc();
    try {
        st.cmds.push_back(CmdCount{copy, static_cast<uint32_t>(n), sl ? 1 : saturated(count), first, last});
    } catch (...) {
        std::free(copy);
        throw;
    }
    const int e = st.ncmds++;
    if (sl)
        *sl = Slot{{head[0], head[1]}, h, e + 1, saturated(count), static_cast<uint16_t>(n)};
    else
        k.overflow.emplace(std::string(key, n), e);
    if (static_cast<size_t>(st.ncmds) * 2 > k.mask + 1) {
        sync_counts(st);
        index_rebuild(st);
    }
    return e;
}

void prefetch_key(const Stats& st, uint32_t h) {
    const KeyIndex& k = *st.index;
    __builtin_prefetch(&k.slot[h & k.mask]);
}

IndexShape index_shape(const Stats& st) {
    const KeyIndex& k = *st.index;
    IndexShape s{0, k.overflow.size()};
    for (size_t i = 0; i < k.slot.size(); ++i) {
        const Slot& sl = k.slot[i];
        if (sl.entry == 0) continue;
        const size_t walk = ((i - (sl.hash & k.mask)) & k.mask) + 1;
        if (walk > s.longest_probe) s.longest_probe = walk;
    }
    return s;
}

}  // namespace scanner

using namespace scanner;

Stats::Stats() : ncmds(0), hours{}, weekdays{}, total(0), with_ts(0), untimed_left_out(0), index(new KeyIndex) {}

Stats::~Stats() {
    for (CmdCount& c : cmds) std::free(c.name);
}

void stats_reset(Stats& st) {
    for (int i = 0; i < st.ncmds; ++i) std::free(st.cmds[i].name);
    st.cmds.clear();
    st.cmds.shrink_to_fit();
    st.ncmds = 0;
    st.total = 0;
    st.with_ts = 0;
    st.untimed_left_out = 0;
    st.outside_window = st.ignored = 0;
    for (int& h : st.hours) h = 0;
    for (int& d : st.weekdays) d = 0;
    st.days.clear();
    clear_slots(*st.index, kMinSlots);
}

int cmp_cmd(const void* a, const void* b) {
    const CmdCount* x = static_cast<const CmdCount*>(a);
    const CmdCount* y = static_cast<const CmdCount*>(b);
    if (x->count != y->count) return x->count > y->count ? -1 : 1;
    const int c = std::memcmp(x->name, y->name, x->len < y->len ? x->len : y->len);
    if (c != 0) return c;
    return x->len < y->len ? -1 : x->len > y->len ? 1 : 0;
}

void stats_sort(Stats& st) {
    // cmp_cmd is a total order on distinct keys, so any sort gives this
    // order; std::sort inlines it where qsort calls it and allocates.
    if (st.ncmds > 1)
        std::sort(st.cmds.begin(), st.cmds.begin() + st.ncmds,
                  [](const CmdCount& a, const CmdCount& b) { return cmp_cmd(&a, &b) < 0; });
    index_rebuild(st);
}

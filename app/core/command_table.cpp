// The command table of an analysis: its entries, the hash index that finds a
// key in one probe, and the sort that orders the report.
#include "command_table.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "key_hash.h"

namespace scanner {

// A hash index beside the linear table, so the cost of a key does not grow
// with the number of keys. The table itself stays the record: insertion
// order, byte-wise keys. Both grow with the distinct keys.
constexpr size_t kMinSlots = 8192;  // power of two, kept at most half full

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

struct KeyIndex {
    std::vector<Slot> slot = std::vector<Slot>(kMinSlots);
    size_t mask = kMinSlots - 1;
};

namespace {

void clear_slots(KeyIndex& k, size_t n) {
    k.slot.assign(n, Slot{});
    k.mask = n - 1;
}

// Stored keys keep 16 spare zero bytes, so key_head may read them.
char* copy_key(const char* key, size_t n) {
    char* copy = static_cast<char*>(std::malloc(n + 17));
    if (!copy) return nullptr;
    std::memcpy(copy, key, n);
    std::memset(copy + n, 0, 17);
    return copy;
}

// The empty slot for `h` or the one holding (head, n, key).
Slot& find_slot(const Stats& st, const uint64_t head[2], uint32_t h, const char* key, size_t n) {
    KeyIndex& k = *st.index;
    for (size_t i = h & k.mask;; i = (i + 1) & k.mask) {
        Slot& sl = k.slot[i];
        if (sl.entry == 0) return sl;
        if (sl.hash == h && ((sl.head[0] ^ head[0]) | (sl.head[1] ^ head[1])) == 0 && sl.len == n &&
            (n <= 16 || std::memcmp(st.cmds[sl.entry - 1].name + 16, key + 16, n - 16) == 0))
            return sl;
    }
}

// Refills the index from the table, with room for twice its keys; the
// counts come from the table (call sync_counts first during a scan).
void index_rebuild(Stats& st) {
    size_t n = kMinSlots;
    while (n < static_cast<size_t>(st.ncmds) * 2) n *= 2;
    clear_slots(*st.index, n);
    for (int e = 0; e < st.ncmds; ++e) {
        const char* name = st.cmds[e].name;
        size_t n = std::strlen(name);
        uint64_t head[2];
        key_head(name, n, head);
        uint32_t h = hash_key(head, name, n);
        Slot& sl = find_slot(st, head, h, name, n);
        sl = Slot{{head[0], head[1]}, h, e + 1, st.cmds[e].count, static_cast<uint16_t>(n)};
    }
}

}  // namespace

// Copies the counts kept in the slots back into the table.
void sync_counts(Stats& st) {
    for (const Slot& sl : st.index->slot)
        if (sl.entry != 0) st.cmds[sl.entry - 1].count = sl.count;
}

// Adds `count` lines of one key to the statistics; a key new to the table
// takes the next entry; the index doubles once it is more than half full
// (4,096 keys still fit the first 8,192 slots: a fold walks fewer cache lines).
void add_key(Stats& st, const uint64_t head[2], uint32_t h, const char* key, size_t n, long long count,
             uint32_t first, uint32_t last) {
    Slot& sl = find_slot(st, head, h, key, n);
    if (sl.entry != 0) {
        sl.count = saturated(sl.count + count);
        CmdCount& c = st.cmds[sl.entry - 1];
        if (first != 0 && (c.first == 0 || first < c.first)) c.first = first;
        if (last > c.last) c.last = last;
        return;
    }
    char* copy = copy_key(key, n);
    if (!copy) throw std::bad_alloc();
    try {
        st.cmds.push_back(CmdCount{copy, 1, first, last});
    } catch (...) {
        std::free(copy);
        throw;
    }
    const int e = st.ncmds++;
    sl = Slot{{head[0], head[1]}, h, e + 1, saturated(count), static_cast<uint16_t>(n)};
    if (static_cast<size_t>(st.ncmds) * 2 > st.index->mask + 1) {
        sync_counts(st);
        index_rebuild(st);
    }
}

}  // namespace scanner

using namespace scanner;

Stats::Stats()
    : ncmds(0), hours{}, weekdays{}, total(0), with_ts(0), untimed_left_out(0), days{}, index(new KeyIndex) {}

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
    for (int& h : st.hours) h = 0;
    for (int& d : st.weekdays) d = 0;
    std::memset(st.days, 0, sizeof st.days);
    clear_slots(*st.index, kMinSlots);
}

int cmp_cmd(const void* a, const void* b) {
    const CmdCount* x = static_cast<const CmdCount*>(a);
    const CmdCount* y = static_cast<const CmdCount*>(b);
    if (x->count != y->count) return x->count > y->count ? -1 : 1;
    return std::strcmp(x->name, y->name);
}

void stats_sort(Stats& st) {
    if (st.ncmds > 1) std::qsort(st.cmds.data(), st.ncmds, sizeof(CmdCount), cmp_cmd);
    index_rebuild(st);
}

// The command table of an analysis: its entries and their key bytes, the
// hash index that finds a key in a few probes, and the sort that orders
// the report.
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

#if defined(__GLIBC__)
#include <malloc.h>
#endif

char* KeyStore::add(const char* s, size_t n) {
    if (used_ + n + 1 > kChunk) {
        // Zeroed, with 16 bytes past the end that no key takes.
        chunks_.emplace_back(new char[kChunk + 16]());
        used_ = 0;
    }
    char* at = chunks_.back().get() + used_;
    std::memcpy(at, s, n);
    at[n] = '\0';
    used_ += n + 1;
    return at;
}

void KeyStore::clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    used_ = kChunk;
}

void CmdTable::push_back(const CmdCount& c) {
    if ((n_ & (kPage - 1)) == 0 && (n_ >> kPageBits) == pages_.size()) pages_.emplace_back(new CmdCount[kPage]);
    (*this)[n_++] = c;
}

void CmdTable::clear() {
    pages_.clear();
    pages_.shrink_to_fit();
    n_ = 0;
}

void CmdTable::release_before(size_t i) {
    bool freed = false;
    for (size_t p = 0; p < (i >> kPageBits) && p < pages_.size(); ++p)
        if (pages_[p]) {
            pages_[p].reset();
            freed = true;
        }
#if defined(__GLIBC__)
    // glibc keeps pages freed below the top of its heap; they go back to
    // the system here, so the copy that replaces them does not add to them.
    if (freed && (i >> kPageBits) % 8 == 0) malloc_trim(0);
#else
    (void)freed;
#endif
}

namespace scanner {

// A hash index beside the linear table, so the cost of a key does not grow
// with the number of keys. The table itself stays the record: insertion
// order, byte-wise keys. Both grow with the distinct keys.
// Power of two, kept at most half full. Small: a history of a few thousand
// keys grows it a few times, which costs less than the page faults of a
// large table zeroed up front.
constexpr size_t kMinSlots = 512;

// A slot is the key's hash and its table position: eight bytes, so the
// index costs 16 to 32 bytes a key. A hash that matches is checked against
// the entry itself, which the count then goes to.
struct Slot {
    uint32_t hash;
    int32_t entry;  // table position + 1; 0 = empty
};

// A key whose kMaxProbe slots from home are all taken goes to `overflow`,
// ordered by its bytes, so no lookup walks further than that. Slots are
// never emptied until the index is rebuilt, so a walk that meets an empty
// slot knows the key is not in the overflow either.
struct KeyIndex {
    std::vector<Slot> slot = std::vector<Slot>(kMinSlots);
    size_t mask = kMinSlots - 1;
    std::map<std::string, int32_t, std::less<>> overflow;  // key to table position
    bool stale = false;  // the table was reordered: rebuild before a lookup
};

namespace {

void clear_slots(KeyIndex& k, size_t n) {
    std::vector<Slot>().swap(k.slot);  // the old slots go before the new ones come
    k.slot.resize(n);
    k.mask = n - 1;
    k.overflow.clear();
    k.stale = false;
}

// The slot holding the key, or the empty one it would take; null when the
// key's walk is full (the key is in the overflow, or goes there).
Slot* find_slot(const Stats& st, uint32_t h, const char* key, size_t n) {
    KeyIndex& k = *st.index;
    size_t i = h & k.mask;
    for (size_t step = 0; step < kMaxProbe; ++step, i = (i + 1) & k.mask) {
        Slot& sl = k.slot[i];
        if (sl.entry == 0) return &sl;
        if (sl.hash != h) continue;
        const CmdCount& c = st.cmds[static_cast<size_t>(sl.entry - 1)];
        if (c.len == n && std::memcmp(c.name, key, n) == 0) return &sl;
    }
    return nullptr;
}

// Puts table entry e into the index: a slot, or the overflow.
void index_entry(Stats& st, int e) {
    const CmdCount& c = st.cmds[static_cast<size_t>(e)];
    uint64_t head[2];
    key_head(c.name, c.len, head);
    const uint32_t h = hash_key(head, c.name, c.len);
    if (Slot* sl = find_slot(st, h, c.name, c.len)) *sl = Slot{h, e + 1};
    else st.index->overflow.emplace(std::string(c.name, c.len), e);
}

// Refills the index from the table, with room for twice its keys.
void index_rebuild(Stats& st) {
    size_t n = kMinSlots;
    while (n < static_cast<size_t>(st.ncmds) * 2) n *= 2;
    clear_slots(*st.index, n);
    for (int e = 0; e < st.ncmds; ++e) index_entry(st, e);
}

void merge_times(CmdCount& c, long long first, long long last) {
    if (first != 0 && (c.first == 0 || first < c.first)) c.first = first;
    if (last > c.last) c.last = last;
}

}  // namespace

// Adds `count` lines of one key to the statistics; a key new to the table
// takes the next entry; the index doubles once it is more than half full.
int add_key(Stats& st, const uint64_t*, uint32_t h, const char* key, size_t n, long long count, long long first,
            long long last) {
    KeyIndex& k = *st.index;
    if (k.stale) index_rebuild(st);
    Slot* sl = find_slot(st, h, key, n);
    if (sl && sl->entry != 0) {
        CmdCount& c = st.cmds[static_cast<size_t>(sl->entry - 1)];
        c.count = saturated(c.count + count);
        if (first != 0 || last != 0) merge_times(c, first, last);
        return sl->entry - 1;
    }
    if (!sl) {
        auto it = k.overflow.find(std::string_view(key, n));
        if (it != k.overflow.end()) {
            CmdCount& c = st.cmds[static_cast<size_t>(it->second)];
            c.count = saturated(c.count + count);
            merge_times(c, first, last);
            return it->second;
        }
    }
    char* copy = st.names.add(key, n);
    st.cmds.push_back(CmdCount{copy, static_cast<uint32_t>(n), saturated(count), first, last});
    const int e = st.ncmds++;
    if (sl) *sl = Slot{h, e + 1};
    else k.overflow.emplace(std::string(key, n), e);
    if (static_cast<size_t>(st.ncmds) * 2 > k.mask + 1) index_rebuild(st);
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

Stats::~Stats() = default;

void stats_clear_table(Stats& st) {
    st.cmds.clear();
    st.names.clear();
    st.ncmds = 0;
    clear_slots(*st.index, kMinSlots);
}

void stats_reset(Stats& st) {
    stats_clear_table(st);
    st.total = 0;
    st.with_ts = 0;
    st.untimed_left_out = 0;
    st.outside_window = st.ignored = 0;
    for (int& h : st.hours) h = 0;
    for (int& d : st.weekdays) d = 0;
    st.days.clear();
}

int cmp_cmd(const void* a, const void* b) {
    const CmdCount* x = static_cast<const CmdCount*>(a);
    const CmdCount* y = static_cast<const CmdCount*>(b);
    if (x->count != y->count) return x->count > y->count ? -1 : 1;
    const int c = std::memcmp(x->name, y->name, x->len < y->len ? x->len : y->len);
    if (c != 0) return c;
    return x->len < y->len ? -1 : x->len > y->len ? 1 : 0;
}

namespace {

// What the sort compares first: the count and the key's first eight bytes
// as one big-endian number (zero padded, so a shorter key that starts
// another sorts first); only equal ones look at the entries.
struct SortRec {
    uint64_t prefix;
    int32_t count;
    uint32_t at;
};

}  // namespace

// The sort orders small records, then moves each entry once along the
// cycles of the order found; the index goes (it is rebuilt if needed).
void stats_sort(Stats& st) {
    const size_t n = st.cmds.size();
    clear_slots(*st.index, kMinSlots);
    st.index->stale = true;
    if (n < 2) return;
    std::vector<SortRec> rec(n);
    for (size_t i = 0; i < n; ++i) {
        const CmdCount& c = st.cmds[i];
        uint64_t head[2];
        key_head(c.name, c.len, head);
        rec[i] = SortRec{__builtin_bswap64(head[0]), c.count, static_cast<uint32_t>(i)};
    }
    std::sort(rec.begin(), rec.end(), [&st](const SortRec& x, const SortRec& y) {
        if (x.count != y.count) return x.count > y.count;
        if (x.prefix != y.prefix) return x.prefix < y.prefix;
        return cmp_cmd(&st.cmds[x.at], &st.cmds[y.at]) < 0;
    });
    for (size_t i = 0; i < n; ++i) {
        if (rec[i].at == i) continue;
        const CmdCount first = st.cmds[i];
        size_t j = i;
        for (;;) {
            const size_t from = rec[j].at;
            rec[j].at = static_cast<uint32_t>(j);
            if (from == i) {
                st.cmds[j] = first;
                break;
            }
            st.cmds[j] = st.cmds[from];
            j = from;
        }
    }
}

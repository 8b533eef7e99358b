// Reads bash history files into the process-wide command statistics.
//
// A file is cut into blocks that end at a line end. Worker threads count
// the blocks into private tables and fold them into the statistics strictly
// in file order, so the result is that of one pass from the first byte to
// the last: keys enter the table in line order, the 4096 cap drops the same
// keys, and a timestamp at the end of one block applies to the first line
// of the next.
#include "scanner.h"

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vx_os.h"

namespace {

// A hash index beside the linear table, so the cost of a key does not grow
// with the number of keys. The table itself stays the record: insertion
// order, byte-wise keys, the 4096 cap.
constexpr int kSlots = 8192;  // power of two, at most half full

// A slot carries what a lookup compares (the first 16 key bytes, hash and
// length) beside the table position. During a scan the count lives in the
// slot too; the table gets it back when the scan ends (sync_counts).
struct alignas(32) Slot {
    uint64_t head[2];  // first 16 bytes of the key, zero padded
    uint32_t hash;
    uint16_t len;      // key length (at most 511)
    int16_t entry;     // table position + 1; 0 = empty
    int32_t count;     // the entry's count while a scan runs
};

struct KeyIndex {
    Slot slot[kSlots];
};

KeyIndex& key_index() {
    static KeyIndex index{};
    return index;
}

// Key heads and the digit reader take the first byte as the lowest one.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the scanner's word loads assume a little-endian machine"
#endif

inline uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint64_t mix(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
}

// The first min(n, 16) bytes of a key as two zero-padded words, without a
// branch on the length. The key must have 16 readable bytes: blocks
// and stored keys keep that much spare.
inline void key_head(const char* s, size_t n, uint64_t out[2]) {
    static const uint64_t kMask[17][2] = {
        {0, 0},
        {0xffULL, 0}, {0xffffULL, 0}, {0xffffffULL, 0}, {0xffffffffULL, 0},
        {0xffffffffffULL, 0}, {0xffffffffffffULL, 0}, {0xffffffffffffffULL, 0}, {~0ULL, 0},
        {~0ULL, 0xffULL}, {~0ULL, 0xffffULL}, {~0ULL, 0xffffffULL}, {~0ULL, 0xffffffffULL},
        {~0ULL, 0xffffffffffULL}, {~0ULL, 0xffffffffffffULL}, {~0ULL, 0xffffffffffffffULL}, {~0ULL, ~0ULL},
    };
    const uint64_t* m = kMask[n < 16 ? n : 16];
    out[0] = load64(s) & m[0];
    out[1] = load64(s + 8) & m[1];
}

uint32_t hash_key(const uint64_t head[2], const char* s, size_t n) {
    uint64_t h = (head[0] * 0xff51afd7ed558ccdULL) ^ (head[1] * 0xc4ceb9fe1a85ec53ULL) ^ n;
    for (size_t i = 16; i < n; i += 8) {
        uint64_t v = 0;
        std::memcpy(&v, s + i, n - i < 8 ? n - i : 8);
        h = mix(h, v);
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

// Stored keys keep 16 spare zero bytes, so key_head may read them.
char* copy_key(const char* key, size_t n) {
    char* copy = static_cast<char*>(std::malloc(n + 17));
    if (!copy) return nullptr;
    std::memcpy(copy, key, n);
    std::memset(copy + n, 0, 17);
    return copy;
}

// Counters are 32-bit; past the maximum they stay there instead of wrapping.
inline int saturated(long long v) { return v < INT_MAX ? static_cast<int>(v) : INT_MAX; }

inline void bump(int& c) {
    if (c < INT_MAX) ++c;
}

// The empty slot for `h` or the one holding (head, n, key).
Slot& find_slot(const uint64_t head[2], uint32_t h, const char* key, size_t n) {
    KeyIndex& k = key_index();
    const Stats& st = stats();
    for (uint32_t i = h & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        Slot& sl = k.slot[i];
        if (sl.entry == 0) return sl;
        if (sl.hash == h && ((sl.head[0] ^ head[0]) | (sl.head[1] ^ head[1])) == 0 && sl.len == n &&
            (n <= 16 || std::memcmp(st.cmds[sl.entry - 1].name + 16, key + 16, n - 16) == 0))
            return sl;
    }
}

void index_rebuild() {
    std::memset(key_index().slot, 0, sizeof key_index().slot);
    Stats& st = stats();
    for (int e = 0; e < st.ncmds; ++e) {
        const char* name = st.cmds[e].name;
        size_t n = std::strlen(name);
        uint64_t head[2];
        key_head(name, n, head);
        uint32_t h = hash_key(head, name, n);
        Slot& sl = find_slot(head, h, name, n);
        sl = Slot{{head[0], head[1]}, h, static_cast<uint16_t>(n), static_cast<int16_t>(e + 1), st.cmds[e].count};
    }
}

// Copies the counts kept in the slots back into the table.
void sync_counts() {
    Stats& st = stats();
    for (const Slot& sl : key_index().slot)
        if (sl.entry != 0) st.cmds[sl.entry - 1].count = sl.count;
}

// Adds `count` lines of one key to the statistics; a key new to the table
// takes the next entry unless the table is full.
void add_key(const uint64_t head[2], uint32_t h, const char* key, size_t n, long long count) {
    Stats& st = stats();
    Slot& sl = find_slot(head, h, key, n);
    if (sl.entry != 0) {
        sl.count = saturated(sl.count + count);
        return;
    }
    if (st.ncmds >= kMaxCmds) return;  // table full: new keys are dropped
    char* copy = copy_key(key, n);
    if (!copy) return;  // no memory for the key: its lines stay counted in total
    int e = st.ncmds++;
    st.cmds[e].name = copy;
    st.cmds[e].count = 1;
    sl = Slot{{head[0], head[1]}, h, static_cast<uint16_t>(n), static_cast<int16_t>(e + 1), saturated(count)};
}

inline bool convert_local(long long t, std::tm& out) { return vx_local_time(t, out); }

// Local wall-clock seconds minus UTC seconds for a converted time: the zone
// offset in force at t (leap seconds show up as a change too).
long long offset_of(const std::tm& tm, long long t) {
    long long y = tm.tm_year + 1900LL;
    const long long m = tm.tm_mon + 1;
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097 + doe - 719468;
    return days * 86400 + tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec - t;
}

// Local hour of a timestamp, exactly as the runtime's conversion gives it,
// with a cache of whole local hours [lo, lo + 3599]. A window is cached only
// after the runtime itself has shown the same zone offset at t and at both
// ends; the next window after a cached one needs only its end checked. Zone
// offsets never change twice within one hour, so equal offsets at the ends
// of a window mean the offset, and thus the hour, holds for every second of
// it; a daylight-saving change, a leap second or an odd offset such as
// +05:45 inside a window breaks the equality and that window is not cached.
struct HourCache {
    struct Window {
        long long lo = 1, hi = 0;  // empty
        int hour = 0;
    };
    Window w[64];
    bool chained = false;  // last_hi and last_offset describe a cached window
    long long last_hi = 0;
    long long last_offset = 0;

    void clear() {
        for (Window& x : w) x = Window{};
        chained = false;
    }

    static unsigned bucket(long long t) { return static_cast<unsigned>(static_cast<unsigned long long>(t / 3600) & 63); }

    void store(long long lo, long long hi, int hour, long long offset) {
        // A window that is not aligned to UTC hours spans two buckets.
        w[bucket(lo)] = Window{lo, hi, hour};
        w[bucket(hi)] = Window{lo, hi, hour};
        chained = true;
        last_hi = hi;
        last_offset = offset;
    }

    int hour(long long t) {
        const Window& x = w[bucket(t)];
        if (t >= x.lo && t <= x.hi) return x.hour;
        std::tm b;
        if (chained && t > last_hi && t <= last_hi + 3600) {
            const long long hi = last_hi + 3600;
            if (convert_local(hi, b) && b.tm_min == 59 && b.tm_sec == 59 && offset_of(b, hi) == last_offset) {
                store(last_hi + 1, hi, b.tm_hour, last_offset);
                return b.tm_hour;
            }
        }
        std::tm tm;
        if (!convert_local(t, tm)) return -1;
        const long long off = offset_of(tm, t);
        const long long lo = t - tm.tm_min * 60LL - tm.tm_sec;
        const long long hi = lo + 3599;
        std::tm a;
        if (tm.tm_sec < 60 && convert_local(lo, a) && convert_local(hi, b) && offset_of(a, lo) == off &&
            offset_of(b, hi) == off)
            store(lo, hi, tm.tm_hour, off);
        return tm.tm_hour;
    }
};

inline bool is_c_space(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

inline bool eight_digits(uint64_t v) {
    return (v & 0xf0f0f0f0f0f0f0f0ULL) == 0x3030303030303030ULL &&
           ((v + 0x0606060606060606ULL) & 0xf0f0f0f0f0f0f0f0ULL) == 0x3030303030303030ULL;
}

// Eight ASCII digits (first digit in the lowest byte) to their value.
inline uint32_t parse_eight(uint64_t v) {
    v -= 0x3030303030303030ULL;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000ff000000ffULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000ff000000ffULL) * (1 + (10000ULL << 32)))) >>
        32;
    return static_cast<uint32_t>(v);
}

// strtol in base 10 on [s, end), clamped to 32 bits; true only when the
// whole text converts.
bool parse_timestamp(const char* s, const char* end, long long& value) {
    // The form bash writes: exactly ten digits, read eight at a time.
    if (end - s == 10 && *s >= '0' && *s <= '9') {
        uint64_t w = load64(s);
        if (eight_digits(w) && s[8] >= '0' && s[8] <= '9' && s[9] >= '0' && s[9] <= '9') {
            long long v = parse_eight(w) * 100LL + (s[8] - '0') * 10 + (s[9] - '0');
            value = v > 2147483647LL ? 2147483647LL : v;
            return true;
        }
    }
    while (s < end && is_c_space(static_cast<unsigned char>(*s))) ++s;
    bool neg = false;
    if (s < end && (*s == '+' || *s == '-')) neg = (*s++ == '-');
    if (s == end || *s < '0' || *s > '9') return false;
    long long v = 0;
    const long long limit = neg ? 2147483648LL : 2147483647LL;
    for (; s < end && *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        if (v > limit) v = limit;
    }
    if (s != end) return false;
    value = neg ? -v : v;
    return true;
}

// Appends [s, s+n) to the key buffer, never past kMaxKeyLen bytes.
inline void key_append(char* key, size_t& len, const char* s, size_t n) {
    if (len + n > static_cast<size_t>(kMaxKeyLen)) n = kMaxKeyLen - len;
    std::memcpy(key + len, s, n);
    len += n;
}

// Every line handed to the scanner lies in a buffer with at least kPad
// readable bytes after its end, so the word search may load sixteen bytes
// at a time and mask off what lies beyond the line.
constexpr size_t kPad = 16;

// First blank (space or tab) in [s, end), or end.
inline const char* find_blank(const char* s, const char* end) {
#if defined(__SSE2__)
    const __m128i sp = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    for (; s < end; s += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, sp), _mm_cmpeq_epi8(v, tab))));
        if (m) {
            const char* hit = s + __builtin_ctz(m);
            return hit < end ? hit : end;
        }
    }
    return end;
#else
    while (s < end && !is_blank(*s)) ++s;
    return s;
#endif
}

// First byte in [s, end) that is not a blank, or end.
inline const char* skip_blanks(const char* s, const char* end) {
#if defined(__SSE2__)
    const __m128i sp = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    for (; s < end; s += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        unsigned blank = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, sp), _mm_cmpeq_epi8(v, tab))));
        unsigned m = ~blank & 0xffffu;
        if (m) {
            const char* hit = s + __builtin_ctz(m);
            return hit < end ? hit : end;
        }
    }
    return end;
#else
    while (s < end && is_blank(*s)) ++s;
    return s;
#endif
}

// Whether a first word, given as its zero-padded head, is "sudo" or one of
// the tools that keep their subcommand. Words hold no NUL byte, so an equal
// head means an equal word. Written without branches: in a history the
// answer changes from line to line.
inline uint64_t word_const(const char* w) {
    uint64_t v = 0;
    std::memcpy(&v, w, std::strlen(w) < 8 ? std::strlen(w) : 8);
    return v;
}

inline bool takes_subcommand(const uint64_t head[2]) {
    static const uint64_t kGit = word_const("git"), kNpm = word_const("npm"), kSudo = word_const("sudo"),
                          kCargo = word_const("cargo"), kDocker = word_const("docker"),
                          kKubectl = word_const("kubectl"), kSystemct = word_const("systemct");
    const uint64_t a = head[0], b = head[1];
    const bool short_word = (a == kGit) | (a == kNpm) | (a == kSudo) | (a == kCargo) | (a == kDocker) | (a == kKubectl);
    return (short_word & (b == 0)) | ((a == kSystemct) & (b == 'l'));
}

// Removes every trailing '\r' and '\n' (CR LF files, stray CRs).
__attribute__((noinline)) void strip_more(const char* p, size_t& n) {
    while (n > 0 && (p[n - 1] == '\n' || p[n - 1] == '\r')) --n;
}

HourCache& hour_cache() {
    static HourCache cache;
    return cache;
}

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
    };
    struct Entry {
        size_t at;      // offset of the key's bytes in `text`
        uint32_t slot;  // its place in `refs`
    };
    std::vector<Entry> order;
    std::vector<Ref> refs;  // open addressing, power of two, at most half full
    std::vector<char> text;

    void clear() {
        deferred.valid = false;
        if (refs.empty()) refs.resize(1024);
        for (const Entry& e : order) refs[e.slot] = Ref{};  // cheaper than clearing all slots
        order.clear();
        text.clear();
    }

    size_t find(const uint64_t head[2], uint32_t h, const char* key, size_t n) const {
        const size_t mask = refs.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Ref& r = refs[i];
            if (r.entry == 0) return i;
            if (r.hash == h && ((r.head[0] ^ head[0]) | (r.head[1] ^ head[1])) == 0 && r.len == n &&
                (n <= 16 || std::memcmp(text.data() + order[r.entry - 1].at + 16, key + 16, n - 16) == 0))
                return i;
        }
    }

    void grow() {
        std::vector<Ref> old(refs.size() * 2);
        old.swap(refs);
        const size_t mask = refs.size() - 1;
        for (const Ref& r : old) {
            if (r.entry == 0) continue;
            size_t i = r.hash & mask;
            while (refs[i].entry != 0) i = (i + 1) & mask;
            refs[i] = r;
            order[r.entry - 1].slot = static_cast<uint32_t>(i);
        }
    }

    void add(const uint64_t head[2], uint32_t h, const char* key, size_t n) {
        const size_t i = find(head, h, key, n);
        Ref& r = refs[i];
        if (r.entry != 0) {
            ++r.count;
            return;
        }
        order.push_back(Entry{text.size(), static_cast<uint32_t>(i)});
        text.insert(text.end(), key, key + n);
        r = Ref{{head[0], head[1]}, h, static_cast<uint32_t>(n), static_cast<uint32_t>(order.size()), 1};
        if (order.size() * 2 > refs.size()) grow();
    }

    // Keys are counted one line late: the slot of a key is fetched while
    // the next line is read, which hides most of the memory latency of a
    // lookup. Order is kept, so new keys still enter in line order.
    struct Deferred {
        bool valid = false;
        uint64_t head[2] = {0, 0};
        uint32_t hash = 0;
        size_t len = 0;
        alignas(8) char buf[kMaxKeyLen + 1 + 16] = {};
    } deferred;

    void flush() {
        if (deferred.valid) add(deferred.head, deferred.hash, deferred.buf, deferred.len);
        deferred.valid = false;
    }

    // `key` has 16 readable bytes past its end (see key_head).
    void count(const char* key, size_t n) {
        uint64_t hd[2];
        key_head(key, n, hd);
        const uint32_t h = hash_key(hd, key, n);
        __builtin_prefetch(&refs[h & (refs.size() - 1)]);
        flush();
        Deferred& d = deferred;
        d.head[0] = hd[0];
        d.head[1] = hd[1];
        d.hash = h;
        d.len = n;
        std::memcpy(d.buf, hd, 16);
        if (n > 16) std::memcpy(d.buf + 16, key + 16, n - 16);
        d.valid = true;
    }
};

// What one block adds to the statistics, and how it meets its neighbours.
struct Partial {
    LocalTable table;
    // The timestamps its lines consumed, in order. They are turned into
    // hours when the block is folded, on one thread: the runtime's
    // conversion takes a process-wide lock, and threads colliding on it
    // spend more time waiting than converting.
    std::vector<uint32_t> stamps;
    long long total;
    long long with_ts;
    bool any_line;         // the block held a line at all
    bool first_uses_ts;    // its first line would consume a pending timestamp
    bool ends_pending;     // its last line was a timestamp line
    long long end_ts;

    void clear() {
        table.clear();
        stamps.clear();
        total = with_ts = 0;
        any_line = first_uses_ts = ends_pending = false;
        end_ts = 0;
    }
};

// The per-line rules; a line comes with its '\n' if it had one.
struct LineScanner {
    Partial& out;
    bool pending = false;
    long long pending_ts = 0;

    // `may_hold_nul` is false when the caller knows the bytes hold no NUL.
    void line(const char* p, size_t n, bool may_hold_nul) {
        if (n > 0 && p[n - 1] == '\n') --n;
        if (n > 0 && p[n - 1] == '\r') strip_more(p, n);
        if (may_hold_nul)
            if (const void* z = std::memchr(p, '\0', n)) n = static_cast<const char*>(z) - p;
        const char* end = p + n;

        long long ts = 0;
        const bool is_ts = n >= 2 && p[0] == '#' && parse_timestamp(p + 1, end, ts) && ts > 0;
        if (!out.any_line) {
            out.any_line = true;
            out.first_uses_ts = !is_ts;
        }
        if (is_ts) {
            pending = true;
            pending_ts = ts;
            return;
        }
        if (pending) {
            pending = false;
            out.stamps.push_back(static_cast<uint32_t>(pending_ts));  // 1 to 2^31 - 1
            ++out.with_ts;
        }

        const char* w1 = skip_blanks(p, end);
        if (w1 == end) return;
        ++out.total;

        const char* e1 = find_blank(w1, end);
        size_t n1 = e1 - w1;
        uint64_t head[2];
        key_head(w1, n1, head);
        const bool sub = takes_subcommand(head);
        const char* w2 = skip_blanks(e1, end);
        size_t n2 = find_blank(w2, end) - w2;
        const bool two = sub & (n2 > 0);
        // Usually the key is a run of the line itself ("git status"); only
        // a tab or several blanks between the words need a copy.
        if ((!two) | ((w2 == e1 + 1) & (*e1 == ' '))) {
            size_t len = two ? n1 + 1 + n2 : n1;
            out.table.count(w1, len < static_cast<size_t>(kMaxKeyLen) ? len : kMaxKeyLen);
            return;
        }
        char key[kMaxKeyLen + 1 + kPad];
        size_t len = 0;
        key_append(key, len, w1, n1);
        key_append(key, len, " ", 1);
        key_append(key, len, w2, n2);
        out.table.count(key, len);
    }

    // A block of whole lines (the last one may lack its '\n' at the end of
    // the input); `data` has kPad readable bytes past `n`.
    void block(const char* data, size_t n) {
        // One look for NUL bytes per block instead of one per line.
        const bool nul = std::memchr(data, '\0', n) != nullptr;
        const char* start = data;
        size_t i = 0;
#if defined(__SSE2__)
        // Newlines sixty-four bytes at a time into one bit mask, so the loop
        // over a block's lines ends once per 64 bytes, not once per 16.
        const __m128i newline = _mm_set1_epi8('\n');
        for (; i + 64 <= n; i += 64) {
            uint64_t m = 0;
            for (int q = 0; q < 4; ++q) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * q));
                m |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline))))
                     << (16 * q);
            }
            while (m) {
                const char* nl = data + i + __builtin_ctzll(m);
                m &= m - 1;
                line(start, nl + 1 - start, nul);
                start = nl + 1;
            }
        }
#endif
        for (; i < n; ++i) {
            if (data[i] != '\n') continue;
            line(start, data + i + 1 - start, nul);
            start = data + i + 1;
        }
        if (start < data + n) line(start, data + n - start, nul);
        out.table.flush();
        out.ends_pending = pending;
        out.end_ts = pending_ts;
    }
};

// Where the bytes come from: a file or a buffer in memory.
struct Source {
    std::FILE* file = nullptr;
    const char* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    bool error = false;
    VxRandomAccess random;  // a regular file: blocks are read in parallel

    size_t read(char* dst, size_t n) {
        if (file) {
            size_t got = std::fread(dst, 1, n, file);
            if (got < n && std::ferror(file)) error = true;
            return got;
        }
        size_t got = size - at < n ? size - at : n;
        if (got > 0) std::memcpy(dst, data + at, got);
        at += got;
        return got;
    }
};

// Lines are short, so the last '\n' of a read is near its end.
const char* last_newline(const char* p, size_t n) {
    while (n > 0)
        if (p[--n] == '\n') return p + n;
    return nullptr;
}

size_t g_block_bytes = 0;  // 0: the defaults below
int g_threads = 0;

constexpr size_t kBlock = 1 << 20;
constexpr int kMaxThreads = 8;
constexpr size_t kSlack = 4096;

// A worker's block buffer, kPad spare bytes past `cap`.
struct Buffer {
    char* p = nullptr;
    size_t cap = 0;
    size_t len = 0;
    size_t at = 0;  // the block is [p + at, p + len)

    ~Buffer() { std::free(p); }

    bool reserve(size_t want) {
        if (want <= cap) return true;
        size_t c = cap ? cap : want;
        while (c < want) {
            if (c > SIZE_MAX / 4) return false;
            c *= 2;
        }
        char* grown = static_cast<char*>(std::realloc(p, c + kPad));
        if (!grown) return false;
        std::memset(grown + c, 0, kPad);
        p = grown;
        cap = c;
        return true;
    }
};

// The state the workers share: the reader (one at a time, under read_mu)
// and the fold into the statistics (in block order, under fold_mu).
struct Scan {
    Source& src;
    size_t block_bytes;

    std::mutex read_mu;
    Buffer carry;          // the start of a line cut by the last read
    bool done = false;     // end of input, read error or no memory
    size_t next_seq = 0;

    std::mutex fold_mu;
    std::condition_variable turn[kMaxThreads];
    size_t folded = 0;     // blocks folded so far
    bool pending = false;  // a timestamp line ended the blocks folded so far
    long long pending_ts = 0;
    bool stopped = false;  // a block was lost: nothing after it counts

    explicit Scan(Source& s, size_t block) : src(s), block_bytes(block) {}

    enum Next { kEnd, kBlock, kLost };

    bool more_blocks() {
        std::lock_guard<std::mutex> lock(read_mu);
        if (src.random.fd >= 0) return !done && static_cast<long long>(next_seq * block_bytes) < src.random.length;
        return !done;
    }

    // The next block of whole lines into `buf`, with its sequence number.
    // kLost: the block was claimed but could not be read (read error, no
    // memory); it ends the scan there.
    Next next_block(Buffer& buf, size_t& seq) {
        if (src.random.fd >= 0) return read_block_at(buf, seq);
        return read_next(buf, seq) ? kBlock : kEnd;
    }

    // Block k holds the lines that start in [k * B, (k + 1) * B). Blocks
    // are read independently, so the reads run in parallel too.
    Next read_block_at(Buffer& buf, size_t& seq) {
        {
            std::lock_guard<std::mutex> lock(read_mu);
            if (done || static_cast<long long>(next_seq * block_bytes) >= src.random.length) return kEnd;
            seq = next_seq++;
        }
        const long long start = static_cast<long long>(seq * block_bytes);
        // One byte before the range tells whether a line starts at `start`.
        const long long from = start > 0 ? start - 1 : 0;
        const size_t lead = static_cast<size_t>(start - from);
        // A little past the range, so the last line's end is usually read
        // in the same call.
        const size_t want = lead + block_bytes + kSlack;
        size_t got = 0;
        if (!buf.reserve(want) || !src_read(buf, 0, want, from, got)) return lost();
        buf.len = got;
        // The first line: at 0, else after the first '\n' before the range's end.
        size_t first = 0;
        if (start > 0) {
            const size_t scan_end = got < lead + block_bytes - 1 ? got : lead + block_bytes - 1;
            const void* nl = std::memchr(buf.p, '\n', scan_end);
            first = nl ? static_cast<const char*>(nl) - buf.p + 1 : buf.len;
            if (!nl) {
                buf.at = buf.len = 0;  // no line starts here
                return kBlock;
            }
        }
        buf.at = first;
        // The last line runs to the first '\n' at or after the range's last
        // byte, read further if need be, or to the end of the file.
        bool eof = got < want;
        size_t look = lead + block_bytes - 1;
        for (;;) {
            if (look < buf.len)
                if (const void* nl = std::memchr(buf.p + look, '\n', buf.len - look)) {
                    buf.len = static_cast<const char*>(nl) - buf.p + 1;
                    break;
                }
            if (eof) break;
            look = buf.len;
            if (!buf.reserve(buf.len * 2)) return lost();
            const size_t more = buf.cap - buf.len;
            if (!src_read(buf, buf.len, more, from + static_cast<long long>(buf.len), got)) return lost();
            eof = got < more;
            buf.len += got;
        }
        return kBlock;
    }

    bool src_read(Buffer& buf, size_t at, size_t n, long long offset, size_t& got) {
        if (vx_read_at(src.random, buf.p + at, n, offset, got)) return true;
        std::lock_guard<std::mutex> lock(read_mu);
        src.error = true;
        return false;
    }

    Next lost() {
        std::lock_guard<std::mutex> lock(read_mu);
        done = true;
        return kLost;
    }

    // The sequential reader (Windows, pipes): the bytes after the last
    // '\n' of a read are carried over to the next block. A line is cut off
    // only when the input ends: a block grows until it holds a '\n'.
    bool read_next(Buffer& buf, size_t& seq) {
        std::lock_guard<std::mutex> lock(read_mu);
        if (done) return false;
        if (!buf.reserve(carry.len + block_bytes)) {
            done = true;  // no memory: stop as if the file had ended
            return false;
        }
        if (carry.len > 0) std::memcpy(buf.p, carry.p, carry.len);
        buf.at = 0;
        buf.len = carry.len;
        carry.len = 0;
        for (;;) {
            const size_t want = buf.cap - buf.len;
            const size_t got = src.read(buf.p + buf.len, want);
            if (src.error) {
                done = true;
                return false;
            }
            const char* fresh = buf.p + buf.len;
            buf.len += got;
            // A short read is the end of the input: the rest is the last
            // block, its last line perhaps without '\n'.
            if (got < want) {
                done = true;
                if (buf.len == 0) return false;
                break;
            }
            const char* nl = last_newline(fresh, got);
            if (nl) {
                const size_t keep = nl + 1 - buf.p;
                if (!carry.reserve(buf.len - keep)) {
                    done = true;
                    return false;
                }
                carry.len = buf.len - keep;
                if (carry.len > 0) std::memcpy(carry.p, nl + 1, carry.len);
                buf.len = keep;
                break;
            }
            if (buf.len == buf.cap && !buf.reserve(buf.cap * 2)) {
                done = true;  // a line longer than memory allows
                return false;
            }
        }
        seq = next_seq++;
        return true;
    }

    // Adds a block's counts to the statistics once every earlier block has
    // been added, so the table sees keys in file order. The blocks read but
    // not yet folded are a run of at most kMaxThreads numbers, one for each
    // worker, so each waits on its own condition and a fold wakes only the
    // worker whose turn is next.
    // A block that could not be counted (no memory) ends the scan there, as
    // if the file had ended: later blocks are dropped.
    void fold(size_t seq, const Partial& p, bool counted) {
        std::unique_lock<std::mutex> lock(fold_mu);
        turn[seq % kMaxThreads].wait(lock, [&] { return folded == seq; });
        ++folded;
        turn[folded % kMaxThreads].notify_one();
        if (!counted) {
            stopped = true;
            std::lock_guard<std::mutex> rl(read_mu);
            done = true;
        }
        if (stopped) return;
        Stats& st = stats();
        if (p.any_line) {
            if (pending && p.first_uses_ts) {
                int h = hour_cache().hour(pending_ts);
                if (h >= 0 && h < 24) bump(st.hours[h]);
                bump(st.with_ts);
            }
            pending = p.ends_pending;
            pending_ts = p.end_ts;
        }
        HourCache& hc = hour_cache();
        for (uint32_t t : p.stamps) {
            int h = hc.hour(t);
            if (h >= 0 && h < 24) bump(st.hours[h]);
        }
        st.total = saturated(st.total + p.total);
        st.with_ts = saturated(st.with_ts + p.with_ts);
        const char* text = p.table.text.data();
        for (const LocalTable::Entry& e : p.table.order) {
            const LocalTable::Ref& r = p.table.refs[e.slot];
            add_key(r.head, r.hash, text + e.at, r.len, r.count);
        }
    }

    void work(Buffer& buf, Next next, size_t seq) {
        Partial part;
        for (; next != kEnd; next = next_block(buf, seq)) {
            bool counted = next == kBlock;
            if (counted) {
                try {
                    part.clear();
                    LineScanner{part}.block(buf.p + buf.at, buf.len - buf.at);
                } catch (const std::bad_alloc&) {
                    counted = false;
                }
            }
            fold(seq, part, counted);
        }
    }
};

void prepare_local_time() {
    vx_time_prepare();
    hour_cache().clear();
}

// Reads `src` to its end into the statistics. False on a read error.
bool scan_source(Source& src) {
    prepare_local_time();
    size_t block = g_block_bytes ? g_block_bytes : kBlock;
    // A small input gets a buffer of its own size, not a whole block.
    size_t known = src.file ? 0 : src.size + 1;
    if (src.random.fd >= 0) known = static_cast<size_t>(src.random.length) + 1;
    if (known > 0 && known < block) block = known;
    Scan scan(src, block);
    Buffer first;
    size_t seq = 0;
    const Scan::Next next = scan.next_block(first, seq);
    const bool more = next != Scan::kEnd && scan.more_blocks();
    // Helpers only when the input is more than one block: small files (the
    // self-test, most real histories) cost no thread start.
    std::vector<std::thread> helpers;
    if (more) {
        int n = g_threads > kMaxThreads ? kMaxThreads : g_threads;
        if (n <= 0) {
            unsigned hw = std::thread::hardware_concurrency();
            n = hw == 0 ? 2 : hw > static_cast<unsigned>(kMaxThreads) ? kMaxThreads : static_cast<int>(hw);
        }
        for (int i = 1; i < n; ++i) {
            try {
                helpers.emplace_back([&scan] {
                    Buffer buf;
                    size_t seq = 0;
                    const Scan::Next next = scan.next_block(buf, seq);
                    scan.work(buf, next, seq);
                });
            } catch (const std::system_error&) {
                break;  // fewer threads; the scan is the same
            }
        }
    }
    scan.work(first, next, seq);
    for (std::thread& t : helpers) t.join();
    sync_counts();
    return !src.error;
}
}  // namespace

Stats& stats() {
    static Stats st{};
    return st;
}

void stats_reset() {
    Stats& st = stats();
    for (int i = 0; i < st.ncmds; ++i) {
        std::free(st.cmds[i].name);
        st.cmds[i].name = nullptr;
        st.cmds[i].count = 0;
    }
    st.ncmds = 0;
    st.total = 0;
    st.with_ts = 0;
    for (int& h : st.hours) h = 0;
    std::memset(key_index().slot, 0, sizeof key_index().slot);
}

int cmp_cmd(const void* a, const void* b) {
    const CmdCount* x = static_cast<const CmdCount*>(a);
    const CmdCount* y = static_cast<const CmdCount*>(b);
    if (x->count != y->count) return x->count > y->count ? -1 : 1;
    return std::strcmp(x->name, y->name);
}

void stats_sort() {
    Stats& st = stats();
    std::qsort(st.cmds, st.ncmds, sizeof(CmdCount), cmp_cmd);
    index_rebuild();
}

void scan_set_blocks(size_t block_bytes, int threads) {
    g_block_bytes = block_bytes;
    g_threads = threads;
}

void scan_buffer(const char* data, size_t size) {
    Source src;
    src.data = data;
    src.size = size;
    scan_source(src);
}

int scan_file(const char* path, Result& result) {
    std::string reason;
    std::FILE* f = vx_open_input(path, reason);
    if (!f) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, reason.c_str()));
        return 1;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);  // reads go straight into the blocks
    Source src;
    src.file = f;
    vx_random_access(f, src.random);
    // A read error (a directory on Linux, a failing device) is not a
    // short history: nothing trustworthy was read.
    const bool ok = scan_source(src);
    if (f != stdin) std::fclose(f);
    if (!ok) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, vx_error_text(EIO).c_str()));
        return 1;
    }
    return 0;
}

std::string fmt(const char* format, ...) {
    char buf[8192];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return std::string();
    return std::string(buf, n < static_cast<int>(sizeof buf) ? n : static_cast<int>(sizeof buf) - 1);
}

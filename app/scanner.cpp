// Reads bash history files into the process-wide command statistics.
#include "scanner.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

// A hash index beside the linear table, so the cost of a line does not grow
// with the number of keys. The table itself stays the record: insertion
// order, byte-wise keys, the 4096 cap.
constexpr int kSlots = 8192;  // power of two, at most half full

// A slot carries what a lookup compares (the first 16 key bytes, hash and
// length) beside the table position, so a lookup touches one cache line
// and, for keys of up to 16 bytes, never the stored key itself. During a
// scan the count lives in the slot too; the table gets it back when the
// scan ends (sync_counts), before anyone can look.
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
// branch on the length. The key must have 16 readable bytes: line buffers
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

// Stored keys keep 16 spare zero bytes, like the line buffers.
char* copy_key(const char* key, size_t n) {
    char* copy = static_cast<char*>(std::malloc(n + 17));
    if (!copy) return nullptr;
    std::memcpy(copy, key, n);
    std::memset(copy + n, 0, 17);
    return copy;
}

// Counters are 32-bit; past the maximum they stay there instead of wrapping.
inline void bump(int& c) {
    if (c < INT_MAX) ++c;
}

// The empty slot for `h` or the one holding (head, n, key).
inline Slot& find_slot(const uint64_t head[2], uint32_t h, const char* key, size_t n) {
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

// Counts one key; `key` has 16 readable bytes past its end (see key_head).
void count_key(const uint64_t head[2], uint32_t h, const char* key, size_t n) {
    Stats& st = stats();
    Slot& sl = find_slot(head, h, key, n);
    if (sl.entry != 0) {
        bump(sl.count);
        return;
    }
    if (st.ncmds >= kMaxCmds) return;  // table full: new keys are dropped
    char* copy = copy_key(key, n);
    if (!copy) return;  // no memory for the key: the line stays counted in total
    int e = st.ncmds++;
    st.cmds[e].name = copy;
    st.cmds[e].count = 1;
    sl = Slot{{head[0], head[1]}, h, static_cast<uint16_t>(n), static_cast<int16_t>(e + 1), 1};
}

// Keys are counted one line late: the slot of a key is fetched while the
// next line is read, which hides most of the memory latency of a lookup.
// Order is kept, so new keys still enter the table in line order.
struct DeferredKey {
    bool valid = false;
    uint64_t head[2] = {0, 0};
    uint32_t hash = 0;
    size_t len = 0;
    alignas(8) char buf[kMaxKeyLen + 1 + 16] = {};

    void flush() {
        if (valid) count_key(head, hash, buf, len);
        valid = false;
    }

    void add(const char* key, size_t n) {
        uint64_t hd[2];
        key_head(key, n, hd);
        uint32_t h = hash_key(hd, key, n);
        __builtin_prefetch(&key_index().slot[h & (kSlots - 1)]);
        flush();
        head[0] = hd[0];
        head[1] = hd[1];
        hash = h;
        len = n;
        std::memcpy(buf, hd, 16);
        if (n > 16) std::memcpy(buf + 16, key + 16, n - 16);
        valid = true;
    }
};

bool convert_local(long long t, std::tm& out) {
#ifdef _WIN32
    __time64_t tt = t;
    return _localtime64_s(&out, &tt) == 0;
#else
    std::time_t tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, &out) != nullptr;
#endif
}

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

HourCache& hour_cache() {
    static HourCache cache;
    return cache;
}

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

// The per-line rules; a line comes with its '\n' if it had one.
struct LineScanner {
    bool pending = false;
    long long pending_ts = 0;
    DeferredKey deferred;

    void count_key(const char* key, size_t n) { deferred.add(key, n); }

    // `may_hold_nul` is false when the caller knows the bytes hold no NUL.
    void line(const char* p, size_t n, bool may_hold_nul) {
        Stats& st = stats();
        if (n > 0 && p[n - 1] == '\n') --n;
        if (n > 0 && p[n - 1] == '\r') strip_more(p, n);
        if (may_hold_nul)
            if (const void* z = std::memchr(p, '\0', n)) n = static_cast<const char*>(z) - p;
        const char* end = p + n;

        long long ts = 0;
        if (n >= 2 && p[0] == '#' && parse_timestamp(p + 1, end, ts) && ts > 0) {
            pending = true;
            pending_ts = ts;
            return;
        }
        if (pending) {
            pending = false;
            int h = hour_cache().hour(pending_ts);
            if (h >= 0 && h < 24) bump(st.hours[h]);
            bump(st.with_ts);
        }

        const char* w1 = skip_blanks(p, end);
        if (w1 == end) return;
        bump(st.total);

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
            count_key(w1, len < static_cast<size_t>(kMaxKeyLen) ? len : kMaxKeyLen);
            return;
        }
        char key[kMaxKeyLen + 1 + kPad];
        size_t len = 0;
        key_append(key, len, w1, n1);
        key_append(key, len, " ", 1);
        key_append(key, len, w2, n2);
        count_key(key, len);
    }
};

// Splits a byte stream into lines; a line that spans two reads is gathered
// in `carry`. Both the caller's buffer and the carry keep kPad spare bytes.
struct LineSplitter {
    LineScanner scanner;
    char* carry = nullptr;
    size_t carry_len = 0;
    size_t carry_cap = 0;

    ~LineSplitter() { std::free(carry); }

    bool carry_append(const char* s, size_t n) {
        if (carry_len + n + kPad > carry_cap) {
            size_t cap = carry_cap ? carry_cap : 128;
            while (cap < carry_len + n + kPad) {
                if (cap > SIZE_MAX / 2) return false;
                cap *= 2;
            }
            char* grown = static_cast<char*>(std::realloc(carry, cap));
            if (!grown) return false;
            carry = grown;
            carry_cap = cap;
        }
        std::memcpy(carry + carry_len, s, n);
        carry_len += n;
        return true;
    }

    // One complete line [p, nl] (nl is its '\n'), joined to the carry if a
    // part of it came with the previous read.
    bool emit(const char* p, const char* nl, bool nul) {
        if (carry_len > 0) {
            if (!carry_append(p, nl + 1 - p)) return false;
            scanner.line(carry, carry_len, true);
            carry_len = 0;
        } else {
            scanner.line(p, nl + 1 - p, nul);
        }
        return true;
    }

    // `data` holds n bytes and kPad more readable ones. False when memory
    // ran out: reading then stops as if the file ended.
    bool feed(const char* data, size_t n) {
        // One look for NUL bytes per read instead of one per line.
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
                if (!emit(start, nl, nul)) return false;
                start = nl + 1;
            }
        }
        for (; i + 16 <= n; i += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, newline)));
            while (m) {
                const char* nl = data + i + __builtin_ctz(m);
                m &= m - 1;
                if (!emit(start, nl, nul)) return false;
                start = nl + 1;
            }
        }
#endif
        for (; i < n; ++i) {
            if (data[i] != '\n') continue;
            if (!emit(start, data + i, nul)) return false;
            start = data + i + 1;
        }
        if (start < data + n && !carry_append(start, data + n - start)) return false;
        return true;
    }

    void finish() {
        if (carry_len > 0) scanner.line(carry, carry_len, true);
        carry_len = 0;
        scanner.deferred.flush();
    }
};

constexpr size_t kChunk = 1 << 18;

void prepare_local_time() {
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
    hour_cache().clear();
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

void scan_buffer(const char* data, size_t size) {
    prepare_local_time();
    char* buf = static_cast<char*>(std::malloc(kChunk + kPad));
    if (!buf) return;
    std::memset(buf + kChunk, 0, kPad);
    LineSplitter split;
    bool ok = true;
    for (size_t at = 0; at < size && ok; at += kChunk) {
        size_t n = size - at < kChunk ? size - at : kChunk;
        std::memcpy(buf, data + at, n);
        ok = split.feed(buf, n);
    }
    if (ok) split.finish();
    split.scanner.deferred.flush();
    std::free(buf);
    sync_counts();
}

int scan_file(const char* path, Result& result) {
    std::FILE* f = open_file_utf8(path, "rb");
    if (!f) {
        result.errors.push_back(fmt("cmdlens: cannot open %s", path));
        return 1;
    }
    prepare_local_time();
    char* buf = static_cast<char*>(std::malloc(kChunk + kPad));
    if (!buf) {
        std::fclose(f);
        return 0;
    }
    std::memset(buf + kChunk, 0, kPad);
    std::setvbuf(f, nullptr, _IONBF, 0);  // reads go straight into buf
    LineSplitter split;
    bool memory_ok = true;
    for (;;) {
        size_t n = std::fread(buf, 1, kChunk, f);
        if (n == 0) break;
        if (!split.feed(buf, n)) {
            memory_ok = false;
            break;
        }
    }
    // A read error (a directory on Linux, a failing device) is not a
    // short history: nothing trustworthy was read.
    bool failed = memory_ok && std::ferror(f);
    std::free(buf);
    std::fclose(f);
    if (memory_ok && !failed) split.finish();
    split.scanner.deferred.flush();
    sync_counts();
    if (failed) {
        result.errors.push_back(fmt("cmdlens: cannot open %s", path));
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

#ifdef _WIN32
namespace {

std::wstring widen(const char* s) {
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, &w[0], n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

std::string narrow(const wchar_t* w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
    return s;
}

}  // namespace

std::FILE* open_file_utf8(const char* path, const char* mode) {
    std::wstring wpath = widen(path);
    std::wstring wmode = widen(mode);
    if (wpath.empty()) return nullptr;
    return _wfopen(wpath.c_str(), wmode.c_str());
}

bool getenv_utf8(const char* name, std::string& value) {
    std::wstring wname = widen(name);
    const wchar_t* v = _wgetenv(wname.c_str());
    if (!v) return false;
    value = narrow(v);
    return true;
}
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int glob, void* startup);

bool main_arguments_utf8(std::vector<std::string>& args) {
    int argc = 0;
    wchar_t** wargv = nullptr;
    wchar_t** wenv = nullptr;
    int startup[4] = {0, 0, 0, 0};
    if (__wgetmainargs(&argc, &wargv, &wenv, 0, startup) != 0 || !wargv) return false;
    args.clear();
    for (int i = 0; i < argc; ++i) args.push_back(narrow(wargv[i]));
    return true;
}
#else
bool main_arguments_utf8(std::vector<std::string>&) { return false; }

std::FILE* open_file_utf8(const char* path, const char* mode) {
    return std::fopen(path, mode);
}

bool getenv_utf8(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (!v) return false;
    value = v;
    return true;
}
#endif

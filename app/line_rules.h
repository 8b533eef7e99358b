// The bash history rules for one line (timestamp, blank, key) and the byte
// helpers under them. Inline: they run once per line of every block.
#ifndef CMDLENS_LINE_RULES_H
#define CMDLENS_LINE_RULES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "block_counts.h"
#include "command_table.h"
#include "key_hash.h"

namespace scanner {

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
// whole text converts. Forced inline: it runs once per line, and as an
// inline function of a header the compiler no longer inlines it by itself.
__attribute__((always_inline)) inline bool parse_timestamp(const char* s, const char* end, long long& value) {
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
// answer changes from line to line. The words are compile-time constants,
// so the test needs no guarded static and is inlined into the line loop.
constexpr uint64_t word_const(const char* w) {
    uint64_t v = 0;
    for (int i = 0; i < 8 && w[i] != '\0'; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(w[i])) << (8 * i);
    return v;
}

inline bool takes_subcommand(const uint64_t head[2]) {
    constexpr uint64_t kGit = word_const("git"), kNpm = word_const("npm"), kSudo = word_const("sudo"),
                       kCargo = word_const("cargo"), kDocker = word_const("docker"),
                       kKubectl = word_const("kubectl"), kSystemct = word_const("systemct");
    const uint64_t a = head[0], b = head[1];
    const bool short_word = (a == kGit) | (a == kNpm) | (a == kSudo) | (a == kCargo) | (a == kDocker) | (a == kKubectl);
    return (short_word & (b == 0)) | ((a == kSystemct) & (b == 'l'));
}

// Removes every trailing '\r' and '\n' (CR LF files, stray CRs).
__attribute__((noinline)) inline void strip_more(const char* p, size_t& n) {
    while (n > 0 && (p[n - 1] == '\n' || p[n - 1] == '\r')) --n;
}

// The per-line rules; a line comes with its '\n' if it had one. kTimes:
// the scan keeps per key times or has a window, so each line's timestamp
// goes with its key and a block's first command waits for the fold; the
// plain report runs without that work.
template <bool kTimes>
struct LineScanner {
    Partial& out;
    // The window, inclusive: with `windowed`, a line counts only when its
    // timestamp lies in [since, until]; an untimed command is left out.
    // Without it the bounds hold every timestamp.
    bool windowed = false;
    long long since = 0;
    long long until = 0x7fffffffLL;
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
        bool head = false;
        if (!out.any_line) {
            out.any_line = true;
            out.first_uses_ts = !is_ts;
            head = kTimes && !is_ts;
        }
        if (is_ts) {
            pending = true;
            pending_ts = ts;
            return;
        }
        uint32_t line_ts = 0;
        bool outside = false;
        if (pending) {
            pending = false;
            if (!kTimes || (pending_ts >= since && pending_ts <= until)) {
                line_ts = static_cast<uint32_t>(pending_ts);  // 1 to 2^31 - 1
                out.stamps.push_back(line_ts);
                ++out.with_ts;
            } else {
                outside = true;
            }
        }

        const char* w1 = skip_blanks(p, end);
        if ((w1 == end) | outside) return;
        // The first line's time is in the blocks before: the fold decides.
        if (!head) {
            if (kTimes && (windowed & (line_ts == 0))) {
                ++out.untimed_left_out;
                return;
            }
            ++out.total;
        }

        const char* e1 = find_blank(w1, end);
        size_t n1 = e1 - w1;
        uint64_t hd[2];
        key_head(w1, n1, hd);
        const bool sub = takes_subcommand(hd);
        const char* w2 = skip_blanks(e1, end);
        size_t n2 = find_blank(w2, end) - w2;
        const bool two = sub & (n2 > 0);
        // Usually the key is a run of the line itself ("git status"); only
        // a tab or several blanks between the words need a copy.
        if ((!two) | ((w2 == e1 + 1) & (*e1 == ' '))) {
            size_t len = two ? n1 + 1 + n2 : n1;
            emit(w1, len < static_cast<size_t>(kMaxKeyLen) ? len : kMaxKeyLen, line_ts, head);
            return;
        }
        char key[kMaxKeyLen + 1 + kPad];
        size_t len = 0;
        key_append(key, len, w1, n1);
        key_append(key, len, " ", 1);
        key_append(key, len, w2, n2);
        emit(key, len, line_ts, head);
    }

    void emit(const char* key, size_t n, uint32_t ts, bool head) {
        if (head) out.set_head(key, n);
        else out.table.count<kTimes>(key, n, ts);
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
        out.table.flush<kTimes>();
        out.ends_pending = pending;
        out.end_ts = pending_ts;
    }
};

}  // namespace scanner

#endif

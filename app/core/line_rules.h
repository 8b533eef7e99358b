// The history rules for one line of each format (bash, zsh, fish) and the
// byte helpers under them. Inline: they run once per line of every block.
#ifndef CMDLENS_LINE_RULES_H
#define CMDLENS_LINE_RULES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "block_counts.h"
#include "command_table.h"
#include "history_format.h"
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

// Cuts a line to its text: the '\n', trailing CRs, and all from a NUL on
// (`may_hold_nul` is false when the caller knows the bytes hold none).
__attribute__((always_inline)) inline void line_text(const char* p, size_t& n, bool may_hold_nul) {
    if (n > 0 && p[n - 1] == '\n') --n;
    if (n > 0 && p[n - 1] == '\r') strip_more(p, n);
    if (may_hold_nul)
        if (const void* z = std::memchr(p, '\0', n)) n = static_cast<const char*>(z) - p;
}

// The key of the text [p, end): its first word, with the second for the
// tools that take a subcommand. False when the text is blank. `key` points
// into the text where the key is a run of it, else into `scratch`
// (kMaxKeyLen + 1 + kPad bytes). The text has kPad readable bytes past end.
__attribute__((always_inline)) inline bool text_key(const char* p, const char* end, char* scratch, const char*& key,
                                                    size_t& len) {
    const char* w1 = skip_blanks(p, end);
    if (w1 == end) return false;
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
        size_t l = two ? n1 + 1 + n2 : n1;
        key = w1;
        len = l < static_cast<size_t>(kMaxKeyLen) ? l : kMaxKeyLen;
        return true;
    }
    len = 0;
    key_append(scratch, len, w1, n1);
    key_append(scratch, len, " ", 1);
    key_append(scratch, len, w2, n2);
    key = scratch;
    return true;
}

// zsh's metafied text to bytes: 0x83 then b stands for b ^ 0x20; a 0x83
// with nothing after it stands for nothing. `out` gets kPad spare bytes.
inline void unmetafy(const char* p, const char* end, std::vector<char>& out) {
    out.clear();
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) != 0x83) out.push_back(*p);
        else if (p + 1 < end) out.push_back(static_cast<char>(*++p ^ 0x20));
    }
    out.insert(out.end(), kPad, '\0');
}

// fish's escaped text to bytes in one pass: "\\" is a backslash and "\n"
// a newline; any other backslash stays as it is. Only the first line of
// the command is kept: keys come from it.
inline void fish_unescape(const char* p, const char* end, std::vector<char>& out) {
    out.clear();
    for (; p < end; ++p) {
        if (*p == '\\' && p + 1 < end && (p[1] == '\\' || p[1] == 'n')) {
            if (*++p == 'n') break;
            out.push_back('\\');
        } else {
            out.push_back(*p);
        }
    }
    out.insert(out.end(), kPad, '\0');
}

// The --since/--until window as the line rules test it, inclusive. Without
// one the bounds hold every timestamp (they stop at 2^31 - 1).
struct ScanWindow {
    bool windowed = false;
    long long since = 0;
    long long until = 0x7fffffffLL;

    bool contains(long long t) const { return t >= since && t <= until; }
    // Whether an entry with time `ts` (0: none) is left out; an untimed
    // one is counted in `untimed` when a window is set.
    bool leaves_out(long long ts, long long& untimed) const {
        if (ts > 0) return !contains(ts);
        if (windowed) ++untimed;
        return windowed;
    }
};

// Every reader takes kTimes: the scan keeps per key times or has a window,
// so each entry's time goes with its key and the window is applied; the
// plain report runs without that work.

// The bash rules. A timestamp line starts an entry: the lines up to the
// next timestamp line are one command, keyed by its first non-blank line
// (bash reads a timestamped file back this way). Lines before a file's
// first timestamp line are one command each, without time. The stamp
// itself is counted by whatever line follows it, as bash has always been
// read here; one outside the window leaves its whole entry out.
template <bool kTimes>
struct BashLines {
    Partial& out;
    ScanWindow win;
    bool pending = false;
    long long pending_ts = 0;
    bool need_key = false;  // after this block's last timestamp: no key yet

    void line(const char* p, size_t n, bool may_hold_nul) {
        line_text(p, n, may_hold_nul);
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
            out.has_ts_line = true;
            need_key = true;
            return;
        }
        if (pending) {
            pending = false;
            if (!kTimes || win.contains(pending_ts)) {
                out.stamps.push_back(static_cast<uint32_t>(pending_ts));  // 1 to 2^31 - 1
                ++out.with_ts;
            } else {
                need_key = false;  // the entry is outside the window
            }
        }
        if (out.has_ts_line & !need_key) return;  // a later line of a timestamped entry

        char scratch[kMaxKeyLen + 1 + kPad];
        const char* key;
        size_t len;
        if (!text_key(p, end, scratch, key, len)) return;
        if (out.has_ts_line) {
            // The entry's time is that of the last timestamp line.
            need_key = false;
            ++out.total;
            out.table.template count<kTimes>(key, len, static_cast<uint32_t>(pending_ts));
            return;
        }
        // Before the block's first timestamp line: a command of its own
        // without time, unless an earlier block's timestamp makes it part
        // of an entry. The fold decides, and applies the window.
        if (!out.head.valid) out.head.set(key, len, 0);
        ++out.lead_total;
        out.lead.template count<kTimes>(key, len, 0);
    }

    void finish() {
        out.ends_pending = pending;
        out.end_ts = pending_ts;
        out.ends_need_key = need_key;
    }
};

// The zsh rules: `: <start>:<elapsed>;<text>` or a plain line of text,
// continued over the next line while a line ends in a backslash (zsh
// writes a newline inside a command that way). One command per entry,
// keyed by its first line; metafied bytes are decoded first.
template <bool kTimes>
struct ZshLines {
    Partial& out;
    ScanWindow win;
    bool cont = false;     // the line before ended in a backslash
    bool first = true;     // the next entry is the block's first

    void line(const char* p, size_t n, bool may_hold_nul) {
        line_text(p, n, may_hold_nul);
        const char* end = p + n;
        if (!out.any_line) out.any_line = true;
        const bool was_cont = cont;
        cont = n > 0 && end[-1] == '\\';
        if (was_cont) return;  // a later line of the entry
        // The block's first entry may be the end of one an earlier block
        // started: it is kept aside until the fold knows.
        const bool head = first;
        first = false;

        const char* text = p;
        long long ts = 0;
        if (!(n >= 6 && p[0] == ':' && zsh_start(p, end, text, ts))) {
            // zsh writes a plain entry that starts with ':' after a backslash.
            if (end - p >= 2 && p[0] == '\\' && p[1] == ':') text = p + 1;
        }
        const char* tend = cont ? end - 1 : end;  // the backslash is a newline
        char scratch[kMaxKeyLen + 1 + kPad];
        const char* key;
        size_t len;
        bool any;
        if (text < tend && std::memchr(text, 0x83, tend - text)) {
            std::vector<char>& buf = out.decoded;
            unmetafy(text, tend, buf);
            any = text_key(buf.data(), buf.data() + buf.size() - kPad, scratch, key, len);
        } else {
            any = text_key(text, tend, scratch, key, len);
        }
        if (head) {
            if (any) out.head.set(key, len, ts);
            return;
        }
        if (!any) return;
        if (kTimes && win.leaves_out(ts, out.untimed_left_out)) return;
        ++out.total;
        out.table.template count<kTimes>(key, len, static_cast<uint32_t>(ts));
        if (ts > 0) {
            out.stamps.push_back(static_cast<uint32_t>(ts));
            ++out.with_ts;
        }
    }

    // zsh_extended_line, with the ten-digit start zsh writes read eight
    // digits at a time.
    static bool zsh_start(const char* p, const char* end, const char*& text, long long& ts) {
        if (end - p >= 15 && p[1] == ' ' && p[12] == ':') {
            const uint64_t w = load64(p + 2);
            if (eight_digits(w) && p[10] >= '0' && p[10] <= '9' && p[11] >= '0' && p[11] <= '9') {
                const char* s = p + 13;
                const char* d = s;
                while (s < end && *s >= '0' && *s <= '9') ++s;
                if (s == d || s == end || *s != ';') return false;
                text = s + 1;
                const long long v = parse_eight(w) * 100LL + (p[10] - '0') * 10 + (p[11] - '0');
                ts = v > 2147483647LL ? 2147483647LL : v;
                return true;
            }
        }
        return zsh_extended_line(p, end, text, ts);
    }

    void finish() { out.ends_cont = cont; }
};

// The fish rules: a record `- cmd: <text>`, its `when: <epoch>` line, and
// lines this reader does not need (`paths:` and its list, anything
// unknown) skipped, as fish's own reader skips them. A record's time is
// known only when the next record starts, so its key waits in `open_key`
// until then (the window and first/last need the time), and the block's
// last record stays open for the next block's leading `when:` lines.
template <bool kTimes>
struct FishLines {
    Partial& out;
    ScanWindow win;
    bool open = false;      // a record of this block is open
    bool open_counts = false;
    long long open_ts = 0;

    void close() {
        if (!(open && open_counts)) return;
        if (kTimes && win.leaves_out(open_ts, out.untimed_left_out)) return;
        ++out.total;
        out.table.template count<kTimes>(out.open_key.key, out.open_key.len, static_cast<uint32_t>(open_ts));
        if (open_ts > 0) {
            out.stamps.push_back(static_cast<uint32_t>(open_ts));
            ++out.with_ts;
        }
    }

    void line(const char* p, size_t n, bool may_hold_nul) {
        line_text(p, n, may_hold_nul);
        const char* end = p + n;
        if (!out.any_line) out.any_line = true;
        if (n >= 6 && std::memcmp(p, "- cmd:", 6) == 0 && (n == 6 || p[6] == ' ')) {
            close();
            open = true;
            open_ts = 0;
            out.has_cmd = true;
            const char* text = p + (n > 6 ? 7 : 6);
            char scratch[kMaxKeyLen + 1 + kPad];
            const char* key;
            size_t len;
            if (std::memchr(text, '\\', end - text)) {
                std::vector<char>& buf = out.decoded;
                fish_unescape(text, end, buf);
                open_counts = text_key(buf.data(), buf.data() + buf.size() - kPad, scratch, key, len);
            } else {
                open_counts = text_key(text, end, scratch, key, len);
            }
            if (open_counts) out.open_key.set(key, len, 0);
            return;
        }
        long long ts = 0;
        // The line as fish writes it, "  when: " and ten digits, in two loads.
        constexpr uint64_t kWhen = word_const("  when: ");
        if (n == 18 && load64(p) == kWhen) {
            const uint64_t w = load64(p + 8);
            if (eight_digits(w) && p[16] >= '0' && p[16] <= '9' && p[17] >= '0' && p[17] <= '9') {
                const long long v = parse_eight(w) * 100LL + (p[16] - '0') * 10 + (p[17] - '0');
                if (v > 0) {
                    ts = v > 2147483647LL ? 2147483647LL : v;
                    if (open) open_ts = ts;
                    else out.head_when = ts;
                }
                return;
            }
        }
        const char* s = skip_blanks(p, end);
        if (s == p || end - s < 5 || std::memcmp(s, "when:", 5) != 0) return;
        s += 5;
        if (s < end && *s == ' ') ++s;  // as fish writes it: ten digits after one space, the fast path
        if (!parse_timestamp(s, end, ts) || ts <= 0) return;  // not a time: an unknown line
        if (open) open_ts = ts;
        else out.head_when = ts;
    }

    void finish() {
        out.open_counts = open && open_counts;
        out.open_ts = open_ts;
    }
};

// A block of whole lines (the last one may lack its '\n' at the end of the
// input) through one format's rules; `data` has kPad readable bytes past `n`.
template <bool kTimes, template <bool> class Lines>
inline void scan_block(Lines<kTimes>& lines, const char* data, size_t n) {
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
            lines.line(start, nl + 1 - start, nul);
            start = nl + 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (data[i] != '\n') continue;
        lines.line(start, data + i + 1 - start, nul);
        start = data + i + 1;
    }
    if (start < data + n) lines.line(start, data + n - start, nul);
    lines.out.table.template flush<kTimes>();
    lines.out.lead.template flush<kTimes>();
    lines.finish();
}

}  // namespace scanner

#endif

// The history rules for one line of bash and zsh (fish's are in
// fish_lines.h), the byte helpers under them and the loop that hands a
// block's lines to a format's rules. Inline: they run once per line of
// every block.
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
#include "report_ignore.h"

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

// strtol in base 10 on [s, end), clamped to kMaxStamp; true only when the
// whole text converts. Forced inline: it runs once per line, and as an
// inline function of a header the compiler no longer inlines it by itself.
__attribute__((always_inline)) inline bool parse_timestamp(const char* s, const char* end, long long& value) {
    // The form bash writes: exactly ten digits, read eight at a time.
    if (end - s == 10 && *s >= '0' && *s <= '9') {
        uint64_t w = load64(s);
        if (eight_digits(w) && s[8] >= '0' && s[8] <= '9' && s[9] >= '0' && s[9] <= '9') {
            long long v = parse_eight(w) * 100LL + (s[8] - '0') * 10 + (s[9] - '0');
            value = v;  // ten digits stay below kMaxStamp
            return true;
        }
    }
    while (s < end && is_c_space(static_cast<unsigned char>(*s))) ++s;
    bool neg = false;
    if (s < end && (*s == '+' || *s == '-')) neg = (*s++ == '-');
    if (s == end || *s < '0' || *s > '9') return false;
    long long v = 0;
    const long long limit = kMaxStamp;
    for (; s < end && *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        if (v > limit) v = limit;
    }
    if (s != end) return false;
    value = neg ? -v : v;
    return true;
}

// The digits at [s, end) up to the first other byte, as strtol reads them
// into a long: 0 when they overflow one, clamped to kMaxStamp beyond that.
inline long long leading_number(const char* s, const char* end, const char*& stop) {
    unsigned long long v = 0;
    bool over = false;
    for (; s < end && *s >= '0' && *s <= '9'; ++s) {
        const unsigned d = static_cast<unsigned>(*s - '0');
        if (v > (9223372036854775807ULL - d) / 10) over = true;
        else v = v * 10 + d;
    }
    stop = s;
    if (over) return 0;
    return v > static_cast<unsigned long long>(kMaxStamp) ? kMaxStamp : static_cast<long long>(v);
}

// A bash timestamp line, as readline tells one: `#` immediately followed
// by a digit. `# 1700000000` is a comment, `#-1` a command.
inline bool bash_stamp_line(const char* p, size_t n) {
    return n >= 2 && p[0] == '#' && static_cast<unsigned>(p[1] - '0') < 10u;
}

// The time of a bash timestamp line [p, end): the number its leading digits
// make, whatever follows them (readline's strtol); 0, no time, when that
// is 0 or too large for a long. Forced inline: it runs once per stamp.
__attribute__((always_inline)) inline long long bash_stamp(const char* p, const char* end) {
    const char* s = p + 1;
    // The form bash writes: exactly ten digits, read eight at a time.
    if (end - s == 10) {
        uint64_t w = load64(s);
        if (eight_digits(w) && s[8] >= '0' && s[8] <= '9' && s[9] >= '0' && s[9] <= '9') {
            long long v = parse_eight(w) * 100LL + (s[8] - '0') * 10 + (s[9] - '0');
            return v;  // ten digits stay below kMaxStamp
        }
    }
    const char* stop;
    return leading_number(s, end, stop);
}

// Whether readline skips a line of a bash history: nothing but its '\n'
// and one CR before it, or a NUL first. Such a line takes no timestamp.
inline bool bash_empty_line(const char* p, size_t n) {
    if (n > 0 && p[n - 1] == '\n') --n;
    if (n > 0 && p[n - 1] == '\r') --n;
    return n == 0 || p[0] == '\0';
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

#if defined(__SSE2__)
// text_key where the key lies in the text's first 32 bytes, one word or
// two with one space between them, as nearly every line has it: the words
// are found from one bit mask of the blanks, without a loop. False when it
// cannot tell (`blank` says whether the text is blank); the general search
// answers then.
__attribute__((always_inline)) inline bool short_text_key(const char* p, const char* end, const char*& key,
                                                          size_t& len, bool& blank) {
    const size_t n = static_cast<size_t>(end - p);
    const __m128i sp = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    uint64_t blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, sp), _mm_cmpeq_epi8(v, tab))));
    if (n > 16) {  // then the second load ends within the kPad bytes past end
        v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        blanks |= static_cast<uint64_t>(static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, sp), _mm_cmpeq_epi8(v, tab)))))
                  << 16;
    }
    // Bits from n on stand for the end, where both searches stop. Past a
    // window of 32 bytes nothing is known: an answer there is no answer.
    const uint64_t past = n < 32 ? ~0ULL << n : 0;
    const uint64_t stop = blanks | past;    // where a word ends
    const uint64_t start = ~blanks | past;  // where a run of blanks ends
    blank = false;
    const unsigned w1 = static_cast<unsigned>(__builtin_ctzll(start));
    if (w1 >= 32) return false;
    if (w1 == n) return blank = true, false;
    const uint64_t after1 = stop & (~0ULL << w1);
    if (!after1) return false;
    const unsigned e1 = static_cast<unsigned>(__builtin_ctzll(after1));
    uint64_t head[2];
    key_head(p + w1, e1 - w1, head);
    key = p + w1;
    len = e1 - w1;
    if (!takes_subcommand(head)) return true;
    const unsigned w2 = static_cast<unsigned>(__builtin_ctzll(start & (~0ULL << e1)));
    if (w2 >= 32) return false;
    if (w2 == n) return true;  // no second word
    const uint64_t after2 = stop & (~0ULL << w2);
    if (!after2 || w2 != e1 + 1 || p[e1] != ' ') return false;
    len = __builtin_ctzll(after2) - w1;
    return true;
}
#endif

// The key of the text [p, end): its first word, with the second for the
// tools that take a subcommand. False when the text is blank. `key` points
// into the text where the key is a run of it, else into `scratch`
// (kMaxKeyLen + 1 + kPad bytes). The text has kPad readable bytes past end.
__attribute__((always_inline)) inline bool text_key(const char* p, const char* end, char* scratch, const char*& key,
                                                    size_t& len) {
#if defined(__SSE2__)
    bool blank;
    if (short_text_key(p, end, key, len, blank)) return true;
    if (blank) return false;
#endif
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
// with nothing after it stands for nothing. A NUL written so (0x83 0x20)
// ends the text, as a NUL byte ends any line's text. `out` gets kPad
// spare bytes.
inline void unmetafy(const char* p, const char* end, std::vector<char>& out) {
    out.clear();
    for (; p < end; ++p) {
        if (static_cast<unsigned char>(*p) != 0x83) {
            out.push_back(*p);
        } else if (p + 1 < end) {
            const char c = static_cast<char>(*++p ^ 0x20);
            if (c == '\0') break;
            out.push_back(c);
        }
    }
    out.insert(out.end(), kPad, '\0');
}

// The --since/--until window as the line rules test it, inclusive. Without
// one the bounds hold every timestamp (they stop at kMaxStamp).
struct ScanWindow {
    bool windowed = false;
    long long since = 0;
    long long until = kMaxStamp;
    // Keys left out of every answer (null: none); the entries still count
    // in the totals, and in `ignored`.
    const IgnoreList* ignore = nullptr;

    bool contains(long long t) const { return t >= since && t <= until; }
    // Whether an entry with time `ts` (0: none) is left out; an untimed
    // one is counted in `untimed` when a window is set, a timed one in
    // `outside`.
    bool leaves_out(long long ts, long long& untimed, long long& outside) const {
        if (ts > 0) {
            if (contains(ts)) return false;
            ++outside;
            return true;
        }
        if (windowed) ++untimed;
        return windowed;
    }
    bool ignores(const char* key, size_t len) const { return ignore && ignore->matches(key, len); }
};

// Every reader takes kTimes: the scan keeps per key times or has a window,
// so each entry's time goes with its key and the window is applied; the
// plain report runs without that work. An entry counts, and its time with
// it, only once it has a key: one of blank lines only is no command.

// Counts one keyed entry with time `ts` (0: none) into a block's partial.
// True when it went into the table (and its stamp into `stamps`).
template <bool kTimes>
inline bool count_entry(Partial& out, const ScanWindow& win, const char* key, size_t len, long long ts) {
    if (kTimes && win.leaves_out(ts, out.untimed_left_out, out.outside_window)) return false;
    ++out.total;
    if (ts > 0) ++out.with_ts;
    if (win.ignores(key, len)) {
        ++out.ignored;
        return false;
    }
    out.table.template count<kTimes>(key, len, kTimes ? static_cast<uint64_t>(ts) : 0);
    if (ts > 0) out.stamps.push_back(ts);  // 1 to kMaxStamp
    else if (kTimes && out.table.trail) out.stamps.push_back(0);  // a sink's entry without time
    return true;
}

// The bash rules, readline's. A timestamp line is `#` and a digit; its
// time goes to the next line that is not empty (empty lines are skipped,
// so a later stamp replaces one with only empty lines under it). When the
// file's first line is a timestamp (`joined`), the lines up to the next
// timestamp line are one entry (a heredoc, a quoted newline), keyed by its
// first non-blank line; otherwise every line is an entry of its own, with
// the time of a stamp right above it or none. Lines before the block's
// first timestamp line depend on the blocks before: the first one that has
// a key is kept aside in `head` for the fold (joined: the key of the entry
// they belong to; else the entry that may take an earlier stamp), and in a
// file that is not joined the later ones are entries without time.
template <bool kTimes>
struct BashLines {
    Partial& out;
    ScanWindow win;
    bool joined = false;
    bool pending = false;     // a timestamp line no line has taken yet
    long long pending_ts = 0;
    bool need_key = false;    // joined: the entry being read has no key yet
    long long entry_ts = 0;   // its time

    void line(const char* p, size_t n, bool may_hold_nul) {
        if (bash_empty_line(p, n)) return;
        line_text(p, n, may_hold_nul);
        const char* end = p + n;
        out.any_line = true;
        if (bash_stamp_line(p, n)) {
            pending = true;
            pending_ts = bash_stamp(p, end);
            out.has_ts_line = true;
            need_key = false;  // an entry still without a key ends here
            return;
        }
        char scratch[kMaxKeyLen + 1 + kPad];
        const char* key;
        size_t len;
        if (!out.has_ts_line) {
            // Before the block's first timestamp line: the fold decides.
            const bool first = !out.head_line;
            out.head_line = true;
            if (!joined && !first) {
                if (text_key(p, end, scratch, key, len)) count_entry<kTimes>(out, win, key, len, 0);
                return;
            }
            if (!out.head.valid && text_key(p, end, scratch, key, len)) out.head.set(key, len, 0);
            return;
        }
        if (pending) {
            pending = false;
            entry_ts = pending_ts;
            need_key = true;
        } else if (!joined) {
            entry_ts = 0;
            need_key = true;
        }
        if (!need_key) return;  // a later line of a keyed entry
        if (!text_key(p, end, scratch, key, len)) {
            need_key = joined;
            return;
        }
        need_key = false;
        count_entry<kTimes>(out, win, key, len, entry_ts);
    }

    void finish() {
        out.ends_pending = pending;
        out.end_ts = pending ? pending_ts : entry_ts;
        out.ends_need_key = need_key;
    }
};

// The key of zsh's metafied text [text, tend): 0x83 then b stands for
// b ^ 0x20, decoded first when the text holds one.
inline bool zsh_key(const char* text, const char* tend, std::vector<char>& buf, char* scratch, const char*& key,
                    size_t& len, bool may_meta) {
    if (may_meta && text < tend && std::memchr(text, 0x83, tend - text)) {
        unmetafy(text, tend, buf);
        return text_key(buf.data(), buf.data() + buf.size() - kPad, scratch, key, len);
    }
    return text_key(text, tend, scratch, key, len);
}

// The zsh rules: `: <start>:<elapsed>;<text>` or a plain line of text,
// continued over the next line while a line ends in a backslash (zsh
// writes a newline inside a command that way). One command per entry,
// keyed by its first non-blank line (a command may start with a newline);
// metafied bytes are decoded first. The block's first entry may be the end
// of one an earlier block started: `head` is its key read as a new entry,
// `head_cont` read as the rest of an earlier one, and the fold picks.
template <bool kTimes>
struct ZshLines {
    Partial& out;
    ScanWindow win;
    bool cont = false;      // the line before ended in a backslash
    bool first = true;      // the next line is the block's first
    bool in_head = false;   // the lines so far are the block's first entry
    bool need_key = false;  // the entry being read has no key yet
    long long entry_ts = 0;
    long long entry_elapsed = kNoElapsed;
    // The block holds a 0x83 byte: one look per block, as for NUL bytes,
    // instead of one per line.
    bool meta = true;

    void line(const char* p, size_t n, bool may_hold_nul) {
        line_text(p, n, may_hold_nul);
        const char* end = p + n;
        out.any_line = true;
        const bool runs = kTimes && out.runs.on;
        const bool was_cont = cont;
        cont = n > 0 && end[-1] == '\\';
        const char* tend = cont ? end - 1 : end;  // the backslash is a newline
        char scratch[kMaxKeyLen + 1 + kPad];
        const char* key;
        size_t len;
        std::vector<char>& buf = out.decoded;
        if (was_cont) {  // a later line of the entry: its text as it is
            if (in_head) {
                if ((!out.head.valid || !out.head_cont.valid) && zsh_key(p, tend, buf, scratch, key, len, meta)) {
                    if (!out.head.valid) {
                        out.head.set(key, len, out.head_ts);
                        if (runs) EntryRuns::decode(p, tend, out.runs.head_text);
                    }
                    if (!out.head_cont.valid) {
                        out.head_cont.set(key, len, 0);
                        if (runs) EntryRuns::decode(p, tend, out.runs.head_cont_text);
                    }
                }
            } else if (need_key && zsh_key(p, tend, buf, scratch, key, len, meta)) {
                need_key = false;
                if (count_entry<kTimes>(out, win, key, len, entry_ts) && runs) out.runs.add(entry_elapsed, entry_ts, p, tend);
            }
            return;
        }
        const char* text = p;
        long long ts = 0;
        const bool extended = n >= 6 && p[0] == ':' && zsh_start(p, end, text, ts);
        if (!extended) {
            // zsh writes a plain entry that starts with ':' after a backslash.
            if (end - p >= 2 && p[0] == '\\' && p[1] == ':') text = p + 1;
        }
        const long long elapsed = runs && extended ? zsh_elapsed(p, text) : kNoElapsed;
        if (text > tend) text = tend;
        if (first) {
            first = false;
            in_head = true;
            out.head_ts = ts;
            if (zsh_key(text, tend, buf, scratch, key, len, meta)) {
                out.head.set(key, len, ts);
                if (runs) EntryRuns::decode(text, tend, out.runs.head_text);
            }
            if (zsh_key(p, tend, buf, scratch, key, len, meta)) {
                out.head_cont.set(key, len, 0);
                if (runs) EntryRuns::decode(p, tend, out.runs.head_cont_text);
            }
            if (runs) out.runs.head_elapsed = elapsed;
            return;
        }
        in_head = false;
        out.head_spans = false;
        entry_ts = ts;
        entry_elapsed = elapsed;
        need_key = !zsh_key(text, tend, buf, scratch, key, len, meta);
        if (!need_key && count_entry<kTimes>(out, win, key, len, ts) && runs) out.runs.add(elapsed, ts, text, tend);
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
                ts = v;  // ten digits stay below kMaxStamp
                return true;
            }
        }
        return zsh_extended_line(p, end, text, ts);
    }

    void finish() {
        out.ends_cont = cont;
        out.ends_need_key = need_key;
        out.end_ts = entry_ts;
        out.runs.end_elapsed = entry_elapsed;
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
    lines.finish();
}

}  // namespace scanner

#endif

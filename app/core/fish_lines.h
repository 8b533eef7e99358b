// The fish rules for one line, over the byte helpers and key rules of
// line_rules.h. Inline: they run once per line of every block.
#ifndef CMDLENS_FISH_LINES_H
#define CMDLENS_FISH_LINES_H

#include <cstddef>
#include <vector>

#include "block_counts.h"
#include "line_rules.h"

namespace scanner {

// fish 1.x's timestamp line `# <seconds>` [p, end): fish skips to the first
// digit and reads the number there, which only blanks may follow; anything
// else, 0 or an overflow is no time.
inline long long fish1_stamp(const char* p, const char* end) {
    while (p < end && static_cast<unsigned>(*p - '0') >= 10u) ++p;
    if (p == end) return 0;
    const char* s;
    const long long v = leading_number(p, end, s);
    while (s < end && is_c_space(static_cast<unsigned char>(*s))) ++s;
    return s == end ? v : 0;
}

// The key of fish's escaped command text [p, end): "\\" is a backslash and
// "\n" a newline; any other backslash stays as it is. The key comes from
// the command's first line that is not blank, so the lines are decoded
// into `out` one at a time until one gives a key.
inline bool fish_key(const char* p, const char* end, std::vector<char>& out, char* scratch, const char*& key,
                     size_t& len) {
    for (;;) {
        out.clear();
        bool more = false;
        for (; p < end; ++p) {
            if (*p == '\\' && p + 1 < end && (p[1] == '\\' || p[1] == 'n')) {
                if (*++p == 'n') {
                    ++p;
                    more = true;
                    break;
                }
                out.push_back('\\');
            } else {
                out.push_back(*p);
            }
        }
        const size_t n = out.size();
        out.insert(out.end(), kPad, '\0');
        if (text_key(out.data(), out.data() + n, scratch, key, len)) return true;
        if (!more) return false;
    }
}

// The fish rules: a record `- cmd: <text>`, its `when: <epoch>` line, and
// lines this reader does not need (`paths:` and its list, anything
// unknown) skipped, as fish's own reader skips them. A record's time is
// known only when the next record starts, so its key waits in `open_key`
// until then (the window and first/last need the time), and the block's
// last record stays open for the next block's leading `when:` lines.
//
// A fish history that starts with `#` is fish 1.x's (`v1`): items of a
// timestamp line `# <seconds>` and the command under it, whose lines end
// in a backslash while it goes on, or of a command alone without time.
// Those blocks are read one after another, each from where the one before
// stopped (`v1_state`, `v1_ts`, `need_key`).
template <bool kTimes>
struct FishLines {
    Partial& out;
    ScanWindow win;
    bool open = false;      // a record of this block is open
    bool open_counts = false;
    long long open_ts = 0;
    bool v1 = false;
    Fish1 v1_state = Fish1::kItem;
    long long v1_ts = 0;
    bool need_key = false;  // v1: the command being read has no key yet

    void close() {
        if (!(open && open_counts)) return;
        count_entry<kTimes>(out, win, out.open_key.key, out.open_key.len, open_ts);
    }

    void line_v1(const char* p, size_t n, bool may_hold_nul) {
        // fish reads a backslash as escaping the next byte, so a line goes
        // on when it ends in an odd run of them.
        size_t raw = n;
        bool more = false;
        if (raw > 0 && p[raw - 1] == '\n') {
            --raw;
            size_t k = 0;
            while (k < raw && p[raw - 1 - k] == '\\') ++k;
            more = (k & 1) != 0;
        }
        line_text(p, n, may_hold_nul);
        const char* end = p + n;
        out.any_line = true;
        if (v1_state == Fish1::kItem && n > 0 && p[0] == '#') {
            v1_ts = fish1_stamp(p, end);
            v1_state = Fish1::kCommand;
            return;
        }
        if (v1_state == Fish1::kItem) v1_ts = 0;
        if (v1_state != Fish1::kMore) need_key = true;
        v1_state = more ? Fish1::kMore : Fish1::kItem;
        if (!need_key) return;
        // The escaping backslash is a newline, when the text still ends in it.
        const char* tend = more && n == raw ? end - 1 : end;
        char scratch[kMaxKeyLen + 1 + kPad];
        const char* key;
        size_t len;
        if (!text_key(p, tend, scratch, key, len)) {
            need_key = more;
            return;
        }
        need_key = false;
        count_entry<kTimes>(out, win, key, len, v1_ts);
    }

    void line(const char* p, size_t n, bool may_hold_nul) {
        if (v1) {
            line_v1(p, n, may_hold_nul);
            return;
        }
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
            if (std::memchr(text, '\\', end - text)) open_counts = fish_key(text, end, out.decoded, scratch, key, len);
            else open_counts = text_key(text, end, scratch, key, len);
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
                    ts = v;  // ten digits stay below kMaxStamp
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
        out.v1_state = v1_state;
        out.end_ts = v1_ts;
        out.ends_need_key = need_key;
    }
};

}  // namespace scanner

#endif

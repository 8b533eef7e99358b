// What a block of a zsh history gives a sink that wants runs (see
// EntrySink::wants_runs): each counted entry's elapsed field beside its
// stamp, and the text of the block's longest runs, the only texts an
// answer of time spent shows. Off (and empty) for every other scan.
#ifndef CMDLENS_ENTRY_RUNS_H
#define CMDLENS_ENTRY_RUNS_H

#include <cstddef>
#include <string>
#include <vector>

#include "history_format.h"

namespace scanner {

struct EntryRuns {
    static constexpr size_t kKept = 10;

    struct Text {
        size_t at = 0;  // the entry's place among the block's stamps
        long long elapsed = 0;
        long long start = 0;
        std::string text;
    };

    bool on = false;                 // set by the scan, kept across clear()
    std::vector<long long> elapsed;  // beside Partial::stamps
    std::vector<Text> longest;       // longest first, then earlier start, then file order
    // The block's first entry and the entry still without a key at its
    // end, which the fold counts: their elapsed field and their text.
    long long head_elapsed = kNoElapsed;
    long long end_elapsed = kNoElapsed;
    std::string head_text, head_cont_text;

    void clear() {
        elapsed.clear();
        longest.clear();
        head_elapsed = end_elapsed = kNoElapsed;
        head_text.clear();
        head_cont_text.clear();
    }

    // zsh's metafied text [p, end) decoded (0x83 then b stands for
    // b ^ 0x20; a NUL written so ends it).
    static void decode(const char* p, const char* end, std::string& out) {
        out.clear();
        for (; p < end; ++p) {
            if (static_cast<unsigned char>(*p) != 0x83) {
                out += *p;
            } else if (p + 1 < end) {
                const char c = static_cast<char>(*++p ^ 0x20);
                if (c == '\0') break;
                out += c;
            }
        }
    }

    // The entry just stamped, of text [p, end): its elapsed field beside
    // its stamp, and its text when it is one of the block's longest runs
    // so far. Times too long to believe are no run.
    void add(long long e, long long start, const char* p, const char* end) {
        elapsed.push_back(e);
        if (e < 0 || e > kMaxElapsed) return;
        const size_t n = longest.size();
        if (n == kKept && !longer(e, start, longest.back())) return;
        size_t i = n;
        while (i > 0 && longer(e, start, longest[i - 1])) --i;
        if (n == kKept) longest.pop_back();
        longest.insert(longest.begin() + static_cast<long>(i), Text{});
        Text& t = longest[i];
        t.at = elapsed.size() - 1;
        t.elapsed = e;
        t.start = start;
        decode(p, end, t.text);
    }

private:
    static bool longer(long long e, long long start, const Text& t) {
        return e != t.elapsed ? e > t.elapsed : start < t.start;
    }
};

}  // namespace scanner

#endif

// The entry reader against the plain reference rules on any bytes, in
// every format: the entries, keyed by the default rule, make the
// reference's table, total and timed count, so the answers read from
// entries count what the report counts; read in pieces, they are the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "history_entries.h"
#include "scan_reference.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

struct Tally : HistoryEntrySink {
    std::map<std::string, int> keys;
    int total = 0, timed = 0;
    void entry(const HistoryEntry& e) override {
        const std::string* k = e.keyed();
        if (!k) return;
        ++keys[default_key(*k)];
        ++total;
        if (e.ts > 0) ++timed;
        check(!e.has_elapsed || (e.elapsed >= 0 && e.elapsed <= kMaxElapsed + 1));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    for (Shell shell : {Shell::kBash, Shell::kZsh, Shell::kFish}) {
        Tally got;
        LineFacts facts;
        read_entries(text, size, shell, nullptr, got, &facts);
        ReferenceStats want;
        reference_scan(text, size, want, shell);
        std::map<std::string, int> want_keys(want.table.begin(), want.table.end());
        check(got.keys == want_keys);
        check(got.total == want.total);
        check(got.timed == want.with_ts);
        check(facts.crlf <= facts.lines && facts.nul_lines <= facts.lines);
        Tally pieces;
        LineFacts piece_facts, one;
        const std::vector<size_t> cuts = entry_cuts(text, size, shell, size ? 1 + data[0] % 8 : 1);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            LineFacts f;
            read_entries_part(text, size, cuts[k], cuts[k + 1], shell, pieces, &f);
            add_facts(piece_facts, f);
        }
        check(pieces.keys == got.keys && pieces.total == got.total && pieces.timed == got.timed);
        check(piece_facts.lines == facts.lines && piece_facts.crlf == facts.crlf &&
              piece_facts.zsh_extended == facts.zsh_extended && piece_facts.meta_bytes == facts.meta_bytes);
    }
    return 0;
}

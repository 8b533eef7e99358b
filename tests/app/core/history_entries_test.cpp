// The entry reader: the entries of every format counted by the default
// key come out as the plain reference rules count them, and the zsh
// elapsed field and the line facts are read as written.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "history_entries.h"
#include "scan_reference.h"
#include "vxtest.h"

namespace {

// The sink is handed a reference, so entries are copied to outlast the call. Several reads into
// one Collect append in order, which the test of pieces uses.
struct Collect : HistoryEntrySink {
    std::vector<HistoryEntry> entries;
    void entry(const HistoryEntry& e) override { entries.push_back(e); }
};

// The table the entries make by the default key, in the reference's form.
ReferenceStats by_entries(const std::string& text, Shell shell) {
    Collect c;
    read_entries(text.data(), text.size(), shell, nullptr, c);
    ReferenceStats st;
    for (const HistoryEntry& e : c.entries) {
        // A null here means the entry has no command to count; it must be skipped before the total
        // goes up, or the totals drift from the reference's.
        const std::string* k = e.keyed();
        if (!k) continue;
        const std::string key = default_key(*k);
        ++st.total;
        // A time of 0 stands for no stamp, so such an entry counts in the total but not among the
        // timed ones.
        if (e.ts > 0) ++st.with_ts;
        bool found = false;
        for (auto& row : st.table)
            if (row.first == key) ++row.second, found = true;
        if (!found) st.table.emplace_back(key, 1);
    }
    // The tables are compared row by row, so both sides must go through the same sort; expect_same
    // sorts the reference's side itself.
    reference_sort(st);
    return st;
}

void expect_same(const std::string& text, Shell shell) {
    ReferenceStats want;
    reference_scan(text.data(), text.size(), want, shell);
    reference_sort(want);
    const ReferenceStats got = by_entries(text, shell);
    EXPECT_EQ(got.table, want.table);
    EXPECT_EQ(got.total, want.total);
    EXPECT_EQ(got.with_ts, want.with_ts);
}

TEST(HistoryEntries, FixturesAsTheReferenceCountsThem) {
    const char* const files[] = {"bash-cmdhist", "bash-edges", "bash-lithist", "bash-truncated", "fish", "fish-edges",
                                 "zsh-extended", "zsh-plain"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        const std::string text = vxtest::read_file(vxtest::source_dir() + "/tests/fixtures/" + f + ".history");
        // An unreadable or empty fixture would otherwise pass, as two empty tables are equal.
        ASSERT_FALSE(text.empty());
        const Shell shell = std::string(f).compare(0, 3, "zsh") == 0 ? Shell::kZsh : Shell::kAuto;
        expect_same(text, shell);
    }
}

// Random lines from the pieces the rules turn on, in every format.
TEST(HistoryEntries, RandomHistoriesAsTheReferenceCountsThem) {
    // About one piece in five gets no newline and runs into the next, so marks also turn up in
    // mid-line and the last line may lack its end. A round can have no pieces at all, which tests
    // the empty text.
    const char* const pieces[] = {"ls", "git status", "#1700000000", "#", "#12x", ": 1700000000:5;make", ": 1:2;",
                                  "\\:x", "x\\", "- cmd: ls", "- cmd:", "  when: 1700000100", "  when: -5",
                                  "\\\\", " ", "\t", "\r", "\x83\x20", "\x83", "sudo apt", "", "a\\nb", "\xEF\xBB\xBF#1"};
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            if (rng() % 5) text += '\n';
        }
        // The same text goes through all three sets of rules, so each reader also meets the other
        // formats' lines.
        for (Shell s : {Shell::kBash, Shell::kZsh, Shell::kFish}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " shell " << static_cast<int>(s) << ": " << text);
            expect_same(text, s);
        }
    }
}

TEST(HistoryEntries, ElapsedField) {
    struct Case {
        const char* line;
        bool has;
        long long ts, elapsed;
    };
    // Values past the limit are all held at kMaxElapsed + 1, so a number too long for a long long
    // does not overflow and still reads as too large. A prefix that is not well formed, such as
    // "-5" or "5x", is no prefix: the line stays one entry, with neither time nor elapsed field.
    const Case cases[] = {
        {": 1700000000:42;make", true, 1700000000, 42},
        {": 1700000000:0;ls", true, 1700000000, 0},
        {": 1700000000:99999999999999999999999;ls", true, 1700000000, kMaxElapsed + 1},
        {": 1700000000:31622401;ls", true, 1700000000, kMaxElapsed + 1},
        {": 1700000000:-5;ls", false, 0, 0},
        {": 1700000000:5x;ls", false, 0, 0},
        {": 1700000000;ls", false, 0, 0},
        {"ls", false, 0, 0},
    };
    for (const Case& c : cases) {
        Collect got;
        const std::string text = std::string(c.line) + "\n";
        read_entries(text.data(), text.size(), Shell::kZsh, nullptr, got);
        ASSERT_EQ(got.entries.size(), 1u) << c.line;
        EXPECT_EQ(got.entries[0].has_elapsed, c.has) << c.line;
        EXPECT_EQ(got.entries[0].ts, c.ts) << c.line;
        EXPECT_EQ(got.entries[0].elapsed, c.elapsed) << c.line;
    }
}

TEST(HistoryEntries, LineFacts) {
    // An array with sizeof keeps the bytes after the inner NUL, which a string built from a
    // pointer would lose; the - 1 drops the literal's own terminator.
    static const char bytes[] = "\xEF\xBB\xBFls\r\n#1700000000\nx\0y\n- cmd: ls\n: 1:2;a\n\x83\x61 caf\xC3\x83\n";
    const std::string text(bytes, sizeof bytes - 1);
    Collect c;
    LineFacts f;
    read_entries(text.data(), text.size(), Shell::kBash, nullptr, c, &f);
    EXPECT_TRUE(f.bom);
    EXPECT_EQ(f.lines, 6u);
    EXPECT_EQ(f.crlf, 1u);
    EXPECT_EQ(f.nul_lines, 1u);
    EXPECT_EQ(f.bash_stamps, 1u);
    EXPECT_EQ(f.fish_records, 1u);
    EXPECT_EQ(f.zsh_extended, 1u);
    EXPECT_EQ(f.meta_bytes, 1u);  // the 0x83 of "é" in UTF-8 is no mark
    EXPECT_EQ(c.entries[1].line, 3u);
}

}  // namespace

namespace {

// Cut into pieces anywhere an entry may start, the entries read piece by
// piece are the whole file's.
TEST(HistoryEntries, PiecesHoldTheSameEntries) {
    const char* const pieces[] = {"ls", "git status", "#1700000000", "#", ": 1700000000:5;make", "x\\", "\\:x",
                                  "- cmd: ls", "- cmd:", "  when: 1700000100", " ", "", "\r", "a\\\\", "\xEF\xBB\xBF#1"};
    std::mt19937 rng(11);
    auto texts = [](const Collect& c) {
        std::vector<std::pair<std::vector<std::string>, long long>> v;
        // Packs time, elapsed and its flag into one number to compare: elapsed 5 with the flag set
        // adds 16, while 0 adds 1 with the flag and nothing without it, so a written 0 differs
        // from a missing field. The entry's line number is not compared.
        for (const HistoryEntry& e : c.entries) v.emplace_back(e.lines, e.ts * 1000003 + e.elapsed * 3 + e.has_elapsed);
        return v;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            if (rng() % 6) text += '\n';
        }
        for (Shell s : {Shell::kBash, Shell::kZsh, Shell::kFish}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " shell " << static_cast<int>(s) << ": " << text);
            Collect whole, parts;
            read_entries(text.data(), text.size(), s, nullptr, whole);
            // The draw is made per shell, so one text is cut differently under each set of rules.
            const std::vector<size_t> cuts = entry_cuts(text.data(), text.size(), s, 1 + rng() % 9);
            // Even an empty text gives two cuts, both 0, so the loop below runs over one empty
            // part. That is why the strict order of cuts is asked of non-empty texts alone.
            ASSERT_GE(cuts.size(), 2u);
            EXPECT_EQ(cuts.front(), 0u);
            EXPECT_EQ(cuts.back(), text.size());
            for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                if (!text.empty()) EXPECT_LT(cuts[k], cuts[k + 1]);
                // The reader gets the whole text along with the range, and neighbouring ranges
                // share a border, so an entry lost or read twice at a cut shows in the comparison.
                read_entries_part(text.data(), text.size(), cuts[k], cuts[k + 1], s, parts);
            }
            EXPECT_EQ(texts(parts), texts(whole));
        }
    }
}

}  // namespace

// The scan's answers (durations, sessions, compare) are those of the entry
// reader's entries through the same tallies, however blocks and threads
// cut the history: zsh entries of several lines, keyed on a later line,
// metafied, without an elapsed field, with one too long to believe.
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>

#include "compare.h"
#include "entry_queue.h"
#include "history_entries.h"
#include "report_answers.h"
#include "report_compare.h"
#include "report_fake_zone.h"
#include "scan_answers.h"
#include "scanner.h"
#include "sessions.h"
#include "vxtest.h"

namespace {

Query query_of(Shell shell) {
    Query q;
    q.shell = shell;
    q.answers.durations = q.answers.sessions = q.answers.compare = true;
    q.answers.compare_a.has_until = true;
    q.answers.compare_a.until = 1700000000 + 1500LL * 1000;
    q.answers.compare_b.has_since = true;
    q.answers.compare_b.since = 1700000000 + 1200LL * 1000;  // overlapping A
    q.answers.compare_a_name = "A";
    q.answers.compare_b_name = "B";
    return q;
}

std::string shown(const Analysis& a) {
    const FakeZone zone(3600);
    return answers_json_fields(a, zone) + compare_json(a, zone);
}

// The reference: every entry the entry reader finds, keyed by the default rule.
struct Reference : public HistoryEntrySink {
    explicit Reference(const Query& q) : compare(q.answers.compare_a, q.answers.compare_b) {}
    DurationTally durations;
    std::vector<long long> times;
    CompareTally compare;

    void entry(const HistoryEntry& e) override {
        const std::string* k = e.keyed();
        if (!k) return;
        const std::string key = default_key(*k);
        if (e.has_elapsed) durations.run(key, *k, e.ts, e.elapsed);
        if (e.ts <= 0) return;
        times.push_back(e.ts);
        compare.add(key, e.ts);
    }
};

std::string by_reader(const Query& q, const std::string& text) {
    Reference r(q);
    r.durations.begin_file("h");
    read_entries(text.data(), text.size(), q.shell, nullptr, r);
    r.durations.end_file();
    Analysis a;
    a.query = q;
    a.durations = r.durations.answer();
    a.sessions = sessions_of(r.times, q.answers.session_gap, system_zone());
    r.compare.finish(a.compare);
    a.compare.a_name = "A";
    a.compare.b_name = "B";
    return shown(a);
}

// From the file at `path` when one is given (its blocks are cut at every
// `block` bytes; a buffer's are at least a page).
Analysis scanned(const Query& q, const std::string& text, size_t block, int threads, const std::string& path = "") {
    std::unique_ptr<Stats> st(new Stats);
    ScanAnswers answers(q);
    ScanSettings set;
    set.sink = &answers;
    set.block_bytes = block;
    set.threads = threads;
    answers.begin_file("h");
    std::string error;
    if (path.empty()) scan_buffer(*st, text.data(), text.size(), set, q.shell);
    else EXPECT_EQ(scan_file(*st, path.c_str(), error, set, q.shell), ScanEnd::kRead) << error;
    answers.end_file();
    answers.settle([&](int i) { return std::string(st->cmds[static_cast<size_t>(i)].name, st->cmds[static_cast<size_t>(i)].len); },
                   static_cast<size_t>(st->ncmds));
    Analysis a;
    a.query = q;
    answers.finish(a);
    return a;
}

std::string by_scan(const Query& q, const std::string& text, size_t block, int threads, const std::string& path) {
    return shown(scanned(q, text, block, threads, path));
}

std::string history(Shell shell, unsigned seed) {
    const char* const cmds[] = {"make -j8", "git status", "ls", "cargo build --release", "sleep 30", "vim \x83\xA0x",
                                "docker ps -a", "  ", "sudo -n true"};
    std::mt19937 rng(seed);
    std::string text;
    long long t = 1700000000;
    for (int i = 0; i < 1500; ++i) {
        t += rng() % 3 == 0 ? 0 : rng() % 2500;  // equal starts too
        const std::string cmd = cmds[rng() % (sizeof cmds / sizeof *cmds)];
        const unsigned kind = rng() % 20;
        const std::string elapsed = kind == 0   ? "99999999999999"
                                    : kind == 1 ? "31708800"  // a year and a day: not believed
                                                : std::to_string(rng() % 4 == 0 ? 0 : rng() % 900);
        // Now and then a command of another shell that wrote later: out of time order.
        const long long when = kind == 5 ? t - 4000 : t;
        if (shell == Shell::kZsh) {
            const std::string head = ": " + std::to_string(when) + ":" + elapsed + ";";
            if (kind == 2) text += head + "\\\n" + cmd + " --after-a-blank\n";  // keyed on its second line
            else if (kind == 3) text += head + cmd + "\\\nsecond line\\\nthird\n";
            else if (kind == 4) text += cmd + "\r\n";  // no elapsed field, no time
            else text += head + cmd + "\n";
        } else if (shell == Shell::kFish) {
            text += "- cmd: " + cmd + "\n  when: " + std::to_string(when) + "\n";
        } else {
            text += (kind % 5 ? "#" + std::to_string(when) + "\n" : std::string()) + cmd + "\n";
        }
    }
    return text;
}

TEST(ScanAnswers, AreTheEntryReadersAnswersWhereverBlocksCut) {
    vxtest::TempDir dir;
    for (Shell shell : {Shell::kZsh, Shell::kBash, Shell::kFish}) {
        SCOPED_TRACE(static_cast<int>(shell));
        const Query q = query_of(shell);
        const std::string text = history(shell, 7);
        const std::string path = dir.write("h", text);
        const std::string want = by_reader(q, text);
        ASSERT_NE(want.find("\"durations\""), std::string::npos);
        if (shell == Shell::kZsh) {
            ASSERT_NE(want.find("--after-a-blank"), std::string::npos);  // a longest run keyed on its second line
            ASSERT_EQ(want.find("\"over_a_year_left_out\": 0,"), std::string::npos);
        }
        for (size_t block : {size_t(0), size_t(1), size_t(23), size_t(301), size_t(4096)})
            for (int threads : {1, 4}) {
                SCOPED_TRACE(std::to_string(block) + " bytes, " + std::to_string(threads) + " threads");
                EXPECT_EQ(by_scan(q, text, block, threads, path), want);
                if (block == 0) EXPECT_EQ(by_scan(q, text, block, threads, ""), want);
            }
    }
}

TEST(ScanAnswers, SessionsOfTimesInOrderNeedNoSort) {
    // In time order the sessions are built as the times come; one time out
    // of order sends them through the sort instead: the same answer.
    std::string in_order, one_late;
    for (int i = 0; i < 3000; ++i) {
        const long long t = 1700000000 + i * 97LL + (i / 500) * 4000;
        in_order += "#" + std::to_string(t) + "\nls\n";
        one_late += "#" + std::to_string(i == 1500 ? t - 100000 : t) + "\nls\n";
    }
    for (const std::string* text : {&in_order, &one_late}) {
        const Query q = query_of(Shell::kBash);
        EXPECT_EQ(by_scan(q, *text, 0, 1, ""), by_reader(q, *text));
    }
    const SessionAnswer a = scanned(query_of(Shell::kBash), in_order, 0, 1).sessions;
    EXPECT_EQ(a.sessions, 6);
    EXPECT_EQ(a.commands, 3000);
}

TEST(ScanAnswers, FilesAllZeroOrWithoutElapsedRecordNoDurations) {
    struct Case {
        const char* text;
        size_t all_zero, untimed;
        long long runs;
    } cases[] = {
        {": 1700000000:0;make\n: 1700000100:0;ls\n", 1, 0, 0},
        {"#1700000000\nmake\n", 0, 1, 0},
        {": 1700000000:5;make\n: 1700000100:0;ls\n", 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Query q = query_of(c.text[0] == ':' ? Shell::kZsh : Shell::kBash);
        const DurationAnswer d = scanned(q, c.text, 0, 1).durations;
        EXPECT_EQ(d.all_zero_files.size(), c.all_zero);
        EXPECT_EQ(d.untimed_files.size(), c.untimed);
        EXPECT_EQ(d.runs, c.runs);
    }
}

}  // namespace

// A sink that runs out of memory on the queue's thread: draining the queue
// says so, so the answer is refused rather than given short.
TEST(EntryQueue, MemoryRunOutOnItsThreadIsReported) {
    struct Failing : EntrySink {
        int calls = 0;
        void entries(const int*, const long long*, const long long*, size_t) override {
            if (++calls == 2) throw std::bad_alloc();
        }
    } sink;
    EntryQueue q(sink);
    const int key = 0;
    const long long t = 1;
    q.entries(&key, &t, nullptr, 1);
    EXPECT_TRUE(q.drain());
    q.entries(&key, &t, nullptr, 1);
    EXPECT_FALSE(q.drain());
}

// The history scanner: key rules, timestamp rules, file handling, the
// table limits and the hour counters against the runtime's own conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "scan_reference.h"
#include "scanner.h"
#include "vxtest.h"

namespace {

// Feeds histories to the scanner and compares the counters and key table behind stats() with
// written-out values, a plain reference scanner or the C runtime's own hours. Those statistics are
// shared and scan_buffer adds to them, so scan() resets first, and a test calling the scanner
// directly must reset when it needs to start from zero. table() copies names and counts in table
// order, so a result outlives a later reset or sort. The block settings and TZ are shared as well,
// and the tests that change them put them back at the end.
std::vector<std::pair<std::string, int>> table() {
    std::vector<std::pair<std::string, int>> v;
    const Stats& st = stats();
    for (int i = 0; i < st.ncmds; ++i) v.emplace_back(st.cmds[i].name, st.cmds[i].count);
    return v;
}

void scan(const std::string& text) {
    stats_reset();
    scan_buffer(text.data(), text.size());
}

// The statistics as the plain reference scanner counts `text`.
ReferenceStats reference(const std::string& text) {
    ReferenceStats r;
    reference_scan(text.data(), text.size(), r);
    return r;
}

// The scanner's statistics equal `want` in every counter and in table order.
void expect_statistics(const ReferenceStats& want) {
    EXPECT_EQ(stats().total, want.total);
    EXPECT_EQ(stats().with_ts, want.with_ts);
    EXPECT_EQ(std::vector<int>(stats().hours, stats().hours + 24), std::vector<int>(want.hours, want.hours + 24));
    EXPECT_EQ(table(), want.table);
}

// The local hour of t as the C runtime gives it, or -1 when it cannot convert the time. Callers
// use the result as an index, so -1 must be kept out of the array.
int platform_hour(long long t) {
    std::tm tm;
#ifdef _WIN32
    __time64_t tt = t;
    if (_localtime64_s(&tm, &tt) != 0) return -1;
#else
    std::time_t tt = static_cast<std::time_t>(t);
    if (!localtime_r(&tt, &tm)) return -1;
#endif
    return tm.tm_hour;
}

struct KeyCase {
    std::string line;
    std::string key;  // empty: the line is blank
};

// The key is the first word, plus the second after sudo, git, docker and the like; "sudo git
// commit" still stops at two words. The match is exact, so "Git" and "gitx" stand alone. A NUL
// ends the line and trailing CRs are dropped, but a CR inside a word stays. The strings with an
// explicit length keep their NUL, which a plain literal would lose.
TEST(Scanner, KeyRules) {
    const KeyCase cases[] = {
        {"sudo", "sudo"},
        {"sudo   apt \t update", "sudo apt"},
        {"sudo git commit -m x", "sudo git"},
        {"git", "git"},
        {"git status --short", "git status"},
        {"Git status", "Git"},
        {"gitx status", "gitx"},
        {"docker\tps -a", "docker ps"},
        {"kubectl get pods", "kubectl get"},
        {"cargo build", "cargo build"},
        {"npm install", "npm install"},
        {"systemctl restart x", "systemctl restart"},
        {"make install", "make"},
        {"   ls -la", "ls"},
        {"# note", "#"},
        {"#", "#"},
        {"#0", "#0"},
        {"#-5", "#-5"},
        {"#12ab", "#12ab"},
        {"#5 ", "#5"},
        {"ls\r\r", "ls"},
        {"ls\rgit", "ls\rgit"},
        {std::string("ls\0junk", 7), "ls"},
        {std::string("\0ls", 3), ""},
        {" \t \t", ""},
        {"", ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.line);
        scan(c.line + "\n");
        // The reference must agree as well as the written key, so a mistake shared by both
        // scanners still shows against the table above.
        expect_statistics(reference(c.line + "\n"));
        if (c.key.empty()) {
            EXPECT_EQ(stats().total, 0);
            EXPECT_TRUE(table().empty());
        } else {
            EXPECT_EQ(stats().total, 1);
            EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{{c.key, 1}}));
        }
    }
}

// total counts the commands, with_ts the timestamps that were applied to a line.
struct TsCase {
    std::string history;
    int total;
    int with_ts;
};

// A timestamp line is '#', optional white space and plus sign, then digits up to the line's end
// with a value above zero. It is no command itself but gives its time to what follows. Anything
// else, such as "#0" or "#5 " with its trailing blank, counts as a command, which is why those
// rows expect a total of 2.
TEST(Scanner, TimestampRules) {
    const TsCase cases[] = {
        {"#1700000000\nls\n", 1, 1},
        {"# 1700000000\nls\n", 1, 1},
        {"#\t\v1700000000\nls\n", 1, 1},
        {"#+1700000000\nls\n", 1, 1},
        {"#0\nls\n", 2, 0},
        {"#-5\nls\n", 2, 0},
        {"#5 \nls\n", 2, 0},
        {"#+\nls\n", 2, 0},
        {"#99999999999999999999\nls\n", 1, 1},  // clamped to 2147483647
        {"#9999999999\nls\n", 1, 1},
        {"#0000000001\nls\n", 1, 1},
        {"#0000000000\nls\n", 2, 0},
        {"#170000000a\nls\n", 2, 0},
        {"#17000:0000\nls\n", 2, 0},
        {"#1\n#2\nls\n", 1, 1},                 // the later one applies
        {"#1\n\nls\n", 1, 1},                   // consumed by the blank line
        {"ls\n#1700000000\n", 1, 0},            // last line: never counted
        {"#1700000000\r\nls\r\n", 1, 1},
        {std::string("#1700000000\0x\nls\n", 17), 1, 1},
    };
    for (const TsCase& c : cases) {
        SCOPED_TRACE(c.history);
        scan(c.history);
        expect_statistics(reference(c.history));
        EXPECT_EQ(stats().total, c.total);
        EXPECT_EQ(stats().with_ts, c.with_ts);
        // Each applied timestamp lands in exactly one hour, so the 24 counters must add up to
        // with_ts.
        int sum = 0;
        for (int h : stats().hours) sum += h;
        EXPECT_EQ(sum, c.with_ts);
    }
}

TEST(Scanner, SelftestHistorySortsAsDocumented) {
    scan("git commit -m x\nls\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n");
    EXPECT_EQ(stats().total, 5);
    EXPECT_EQ(stats().with_ts, 3);
    // Before sorting, keys stand in the order first seen, so "git commit" leads although "ls" has
    // three. Sorting puts the higher count first and settles the tie at 1 by bytes: "git commit"
    // before "git status".
    EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{{"git commit", 1}, {"ls", 3}, {"git status", 1}}));
    stats_sort();
    EXPECT_EQ(table(), (std::vector<std::pair<std::string, int>>{{"ls", 3}, {"git commit", 1}, {"git status", 1}}));
}

TEST(Scanner, CmpCmdOrdersByCountThenBytes) {
    char a[] = "a", b[] = "b", hi[] = "\xc3\xa9", lo[] = "z";
    CmdCount x{a, 5}, y{b, 5}, big{hi, 1}, small{lo, 1}, many{b, 1000000};
    EXPECT_EQ(cmp_cmd(&many, &x), -1);  // -1/+1, never the raw difference
    EXPECT_EQ(cmp_cmd(&x, &many), 1);
    EXPECT_LT(cmp_cmd(&x, &y), 0);
    // 0xC3 is 195 and 'z' is 122, so the accented name comes later. Compared as signed chars, 0xC3
    // would be negative and come first.
    EXPECT_GT(cmp_cmd(&big, &small), 0);  // bytes compare unsigned
    EXPECT_EQ(cmp_cmd(&x, &x), 0);
}

TEST(Scanner, KeysAreCutAt511Bytes) {
    std::string word(10000, 'k');
    scan(word + "\n");
    ASSERT_EQ(stats().ncmds, 1);
    EXPECT_EQ(std::strlen(stats().cmds[0].name), 511u);
    scan("git " + word + "\n");
    ASSERT_EQ(stats().ncmds, 1);
    // The limit covers the whole key: "git " takes 4 bytes and leaves 507 for the second word.
    EXPECT_EQ(std::string(stats().cmds[0].name), "git " + word.substr(0, 507));
}

TEST(Scanner, TableHoldsAt4096KeysAndIndexSurvivesSorting) {
    std::string h;
    for (int i = 0; i < 4097; ++i) h += "cmd" + std::to_string(i) + "\n";
    h += "cmd0\ncmd4096\n";
    scan(h);
    // 4097 different lines and two repeats. cmd4096 is the 4097th key and finds the table full, so
    // both its lines count in the total but it gets no entry.
    EXPECT_EQ(stats().total, 4099);
    EXPECT_EQ(stats().ncmds, 4096);
    EXPECT_EQ(std::string(stats().cmds[0].name), "cmd0");
    EXPECT_EQ(stats().cmds[0].count, 2);
    EXPECT_EQ(std::string(stats().cmds[4095].name), "cmd4095");
    for (int i = 1; i < 4096; ++i) EXPECT_EQ(stats().cmds[i].count, 1);

    // Scanning more after a sort (without a reset) still finds each key.
    stats_sort();
    std::string more = "cmd7\ncmd7\nnewkey\n";
    scan_buffer(more.data(), more.size());
    EXPECT_EQ(stats().ncmds, 4096);
    stats_sort();
    EXPECT_EQ(std::string(stats().cmds[0].name), "cmd7");
    EXPECT_EQ(stats().cmds[0].count, 3);
    EXPECT_EQ(std::string(stats().cmds[1].name), "cmd0");
    EXPECT_EQ(stats().cmds[1].count, 2);

    // A stored key still counts after more new keys than the table holds.
    std::string flood;
    // These 5000 keys are all refused, yet the lookup for cmd7 afterwards must still end at its
    // entry and raise it from 3 to 4.
    for (int i = 0; i < 5000; ++i) flood += "new" + std::to_string(i) + "\n";
    flood += "cmd7\n";
    scan_buffer(flood.data(), flood.size());
    EXPECT_EQ(stats().ncmds, 4096);
    stats_sort();
    EXPECT_EQ(std::string(stats().cmds[0].name), "cmd7");
    EXPECT_EQ(stats().cmds[0].count, 4);
}

TEST(Scanner, HoursMatchTheRuntimeConversion) {
    // Every 997 s over three years: crosses each daylight-saving change of
    // the zone the test runs in.
    std::string h;
    std::vector<int> want(24, 0);
    for (long long t = 1672531200; t < 1672531200 + 3LL * 366 * 86400; t += 997) {
        // The "x" line is needed because a timestamp on the last line is never counted.
        h += "#" + std::to_string(t) + "\nx\n";
        int hr = platform_hour(t);
        if (hr >= 0) ++want[hr];
    }
    h += "#2147483647\nx\n#9999999999\nx\n";
    // 9999999999 is clamped to 2147483647, so both lines fall into the same hour.
    want[platform_hour(2147483647)] += 2;
    scan(h);
    EXPECT_EQ(std::vector<int>(stats().hours, stats().hours + 24), want);
}

#ifndef _WIN32
// Zones whose offsets or changes are not whole hours: Kathmandu is at +5:45, and Lord Howe moves
// its clock by only half an hour. An hour worked out from whole-hour offsets would fail here.
TEST(Scanner, HoursMatchTheRuntimeConversionInOddZones) {
    const char* zones[] = {"UTC", "America/New_York", "Asia/Kathmandu", "Australia/Lord_Howe",
                           "Asia/Kolkata", "Pacific/Chatham", "right/UTC", "EST5EDT",
                           "<+0030>-0:30<+0130>,M3.5.0/0:30,M10.5.0/1:15"};
    const char* old = std::getenv("TZ");
    // Copied because setenv below may invalidate the pointer getenv returned; afterwards old is
    // only tested for null.
    std::string saved = old ? old : "";
    for (const char* z : zones) {
        SCOPED_TRACE(z);
        setenv("TZ", z, 1);
        // localtime_r is not required to reread TZ, so the change has to be announced before
        // either side converts a time.
        tzset();
        std::string h;
        std::vector<int> want(24, 0);
        for (long long t = 1672531200; t < 1672531200 + 2LL * 366 * 86400; t += 311) {
            h += "#" + std::to_string(t) + "\nx\n";
            ++want[platform_hour(t)];
        }
        scan(h);
        EXPECT_EQ(std::vector<int>(stats().hours, stats().hours + 24), want);
    }
    // Later tests in this process read the same zone. An unset TZ is removed again rather than set
    // to "", which would mean UTC instead of the system's zone.
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}
#endif

// Only LF ends a line, so the file with bare CRs is a single command. Byte 0x1A is ordinary data,
// although Windows text mode would take it as the end of the file; it also makes "git\x1a" a word
// other than git, so no second word joins the key. The length of 10 in the NUL case leaves off the
// last newline, and the final "ls" must count all the same.
TEST(Scanner, FilesReadAsBytes) {
    vxtest::TempDir dir;
    struct FileCase {
        std::string bytes;
        int total;
        std::vector<std::pair<std::string, int>> keys;
    };
    const FileCase cases[] = {
        {"ls -la\r\ngit status\r\nls\r\n", 3, {{"ls", 2}, {"git status", 1}}},
        {"ls -la\rgit status\rls\r", 1, {{"ls", 1}}},
        {"ls\x1a\ngit\x1a status\nls", 3, {{"ls\x1a", 1}, {"git\x1a", 1}, {"ls", 1}}},
        {std::string("ls\0\0x\n\0\nls\n", 10), 2, {{"ls", 2}}},
        {"", 0, {}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string p = dir.write("h.txt", c.bytes);
        stats_reset();
        Result r;
        EXPECT_EQ(scan_file(p.c_str(), r), 0);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(stats().total, c.total);
        EXPECT_EQ(table(), c.keys);
    }
}

TEST(Scanner, LinesAcrossReadChunksMatchTheReference) {
    // Lines of growing length straddle every chunk boundary of the reader,
    // one of them far longer than a chunk.
    std::string h;
    for (int i = 0; h.size() < 3u * 1024 * 1024; ++i) {
        if (i % 3 == 0) h += "#" + std::to_string(1700000000 + i * 61) + "\n";
        h += "w" + std::to_string(i % 5000) + " " + std::string(i % 700, 'a') + "\n";
        if (i == 500) h += std::string(1500000, 'L') + "\n";
    }
    h += "tail-without-newline";
    const ReferenceStats want = reference(h);
    // The buffer goes first: if it passes and the file below fails, the fault lies in joining the
    // chunks, not in counting.
    scan(h);
    expect_statistics(want);

    vxtest::TempDir dir;
    std::string p = dir.write("big.txt", h);
    stats_reset();
    Result r;
    ASSERT_EQ(scan_file(p.c_str(), r), 0);
    expect_statistics(want);
}

TEST(Scanner, BlocksAndThreadsNeverChangeTheResult) {
    // Untimed lines before the first timestamp, timestamps at the end of a
    // block, blank lines after them, entries of several lines, CR LF and
    // NUL bytes, a line longer than many blocks, and more than 4096 keys, so
    // the cap falls inside a block and keys already stored recur after it.
    std::string h;
    for (int i = 0; i < 60; ++i) h += "first" + std::to_string(i % 9) + " x\n";
    for (int i = 0; i < 5000; ++i) {
        h += "#" + std::to_string(1700000000 + (i % 3 ? i * 977 : 0)) + "\n";
        if (i % 17 == 0) h += "\n#1700000000\n\n";
        if (i % 29 == 0) h += std::string("nul\0", 4) + "x\r\n";
        // The number starts over at i = 4500, when the table is already full. The k2 stored at i =
        // 2, for example, returns at i = 4502 and must still be counted.
        h += (i % 7 == 0 ? "git c" : "k") + std::to_string(i % 4500) + (i % 2 ? "\r\n" : " arg\n");
        if (i % 5 == 0) h += "first\n";  // a later line of the entry
        if (i == 2500) h += std::string(9000, 'L') + "\n";
    }
    h += "#1700000000\nfirst";
    const ReferenceStats want = reference(h);
    // Guards the input itself: with fewer keys the table would never fill, and the cap would go
    // untested.
    ASSERT_EQ(want.table.size(), 4096u);
    vxtest::TempDir dir;
    const std::string p = dir.write("h.txt", h);
    // From the whole input in one block down to 7 bytes, which is shorter than a timestamp line,
    // so block limits fall inside lines as well as between a timestamp and its command.
    for (size_t block : {size_t(1) << 30, size_t(7), size_t(61), size_t(4096)}) {
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(std::to_string(block) + " bytes, " + std::to_string(threads) + " threads");
            scan_set_blocks(block, threads);
            for (bool from_file : {false, true}) {
                stats_reset();
                Result r;
                if (from_file) ASSERT_EQ(scan_file(p.c_str(), r), 0);
                else scan_buffer(h.data(), h.size());
                expect_statistics(want);
            }
        }
    }
    // The block size and thread count stay set between scans, so the last pair of the loops must
    // not reach later tests.
    scan_set_blocks(0, 0);
}

TEST(Scanner, UnreadableInputIsAnErrorAndChangesNothing) {
    vxtest::TempDir dir;
    std::string h = "ls\n";
    // Leaves one command in the statistics, so a failed scan that cleared or added anything would
    // show in the counts below.
    scan(h);
    const std::string missing = dir.path() + "/missing";
    // On Linux a directory can be opened for reading and fails only when read, so it needs its own
    // case beside the missing path.
    const std::pair<std::string, const char*> cases[] = {{missing, "No such file or directory"},
                                                          {dir.path(), "Is a directory"}};
    for (const auto& c : cases) {
        const std::string& p = c.first;
        SCOPED_TRACE(p);
        Result r;
        EXPECT_EQ(scan_file(p.c_str(), r), 1);
        EXPECT_EQ(r.errors, std::vector<std::string>{"cmdlens: cannot open " + p + ": " + c.second});
        EXPECT_EQ(stats().total, 1);
        EXPECT_EQ(stats().ncmds, 1);
    }
}

TEST(Scanner, FmtCutsAt8191Bytes) {
    std::string big(10000, 'x');
    // Longer output is cut without an error, so callers must not expect more than 8191 bytes from
    // one call.
    EXPECT_EQ(fmt("%s", big.c_str()).size(), 8191u);
    EXPECT_EQ(fmt("%5ld|%02d|%.*s", 3L, 7, 2, "abc"), "    3|07|ab");
}

}  // namespace

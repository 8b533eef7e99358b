// The history scanner: key rules, timestamp rules, file handling, the
// table limits and the hour counters against the runtime's own conversion.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scan_reference.h"
#include "result.h"
#include "scanner.h"
#include "vx_os.h"
#include "vxtest.h"

namespace {

std::vector<std::pair<std::string, int>> table(const Stats& st) {
    std::vector<std::pair<std::string, int>> v;
    for (int i = 0; i < st.ncmds; ++i) v.emplace_back(st.cmds[i].name, st.cmds[i].count);
    return v;
}

void scan(Stats& st, const std::string& text) {
    stats_reset(st);
    scan_buffer(st, text.data(), text.size());
}

// A file into `st`, which must read.
void scan_path(Stats& st, const std::string& path, const ScanSettings& set = {}, Shell shell = Shell::kAuto) {
    std::string error;
    ASSERT_EQ(scan_file(st, path.c_str(), error, set, shell), ScanEnd::kRead) << error;
}

// The statistics as the plain reference scanner counts `text`.
ReferenceStats reference(const std::string& text, const TimeWindow& window = TimeWindow{}) {
    ReferenceStats r;
    reference_scan(text.data(), text.size(), r, Shell::kAuto, window);
    return r;
}

// The scanner's statistics equal `want` in every counter and in table order.
void expect_statistics(const Stats& st, const ReferenceStats& want) {
    EXPECT_EQ(st.total, want.total);
    EXPECT_EQ(st.with_ts, want.with_ts);
    EXPECT_EQ(st.untimed_left_out, want.untimed_left_out);
    EXPECT_EQ(st.outside_window, want.outside_window);
    EXPECT_EQ(st.ignored, want.ignored);
    EXPECT_EQ(std::vector<int>(st.hours, st.hours + 24), std::vector<int>(want.hours, want.hours + 24));
    EXPECT_EQ(std::vector<int>(st.weekdays, st.weekdays + 7), std::vector<int>(want.weekdays, want.weekdays + 7));
    std::map<long long, int> days;
    st.days.each([&](long long day, int n) { days[day] = n; });
    EXPECT_EQ(days, want.days);
    EXPECT_EQ(table(st), want.table);
    std::map<std::string, std::pair<long long, long long>> first_last;
    for (int i = 0; i < st.ncmds; ++i)
        if (st.cmds[i].first != 0) first_last[st.cmds[i].name] = {st.cmds[i].first, st.cmds[i].last};
    EXPECT_EQ(first_last, want.first_last);
}

// Every block size and thread count, from memory and from the file at path
// (which holds text), gives the same statistics `want`.
void expect_every_way(Stats& st, const std::string& text, const std::string& path,
                      std::initializer_list<size_t> blocks, std::initializer_list<int> threads,
                      const ReferenceStats& want, Shell shell = Shell::kAuto) {
    for (size_t block : blocks) {
        for (int n : threads) {
            SCOPED_TRACE(std::to_string(block) + " bytes, " + std::to_string(n) + " threads");
            ScanSettings set;
            set.block_bytes = block;
            set.threads = n;
            for (bool from_file : {false, true}) {
                stats_reset(st);
                if (from_file) scan_path(st, path, set, shell);
                else scan_buffer(st, text.data(), text.size(), set, shell);
                expect_statistics(st, want);
            }
        }
    }
}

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

TEST(Scanner, KeyRules) {
    Stats st;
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
        {"# 1700000000", "#"},
        {"#", "#"},
        {"#-5", "#-5"},
        {"#+5", "#+5"},
        {"ls\r\r", "ls"},
        {"ls\rgit", "ls\rgit"},
        {std::string("ls\0junk", 7), "ls"},
        {std::string("\0ls", 3), ""},
        {" \t \t", ""},
        {"", ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.line);
        scan(st, c.line + "\n");
        expect_statistics(st, reference(c.line + "\n"));
        if (c.key.empty()) {
            EXPECT_EQ(st.total, 0);
            EXPECT_TRUE(table(st).empty());
        } else {
            EXPECT_EQ(st.total, 1);
            EXPECT_EQ(table(st), (std::vector<std::pair<std::string, int>>{{c.key, 1}}));
        }
    }
}

struct TsCase {
    std::string history;
    int total;
    int with_ts;
};

TEST(Scanner, TimestampRules) {
    Stats st;
    // A timestamp line is '#' and a digit, as readline tells one; its time
    // is the number of those digits, and 0 or one too large for a long is
    // no time. A file whose first line is one joins the lines under each.
    const TsCase cases[] = {
        {"#1700000000\nls\n", 1, 1},
        {"# 1700000000\nls\n", 2, 0},  // a comment
        {"#\t\v1700000000\nls\n", 2, 0},
        {"#+1700000000\nls\n", 2, 0},
        {"#-5\nls\n", 2, 0},
        {"#+\nls\n", 2, 0},
        {"#0\nls\n", 1, 0},                   // a stamp, but no time
        {"#0000000000\nls\n", 1, 0},
        {"#99999999999999999999\nls\n", 1, 0},  // too large: no time
        {"#9999999999\nls\n", 1, 1},           // clamped to 2147483647
        {"#0000000001\nls\n", 1, 1},
        {"#5 \nls\n", 1, 1},                  // the digits give the time
        {"#170000000a\nls\n", 1, 1},
        {"#17000:0000\nls\n", 1, 1},
        {"#1\n#2\nls\n", 1, 1},               // the later one applies
        {"#1\n\nls\n", 1, 1},                 // an empty line is skipped
        {"#1\n\r\nls\n", 1, 1},              // so is one of a CR alone
        {"#1700000000\n\n#1700000060\nls -la\n", 1, 1},
        {"ls\n#1\n  \n#2\nls -la\n", 2, 1},   // the blank line is an entry without a key
        {"ls\n#1700000000\n", 1, 0},           // last line: never counted
        {"#1700000000\r\nls\r\n", 1, 1},
        {std::string("#1700000000\0x\nls\n", 17), 1, 1},
        {"#1700000000\nls\n#0\npwd\n", 2, 1},   // #0 starts an entry without time
        {"#1700000000\nls\n#-1\npwd\n", 1, 1},  // #-1 is a line of the entry
    };
    for (const TsCase& c : cases) {
        SCOPED_TRACE(c.history);
        scan(st, c.history);
        expect_statistics(st, reference(c.history));
        EXPECT_EQ(st.total, c.total);
        EXPECT_EQ(st.with_ts, c.with_ts);
        int sum = 0;
        for (int h : st.hours) sum += h;
        EXPECT_EQ(sum, c.with_ts);
    }
}

TEST(Scanner, SelftestHistorySortsAsDocumented) {
    Stats st;
    scan(st, "git commit -m x\nls\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n");
    EXPECT_EQ(st.total, 5);
    EXPECT_EQ(st.with_ts, 3);
    EXPECT_EQ(table(st), (std::vector<std::pair<std::string, int>>{{"git commit", 1}, {"ls", 3}, {"git status", 1}}));
    stats_sort(st);
    EXPECT_EQ(table(st), (std::vector<std::pair<std::string, int>>{{"ls", 3}, {"git commit", 1}, {"git status", 1}}));
}

TEST(Scanner, CmpCmdOrdersByCountThenBytes) {
    char a[] = "a", b[] = "b", hi[] = "\xc3\xa9", lo[] = "z", ab[] = "a\0b", ac[] = "a\0c";
    CmdCount x{a, 1, 5, 0, 0}, y{b, 1, 5, 0, 0}, big{hi, 2, 1, 0, 0}, small{lo, 1, 1, 0, 0}, many{b, 1, 1000000, 0, 0};
    EXPECT_EQ(cmp_cmd(&many, &x), -1);  // -1/+1, never the raw difference
    EXPECT_EQ(cmp_cmd(&x, &many), 1);
    EXPECT_LT(cmp_cmd(&x, &y), 0);
    EXPECT_GT(cmp_cmd(&big, &small), 0);  // bytes compare unsigned
    EXPECT_EQ(cmp_cmd(&x, &x), 0);
    // A key is its bytes and length: a NUL inside is one more byte.
    CmdCount nb{ab, 3, 5, 0, 0}, nc{ac, 3, 5, 0, 0};
    EXPECT_LT(cmp_cmd(&x, &nb), 0);  // "a" is the start of "a\0b"
    EXPECT_LT(cmp_cmd(&nb, &nc), 0);
    EXPECT_GT(cmp_cmd(&nc, &nb), 0);
}

TEST(Scanner, KeysAreCutAt511Bytes) {
    Stats st;
    std::string word(10000, 'k');
    scan(st, word + "\n");
    ASSERT_EQ(st.ncmds, 1);
    EXPECT_EQ(std::strlen(st.cmds[0].name), 511u);
    scan(st, "git " + word + "\n");
    ASSERT_EQ(st.ncmds, 1);
    EXPECT_EQ(std::string(st.cmds[0].name), "git " + word.substr(0, 507));
}

TEST(Scanner, TableGrowsAndIndexSurvivesSorting) {
    Stats st;
    // More keys than the first index holds, one-off lines before the real
    // top key: nothing is dropped.
    std::string h;
    for (int i = 0; i < 20000; ++i) h += "cmd" + std::to_string(i) + "\n";
    for (int i = 0; i < 500; ++i) h += "git status\n";
    h += "cmd0\n";
    scan(st, h);
    EXPECT_EQ(st.total, 20501);
    ASSERT_EQ(st.ncmds, 20001);
    EXPECT_EQ(std::string(st.cmds[0].name), "cmd0");
    EXPECT_EQ(st.cmds[0].count, 2);
    EXPECT_EQ(std::string(st.cmds[19999].name), "cmd19999");
    EXPECT_EQ(std::string(st.cmds[20000].name), "git status");
    EXPECT_EQ(st.cmds[20000].count, 500);

    // Scanning more after a sort (without a reset) still finds each key.
    stats_sort(st);
    EXPECT_EQ(std::string(st.cmds[0].name), "git status");
    std::string more = "cmd7\ncmd7\nnewkey\n";
    scan_buffer(st, more.data(), more.size());
    EXPECT_EQ(st.ncmds, 20002);
    stats_sort(st);
    EXPECT_EQ(std::string(st.cmds[1].name), "cmd7");
    EXPECT_EQ(st.cmds[1].count, 3);
    EXPECT_EQ(std::string(st.cmds[2].name), "cmd0");
    EXPECT_EQ(st.cmds[2].count, 2);
}

TEST(Scanner, HoursMatchTheRuntimeConversion) {
    Stats st;
    // Every 997 s over three years: crosses each daylight-saving change of
    // the zone the test runs in.
    std::string h;
    std::vector<int> want(24, 0);
    for (long long t = 1672531200; t < 1672531200 + 3LL * 366 * 86400; t += 997) {
        h += "#" + std::to_string(t) + "\nx\n";
        int hr = platform_hour(t);
        if (hr >= 0) ++want[hr];
    }
    // Stamps are 64-bit: past 2038 each keeps its own hour.
    h += "#2147483647\nx\n#9999999999\nx\n";
    ++want[platform_hour(2147483647)];
    ++want[platform_hour(9999999999)];
    scan(st, h);
    EXPECT_EQ(std::vector<int>(st.hours, st.hours + 24), want);
}

#ifndef _WIN32
TEST(Scanner, HoursMatchTheRuntimeConversionInOddZones) {
    Stats st;
    const char* zones[] = {"UTC", "America/New_York", "Asia/Kathmandu", "Australia/Lord_Howe",
                           "Asia/Kolkata", "Pacific/Chatham", "right/UTC", "EST5EDT",
                           "<+0030>-0:30<+0130>,M3.5.0/0:30,M10.5.0/1:15", "CET-1CEST,M3.5.0,M10.5.0/3"};
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    for (const char* z : zones) {
        SCOPED_TRACE(z);
        setenv("TZ", z, 1);
        tzset();
        std::string h;
        std::vector<int> want(24, 0);
        for (long long t = 1672531200; t < 1672531200 + 2LL * 366 * 86400; t += 311) {
            h += "#" + std::to_string(t) + "\nx\n";
            ++want[platform_hour(t)];
        }
        scan(st, h);
        EXPECT_EQ(std::vector<int>(st.hours, st.hours + 24), want);
        // Days and weekdays come from the same conversion as the hours.
        expect_statistics(st, reference(h));
    }
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

// Samoa went from UTC-10 to UTC+14 at the end of 2011-12-29: the 30th has
// no local time at all. Days and weekdays come from the runtime's own
// conversion, so no stamp lands on it.
TEST(Scanner, DaysFollowAZoneThatSkippedADay) {
    Stats st;
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "Pacific/Apia", 1);
    tzset();
    std::string h;
    for (long long t = 1325000000; t < 1325500000; t += 997) h += "#" + std::to_string(t) + "\nx\n";
    scan(st, h);
    const ReferenceStats want = reference(h);
    expect_statistics(st, want);
    EXPECT_EQ(want.days.count(days_from_civil(2011, 12, 30)), 0u);
    EXPECT_EQ(want.days.count(days_from_civil(2011, 12, 29)), 1u);
    EXPECT_EQ(want.days.count(days_from_civil(2011, 12, 31)), 1u);
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}
#endif

TEST(Scanner, FilesReadAsBytes) {
    Stats st;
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
        stats_reset(st);
        scan_path(st, p);
        EXPECT_EQ(st.total, c.total);
        EXPECT_EQ(table(st), c.keys);
    }
}

TEST(Scanner, LinesAcrossReadChunksMatchTheReference) {
    Stats st;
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
    scan(st, h);
    expect_statistics(st, want);

    vxtest::TempDir dir;
    std::string p = dir.write("big.txt", h);
    stats_reset(st);
    scan_path(st, p);
    expect_statistics(st, want);
}

TEST(Scanner, BlocksAndThreadsNeverChangeTheResult) {
    Stats st;
    // Files joined under timestamps and files of one entry a line,
    // timestamps at the end of a block, blank and empty lines after them, entries of several lines, CR LF and
    // NUL bytes, a line longer than many blocks, and more than 4096 keys
    // (the size the table had once), stored keys recurring after them.
    std::string body;
    for (int i = 0; i < 5000; ++i) {
        body += "#" + std::to_string(1700000000 + (i % 3 ? i * 977 : 0)) + "\n";
        if (i % 17 == 0) body += "\n#1700000000\n\n";
        if (i % 23 == 0) body += "#0\n \t\n";  // a stamp without time, a blank line under it
        if (i % 29 == 0) body += std::string("nul\0", 4) + "x\r\n";
        if (i % 31 == 0) body += std::string("\0", 1) + "hidden\n";
        body += (i % 7 == 0 ? "git c" : "k") + std::to_string(i % 4500) + (i % 2 ? "\r\n" : " arg\n");
        if (i % 5 == 0) body += "first\n";  // a later line of the entry
        if (i == 2500) body += std::string(9000, 'L') + "\n";
    }
    body += "#1700000000\nfirst";
    // Untimed lines first (every line an entry), or a timestamp first (the
    // lines under each one are one entry).
    std::string plain_first;
    for (int i = 0; i < 60; ++i) plain_first += "first" + std::to_string(i % 9) + " x\n";
    for (const std::string& h : {plain_first + body, body}) {
        SCOPED_TRACE(h.compare(0, 1, "#") == 0 ? "joined" : "one entry a line");
        const ReferenceStats want = reference(h);
        ASSERT_GT(want.table.size(), 4096u);
        vxtest::TempDir dir;
        const std::string p = dir.write("h.txt", h);
        expect_every_way(st, h, p, {size_t(1) << 30, size_t(7), size_t(61), size_t(4096)}, {1, 3, 8}, want);
        // Without the extras (the plain report's scan) the counts, hours and
        // table are the same; the times and days stay empty.
        for (size_t block : {size_t(1) << 30, size_t(7), size_t(61)}) {
            SCOPED_TRACE("no extras, " + std::to_string(block) + " bytes");
            ScanSettings plain;
            plain.key_times = plain.days = false;
            plain.block_bytes = block;
            plain.threads = 3;
            stats_reset(st);
            scan_buffer(st, h.data(), h.size(), plain);
            EXPECT_EQ(st.total, want.total);
            EXPECT_EQ(st.with_ts, want.with_ts);
            EXPECT_EQ(std::vector<int>(st.hours, st.hours + 24), std::vector<int>(want.hours, want.hours + 24));
            EXPECT_EQ(table(st), want.table);
            EXPECT_EQ(st.cmds[0].first, 0u);
            EXPECT_EQ(std::vector<int>(st.weekdays, st.weekdays + 7), std::vector<int>(7, 0));
        }
        // A window decides about the first line of a block from the blocks
        // before it: bounds that cut the history, one side open, or nothing.
        TimeWindow cut{true, true, 1700000000 + 977 * 900, 1700000000 + 977 * 3600};
        TimeWindow open_until{true, false, 1700000000 + 1, 0};
        TimeWindow none_inside{false, true, 0, 100};
        for (const TimeWindow& w : {cut, open_until, none_inside}) {
            const ReferenceStats in = reference(h, w);
            for (size_t block : {size_t(1) << 30, size_t(7), size_t(61)}) {
                SCOPED_TRACE("window, " + std::to_string(block) + " bytes");
                ScanSettings set;
                set.window = w;
                set.block_bytes = block;
                set.threads = 3;
                stats_reset(st);
                scan_buffer(st, h.data(), h.size(), set);
                expect_statistics(st, in);
            }
        }
    }
}

TEST(Scanner, WindowFirstLastAndDaysByHand) {
    Stats st;
    // UTC days 2023-11-14 (19675, a Tuesday) and the next.
    const std::string h = "untimed\n#1700000000\nls\n#1700090000\nls -l\n#1700000500\ngit x\n#1700099999\n\nz\n";
    scan(st, h);
    expect_statistics(st, reference(h));
    ScanSettings set;
    set.window = TimeWindow{true, true, 1700000001, 1700099999};
    stats_reset(st);
    scan_buffer(st, h.data(), h.size(), set);
    // z is the first non-blank line of the last stamp's entry, so it has
    // that stamp's time.
    EXPECT_EQ(st.total, 3);             // ls -l, git x, z
    EXPECT_EQ(st.with_ts, 3);
    EXPECT_EQ(st.untimed_left_out, 1);  // untimed
    ASSERT_EQ(st.ncmds, 3);
    EXPECT_EQ(std::string(st.cmds[0].name), "ls");
    EXPECT_EQ(st.cmds[0].first, 1700090000u);
    EXPECT_EQ(st.cmds[0].last, 1700090000u);
}


TEST(Scanner, LongLinesCountAsTheReferenceReadsThem) {
    Stats st;
    // Lines far longer than a block and its slack are read through, not
    // held: each case is what the line rules must still make of one.
    const std::string many_cr(9000, '\r'), many_sp(9000, ' '), many_x(9000, 'x');
    const std::vector<std::string> lines = {
        "#" + std::string(9000, '0') + "1700000000",           // a timestamp after leading zeros
        "#" + many_sp + "1700003600" + many_cr,                 // a blank after '#': a comment
        "#1700007200" + many_cr + "x",                          // the digits' time, whatever follows
        "#" + std::string(9000, '9'),                           // too large: a stamp without time
        "#-" + std::string(9000, '1'),                          // negative: a key
        many_sp + "#1700003600" + many_x,                       // a key that looks like a stamp
        many_sp + "git" + std::string(9000, '\t') + "status" + many_x,
        "git" + many_sp,                                        // a tool word alone
        "sudo " + many_x,                                       // the second word cut
        "ls\r" + std::string(1, '\0') + many_x,                 // NUL ends the text after a CR
        std::string(9000, '\0') + "hidden",
        many_sp,                                                // blank: takes a pending timestamp
        many_cr,                                                // CRs only: blank, not empty
        std::string(1, '\0') + many_x,                          // NUL first: empty
        many_x + " tail",
        std::string(600, 'k') + many_cr,
    };
    std::string body;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i % 2 == 0) body += "#" + std::to_string(1700000000 + i * 5000) + "\n";
        body += lines[i] + "\nnext\n";
    }
    body += "#1700000000\n" + many_x;  // the last line without '\n'
    // Joined under the timestamps, and one entry a line.
    for (const std::string& h : {body, "untimed\n" + body}) {
        const ReferenceStats want = reference(h);
        vxtest::TempDir dir;
        const std::string p = dir.write("long.txt", h);
        expect_every_way(st, h, p, {size_t(0), size_t(61), size_t(5000)}, {1, 3}, want);
    }
}

// zsh and fish records far longer than a block are read through too, and
// each of these is what the rules must still make of one: the prefix, the
// metafied or escaped bytes, a backslash at the end, a NUL.
TEST(Scanner, LongZshAndFishRecordsCountAsTheReferenceReadsThem) {
    const size_t k = 20000;
    const std::string sp(k, ' '), cr(k, '\r'), x(k, 'x'), digits(k, '0'), nul(1, '\0');
    const std::vector<std::string> zsh = {
        ": 1700000000:0;" + sp + "git" + std::string(k, '\t') + "status " + x,
        ": " + digits + "1700003600:" + digits + "7;ls " + x,   // long numbers in the prefix
        ": 1700007200:0" + x,                                   // no ';': the line's key is ":"
        ": " + digits,
        "\\:" + x + " y",                                       // a text that starts with a colon
        "   \\\n\\:" + x,                                        // and as the key of an entry's rest
        "   \\\n: 1700000000:0;" + x,
        "echo " + x + "\\",                                     // goes on to the next line
        sp + "\\",                                              // a blank first line that goes on
        "git " + x + " more",                                   // read as the rest of an entry
        "ls \x83\x20" + x,                                      // a metafied NUL ends the text
        "\x83\xa3" + x,                                         // a metafied 0x83
        "a\x83\x2a" + x,                                        // a metafied newline inside the key
        "git\x83\x00push " + x,                                 // a metafied blank between the words
        x + "\\" + cr,                                          // CRs after the backslash go
        "ls" + cr + "\\",                                       // CRs inside the text stay
        "ls\\" + cr + nul + x,                                  // CRs before a NUL are text
        "ls\\" + nul + x,                                       // a backslash right before a NUL
        "sudo" + sp,                                            // a tool word alone
        x + "\x83\\",                                           // 0x83 with nothing after it
        std::string(k, '\x83'),
        nul + x,
    };
    const std::vector<std::string> fish = {
        "- cmd: " + sp + "git" + std::string(k, '\t') + "status " + x,
        "  when: " + digits + "1700000000",
        "- cmd: " + [&] { std::string s; for (int i = 0; i < 3000; ++i) s += "  \\n"; return s; }() + "ls " + x,
        "- cmd: ls\\n" + x,
        "- cmd: a\\\\b\\c" + x + "\\\\",                        // escaped and plain backslashes
        "- cmd: cargo\\\\ build",
        "- cmd: a\\\\\\\\n\\\\n" + x,                          // backslashes before an n
        "- cmd:" + x,                                           // no blank after the colon: no record
        sp + "when:" + sp + "1700003600",
        "  when: 1700007200" + sp,                              // a blank after the number: no time
        "  when: -" + digits + "5",
        "  paths:" + x,
        "- cmd: ls" + cr,                                       // CRs at the end go
        "- cmd: ls" + cr + "x",
        "- cmd: x" + nul + x,
        "- cmd: " + x + "\\",                                   // a lone backslash at the end
        "- cmd: " + sp,
        "- cmd: git" + sp,
    };
    // fish 1.x: each line read both as an item's first line (a `#` line is
    // its time) and as the command under a time.
    const std::vector<std::string> fish1 = {
        "#" + sp + "1700000000",
        "#" + digits + "1700003600",                            // the number past the first word's cut
        "#" + x + "123",
        "#a" + sp + "0012" + sp,
        "#1" + x,                                               // no time: not blanks after the number
        "#" + std::string(k, '1'),                              // no time: too large
        "#12" + nul + x + "\\",                               // the time, cut at the NUL, going on
        "ls " + x + "\\",                                     // goes on
        "ls " + x + "\\\\",                                 // an even run: does not
        sp + "\\",                                            // a blank line that goes on
        "#" + x + "\\",
        "ls\\" + cr,                                          // CRs after the backslash: it is text
        "ls\\" + nul + x + "\\",
        "git" + sp,
        nul + x,
    };
    Stats st;
    for (int form = 0; form < 3; ++form) {
        const Shell shell = form == 0 ? Shell::kZsh : Shell::kFish;
        const std::vector<std::string>& lines = form == 0 ? zsh : form == 1 ? fish : fish1;
        std::string h = form == 2 ? "# 1600000000\nfirst\n" : "";
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string t = std::to_string(1700000000 + i * 3600);
            if (form == 0) h += ": " + t + ":0;short\n";
            else if (form == 1) h += "- cmd: short\n  when: " + t + "\n";
            else h += "# " + t + "\n" + lines[i] + "\nmid\n";
            h += lines[i] + "\n";
        }
        // The last line without '\n'.
        h += form == 0 ? "tail " + x : form == 1 ? "- cmd: tail " + x : "#" + x + "\\";
        SCOPED_TRACE(form == 0 ? "zsh" : form == 1 ? "fish" : "fish 1.x");
        ReferenceStats want;
        reference_scan(h.data(), h.size(), want, shell);
        vxtest::TempDir dir;
        const std::string p = dir.write("long.txt", h);
        expect_every_way(st, h, p, {size_t(0), size_t(61), size_t(5000)}, {1, 3}, want, shell);
    }
}

using Keys = std::vector<std::pair<std::string, int>>;

struct FormatCase {
    const char* what;
    Shell shell;
    std::string history;
    int total;
    int with_ts;
    Keys keys;  // in first-seen order
};

// Each case as the scanner reads it, checked against the expected counts
// and against the reference scanner (which also checks the hours).
void check_formats(const std::vector<FormatCase>& cases) {
    Stats st;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        stats_reset(st);
        scan_buffer(st, c.history.data(), c.history.size(), {}, c.shell);
        EXPECT_EQ(st.total, c.total);
        EXPECT_EQ(st.with_ts, c.with_ts);
        EXPECT_EQ(table(st), c.keys);
        ReferenceStats want;
        reference_scan(c.history.data(), c.history.size(), want, c.shell);
        expect_statistics(st, want);
    }
}

TEST(Scanner, BashEntriesBetweenTimestamps) {
    const Shell b = Shell::kBash;
    check_formats({
        {"one line per stamp", b, "#1700000000\nls\n#1700000060\ngit status\n", 2, 2, {{"ls", 1}, {"git status", 1}}},
        {"a heredoc is one entry", b, "#1700000000\ncat <<EOF\ngit push\nEOF\n#1700000060\nls\n", 2, 2,
         {{"cat", 1}, {"ls", 1}}},
        {"untimed first line: one entry a line", b, "a\nb\n#1700000000\nc\nd\n", 4, 1,
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}},
        {"the file HISTFILESIZE cut", b, "ls\n#1700000000\nexit\ncd src\ngit status\n", 4, 1,
         {{"ls", 1}, {"exit", 1}, {"cd", 1}, {"git status", 1}}},
        {"no stamps: one entry per line", b, "a x\na y\nb\n", 3, 0, {{"a", 2}, {"b", 1}}},
        {"blank first lines: the first non-blank one keys", b, "#1700000000\n\n \t\nls -l\nx\n", 1, 1, {{"ls", 1}}},
        {"a stamp with nothing after it", b, "ls\n#1700000000\n", 1, 0, {{"ls", 1}}},
        {"an entry of empty lines only", b, "#1700000000\n\n#1700000060\nls\n", 1, 1, {{"ls", 1}}},
        {"an entry of blank lines only", b, "#1700000000\n  \n#1700000060\nls\n", 1, 1, {{"ls", 1}}},
        {"joined: a comment is a line of the entry", b, "#1700000000\nls\n# 1700000000\npwd\n", 1, 1,
         {{"ls", 1}}},
        {"one entry a line: a comment is a command", b, "ls\n#1700000000\nx\n# 1700000000\n", 3, 1,
         {{"ls", 1}, {"x", 1}, {"#", 1}}},
        {"joined: #0 starts an entry without time", b, "#1700000000\nls\n#0\npwd\nx\n", 2, 1,
         {{"ls", 1}, {"pwd", 1}}},
        {"a comment line is not a stamp", b, "#1700000000\nls\n#note\n", 1, 1, {{"ls", 1}}},
        {"BOM before a stamp", b, "\xEF\xBB\xBF#1700000000\nls\n", 1, 1, {{"ls", 1}}},
        {"BOM before a command", b, "\xEF\xBB\xBFls\n", 1, 0, {{"ls", 1}}},
        {"BOM later is text", b, "ls\n\xEF\xBB\xBFls\n", 2, 0, {{"ls", 1}, {"\xEF\xBB\xBFls", 1}}},
        {"a fish line in a bash file", Shell::kAuto, "ls\n- cmd: x\n", 2, 0, {{"ls", 1}, {"-", 1}}},
    });
}

TEST(Scanner, ZshRules) {
    const Shell z = Shell::kZsh;
    check_formats({
        {"extended", z, ": 1700000000:0;ls -la\n: 1700000001:5;git status\n", 2, 2, {{"ls", 1}, {"git status", 1}}},
        {"detected", Shell::kAuto, ": 1700000000:0;ls -la\n", 1, 1, {{"ls", 1}}},
        {"continued lines are one entry", z, ": 1700000000:0;for x in a\\\ndo git push\\\ndone\n: 1700000001:0;ls\n", 2,
         2, {{"for", 1}, {"ls", 1}}},
        {"the continuing backslash is not in the key", z, ": 1:0;ls\\\n-la\n", 1, 1, {{"ls", 1}}},
        {"two backslashes still continue", z, ": 1:0;echo a \\\\\n  b\n: 2:0;ls\n", 2, 2, {{"echo", 1}, {"ls", 1}}},
        {"a backslash then a space ends the entry", z, ": 1:0;echo \\ \nls\n", 2, 1, {{"echo", 1}, {"ls", 1}}},
        {"plain lines continue too", z, "make \\\n all\nls\n", 2, 0, {{"make", 1}, {"ls", 1}}},
        {"metafied bytes decode before the key", z, ": 1:0;ls\n: 2:0;l\x83S\n: 3:0;\x83\xa0x y\n", 3, 3,
         {{"ls", 2}, {"\x80x", 1}}},
        {"a meta byte at the end of a line stands for nothing", z, ": 1:0;ls\x83\n", 1, 1, {{"ls", 1}}},
        {"a plain entry starting with ':' is escaped", z, "\\:x y\n\\: note\n", 2, 0, {{":x", 1}, {":", 1}}},
        {"broken: letters", z, ": abc:0;ls\n", 1, 0, {{":", 1}}},
        {"broken: one number", z, ": 123;ls\n", 1, 0, {{":", 1}}},
        {"broken: backslash at end of file", z, ": 1:0;ls -l\\", 1, 1, {{"ls", 1}}},
        {"broken: continuation into end of file", z, ": 1:0;ls\\\n", 1, 1, {{"ls", 1}}},
        {"start time zero: no time", z, ": 0:0;ls\n", 1, 0, {{"ls", 1}}},
        {"start time clamped", z, ": 99999999999:0;ls\n: 9999999999:0;ls\n: 2147483648:0;ls\n", 3, 3, {{"ls", 3}}},
        {"blank commands count nothing", z, ": 1:0;\n: 2:0;  \n", 0, 0, {}},
        {"an empty first line: the next one keys", z, ": 1700000000:0;\\\nrm -r build\n: 1700000060:0;ls -a\n", 2,
         2, {{"rm", 1}, {"ls", 1}}},
        {"blank lines, then the key", z, ": 3:0;  \\\n\\\n  git push\\\nls\n", 1, 1, {{"git push", 1}}},
        {"continued lines are read as they are", z, ": 3:0;\\\n: 4:0;x\n", 1, 1, {{":", 1}}},
        {"plain lines, then extended ones", Shell::kAuto, "ls\ncd src\n: 1700000000:0;git status\n", 3, 1,
         {{"ls", 1}, {"cd", 1}, {"git status", 1}}},
        {"mixed plain and extended", z, "ls\n: 1700000000:0;git status\n", 2, 1, {{"ls", 1}, {"git status", 1}}},
        {"CR LF", z, ": 1:0;ls\r\n: 2:0;ls\\\r\nx\r\n", 2, 2, {{"ls", 2}}},
        {"a bash file read as zsh", z, "#1700000000\nls\n", 2, 0, {{"#1700000000", 1}, {"ls", 1}}},
        {"a zsh file read as bash", Shell::kBash, ": 1:0;ls\n", 1, 0, {{":", 1}}},
    });
}

TEST(Scanner, FishRules) {
    const Shell f = Shell::kFish;
    check_formats({
        {"records", f, "- cmd: ls -la\n  when: 1700000000\n- cmd: git status\n  when: 1700000100\n  paths:\n    - /tmp\n",
         2, 2, {{"ls", 1}, {"git status", 1}}},
        {"detected", Shell::kAuto, "- cmd: ls -la\n  when: 1700000000\n", 1, 1, {{"ls", 1}}},
        {"a newline escape ends the first line", f, "- cmd: echo a\\ngit push\n", 1, 0, {{"echo", 1}}},
        {"a doubled backslash is one", f, "- cmd: a\\\\nb c\n- cmd: a\\\\\\nb\n", 2, 0, {{"a\\nb", 1}, {"a\\", 1}}},
        {"other escapes stay", f, "- cmd: x\\ty\n", 1, 0, {{"x\\ty", 1}}},
        {"a command starting with a newline: the next line keys", f,
         "- cmd: \\nvim\n  when: 1700000000\n- cmd: \\n \\n\\\\x\\ny\n", 2, 1, {{"vim", 1}, {"\\x", 1}}},
        {"no when: no time", f, "- cmd: ls\n- cmd: ls\n  when: 1700000000\n", 2, 1, {{"ls", 2}}},
        {"when not a number", f, "- cmd: ls\n  when: abc\n  when: 12x\n", 1, 0, {{"ls", 1}}},
        {"when clamped, when zero", f, "- cmd: ls\n  when: 9999999999\n- cmd: ls\n  when: 0000000000\n", 2, 1, {{"ls", 2}}},
        {"the last when counts", f, "- cmd: ls\n  when: 1700000000\n  when: 1700040000\n", 1, 1, {{"ls", 1}}},
        {"when before any record", f, "  when: 1700000000\n- cmd: ls\n", 1, 0, {{"ls", 1}}},
        {"unknown lines skipped", f, "- cmd: ls\nfoo bar\n  baz: 1\nwhen: 1700000000\n  when: 1700000001\n", 1, 1,
         {{"ls", 1}}},
        {"an empty command", f, "- cmd:\n  when: 1700000000\n- cmd: \n", 0, 0, {}},
        {"a path line is not a record", f, "- cmd: ls\n  paths:\n    - cmd: x\n", 1, 0, {{"ls", 1}}},
        {"CR LF", f, "- cmd: ls\r\n  when: 1700000000\r\n", 1, 1, {{"ls", 1}}},
        {"a bash file read as fish 1.x", f, "#1700000000\nls\n", 1, 1, {{"ls", 1}}},
        {"fish 1.x", f, "# 1700000000\nls -la\n# 1700000060\ncd src\n", 2, 2, {{"ls", 1}, {"cd", 1}}},
        {"fish 1.x: a command goes on after a backslash", f, "# 1\necho a\\\nb\n# 2\nx\n", 2, 2,
         {{"echo", 1}, {"x", 1}}},
        {"fish 1.x: two backslashes end it", f, "# 1\na\\\\\nb\n", 2, 1, {{"a\\\\", 1}, {"b", 1}}},
        {"fish 1.x: a '#' line under a stamp is the command", f, "# 1\n# note\nx\n", 2, 1, {{"#", 1}, {"x", 1}}},
        {"fish 1.x stamps", f, "# 12abc\nls\n#-5\npwd\n# 99999999999999999999\nbig\n# 7 \nx\n", 4, 2,
         {{"ls", 1}, {"pwd", 1}, {"big", 1}, {"x", 1}}},
        {"fish 1.x: an empty first line", f, "# 1\n\\\nvim\n# 2\n\nafter\n", 2, 1, {{"vim", 1}, {"after", 1}}},
        {"a fish file read as bash", Shell::kBash, "- cmd: ls\n  when: 1700000000\n", 2, 0, {{"-", 1}, {"when:", 1}}},
    });
}

// zsh and fish histories with every joining rule, cut into blocks of every
// size: the result is that of one pass.
TEST(Scanner, FormatsAcrossBlocksAndThreads) {
    Stats st;
    std::string zsh = "plain first\\\nline\n";
    std::string fish = "  when: 1700000000\n";
    std::string fish1 = "# 1700000000\nfirst\n";
    std::string bash = "#1700000000\nfirst\n";
    for (int i = 0; i < 6000; ++i) {
        const std::string t = std::to_string(1700000000 + i * 1777);
        const std::string k = (i % 7 == 0 ? "git c" : "k") + std::to_string(i % 4600);
        zsh += ": " + t + ":0;" + k + (i % 4 == 0 ? " a\\\ncontinued \\\\\nmore\n" : " x\n");
        if (i % 11 == 0) zsh += "plain" + std::to_string(i % 5) + "\n";
        if (i % 13 == 0) zsh += ": " + t + ":0;l\x83S \x83\n";
        if (i % 17 == 0) zsh += "\\:" + std::to_string(i) + "\n";
        if (i % 19 == 0) zsh += ": " + t + ":0;\\\n  \\\n\\\nkey" + std::to_string(i % 23) + " later\\\nmore\n";
        if (i % 29 == 0) zsh += ": " + t + ":0;\\\n\n";  // blank lines only: no command
        fish += std::string("- cmd: ") + (i % 8 == 0 ? " \\n\\n" : "") + k + (i % 5 == 0 ? " a\\nb\\\\c" : "") + "\n";
        // fish 1.x: a stamp or none, a command of one line or of several.
        if (i % 3) fish1 += "# " + t + (i % 17 == 0 ? "x" : "") + "\n";
        bash += (i % 5 ? "#" + t + "\n" : std::string("#0\n")) + k + (i % 4 == 0 ? " a\nsecond line\n" : " x\n");
        fish1 += (i % 11 == 0 ? "\\\n  \\\n" : "") + k + (i % 4 == 0 ? " a\\\nb\\\\\n" : "\n");
        if (i % 13 == 0) fish1 += "# " + t + "\n# not a stamp\n";
        if (i % 3) fish += "  when: " + t + "\n";
        if (i % 4 == 0) fish += "  paths:\n    - /tmp/" + std::to_string(i) + "\n";
        if (i % 9 == 0) fish += "  when: x\n";
    }
    zsh += ": 1:0;end\\";
    vxtest::TempDir dir;
    for (const auto& c : {std::make_pair(Shell::kZsh, zsh), std::make_pair(Shell::kFish, fish),
                          std::make_pair(Shell::kFish, fish1), std::make_pair(Shell::kBash, bash)}) {
        ReferenceStats want;
        reference_scan(c.second.data(), c.second.size(), want, c.first);
        ASSERT_GT(want.table.size(), 4096u);
        const std::string p = dir.write("h.txt", c.second);
        expect_every_way(st, c.second, p, {size_t(1) << 30, size_t(5), size_t(64), size_t(4096)}, {1, 4}, want,
                         c.first);
        // A window: a held zsh entry or an open fish record learns its
        // time, and so whether it counts, only in a later block.
        TimeWindow cut{true, true, 1700000000 + 1777 * 1000, 1700000000 + 1777 * 4000};
        TimeWindow open_since{true, false, 1700000000 + 1777 * 5000, 0};
        // Ignored keys leave every answer but the totals, also where an
        // entry ends in a later block.
        const IgnoreList ignore = parse_ignore("k1,git c*,key3,plain0,k77*");
        for (const TimeWindow& w : {cut, open_since, TimeWindow{}}) {
          for (const IgnoreList* ig : {static_cast<const IgnoreList*>(nullptr), &ignore}) {
            ReferenceStats in;
            in.ignore = ig;
            reference_scan(c.second.data(), c.second.size(), in, c.first, w);
            if (w.active()) {
                ASSERT_GT(in.untimed_left_out, 0);
                ASSERT_GT(in.outside_window, 0);
                EXPECT_EQ(in.total + in.untimed_left_out + in.outside_window, want.total);
            }
            if (ig) ASSERT_GT(in.ignored, 0);
            ASSERT_GT(in.total, 0);
            for (size_t block : {size_t(1) << 30, size_t(5), size_t(64)}) {
                SCOPED_TRACE(std::string(w.active() ? "window, " : "") + (ig ? "ignore, " : "") +
                             std::to_string(block) + " bytes");
                ScanSettings set;
                set.window = w;
                set.ignore = ig;
                set.key_times = w.active() || ig == nullptr;
                set.block_bytes = block;
                set.threads = 4;
                stats_reset(st);
                scan_buffer(st, c.second.data(), c.second.size(), set, c.first);
                if (set.key_times) {
                    expect_statistics(st, in);
                } else {
                    // The plain report's scan: counts, hours and table alike.
                    EXPECT_EQ(st.ignored, in.ignored);
                    EXPECT_EQ(std::vector<int>(st.hours, st.hours + 24), std::vector<int>(in.hours, in.hours + 24));
                    EXPECT_EQ(table(st), in.table);
                }
            }
          }
        }
    }
}

TEST(Scanner, FilesAreDetectedByContentAndName) {
    Stats st;
    vxtest::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        Shell shell;
        Keys keys;
    };
    const Case cases[] = {
        {"h.txt", ": 1:0;ls\n", Shell::kAuto, {{"ls", 1}}},
        {"h.txt", "- cmd: ls\n", Shell::kAuto, {{"ls", 1}}},
        {"h.txt", "make \\\nall\n", Shell::kAuto, {{"make", 1}, {"all", 1}}},
        {".zsh_history", "make \\\nall\n", Shell::kAuto, {{"make", 1}}},
        {".zsh_history", "make \\\nall\n", Shell::kBash, {{"make", 1}, {"all", 1}}},
        {".zsh_histfile", "make \\\nall\n", Shell::kAuto, {{"make", 1}}},
        {"h.txt", "ls\ncd src\n: 1700000000:0;git status\n", Shell::kAuto, {{"ls", 1}, {"cd", 1}, {"git status", 1}}},
        {"fish_history", "# 1700000000\nls -la\n", Shell::kAuto, {{"ls", 1}}},
        {"h.txt", "make \\\nall\n", Shell::kZsh, {{"make", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.bytes));
        const std::string p = dir.write(c.name, c.bytes);
        stats_reset(st);
        scan_path(st, p, {}, c.shell);
        EXPECT_EQ(table(st), c.keys);
    }
}

TEST(Scanner, UnreadableInputIsAnErrorAndChangesNothing) {
    Stats st;
    vxtest::TempDir dir;
    std::string h = "ls\n";
    scan(st, h);
    const std::string missing = dir.path() + "/missing";
    const std::pair<std::string, const char*> cases[] = {{missing, "No such file or directory"},
                                                          {dir.path(), "Is a directory"}};
    for (const auto& c : cases) {
        const std::string& p = c.first;
        SCOPED_TRACE(p);
        std::string error;
        EXPECT_EQ(scan_file(st, p.c_str(), error), ScanEnd::kFailed);
        EXPECT_EQ(error, "cmdlens: cannot open " + p + ": " + c.second);
        EXPECT_EQ(st.total, 1);
        EXPECT_EQ(st.ncmds, 1);
    }
}

// A file that is plainly not text is refused unless its format is given.
TEST(Scanner, BinaryFilesAreRefusedUnlessAShellIsGiven) {
    vxtest::TempDir dir;
    const std::string p = dir.write("ls.bin", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\nls\n", 14));
    Stats st;
    std::string error;
    EXPECT_EQ(scan_file(st, p.c_str(), error), ScanEnd::kFailed);
    EXPECT_EQ(error, "cmdlens: " + p + ": not a text history");
    EXPECT_EQ(st.total, 0);
    std::string forced;
    EXPECT_EQ(scan_file(st, p.c_str(), forced, {}, Shell::kBash), ScanEnd::kRead);
    EXPECT_EQ(forced, "");
    EXPECT_EQ(st.total, 2);
}

// What the file holds by the time the scan reads it (see rewrite_on_open).
std::string g_rewritten;

void rewrite_on_open(const char* path) {
    std::FILE* f = vx_fopen_utf8(path, "wb");
    if (!f) return;
    std::fwrite(g_rewritten.data(), 1, g_rewritten.size(), f);
    std::fclose(f);
}

// A regular file is read to the length it had at open: one cut shorter
// meanwhile is an error naming it, with no statistics; bytes appended
// meanwhile are not read.
TEST(Scanner, AFileThatChangesWhileReadIsReadToItsLengthAtOpen) {
    vxtest::TempDir dir;
    std::string h;
    for (int i = 0; i < 5000; ++i) h += "#" + std::to_string(1700000000 + i) + "\nls -la\n";
    struct Case {
        std::string now;
        bool read;
        long long total;
    } cases[] = {{"#1700000000\nls\n", false, 0}, {h + "git status\n" + h, true, 5000}, {h, true, 5000}};
    ScanSettings set;
    set.on_open = rewrite_on_open;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.size());
        const std::string p = dir.write("h", h);
        g_rewritten = c.now;
        Stats st;
        std::string error;
        EXPECT_EQ(scan_file(st, p.c_str(), error, set), c.read ? ScanEnd::kRead : ScanEnd::kFailed);
        EXPECT_EQ(st.total, c.total);
        EXPECT_EQ(error, c.read ? std::string() : "cmdlens: " + p + " changed while it was read");
    }
}

TEST(Scanner, FmtCutsAt8191Bytes) {
    std::string big(10000, 'x');
    EXPECT_EQ(fmt("%s", big.c_str()).size(), 8191u);
    EXPECT_EQ(fmt("%5ld|%02d|%.*s", 3L, 7, 2, "abc"), "    3|07|ab");
}

}  // namespace

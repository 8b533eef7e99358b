// --compare: its windows read from the --since/--until forms and the
// short ones, and one tally counting both windows.
#include <gtest/gtest.h>

#include <string>

#include "analyse.h"
#include "compare.h"
#include "report_fake_zone.h"

namespace {

// The zone sits an hour ahead of UTC, so a local day starts at 23:00 UTC the day before and ends
// at 22:59:59. A wanted bound written without that shift would be off by 3600 seconds.
TEST(Compare, Windows) {
    const FakeZone zone(3600);  // +1h
    const long long now = utc(2026, 12, 30, 12);
    struct Case {
        const char* text;
        bool ok;
        long long since, until;  // -1: open
    };
    // The until bound is the last second inside the window, not the first one after it: "2026-02"
    // runs from 31 January 23:00 UTC to 28 February 22:59:59, and "2024-02" to the 29th. "30d"
    // counts back whole 86400-second days from now and ignores local midnight.
    const Case cases[] = {
        {"2025", true, utc(2024, 12, 31, 23), utc(2025, 12, 31, 22, 59, 59)},
        {"2026-02", true, utc(2026, 1, 31, 23), utc(2026, 2, 28, 22, 59, 59)},
        {"2024-02", true, utc(2024, 1, 31, 23), utc(2024, 2, 29, 22, 59, 59)},
        {"2026-11-30", true, utc(2026, 11, 29, 23), utc(2026, 11, 30, 22, 59, 59)},
        {"today", true, utc(2026, 12, 29, 23), utc(2026, 12, 30, 22, 59, 59)},
        {"30d", true, now - 30 * 86400LL, now},
        {"2025..2026-03", true, utc(2024, 12, 31, 23), utc(2026, 3, 31, 22, 59, 59)},
        {"..2025", true, -1, utc(2025, 12, 31, 22, 59, 59)},
        {"2026-11-02T09:00..", true, utc(2026, 11, 2, 8), -1},
        {"..", false, 0, 0},
        {"2026..2025", false, 0, 0},
        {"2026-13", false, 0, 0},
        {"20x6", false, 0, 0},
        {"", false, 0, 0},
        {"-3d", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WindowResult r = compare_window(c.text, now, zone);
        ASSERT_EQ(r.ok, c.ok) << r.error;
        // A refused window has no bounds worth reading, so the loop checks that the message names
        // the option and goes on to the next case.
        if (!c.ok) {
            EXPECT_NE(r.error.find("--compare window"), std::string::npos) << r.error;
            continue;
        }
        EXPECT_EQ(r.window.has_since, c.since >= 0);
        EXPECT_EQ(r.window.has_until, c.until >= 0);
        // An open side is checked through its flag alone; the -1 in the table is the test's own
        // mark and is not expected in the window.
        if (c.since >= 0) EXPECT_EQ(r.window.since, c.since);
        if (c.until >= 0) EXPECT_EQ(r.window.until, c.until);
    }
}

TEST(Compare, OnePassCountsBothWindows) {
    // Year A: ls 3, git status 1, svn 2; year B: ls 2, git status 4, cargo 2.
    std::string text;
    auto add = [&](long long t, const char* cmd) { text += "#" + std::to_string(t) + "\n" + cmd + "\n"; };
    const long long a = utc(2025, 6, 1, 12), b = utc(2026, 6, 1, 12);
    for (int i = 0; i < 3; ++i) add(a + i, "ls");
    add(a + 10, "git status");
    add(a + 11, "svn up");
    add(a + 12, "svn ci");
    for (int i = 0; i < 2; ++i) add(b + i, "ls -la");
    for (int i = 0; i < 4; ++i) add(b + 10 + i, "git status");
    for (int i = 0; i < 2; ++i) add(b + 20 + i, "cargo build");
    text += "untimed\n";
    Query q;
    q.files = {"h"};
    q.answers.compare = true;
    const FakeZone utc0(0);
    q.answers.compare_a = compare_window("2025", 0, utc0).window;
    q.answers.compare_b = compare_window("2026", 0, utc0).window;
    const Analysis r = analyse_text(q, text.data(), text.size());
    const CompareAnswer& c = r.compare;
    EXPECT_EQ(c.total_a, 6);
    EXPECT_EQ(c.total_b, 8);
    EXPECT_FALSE(c.overlap);
    auto find = [&](const std::string& key) {
        for (const CompareKey& k : c.keys)
            if (k.key == key) return k;
        // The -1 counts tell a key missing from the answer apart from one that is listed with 0
        // runs in a window, which the svn and cargo build checks below rely on.
        return CompareKey{"(absent)", -1, -1};
    };
    EXPECT_EQ(find("ls").a, 3);
    EXPECT_EQ(find("ls").b, 2);
    // Shares are in thousandths of each window's own total: ls goes from 3 of 6 (500) to 2 of 8
    // (250), and git status from 1 of 6 (166.7, rounded to 167) to 4 of 8 (500).
    EXPECT_EQ(share_change(find("ls"), c), 250 - 500);
    EXPECT_EQ(share_change(find("git status"), c), 500 - 167);
    EXPECT_EQ(find("svn").b, 0);
    EXPECT_EQ(find("cargo build").a, 0);
    EXPECT_EQ(find("untimed").a, -1);
    // The report's own table is still the whole history's (the untimed
    // last line joins the entry above it, as bash reads it).
    EXPECT_EQ(r.total, 14);
}

}  // namespace

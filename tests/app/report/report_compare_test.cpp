// The comparison in text, JSON and CSV: the same counts and changes of share.
#include <gtest/gtest.h>

#include <string>

#include "analysis.h"
#include "report_compare.h"
#include "report_fake_zone.h"

namespace {

// Fills a CompareAnswer by hand, with no history or analysis run, and checks that the three
// comparison writers derive the same shares and changes from its counts. Each key stands for one
// outcome: rising, falling, new in B or gone since A. The same Analysis is then changed in place
// to bring out the overlap notice.
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(ReportCompare, TextJsonAndCsvAgree) {
    Analysis a;
    CompareAnswer& c = a.compare;
    c.a_name = "2025";
    c.b_name = "2026";
    c.a.has_since = c.a.has_until = c.b.has_since = c.b.has_until = true;
    c.a.since = utc(2025, 1, 1);
    // A window's end is inclusive, so it is the second before the next year and prints as 23:59.
    c.a.until = utc(2026, 1, 1) - 1;
    c.b.since = utc(2026, 1, 1);
    c.b.until = utc(2027, 1, 1) - 1;
    // The totals are the divisors of the shares: git status goes from 2/8 = 25.0% to 5/10 = 50.0%,
    // a change of +25.0 points.
    c.total_a = 8;
    c.total_b = 10;
    c.keys = {{"ls", 4, 2}, {"git status", 2, 5}, {"svn", 2, 0}, {"cargo build", 0, 3}};
    const FakeZone zone(0);
    const std::string text = compare_text(a, zone, 10), json = compare_json(a, zone), csv = compare_csv(a);
    EXPECT_TRUE(has(text, "compare: A 2025 (2025-01-01 00:00 .. 2025-12-31 23:59, 8 commands) with B 2026 "
                          "(2026-01-01 00:00 .. 2026-12-31 23:59, 10 commands)\n"));
    EXPECT_FALSE(has(text, "overlap"));
    struct Row {
        const char* key;
        const char* text;
        const char* json;
        const char* csv;
    };
    // Each text starts with its group's heading, so a key must be the first row of the right
    // group, not merely present.
    const Row rows[] = {
        {"git status", "rising (change of share, A -> B):\n  +25.0%  25.0% (2) -> 50.0% (5)  git status\n",
         "{\"key\": \"git status\", \"a\": 2, \"b\": 5, \"share_a\": 25.0, \"share_b\": 50.0, \"change\": 25.0}",
         "git status,2,5,25.0,50.0,25.0\r\n"},
        {"ls", "falling:\n  -30.0%  50.0% (4) -> 20.0% (2)  ls\n",
         "{\"key\": \"ls\", \"a\": 4, \"b\": 2, \"share_a\": 50.0, \"share_b\": 20.0, \"change\": -30.0}",
         "ls,4,2,50.0,20.0,-30.0\r\n"},
        {"cargo build", "new in B:\n  +30.0%  0.0% (0) -> 30.0% (3)  cargo build\n",
         "{\"key\": \"cargo build\", \"a\": 0, \"b\": 3, \"share_a\": 0.0, \"share_b\": 30.0, \"change\": 30.0}",
         "cargo build,0,3,0.0,30.0,30.0\r\n"},
        {"svn", "gone since A:\n  -25.0%  25.0% (2) -> 0.0% (0)  svn\n",
         "{\"key\": \"svn\", \"a\": 2, \"b\": 0, \"share_a\": 25.0, \"share_b\": 0.0, \"change\": -25.0}",
         "svn,2,0,25.0,0.0,-25.0\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_TRUE(has(text, r.text)) << text;
        EXPECT_TRUE(has(json, r.json)) << json;
        EXPECT_TRUE(has(csv, r.csv)) << csv;
    }
    // Every key once in the machine forms, the biggest rise first.
    EXPECT_EQ(csv.rfind("key,a,b,share_a,share_b,change\r\ncargo build,", 0), 0u) << csv;
    // c refers into a, so the writer sees the flag. With 0 as the last argument the rising list
    // says none, although git status still rises.
    c.overlap = true;
    EXPECT_TRUE(has(compare_text(a, zone, 0), "the windows overlap: a command inside both counts in both\nrising (change of share, A -> B): none\n"));
}

}  // namespace

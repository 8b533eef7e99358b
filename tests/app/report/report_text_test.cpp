// The new text sections: weekday chart, table columns, window line.
#include <gtest/gtest.h>

#include <string>

#include "report_fake_zone.h"
#include "report_text.h"

namespace {

// Compares the weekday chart, the table and the window line with their full expected text, spaces
// included. The table rows come from this one Analysis, whose total of 12 is more than its keys' 5
// + 3 + 1, so a share of the total differs from a share of the rows listed. Times are given in UTC
// and shown through a fake zone one hour ahead, which moves some of them to the next day.
Analysis sample() {
    Analysis d;
    d.keys = {{"git status", 5, utc(2026, 12, 14, 9), utc(2026, 12, 21, 23, 30)},
              {"ls", 3, 0, 0},
              {"cd", 1, utc(2025, 1, 2, 3), utc(2025, 1, 2, 3)}};
    d.total = 12;
    return d;
}

TEST(ReportText, WeekdayChartDrawnLikeTheHourChart) {
    // The bars are scaled to the largest count, 40 marks wide. Forty times Sunday's count does not
    // fit in 32 bits, and next to it the other days are too small for a single mark.
    const long long w[7] = {10, 5, 0, 1, 40, 3, 2147483647};
    EXPECT_EQ(weekday_chart(w),
              "usage by weekday:\n"
              "  Mon:    10  \n"
              "  Tue:     5  \n"
              "  Wed:     0  \n"
              "  Thu:     1  \n"
              "  Fri:    40  \n"
              "  Sat:     3  \n"
              "  Sun: 2147483647  ########################################\n");
    // With 4 as the largest, each command is worth 10 marks, so 3 gives 30.
    const long long v[7] = {4, 2, 1, 0, 0, 0, 3};
    EXPECT_EQ(weekday_chart(v),
              "usage by weekday:\n"
              "  Mon:     4  ########################################\n"
              "  Tue:     2  ####################\n"
              "  Wed:     1  ##########\n"
              "  Thu:     0  \n"
              "  Fri:     0  \n"
              "  Sat:     0  \n"
              "  Sun:     3  ##############################\n");
    // A week without commands has a largest count of 0 and must still print its rows; 33
    // characters cover the heading and Monday.
    const long long none[7] = {};
    EXPECT_EQ(weekday_chart(none).substr(0, 33), "usage by weekday:\n  Mon:     0  \n");
}

TEST(ReportText, TableColumns) {
    const FakeZone zone(3600);
    const Analysis d = sample();
    struct Case {
        int top;
        bool share, first_last;
        std::string out;
    } cases[] = {
        {15, false, false, "      5  git status\n      3  ls\n      1  cd\n"},
        {0, false, false, ""},
        {2, true, false, "      5   41.7%  git status\n      3   25.0%  ls\n  together: 66.7% of 12 commands\n"},
        {3, false, true,
         "      5  2026-12-14  2026-12-22  git status\n"
         "      3  -           -           ls\n"
         "      1  2025-01-02  2025-01-02  cd\n"},
        {1, true, true, "      5   41.7%  2026-12-14  2026-12-22  git status\n  together: 41.7% of 12 commands\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(table_rows(d, c.top, {c.share, c.first_last}, zone), c.out);

    Analysis all;
    all.keys = {{"x", 7, 0, 0}};
    all.total = 7;
    EXPECT_EQ(table_rows(all, 5, {true, false}, zone), "      7  100.0%  x\n  together: 100.0% of 7 commands\n");
    Analysis empty;
    // With no commands the share is 0.0%, not a division by zero.
    EXPECT_EQ(table_rows(empty, 5, {true, false}, zone), "  together: 0.0% of 0 commands\n");
}

TEST(ReportText, WindowLine) {
    const FakeZone zone(3600);
    TimeWindow w;
    w.has_since = w.has_until = true;
    w.since = utc(2026, 12, 13, 23);
    // 22:59:59 UTC is 23:59:59 local time; the line drops the seconds.
    w.until = utc(2026, 12, 21, 22, 59, 59);
    EXPECT_EQ(window_line(w, 9358, 300050, 1200, zone),
              "window: 2026-12-14 00:00 .. 2026-12-21 23:59 (local), 9358 of 300050 commands in the window, "
              "1200 commands without time left out\n");
    w.has_since = false;
    EXPECT_EQ(window_line(w, 0, 0, 0, zone),
              "window: (open) .. 2026-12-21 23:59 (local), 0 of 0 commands in the window, 0 commands without time left out\n");
}

}  // namespace

// The --calendar grid, its legend and the day figures.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "report_calendar.h"
#include "report_fake_zone.h"

namespace {

long long D(long long y, int m, int d) { return days_from_civil(y, m, d); }

// Three weeks over the new year, from a Wednesday; a busy day outside the
// range must not set the levels.
std::map<long long, long long> year_end_days() {
    return {{D(2025, 12, 1), 50}, {D(2025, 12, 29), 1}, {D(2025, 12, 30), 2}, {D(2025, 12, 31), 8},
            {D(2026, 1, 1), 4},   {D(2026, 1, 2), 3},   {D(2026, 1, 5), 1},   {D(2026, 1, 11), 2}};
}

TEST(ReportCalendar, GridOverTheYearBoundary) {
    DayRange range{D(2025, 12, 24), D(2026, 1, 11), false};
    EXPECT_EQ(calendar_text(year_end_days(), range, false),
              "calendar: 2025-12-24 .. 2026-01-11 (local days)\n"
              "       Jan\n"
              "  Mon  --\n"
              "  Tue  -.\n"
              "  Wed .#.\n"
              "  Thu .+.\n"
              "  Fri .+.\n"
              "  Sat ...\n"
              "  Sun ..-\n"
              "  levels: . 0  - 1-2  + 3-4  * 5-6  # 7-8\n"
              "busiest day: 2025-12-31 (Wed), 8 commands\n"
              "active days: 7 of 19\n"
              "longest streak: 5 days (2025-12-29 .. 2026-01-02)\n"
              "current streak: 1 day\n");
    const std::string u = calendar_text(year_end_days(), range, true);
    EXPECT_NE(u.find("  Wed .\xE2\x96\x88.\n"), std::string::npos) << u;
    EXPECT_NE(u.find("  Thu .\xE2\x96\x92.\n"), std::string::npos) << u;
    EXPECT_NE(u.find("levels: . 0  \xE2\x96\x91 1-2  \xE2\x96\x92 3-4  \xE2\x96\x93 5-6  \xE2\x96\x88 7-8\n"),
              std::string::npos)
        << u;
}

TEST(ReportCalendar, MonthLabelsAndBlocksOf53Weeks) {
    // A whole year from Monday 2024-12-30: 53 weeks, one block; a second
    // year makes a second block with its own month line.
    std::map<long long, long long> days{{D(2025, 6, 1), 3}};
    DayRange year{D(2024, 12, 30), D(2026, 1, 4), false};
    std::string t = calendar_text(days, year, false);
    EXPECT_NE(t.find("\n      Jan Feb Mar  Apr May Jun  Jul Aug  Sep Oct Nov  Dec Jan\n"), std::string::npos)
        << t;
    // A range starting mid-month names that month when there is room.
    DayRange dec{D(2025, 12, 2), D(2026, 1, 31), false};
    EXPECT_EQ(calendar_text(days, dec, false).substr(0, 62),
              "calendar: 2025-12-02 .. 2026-01-31 (local days)\n      Dec Jan\n");
    DayRange two{D(2024, 12, 30), D(2026, 12, 31), false};
    std::string t2 = calendar_text(days, two, false);
    size_t rows = 0;
    for (size_t at = 0; (at = t2.find("  Mon ", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, 2u) << t2;
    // Over more than one block each block names its years: the year it
    // starts in, and the year of each week that holds a 1 January.
    EXPECT_EQ(t.find("\n      2025"), std::string::npos) << t;  // one block: no year line
    EXPECT_NE(t2.find(" (local days)\n      2025" + std::string(48, ' ') + "2026\n      Jan Feb"), std::string::npos) << t2;
    EXPECT_NE(t2.find("\n      2026\n         Feb"), std::string::npos) << t2;
}

TEST(ReportCalendar, Figures) {
    const long long t = D(2026, 12, 22);
    struct Case {
        const char* name;
        std::map<long long, long long> days;
        DayRange range;
        long long active, longest, longest_first, current;
    } cases[] = {
        {"empty", {}, {t - 9, t, true}, 0, 0, 0, 0},
        {"today open: yesterday's run is current", {{t - 2, 1}, {t - 1, 1}}, {t - 9, t, true}, 2, 2, t - 2, 2},
        {"a past last day without commands ends the run", {{t - 2, 1}, {t - 1, 1}}, {t - 9, t, false}, 2, 2, t - 2, 0},
        {"two days without commands end it", {{t - 3, 1}, {t - 2, 1}}, {t - 9, t, true}, 2, 2, t - 3, 0},
        {"ties go to the earliest run", {{t - 8, 1}, {t - 7, 1}, {t - 4, 1}, {t - 3, 1}, {t, 5}}, {t - 9, t, true},
         5, 2, t - 8, 1},
        {"days outside the range do not count", {{t - 20, 1}, {t - 9, 1}, {t - 8, 1}, {t + 1, 9}}, {t - 9, t, true},
         2, 2, t - 9, 0},
        {"zero counts are not activity", {{t - 1, 0}, {t, 1}}, {t - 9, t, true}, 1, 1, t, 1},
    };
    for (const Case& c : cases) {
        DayFigures f = day_figures(c.days, c.range);
        EXPECT_EQ(f.active_days, c.active) << c.name;
        EXPECT_EQ(f.longest, c.longest) << c.name;
        if (c.longest) {
            EXPECT_EQ(f.longest_first, c.longest_first) << c.name;
        }
        EXPECT_EQ(f.current, c.current) << c.name;
        EXPECT_EQ(f.range_days, 10) << c.name;
    }
}

TEST(ReportCalendar, Levels) {
    struct Case {
        long long count, max;
        int level;
    } cases[] = {{0, 8, 0}, {1, 8, 1}, {2, 8, 1}, {3, 8, 2}, {6, 8, 3}, {7, 8, 4}, {8, 8, 4}, {1, 1, 4}, {1, 1000000, 1}};
    for (const Case& c : cases) EXPECT_EQ(day_level(c.count, c.max), c.level) << c.count << "/" << c.max;
    // Levels no count reaches are left out of the legend.
    DayRange r{D(2026, 1, 5), D(2026, 1, 11), false};
    std::string t = calendar_text({{D(2026, 1, 6), 1}}, r, false);
    EXPECT_NE(t.find("  levels: . 0  # 1\n"), std::string::npos) << t;
}

TEST(ReportCalendar, RangeFromWindow) {
    const FakeZone zone(3600);
    const long long today = D(2026, 12, 22);  // a Tuesday
    DayRange open = calendar_range(TimeWindow{}, today, zone);
    EXPECT_EQ(open.first, D(2025, 12, 22));  // the Monday 52 weeks before this week's
    EXPECT_EQ(open.last, today);
    EXPECT_TRUE(open.last_is_today);

    TimeWindow w;
    w.has_since = w.has_until = true;
    w.since = utc(2026, 12, 13, 23);           // 2026-12-14 00:00 local
    w.until = utc(2026, 12, 21, 22, 59, 59);   // 2026-12-21 23:59:59 local
    DayRange win = calendar_range(w, today, zone);
    EXPECT_EQ(win.first, D(2026, 12, 14));
    EXPECT_EQ(win.last, D(2026, 12, 21));
    EXPECT_FALSE(win.last_is_today);
}

}  // namespace

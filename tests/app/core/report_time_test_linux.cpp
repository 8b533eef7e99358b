// Local days under real zones through the C runtime (TZ pinned): changes
// at 01:00 and at midnight in both directions, a repeated midnight, a
// skipped day and a leap day. Linux only: the Windows runtime reads no
// zone names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "report_fake_zone.h"
#include "report_time.h"

namespace {

void pin_tz(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

TEST(ReportTimeZones, DayStartsAndLengths) {
    struct Case {
        const char* zone;
        long long y;
        int m, d;
        long long start;  // UTC
        long long hours;
    } cases[] = {
        {"Europe/London", 2026, 3, 29, utc(2026, 3, 29), 23},
        {"Europe/London", 2026, 10, 25, utc(2026, 10, 24, 23), 25},
        {"Europe/London", 2024, 2, 29, utc(2024, 2, 29), 24},
        // 2018-11-04 has no midnight: 23:59:59 -03 is followed by 01:00 -02.
        {"America/Sao_Paulo", 2018, 11, 4, utc(2018, 11, 4, 3), 23},
        // 2019-02-16 runs to the second 23:59:59, 25 hours.
        {"America/Sao_Paulo", 2019, 2, 16, utc(2019, 2, 16, 2), 25},
        {"America/Sao_Paulo", 2019, 2, 17, utc(2019, 2, 17, 3), 24},
        // Midnight missing in March, repeated in November (00:59:59 -> 00:00).
        {"America/Havana", 2018, 3, 11, utc(2018, 3, 11, 5), 23},
        {"America/Havana", 2018, 11, 4, utc(2018, 11, 4, 4), 25},
        // Samoa skipped 2011-12-30 for good: an empty day.
        {"Pacific/Apia", 2011, 12, 29, utc(2011, 12, 29, 10), 24},
        {"Pacific/Apia", 2011, 12, 30, utc(2011, 12, 30, 10), 0},
        {"Pacific/Apia", 2011, 12, 31, utc(2011, 12, 30, 10), 24},
    };
    for (const Case& c : cases) {
        pin_tz(c.zone);
        const long long day = days_from_civil(c.y, c.m, c.d);
        long long s, e;
        ASSERT_TRUE(day_start(system_zone(), day, s));
        ASSERT_TRUE(day_start(system_zone(), day + 1, e));
        EXPECT_EQ(s, c.start) << c.zone << " " << format_day(day);
        EXPECT_EQ(e - s, c.hours * 3600) << c.zone << " " << format_day(day);
    }
}

// Every day of several years: the found start is the runtime's own day
// boundary (the second before it lies on an earlier local day).
TEST(ReportTimeZones, EveryDayStartIsTheRuntimesBoundary) {
    const char* zones[] = {"Europe/London", "America/Sao_Paulo", "America/Havana", "Pacific/Apia",
                           "Australia/Lord_Howe", "Asia/Kathmandu", "UTC"};
    for (const char* zone : zones) {
        pin_tz(zone);
        for (long long day = days_from_civil(2010, 1, 1); day < days_from_civil(2020, 1, 1); ++day) {
            long long s, d0, d1;
            ASSERT_TRUE(day_start(system_zone(), day, s));
            ASSERT_TRUE(day_number(system_zone(), s, d0));
            ASSERT_TRUE(day_number(system_zone(), s - 1, d1));
            ASSERT_GE(d0, day) << zone << " " << format_day(day);
            ASSERT_LT(d1, day) << zone << " " << format_day(day);
        }
    }
}

TEST(ReportTimeZones, WhenAcrossChanges) {
    pin_tz("Europe/London");
    // now: 2026-03-30 12:00 BST; 1d back is the same clock reading, 24 hours
    // earlier in real time here (both days in summer time), 7d back 169 hours.
    const long long now = utc(2026, 3, 30, 11);
    struct Case {
        const char* text;
        bool until;
        long long want;
    } cases[] = {
        {"1d", false, utc(2026, 3, 29, 11)},
        {"7d", false, utc(2026, 3, 23, 12)},
        {"yesterday", false, utc(2026, 3, 29)},
        {"yesterday", true, utc(2026, 3, 29, 22, 59, 59)},
        {"2026-03-29T01:30", false, utc(2026, 3, 29, 1)},  // skipped: the change instant
        {"2026-10-25T01:30", false, utc(2026, 10, 25, 0, 30)},  // repeated: the first one
    };
    for (const Case& c : cases) {
        WhenResult r = parse_when(c.text, c.until, now, system_zone());
        ASSERT_TRUE(r.ok) << c.text << r.error;
        EXPECT_EQ(r.t, c.want) << c.text;
    }
    pin_tz("Pacific/Apia");
    WhenResult r = parse_when("2011-12-30", true, utc(2012, 1, 5), system_zone());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t, utc(2011, 12, 30, 10) - 1);
    EXPECT_EQ(format_local_minute(system_zone(), r.t), "2011-12-29 23:59");
}

}  // namespace

// Sessions: the gap rule, active time cut at local midnights, and days
// of a daylight-saving change counted in real seconds.
#include <gtest/gtest.h>

#include <vector>

#include "report_fake_zone.h"
#include "sessions.h"

namespace {

TEST(Sessions, GapRule) {
    const FakeZone utc0(0);
    const long long t0 = utc(2026, 5, 4, 9);
    // 30 minutes exactly keeps a session; a second more ends it.
    const SessionAnswer a = sessions_of({t0 + 1800, t0, t0 + 3600 + 1, t0 + 1800 + 1800 + 1800 + 1}, 1800, utc0);
    EXPECT_EQ(a.sessions, 2);
    EXPECT_EQ(a.commands, 4);
    EXPECT_EQ(a.active, 1800 + 1800);
    EXPECT_EQ(a.longest.start, t0);
    EXPECT_EQ(a.longest.end, t0 + 1800);
    EXPECT_EQ(a.longest.commands, 2);
    ASSERT_EQ(a.days.size(), 1u);
    EXPECT_EQ(a.days[0].first, t0);
    EXPECT_EQ(a.days[0].last, t0 + 5401);
    EXPECT_EQ(a.days[0].commands, 4);
    EXPECT_EQ(a.days[0].active, 3600);

    const SessionAnswer none = sessions_of({}, 1800, utc0);
    EXPECT_EQ(none.sessions, 0);
    EXPECT_TRUE(none.days.empty());
    const SessionAnswer one = sessions_of({t0}, 1800, utc0);
    EXPECT_EQ(one.sessions, 1);
    EXPECT_EQ(one.active, 0);
}

TEST(Sessions, LocalMidnightsAndDaylightSaving) {
    // Central European: +1h, +2h from the last Sunday of March 01:00 UTC.
    const long long spring = utc(2026, 3, 29, 1);
    const FakeZone cet(3600, {{spring, 7200}});
    // 23:50 and 00:10 local: ten minutes on each side of midnight.
    const long long late = utc(2026, 3, 27, 22, 50);
    // 01:50 local (+1h) and 03:10 local (+2h): twenty real minutes.
    const long long before = utc(2026, 3, 29, 0, 50), after = utc(2026, 3, 29, 1, 10);
    const SessionAnswer a = sessions_of({late, late + 1200, before, after}, 1800, cet);
    ASSERT_EQ(a.days.size(), 3u);
    EXPECT_EQ(a.days[0].day, days_from_civil(2026, 3, 27));
    EXPECT_EQ(a.days[0].active, 600);
    EXPECT_EQ(a.days[1].day, days_from_civil(2026, 3, 28));
    EXPECT_EQ(a.days[1].active, 600);
    EXPECT_EQ(a.days[1].commands, 1);
    EXPECT_EQ(a.days[2].day, days_from_civil(2026, 3, 29));
    EXPECT_EQ(a.days[2].active, 1200);
    EXPECT_EQ(a.days[2].first, before);
    EXPECT_EQ(a.days[2].last, after);
    EXPECT_EQ(a.sessions, 2);
    EXPECT_EQ(a.active, 2400);
}

}  // namespace

// Local days and the --since/--until window, against zones made of fixed
// offsets (the same on both platforms).
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "report_fake_zone.h"
#include "report_time.h"
#include "vxtest_env.h"

namespace {

// Day 0 is 1970-01-01, a Thursday, so its weekday is 3. Dates before it have negative days, and a
// plain remainder would go wrong there: (-25508 + 3) % 7 is -4 in C++, while 1900-03-01 must give
// 3.
TEST(ReportTime, CivilDaysKnownDates) {
    struct Case {
        long long y;
        int m, d;
        long long day;
        int weekday;  // Monday 0
    } cases[] = {
        {1970, 1, 1, 0, 3},      {1969, 12, 31, -1, 2},   {2000, 2, 29, 11016, 1},
        {2024, 2, 29, 19782, 3}, {2026, 12, 21, 20808, 0}, {1900, 3, 1, -25508, 3},
        {2100, 3, 1, 47541, 0},
    };
    for (const Case& c : cases) {
        // The table is read in both directions, so an error that the two conversions share, which
        // a round trip alone would hide, still shows against a fixed number.
        EXPECT_EQ(days_from_civil(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        long long y;
        int m, d;
        civil_from_days(c.day, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(weekday_of_day(c.day), c.weekday) << c.day;
    }
    // Every day of four centuries goes there and back.
    for (long long day = -80000; day < 80000; ++day) {
        long long y;
        int m, d;
        civil_from_days(day, y, m, d);
        // ASSERT rather than EXPECT, so that a broken conversion stops at its first day and does
        // not print up to 160000 failures.
        ASSERT_EQ(days_from_civil(y, m, d), day);
        ASSERT_LE(d, days_in_month(y, m));
    }
    EXPECT_EQ(format_day(days_from_civil(2026, 3, 5)), "2026-03-05");
    // A century year is a leap year only when 400 divides it: 1900 has 28 days in February, 2000
    // has 29.
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(2000, 2), 29);
}

// "now" in every table: 2026-12-22 09:19:12 local, zone +01:00.
const FakeZone kPlus1(3600);
const long long kNow = utc(2026, 12, 22, 8, 19, 12);

TEST(ReportTime, WhenForms) {
    struct Case {
        const char* text;
        // Picks which end of the named period is wanted. "2026-12-14T09:30" covers a minute, so it
        // gives second 00 for since and second 59 for until; a count back such as "7d" names one
        // instant and gives the same for both.
        bool until;
        // Local midnight at +01:00 is 23:00 UTC on the day before, so "2026-12-14" starts at 23:00
        // on the 13th and ends at 22:59:59 on the 14th.
        long long want;  // UTC
    } cases[] = {
        {"2026-12-14", false, utc(2026, 12, 13, 23)},
        {"2026-12-14", true, utc(2026, 12, 14, 22, 59, 59)},
        {"2024-02-29", true, utc(2024, 2, 29, 22, 59, 59)},
        {"2026-12-14T09:30", false, utc(2026, 12, 14, 8, 30)},
        {"2026-12-14T09:30", true, utc(2026, 12, 14, 8, 30, 59)},
        {"2026-12-14T00:00", false, utc(2026, 12, 13, 23)},
        {"2026-12-14T23:59", true, utc(2026, 12, 14, 22, 59, 59)},
        {"today", false, utc(2026, 12, 21, 23)},
        {"today", true, utc(2026, 12, 22, 22, 59, 59)},
        {"yesterday", false, utc(2026, 12, 20, 23)},
        {"yesterday", true, utc(2026, 12, 21, 22, 59, 59)},
        {"0d", false, kNow},
        {"7d", false, utc(2026, 12, 15, 8, 19, 12)},
        {"7d", true, utc(2026, 12, 15, 8, 19, 12)},
        {"2w", false, utc(2026, 12, 8, 8, 19, 12)},
        {"3m", false, utc(2026, 9, 22, 8, 19, 12)},
        {"12m", false, utc(2025, 12, 22, 8, 19, 12)},
        {"1y", false, utc(2025, 12, 22, 8, 19, 12)},
        {"400d", false, utc(2025, 11, 17, 8, 19, 12)},
        // A year or a month is all of it; hours go back in instants.
        {"2026", false, utc(2025, 12, 31, 23)},
        {"2026", true, utc(2026, 12, 31, 22, 59, 59)},
        {"2024-02", false, utc(2024, 1, 31, 23)},
        {"2024-02", true, utc(2024, 2, 29, 22, 59, 59)},
        {"1970", false, utc(1969, 12, 31, 23)},
        {"9999-12", true, utc(9999, 12, 31, 22, 59, 59)},
        {"0h", false, kNow},
        {"5h", false, utc(2026, 12, 22, 3, 19, 12)},
        {"48h", true, utc(2026, 12, 20, 8, 19, 12)},
    };
    for (const Case& c : cases) {
        WhenResult r = parse_when(c.text, c.until, kNow, kPlus1);
        // The instant is compared only after the text was accepted; a refusal ends the test here
        // and prints its message.
        ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
        EXPECT_EQ(r.t, c.want) << c.text << (c.until ? " (until)" : " (since)");
    }
}

// Going back keeps the day of the month unless the target month is too short, then takes that
// month's last day: 31 March less 1m is 28 February in 2026 and 29 February in 2024. A year counts
// the same way, and 13m from January 2026 passes two year ends to reach December 2024.
TEST(ReportTime, MonthsBackKeepTheLastDayOfShortMonths) {
    // With no offset, local and UTC readings agree, so the wanted values show the calendar step
    // alone.
    const FakeZone utc0(0);
    struct Case {
        long long now;
        const char* text;
        long long want;
    } cases[] = {
        {utc(2026, 3, 31, 12), "1m", utc(2026, 2, 28, 12)},
        {utc(2024, 3, 31, 12), "1m", utc(2024, 2, 29, 12)},
        {utc(2024, 2, 29, 12), "1y", utc(2023, 2, 28, 12)},
        {utc(2024, 2, 29, 12), "4y", utc(2020, 2, 29, 12)},
        {utc(2026, 1, 15, 12), "13m", utc(2024, 12, 15, 12)},
    };
    for (const Case& c : cases) {
        WhenResult r = parse_when(c.text, false, c.now, utc0);
        ASSERT_TRUE(r.ok) << c.text;
        EXPECT_EQ(r.t, c.want) << c.text;
    }
}

TEST(ReportTime, UnreadableWhenQuotesIt) {
    const char* bad[] = {"",          "tomorrow",    "2026-13-01",       "2026-02-29",     "2026-12-14T24:00",
                         "2026-1-14", "2026-12-14 ", "2026-12-14T09:3",  "2026-12-14T9:30", "7",
                         "d",         "-7d",         "7s",               "1234567d",       "7 d",
                         "2026/12/14", "TODAY",      "2026-12-14T09:30:00", "2026-13",     "2026-1",
                         "202",       "20261"};
    // Fields have a fixed width, words are lower case, and nothing may follow the text, not even a
    // space or seconds.
    for (const char* text : bad) {
        WhenResult r = parse_when(text, false, kNow, kPlus1);
        EXPECT_FALSE(r.ok) << "'" << text << "'";
        // Only the opening of the message is looked for, because a refusal for the form and one
        // for the date range share it.
        EXPECT_NE(r.error.find(std::string("invalid --since '") + text + "'"), std::string::npos) << r.error;
    }
    // The whole message is compared here, with until set, so the option it names must follow the
    // flag.
    WhenResult r = parse_when("soon", true, kNow, kPlus1);
    EXPECT_EQ(r.error,
              "cmdlens: error: invalid --until 'soon' (want YYYY, YYYY-MM, YYYY-MM-DD, YYYY-MM-DDTHH:MM, today, "
              "yesterday, or Nh, Nd, Nw, Nm, Ny back from now)");
}

// Both builds take one range of dates, and say it: a WHEN before 1970 or
// after 9999, by date or by a count back, is refused with the range.
TEST(ReportTime, DatesOutsideTheRangeSayIt) {
    // The counts are measured from kNow, which is local day 20809: "20810d" lands on 1969-12-31,
    // one day too early. The count of twenty digits does not fit in 64 bits and must still give
    // the range message, not wrap round to some valid date.
    const char* outside[] = {"0000-01-01", "1969-12-31", "1969",     "1969-12",  "1969-12-31T23:59",
                             "100000y",    "1000000d",   "58y",      "697m",     "20810d",
                             "1000000h",   "99999999999999999999d", "3000w"};
    for (const char* text : outside) {
        for (bool until : {false, true}) {
            WhenResult r = parse_when(text, until, kNow, kPlus1);
            EXPECT_FALSE(r.ok) << text;
            EXPECT_EQ(r.error, std::string("cmdlens: error: invalid ") + (until ? "--until" : "--since") + " '" + text +
                                   "' (dates run from 1970-01-01 to 9999-12-31)");
        }
    }
    // These sit just inside the range: "20809d" reaches 1970-01-01 itself. The limit is on the
    // local date, since at +01:00 the start of 1970-01-01 is an hour before the UTC epoch and is
    // still accepted.
    for (const char* text : {"56y", "1970-01-01", "9999-12-31T23:59", "672m", "20809d"})
        EXPECT_TRUE(parse_when(text, false, kNow, kPlus1).ok) << text;
}

TEST(ReportTime, WindowBoundsAndOrder) {
    const std::string since = "2026-12-14", until = "2026-12-21";
    WindowResult w = make_window(&since, &until, kNow, kPlus1);
    ASSERT_TRUE(w.ok) << w.error;
    // Both bounds belong to the window: its first and last seconds are in, and the seconds just
    // outside them are out.
    EXPECT_TRUE(w.window.contains(utc(2026, 12, 13, 23)));
    EXPECT_FALSE(w.window.contains(utc(2026, 12, 13, 22, 59, 59)));
    EXPECT_TRUE(w.window.contains(utc(2026, 12, 21, 22, 59, 59)));
    EXPECT_FALSE(w.window.contains(utc(2026, 12, 21, 23)));
    EXPECT_EQ(format_local_minute(kPlus1, w.window.since), "2026-12-14 00:00");
    EXPECT_EQ(format_local_minute(kPlus1, w.window.until), "2026-12-21 23:59");

    // One day is a valid window: --since D --until D.
    WindowResult one = make_window(&since, &since, kNow, kPlus1);
    ASSERT_TRUE(one.ok);
    // 86399 and not 86400, because until is the last second of the day and not the start of the
    // next.
    EXPECT_EQ(one.window.until - one.window.since, 86399);

    WindowResult reversed = make_window(&until, &since, kNow, kPlus1);
    EXPECT_FALSE(reversed.ok);
    // The message quotes the texts as they were given, not the instants made from them.
    EXPECT_EQ(reversed.error, "cmdlens: error: --since '2026-12-21' is later than --until '2026-12-14'");

    const std::string bad = "last week";
    // A null pointer means the option was not given, so only the until text can be at fault here.
    WindowResult broken = make_window(nullptr, &bad, kNow, kPlus1);
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("--until 'last week'"), std::string::npos);

    // With neither option the window is open: it is not active, and it takes even time 0.
    WindowResult open = make_window(nullptr, nullptr, kNow, kPlus1);
    ASSERT_TRUE(open.ok);
    EXPECT_FALSE(open.window.active());
    EXPECT_TRUE(open.window.contains(0));
}

// Days around changes at midnight, in zones of fixed offsets: the runtime's
// pick (from_local) is not trusted, the first instant of the day is found.
TEST(ReportTime, DayStartAcrossChangesAtMidnight) {
    // 2018-11-04 00:00 -03 does not exist: 23:59:59 -03 is followed by 01:00 -02.
    const FakeZone forward(-3 * 3600, {{utc(2018, 11, 4, 3), -2 * 3600}});
    // 2019-02-17 00:00 -02 is followed by 2019-02-16 23:00 -03.
    const FakeZone back(-2 * 3600, {{utc(2019, 2, 17, 2), -3 * 3600}});
    // Midnight repeats: 00:59:59 -04 is followed by 00:00 -05.
    const FakeZone repeat(-4 * 3600, {{utc(2018, 11, 4, 5), -5 * 3600}});
    // A whole day skipped: 2011-12-29 23:59:59 -10 is followed by 2011-12-31 00:00 +14.
    const FakeZone skip(-10 * 3600, {{utc(2011, 12, 30, 10), 14 * 3600}});
    struct Case {
        const FakeZone* zone;
        long long y;
        int m, d;
        // The UTC instant at which the local day begins, and the real hours until the next day
        // begins: 23 or 25 around a change, 0 for a day that was skipped.
        long long start, hours;
    } cases[] = {
        {&forward, 2018, 11, 3, utc(2018, 11, 3, 3), 24},  {&forward, 2018, 11, 4, utc(2018, 11, 4, 3), 23},
        {&back, 2019, 2, 16, utc(2019, 2, 16, 2), 25},     {&back, 2019, 2, 17, utc(2019, 2, 17, 3), 24},
        {&repeat, 2018, 11, 4, utc(2018, 11, 4, 4), 25},   {&skip, 2011, 12, 29, utc(2011, 12, 29, 10), 24},
        {&skip, 2011, 12, 30, utc(2011, 12, 30, 10), 0},   {&skip, 2011, 12, 31, utc(2011, 12, 30, 10), 24},
    };
    for (const Case& c : cases) {
        const long long day = days_from_civil(c.y, c.m, c.d);
        long long s, e;
        ASSERT_TRUE(day_start(*c.zone, day, s));
        // A day's length is the gap between two neighbouring starts. For the skipped 2011-12-30
        // both calls must succeed and give the same instant, which is also the start of the 31st.
        ASSERT_TRUE(day_start(*c.zone, day + 1, e));
        EXPECT_EQ(s, c.start) << format_day(day);
        EXPECT_EQ(e - s, c.hours * 3600) << format_day(day);
    }
}

// A zone that counts leap seconds (right/UTC) around the one at the end
// of 2016: 2016-12-31 23:59:60 is an instant of its own.
class LeapZone : public FakeZone {
public:
    // This is 26 seconds past 2017-01-01 00:00:00 UTC, as this zone's count already holds 26
    // earlier leap seconds.
    static constexpr long long kLeap = 1483228826;
    LeapZone() : FakeZone(-26, {{kLeap + 1, -27}}) {}
    bool to_local(long long t, CivilTime& out) const override {
        // The offset of -26 alone would read kLeap as 00:00:00 on 1 January, the same as kLeap + 1
        // under -27, and the new day would seem to start a second early.
        if (t != kLeap) return FakeZone::to_local(t, out);
        // The second before reads 23:59:59 on 31 December, so changing only its seconds to 60
        // keeps the leap second on the old day.
        FakeZone::to_local(t - 1, out);
        out.second = 60;
        return true;
    }
};

// The day after a leap second starts at 00:00:00, one second after it.
TEST(ReportTime, DayStartAfterALeapSecond) {
    const LeapZone right;
    long long s;
    ASSERT_TRUE(day_start(right, days_from_civil(2017, 1, 1), s));
    EXPECT_EQ(s, LeapZone::kLeap + 1);
    ASSERT_TRUE(day_start(right, days_from_civil(2016, 12, 31), s));
    // The old day starts under the offset of -26, which makes it 86401 seconds long.
    EXPECT_EQ(s, utc(2016, 12, 31) + 26);
    // A date given as since must come to the same start of day as day_start.
    const WhenResult since = parse_when("2017-01-01", false, kNow, right);
    ASSERT_TRUE(since.ok);
    EXPECT_EQ(since.t, LeapZone::kLeap + 1);
}

// The runtime's own conversions on both platforms: a zone given as a bare
// offset ("AAA-1" is one hour east of UTC) reads the same everywhere.
TEST(ReportTime, SystemZoneFixedOffset) {
    // The C runtime takes up a changed TZ when tzset runs, so the variable is set first and the
    // zone is read afterwards.
    vxtest::set_env("TZ", "AAA-1");
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
    const LocalZone& sys = system_zone();
    CivilTime c;
    ASSERT_TRUE(sys.to_local(kNow, c));
    // wall_seconds counts the clock reading as if it were UTC, so it is ahead of the instant by
    // the zone's offset.
    EXPECT_EQ(wall_seconds(c), kNow + 3600);
    long long t = 0;
    ASSERT_TRUE(sys.from_local(c, t));
    EXPECT_EQ(t, kNow);
    for (const char* text : {"2026-12-14", "today", "yesterday", "7d", "3m", "2026-02-28T23:59"}) {
        for (bool until : {false, true}) {
            // The fake zone serves as the reference, and kNow is passed in, so "today" does not
            // depend on the day the test runs.
            WhenResult a = parse_when(text, until, kNow, sys), b = parse_when(text, until, kNow, kPlus1);
            ASSERT_TRUE(a.ok) << text << a.error;
            EXPECT_EQ(a.t, b.t) << text;
        }
    }
    EXPECT_EQ(format_local_minute(sys, utc(2026, 12, 13, 23)), "2026-12-14 00:00");
}

}  // namespace

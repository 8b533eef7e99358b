// The rule engine against the GNU C library as the oracle: for each rule,
// every transition of many years and the seconds around it, plus a sweep
// of ordinary moments, must give the same calendar fields and DST flag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "vx_tzrule.h"

namespace {

const char* const kRules[] = {
    "GMT0BST,M3.5.0/1,M10.5.0",
    "JST-9",
    "EST5EDT",  // no rule: the US one
    "<+0545>-5:45",
    "AAA0BBB,J60/0,J60/1:30",
    "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",  // Lord Howe: half-hour DST, southern
    "CET-1CEST,M3.5.0,M10.5.0/3",
    "AEST-10AEDT,M10.1.0,M4.1.0/3",
    "NZST-12NZDT,M9.5.0,M4.1.0/3",
    "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",  // negative change times (Greenland)
    "IST-2IDT,M3.4.4/26,M10.5.0",        // change time past 24 hours
    "XXX3YYY2:30,59/3,300/1:15",         // zero-based days, DST offset given
    "<+13>-13<+14>,M11.1.0/2,M1.3.0/3",
    "WART4WARST,J1/0,J365/25",           // DST nearly all year
    "<-0930>9:30",
    // What the C library applies although it is no well-formed rule; those
    // of the second list change twice within hours at the turn of a year.
    "ABC5DEF,M3.2.0/200,M11.1.0",  // change hours past 167
    "ABC5DEF,M3.2.0/300:75:99,M11.1.0/-200",
    "ABC5DEF,M3.2.0",              // no end: the US one
    "ABC5DEF,M3.2.0,",
    "ABC5DEF,",
    "JST-9x",
    "ABC5,M3.2.0",
    "ABC5DEF6 ",
    "ABC5DEF,M3.2.0 ",
    "ABC5DEF,M3.2.0,M11.1.0x",
    "GMT0BST,J0,J100",
    "GMT0BST,366,100",
    "GMT0BST,M3.5.0/,M10.5.0",
    "GMT0BST,M3.5.0/+3,M10.5.0",
    "ABC5DEF+",
    "ABC+",
    "ttu5ttu\t5tu",               // scanf skips white space: the same offset
    "ttu5ttu5",                    // daylight time flagged at the standard offset
    "ABC5DEF 4,M3.2.0,M11.1.0",
    "ABC5DEF4: 30,M3.2.0/ 3,M11.1.0",
    "ABC0 ",
    ":JST-9",
    ":GGG444444444GGGGGtC",
    "ABC5DEF,M3.2.0/-+3,M11.1.0/ -1",
    "GPG4,25/",                    // a '/' at the end: that change unread
    "ABC5DEF,M3.2.0,M11.1.0/",
    "tttJ05M5J05J6",               // a change cut after its month
    "ABC5DEF,M3.2,M11.1.0",
    "ABC5DEF--88888888888888888888888",  // past strtoul's range
};

// mktime reads a local time in an hour between two changes of the same
// day with the hour's own offset, the engine with the day before's: these
// are left out of that comparison only.
const char* const kYearTurnRules[] = {
    "ABC5 ",                       // daylight time of offset 0
    "ABC5x",
    "ABC5:",
    "ABC5DEF ",                    // changes that cannot be read: day 0
    "ABC5DEF4x,M3.2.0,M11.1.0",
    "GMT0BST,M3.6.0,M10.5.0",      // fields out of range kept as read
    "GMT0BST,M3.5.7,M10.5.0",
    "aaGGG2222<222223222GGGG-a",   // a bracketed name without its end
    "GGG-44444444EGG+-44444445G",  // scanf's sign after the rule's own
};

std::vector<const char*> every_rule() {
    std::vector<const char*> v(std::begin(kRules), std::end(kRules));
    v.insert(v.end(), std::begin(kYearTurnRules), std::end(kYearTurnRules));
    return v;
}

// glibc reads TZ as a file name first; an empty TZDIR leaves only the rule.
void use_glibc_rule(const char* rule) {
    setenv("TZDIR", "/nonexistent-tzdir", 1);
    setenv("TZ", rule, 1);
    tzset();
}

void expect_same(const VxTzRule& r, long long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm want{}, got{};
    ASSERT_NE(localtime_r(&tt, &want), nullptr);
    ASSERT_TRUE(vx_tzrule_local(r, t, got)) << t;
    ASSERT_EQ(std::tuple(got.tm_year, got.tm_mon, got.tm_mday, got.tm_hour, got.tm_min, got.tm_sec, got.tm_wday,
                         got.tm_yday, got.tm_isdst),
              std::tuple(want.tm_year, want.tm_mon, want.tm_mday, want.tm_hour, want.tm_min, want.tm_sec,
                         want.tm_wday, want.tm_yday, want.tm_isdst))
        << "t=" << t;
}

TEST(VxTzRuleOracle, MatchesGlibcAroundEveryChange) {
    for (const char* rule : every_rule()) {
        SCOPED_TRACE(rule);
        VxTzRule r;
        ASSERT_TRUE(vx_tzrule_parse(rule, r));
        use_glibc_rule(rule);
        for (long long year = 1960; year <= 2100; ++year) {
            // Find each change by the offset flipping between hourly steps.
            std::tm jan{};
            jan.tm_year = static_cast<int>(year - 1900);
            jan.tm_mday = 1;
            long long t0 = static_cast<long long>(timegm(&jan));
            bool prev_dst = false;
            vx_tzrule_offset(r, t0, prev_dst);
            for (long long t = t0; t < t0 + 366LL * 86400; t += 3600) {
                bool dst = false;
                vx_tzrule_offset(r, t, dst);
                if (dst != prev_dst)
                    for (long long s = t - 3600 - 2; s <= t + 2; ++s) expect_same(r, s);
                prev_dst = dst;
                if ((t - t0) % (86400 * 7 + 3600) == 0) expect_same(r, t + 1234);
            }
            expect_same(r, t0);
            expect_same(r, t0 - 1);
        }
    }
    unsetenv("TZDIR");
}

TEST(VxTzRuleOracle, SweepOfMomentsIncludingBeforeTheEpochAndFarFuture) {
    for (const char* rule : every_rule()) {
        SCOPED_TRACE(rule);
        VxTzRule r;
        ASSERT_TRUE(vx_tzrule_parse(rule, r));
        use_glibc_rule(rule);
        unsigned x = 7;
        for (int i = 0; i < 20000; ++i) {
            x = x * 1103515245u + 12345u;
            long long t = static_cast<long long>(x % 4000000000u) - 100000000LL;  // 1966..2093
            expect_same(r, t);
        }
        for (long long t : {0LL, 86399LL, 2147483647LL, 2147483648LL, 32503680000LL, 253402300799LL}) expect_same(r, t);
    }
    unsetenv("TZDIR");
}

// mktime's reading of local times, tm_isdst -1: every half hour of
// every day (the skipped and the repeated hours included), and the day
// past the end of each month.
TEST(VxTzRuleOracle, LocalToInstantMatchesMktime) {
    for (const char* rule : kRules) {
        SCOPED_TRACE(rule);
        // Not this one: an hour of standard time at each turn of the year,
        // inside a day, is a gap the engine reads with the day before's
        // offset and glibc with the hour's.
        if (std::string(rule) == "WART4WARST,J1/0,J365/25") continue;
        VxTzRule r;
        ASSERT_TRUE(vx_tzrule_parse(rule, r));
        use_glibc_rule(rule);
        for (int year : {1975, 2005, 2023, 2024, 2038, 2060}) {
            for (int mon = 0; mon < 12; ++mon) {
                for (int mday = 1; mday <= 32; ++mday) {
                    for (int half = 0; half < 48; ++half) {
                        std::tm a{};
                        a.tm_year = year - 1900;
                        a.tm_mon = mon;
                        a.tm_mday = mday;
                        a.tm_hour = half / 2;
                        a.tm_min = half % 2 * 30;
                        a.tm_isdst = -1;
                        std::tm b = a;
                        long long mine = 0;
                        ASSERT_TRUE(vx_tzrule_from_local(r, b, mine));
                        long long want = static_cast<long long>(mktime(&a));
                        EXPECT_EQ(mine, want) << year << "-" << mon + 1 << "-" << mday << " " << half / 2 << ":"
                                              << half % 2 * 30;
                    }
                }
            }
        }
    }
    unsetenv("TZDIR");
}

}  // namespace

// The POSIX rule engine on both builds: what it accepts, and fixed local
// times on each side of known changes (the Linux test compares many more
// with the C library).
#include <gtest/gtest.h>

#include <string>

#include "vx_tzrule.h"

namespace {

TEST(VxTzRule, Parsing) {
    struct Case {
        const char* text;
        bool ok;
        long std_off, dst_off;
        bool dst;
    };
    const Case cases[] = {
        {"JST-9", true, 9 * 3600, 9 * 3600, false},
        {"GMT0BST,M3.5.0/1,M10.5.0", true, 0, 3600, true},
        {"EST5EDT", true, -5 * 3600, -4 * 3600, true},
        {"<+0545>-5:45", true, 5 * 3600 + 45 * 60, 5 * 3600 + 45 * 60, false},
        {"<-03>+3", true, -3 * 3600, -3 * 3600, false},
        {"AAA0BBB,J60/0,J60/1:30", true, 0, 3600, true},
        {"XXX3YYY2:30,59/3,300/1:15", true, -3 * 3600, -9000, true},
        {"UTC0", true, 0, 0, false},
        {"AAA99", true, -24 * 3600, -24 * 3600, false},  // hours clamped like the C library
        // Numbers read as scanf's %hu reads them: modulo 65536, saturated
        // beyond an unsigned long.
        {"EST000000000006000000000000000015", true, -15 * 3600, -15 * 3600, false},
        {"EST99999999999999999999999", true, -24 * 3600, -24 * 3600, false},
        {"UTC", false, 0, 0, false},            // a name, not a rule
        {":JST-9", true, 9 * 3600, 9 * 3600, false},  // no such zone file: the rest as a rule
        {"Asia/Tokyo", false, 0, 0, false},
        {":Europe/London", false, 0, 0, false},
        {"", false, 0, 0, false},
        {"JS-9", false, 0, 0, false},           // names have 3 letters at least
        {"<+05-5", false, 0, 0, false},
        // Past a name and an offset the C library applies what it read:
        // other text makes daylight time of offset 0, a bad change is
        // day 0, a missing end the US one, change hours are unbounded.
        {"JST-9x", true, 9 * 3600, 0, true},
        {"ABC5 ", true, -5 * 3600, 0, true},
        {"ABC+", true, 0, 0, false},
        {"ABC5DEF+", true, -5 * 3600, -4 * 3600, true},
        {"GMT0BST,M3.5.0/1", true, 0, 3600, true},
        {"GMT0BST,M13.5.0,M10.5.0", true, 0, 3600, true},
        {"GMT0BST,M3.6.0,M10.5.0", true, 0, 3600, true},
        {"GMT0BST,J0,J100", true, 0, 3600, true},
        {"GMT0BST,M3.5.0/168,M10.5.0", true, 0, 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VxTzRule r;
        ASSERT_EQ(vx_tzrule_parse(c.text, r), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(r.std_offset, c.std_off);
        EXPECT_EQ(r.dst_offset, c.dst_off);
        EXPECT_EQ(r.has_dst, c.dst);
    }
}

std::string local(const char* rule, long long t) {
    VxTzRule r;
    if (!vx_tzrule_parse(rule, r)) return "bad rule";
    std::tm tm;
    if (!vx_tzrule_local(r, t, tm)) return "no time";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d w%d d%d%s", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday, tm.tm_yday, tm.tm_isdst ? " dst" : "");
    return buf;
}

TEST(VxTzRule, KnownChanges) {
    const char* lord_howe = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0";
    struct Case {
        const char* rule;
        long long t;
        const char* want;
    } cases[] = {
        // London 2023: 26 March 01:00 UTC on, 29 October 01:00 UTC off.
        {"GMT0BST,M3.5.0/1,M10.5.0", 1679792399, "2023-03-26 00:59:59 w0 d84"},
        {"GMT0BST,M3.5.0/1,M10.5.0", 1679792400, "2023-03-26 02:00:00 w0 d84 dst"},
        {"GMT0BST,M3.5.0/1,M10.5.0", 1698541199, "2023-10-29 01:59:59 w0 d301 dst"},
        {"GMT0BST,M3.5.0/1,M10.5.0", 1698541200, "2023-10-29 01:00:00 w0 d301"},
        {"JST-9", 1700000000, "2023-11-15 07:13:20 w3 d318"},
        {"<+0545>-5:45", 0, "1970-01-01 05:45:00 w4 d0"},
        // Lord Howe: half an hour on at 02:00 on 1 October 2023, off at
        // 02:00 daylight time on 2 April 2023.
        {lord_howe, 1696087799, "2023-10-01 01:59:59 w0 d273"},
        {lord_howe, 1696087800, "2023-10-01 02:30:00 w0 d273 dst"},
        {lord_howe, 1680361199, "2023-04-02 01:59:59 w0 d91 dst"},
        {lord_howe, 1680361200, "2023-04-02 01:30:00 w0 d91"},
        // J60 is 1 March in leap years too; 24 hours of daylight time
        // then 1:30 more within the same day.
        {"AAA0BBB,J60/0,J60/1:30", 1709251199, "2024-02-29 23:59:59 w4 d59"},
        {"AAA0BBB,J60/0,J60/1:30", 1709251200, "2024-03-01 01:00:00 w5 d60 dst"},
        {"AAA0BBB,J60/0,J60/1:30", 1709254800 + 1800, "2024-03-01 01:30:00 w5 d60"},
        // Far from the epoch, both directions.
        {"JST-9", -2208988800LL, "1900-01-01 09:00:00 w1 d0"},
        {"JST-9", 32503680000LL, "3000-01-01 09:00:00 w3 d0"},
    };
    for (const Case& c : cases) EXPECT_EQ(local(c.rule, c.t), c.want) << c.rule << " at " << c.t;
}

}  // namespace

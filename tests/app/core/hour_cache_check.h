// Holds the hour cache against the runtime's own conversion of every
// timestamp of a set, in time order and shuffled, under one TZ setting.
#ifndef CMDLENS_HOUR_CACHE_CHECK_H
#define CMDLENS_HOUR_CACHE_CHECK_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "hour_cache.h"
#include "report_time.h"
#include "vx_os.h"

inline void set_tz(const char* zone) {
#if defined(_WIN32)
    _putenv_s("TZ", zone);
#else
    setenv("TZ", zone, 1);
#endif
    vx_time_prepare();
}

// Days since 1970-01-01 of a runtime answer, as the cache counts them.
inline long long civil_days(const std::tm& tm) {
    long long y = tm.tm_year + 1900LL, m = tm.tm_mon + 1;
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400, yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// Returns the runtime calls the cache made for the ordered and the shuffled pass.
// `zone_table` false: the cache asks the runtime even where it could read
// the zone's table (the path of Windows and of zones it cannot read).
inline std::pair<long long, long long> expect_runtime_answers(const char* zone, std::vector<long long> ts,
                                                              bool zone_table = true) {
    set_tz(zone);
    std::sort(ts.begin(), ts.end());
    long long calls[2] = {0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::shuffle(ts.begin(), ts.end(), std::mt19937_64(7));
        scanner::HourCache hc;
        scanner::hour_cache_prepare(hc);
        if (!zone_table) hc.zoned = false;
        int wrong = 0;
        long long span_calls = 0;
        size_t seen = 0;
        for (long long t : ts) {
            std::tm tm;
            scanner::LocalTime lt{};
            const bool ok = vx_local_time(t, tm);
            EXPECT_EQ(hc.local_time(t, lt), ok) << zone << " t=" << t;
            if (!ok) continue;
            const int weekday = weekday_of_day(lt.day);
            if (lt.hour != tm.tm_hour || weekday != (tm.tm_wday + 6) % 7 || lt.day != civil_days(tm)) {
                if (++wrong <= 5)
                    ADD_FAILURE() << zone << (pass ? " shuffled" : " sorted") << " t=" << t << " hour " << lt.hour
                                  << " want " << tm.tm_hour << ", weekday " << weekday << " want "
                                  << (tm.tm_wday + 6) % 7 << ", day " << lt.day << " want " << civil_days(tm);
            }
            // The span the scanner's fold reuses an answer over: the runtime
            // gives the same hour and day at both of its ends. Every 8th
            // time, to keep the extra conversions few.
            if (seen++ % 8 != 0) continue;
            const long long before = hc.conversions;
            scanner::LocalTime sp{};
            long long lo = 0, hi = -1;
            EXPECT_TRUE(hc.local_hour_span(t, sp, lo, hi)) << zone << " t=" << t;
            span_calls += hc.conversions - before;
            EXPECT_TRUE(lo <= t && t <= hi && sp.hour == lt.hour && sp.day == lt.day) << zone << " t=" << t;
            for (long long end : {lo, hi}) {
                std::tm e;
                if (!vx_local_time(end, e)) continue;
                if (e.tm_hour != sp.hour || civil_days(e) != sp.day) {
                    if (++wrong <= 5) ADD_FAILURE() << zone << " span of t=" << t << " end " << end << " hour " << e.tm_hour;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << zone << (pass ? " shuffled" : " sorted") << " of " << ts.size();
        calls[pass] = hc.conversions - span_calls;
    }
    return {calls[0], calls[1]};
}

// Every `step` seconds across [from, to), plus `random` times over all of
// the scanner's range (1 .. 2^31 - 1).
inline void add_times(std::vector<long long>& ts, long long from, long long to, long long step) {
    for (long long t = from; t < to; t += step) ts.push_back(t);
}

inline void add_random(std::vector<long long>& ts, int n) {
    std::mt19937_64 r(42);
    for (int i = 0; i < n; ++i) ts.push_back(1 + static_cast<long long>(r() % 2147483647ULL));
}

#endif

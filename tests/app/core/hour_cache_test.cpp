// The hour cache against the runtime, under TZ settings both runtimes read:
// two changes within one hour, and a plain fixed offset.
#include "hour_cache_check.h"

namespace {

TEST(HourCache, TwoChangesWithinOneHour) {
    // Leaves standard time at 00:00 UTC of day 60 and is back at 00:30 UTC:
    // every minute around the change of each year, and times everywhere.
    std::vector<long long> ts;
    for (int year = 1971; year < 2038; year += 3) {
        std::tm jan{};
        jan.tm_year = year - 1900;
        jan.tm_mday = 1;
        const long long start = civil_days(jan) * 86400 + 59 * 86400;  // J60 is 1 March
        add_times(ts, start - 5400, start + 5400, 37);
    }
    add_random(ts, 20000);
    const auto calls = expect_runtime_answers("AAA0BBB,J60/0,J60/1:30", ts);
    // Random order asks the runtime no more than time order does.
    EXPECT_LE(calls.second, calls.first * 13 / 10 + 16);
}

TEST(HourCache, FixedOffsetsAndDayEdges) {
    std::vector<long long> ts;
    add_times(ts, 1, 3 * 86400, 599);
    add_times(ts, 2147483647LL - 3 * 86400, 2147483647LL, 601);
    ts.push_back(2147483647LL);
    for (const char* zone : {"UTC0", "XXX-5:45", "YYY+9:30"}) expect_runtime_answers(zone, ts);
}

}  // namespace

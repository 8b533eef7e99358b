// The hour cache against the runtime under named zones with daylight saving
// (the Windows runtime reads no zone names): London, Sao Paulo with its
// abolished DST, Lord Howe with its half-hour change, Kathmandu's +05:45.
#include "hour_cache_check.h"

namespace {

TEST(HourCacheZones, EveryTimestampAsTheRuntime) {
    std::vector<long long> ts;
    // A history's worth of commands a few minutes apart (2015 to 2021:
    // Sao Paulo's last changes), and times across the whole range.
    add_times(ts, 1420070400LL, 1420070400LL + 6LL * 365 * 86400, 173);
    add_random(ts, 50000);
    for (const char* zone : {"Europe/London", "America/Sao_Paulo", "Australia/Lord_Howe", "Asia/Kathmandu"}) {
        const auto calls = expect_runtime_answers(zone, ts);
        EXPECT_LE(calls.second, calls.first * 13 / 10 + 16) << zone;
    }
}

// The same zones through the runtime, as where the zone's table cannot be
// read: random order asks it no more than time order does.
TEST(HourCacheZones, EveryTimestampAsTheRuntimeWithoutTheTable) {
    std::vector<long long> ts;
    add_times(ts, 1420070400LL, 1420070400LL + 2LL * 365 * 86400, 173);
    add_random(ts, 20000);
    for (const char* zone : {"Europe/London", "Australia/Lord_Howe"}) {
        const auto calls = expect_runtime_answers(zone, ts, false);
        EXPECT_GT(calls.first, 0) << zone;
        EXPECT_LE(calls.second, calls.first * 13 / 10 + 16) << zone;
    }
}

}  // namespace

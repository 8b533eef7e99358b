// The runtime's local-time conversion behind the hour cache, and the zone
// offset test that decides which windows of an hour may be cached.
#include "hour_cache.h"

#include <ctime>

#include "vx_os.h"

namespace scanner {
namespace {

inline bool convert_local(long long t, std::tm& out) { return vx_local_time(t, out); }

// Local wall-clock seconds minus UTC seconds for a converted time: the zone
// offset in force at t (leap seconds show up as a change too).
long long day_of(const std::tm& tm) {
    long long y = tm.tm_year + 1900LL;
    const long long m = tm.tm_mon + 1;
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long long offset_of(const std::tm& tm, long long t) {
    return day_of(tm) * 86400 + tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec - t;
}

LocalHour local_of(const std::tm& tm) {
    LocalHour l;
    l.hour = tm.tm_hour;
    l.day = day_of(tm);
    l.weekday = static_cast<int>(((l.day % 7) + 7 + 3) % 7);  // 1970-01-01 was a Thursday
    return l;
}

}  // namespace

LocalHour HourCache::convert(long long t) {
    std::tm b;
    if (chained && t > last_hi && t <= last_hi + 3600) {
        const long long hi = last_hi + 3600;
        if (convert_local(hi, b) && b.tm_min == 59 && b.tm_sec == 59 && offset_of(b, hi) == last_offset) {
            const LocalHour l = local_of(b);
            store(last_hi + 1, hi, l, last_offset);
            return l;
        }
    }
    std::tm tm;
    if (!convert_local(t, tm)) return LocalHour{};
    const long long off = offset_of(tm, t);
    const long long lo = t - tm.tm_min * 60LL - tm.tm_sec;
    const long long hi = lo + 3599;
    std::tm a;
    if (tm.tm_sec < 60 && convert_local(lo, a) && convert_local(hi, b) && offset_of(a, lo) == off &&
        offset_of(b, hi) == off)
        store(lo, hi, local_of(tm), off);
    return local_of(tm);
}

HourCache& hour_cache() {
    static HourCache cache;
    return cache;
}

void hour_cache_prepare() {
    vx_time_prepare();
    hour_cache().clear();
}

}  // namespace scanner

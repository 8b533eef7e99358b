// The runtime's local-time conversion behind the hour cache, and the search
// for the spans of constant zone offset.
#include "hour_cache.h"

#include <algorithm>
#include <ctime>

#include "vx_os.h"

namespace scanner {
namespace {

// Days since 1970-01-01 of a civil date.
long long days_of(const std::tm& tm) {
    long long y = tm.tm_year + 1900LL;
    const long long m = tm.tm_mon + 1;
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + tm.tm_mday - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Local wall-clock seconds minus UTC seconds for a converted time.
long long offset_of(const std::tm& tm, long long t) {
    return days_of(tm) * 86400 + tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec - t;
}

enum Probe { kFailed = 0, kOffset = 1, kLeap = 2 };

constexpr long long kCell = 3600;  // every UTC hour boundary of a span is probed

}  // namespace

// The offset the runtime gives at t. kLeap: a leap second shown as :60,
// which no offset expresses.
int HourCache::probe(long long t, long long& offset) {
    ++conversions;
    std::tm tm;
    if (!vx_local_time(t, tm)) return kFailed;
    if (tm.tm_sec >= 60) return kLeap;
    offset = offset_of(tm, t);
    return kOffset;
}

// As probe, but a point inside a known span needs no conversion.
int HourCache::known_or_probe(long long t, long long& offset) {
    size_t i;
    if (find(t, i)) {
        offset = spans[i].offset;
        return kOffset;
    }
    return probe(t, offset);
}

bool HourCache::find(long long t, size_t& index) const {
    auto it = std::upper_bound(spans.begin(), spans.end(), t, [](long long v, const Span& s) { return v < s.lo; });
    if (it == spans.begin()) return false;
    --it;
    if (t > it->hi) return false;
    index = static_cast<size_t>(it - spans.begin());
    return true;
}

// Adds a verified span, joining it to neighbours of the same offset that it
// touches (both were verified at their own ends, so the union is too).
void HourCache::insert(long long lo, long long hi, long long offset) {
    auto it = std::lower_bound(spans.begin(), spans.end(), lo, [](const Span& s, long long v) { return s.lo < v; });
    if (it != spans.begin()) {
        auto prev = it - 1;
        if (prev->offset == offset && prev->hi + 1 >= lo) {
            prev->hi = std::max(prev->hi, hi);
            it = prev;
        } else {
            it = spans.insert(it, Span{lo, hi, offset});
        }
    } else {
        it = spans.insert(it, Span{lo, hi, offset});
    }
    auto next = it + 1;
    while (next != spans.end() && next->offset == offset && next->lo <= it->hi + 1) {
        it->hi = std::max(it->hi, next->hi);
        next = spans.erase(next);
        it = next - 1;
    }
}

// Learns the spans of the UTC hour [g, g + 3600] around t: equal offsets
// at both ends make one span; otherwise bisection finds each change.
void HourCache::learn_cell(long long t) {
    const long long g = (t >= 0 ? t / kCell : -((-t + kCell - 1) / kCell)) * kCell;
    const long long e = g + kCell;
    long long a = g;
    while (a <= e) {
        long long start_off = 0;
        const int ra = known_or_probe(a, start_off);
        if (ra == kFailed) return;
        if (ra == kLeap) {
            ++a;
            continue;
        }
        long long end_off = 0;
        if (known_or_probe(e, end_off) == kOffset && end_off == start_off) {
            insert(a, e, start_off);
            return;
        }
        // [a, lo] has a's offset at both ends; hi is the first second after
        // it that does not.
        long long lo = a, hi = e;
        while (hi - lo > 1) {
            const long long mid = lo + (hi - lo) / 2;
            long long m = 0;
            if (probe(mid, m) == kOffset && m == start_off)
                lo = mid;
            else
                hi = mid;
        }
        insert(a, lo, start_off);
        a = hi;
    }
}

bool HourCache::lookup(long long t, LocalTime& out) {
    size_t i;
    if (!find(t, i)) {
        learn_cell(t);
        if (!find(t, i)) {
            // A leap second or a time the runtime cannot convert.
            ++conversions;
            std::tm tm;
            if (!vx_local_time(t, tm)) return false;
            out = LocalTime{tm.tm_hour, (tm.tm_wday + 6) % 7, days_of(tm)};
            return true;
        }
    }
    last = i;
    out = from_local_seconds(t + spans[i].offset);
    return true;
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

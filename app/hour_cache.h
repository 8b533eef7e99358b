// The local-time lookup the scanner folds timestamps through: the runtime's
// conversion, asked only where the zone offset may change.
#ifndef CMDLENS_HOUR_CACHE_H
#define CMDLENS_HOUR_CACHE_H

#include <cstddef>
#include <vector>

namespace scanner {

// What the report needs of a timestamp's local calendar time.
struct LocalTime {
    int hour;       // 0..23
    int weekday;    // Monday = 0 .. Sunday = 6
    long long day;  // days since 1970-01-01 in the local calendar
};

// Local time of a timestamp, exactly as the runtime's conversion gives it.
//
// The offset in force (local wall-clock seconds minus UTC seconds) changes
// only at the zone's transitions, so the cache keeps spans of constant
// offset, sorted and disjoint, and derives the hour, weekday and day from
// t + offset. A span is stored only after the runtime has shown the same
// offset at both of its ends and at every UTC hour boundary inside it; where
// two probes disagree, a bisection finds the exact second of the change.
// So a period of another offset is found whenever it holds a UTC hour
// boundary, even two changes within one hour (a zone that leaves standard
// time at 00:00 UTC and comes back at 00:30 UTC). Points the runtime cannot
// express as an offset (a leap second shown as :60, a failed conversion)
// are never inside a span and are converted each time.
//
// Lookups hit the last span used first, then search the spans by bisection,
// so timestamps in random order cost about what sorted ones do.
struct HourCache {
    struct Span {
        long long lo, hi;  // inclusive
        long long offset;
    };
    std::vector<Span> spans;
    size_t last = 0;  // the span the last lookup used

    void clear() {
        spans.clear();
        last = 0;
        conversions = 0;
    }

    static LocalTime from_local_seconds(long long local) {
        long long day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
        const long long sec = local - day * 86400;
        const int wd = static_cast<int>(((day + 3) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
        return LocalTime{static_cast<int>(sec / 3600), wd, day};
    }

    // False where the runtime cannot convert t.
    bool local_time(long long t, LocalTime& out) {
        if (last < spans.size()) {
            const Span& s = spans[last];
            if (t >= s.lo && t <= s.hi) {
                out = from_local_seconds(t + s.offset);
                return true;
            }
        }
        return lookup(t, out);
    }

    // The local hour of t, or -1 where the runtime cannot convert it.
    int hour(long long t) {
        LocalTime lt;
        return local_time(t, lt) ? lt.hour : -1;
    }

    // Outside the last span: searches the spans, learning new ones.
    bool lookup(long long t, LocalTime& out);

    // How many times the runtime was asked since the last clear (tests and
    // benchmarks watch it).
    long long conversions = 0;

  private:
    int probe(long long t, long long& offset);
    int known_or_probe(long long t, long long& offset);
    void learn_cell(long long t);
    void insert(long long lo, long long hi, long long offset);
    bool find(long long t, size_t& index) const;
};

// The cache the scanner folds its timestamps through, on one thread.
HourCache& hour_cache();

// Reads the time zone again and forgets every cached span: call before a scan.
void hour_cache_prepare();

}  // namespace scanner

#endif

// The local hour, day and weekday lookup the scanner folds timestamps
// through: a cache over the runtime's local-time conversion, the costliest
// step of a scan. One conversion gives all three.
#ifndef CMDLENS_HOUR_CACHE_H
#define CMDLENS_HOUR_CACHE_H

namespace scanner {

// Local hour of a timestamp, exactly as the runtime's conversion gives it,
// with a cache of whole local hours [lo, lo + 3599]. A window is cached only
// after the runtime itself has shown the same zone offset at t and at both
// ends; the next window after a cached one needs only its end checked. Zone
// offsets never change twice within one hour, so equal offsets at the ends
// of a window mean the offset, and thus the hour, holds for every second of
// it; a daylight-saving change, a leap second or an odd offset such as
// +05:45 inside a window breaks the equality and that window is not cached.
// A local hour lies within one local day, so the day number and weekday
// cached with it hold for the whole window too.
struct LocalHour {
    int hour = -1;       // 0..23; -1: the runtime could not convert the time
    int weekday = 0;     // 0 = Monday .. 6 = Sunday
    long long day = 0;   // local date as days since 1970-01-01
};

struct HourCache {
    struct Window {
        long long lo = 1, hi = 0;  // empty
        LocalHour local;
    };
    Window w[64];
    bool chained = false;  // last_hi and last_offset describe a cached window
    long long last_hi = 0;
    long long last_offset = 0;

    void clear() {
        for (Window& x : w) x = Window{};
        chained = false;
    }

    static unsigned bucket(long long t) { return static_cast<unsigned>(static_cast<unsigned long long>(t / 3600) & 63); }

    void store(long long lo, long long hi, const LocalHour& local, long long offset) {
        // A window that is not aligned to UTC hours spans two buckets.
        w[bucket(lo)] = Window{lo, hi, local};
        w[bucket(hi)] = Window{lo, hi, local};
        chained = true;
        last_hi = hi;
        last_offset = offset;
    }

    LocalHour local(long long t) {
        const Window& x = w[bucket(t)];
        if (t >= x.lo && t <= x.hi) return x.local;
        return convert(t);
    }

    int hour(long long t) { return local(t).hour; }

    // Outside the cached windows: asks the runtime, caching what it can.
    LocalHour convert(long long t);
};

// The cache the scanner folds its timestamps through, on one thread.
HourCache& hour_cache();

// Reads the time zone again and forgets every cached hour: call before a scan.
void hour_cache_prepare();

}  // namespace scanner

#endif

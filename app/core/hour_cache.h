// The local-time lookup the scanner folds timestamps through: the runtime's
// conversion, asked only where the zone offset may change.
#ifndef CMDLENS_HOUR_CACHE_H
#define CMDLENS_HOUR_CACHE_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vx_tzif.h"

namespace scanner {

// What the report needs of a timestamp's local calendar time; the weekday
// follows from the day (weekday_of_day).
struct LocalTime {
    int hour;       // 0..23
    long long day;  // days since 1970-01-01 in the local calendar
};

// Local time of a timestamp, exactly as the runtime's conversion gives it.
//
// The offset in force (local wall-clock seconds minus UTC seconds) changes
// only at the zone's transitions, so the cache keeps it per UTC hour and
// derives the hour and day from t + offset. An hour [g, g + 3600]
// is taken as one offset only after the runtime has shown that offset at
// both ends; where the ends disagree, a bisection finds the exact second of
// each change and the hour is kept as spans. So a period of another offset
// is found whenever it holds a UTC hour boundary, even two changes within
// one hour (a zone that leaves standard time at 00:00 UTC and is back at
// 00:30 UTC). Points the runtime cannot express as an offset (a leap second
// shown as :60, a failed conversion) are converted each time.
//
// Hours are learned in aligned runs of 16, each run found by its number in a
// table that holds every run from 1970 to 2089 in a place of its own, and
// runs outside it in a hash map, so timestamps in random order cost what
// sorted ones do: each hour boundary is converted once, whatever the order.
// Times are 64-bit throughout.
//
// Where the zone's own table could be read (vx_zone_load: Linux, its TZif
// file or POSIX rule), local time is a search in that table instead: no
// runtime call at all, whatever the order of the stamps.
struct HourCache {
    struct Span {
        long long lo, hi;  // inclusive
        long long offset;
    };
    struct Cell {
        unsigned gen;   // cached when equal to HourCache::gen
        int kind;       // kWhole: one offset; kSplit: see `spans`
        long long run;  // run_of() of the cell's times
        long long offset;
    };
    enum { kWhole = 1, kSplit = 2 };
    static constexpr long long kRunSeconds = 16 * 3600;
    static constexpr unsigned kCells = 1u << 16;  // runs 0 .. 2^16 - 1: up to 2089
    // Zeroed pages from calloc: a small history touches only a few of them.
    // Made when a run is first learned, so a scan the zone's table answers
    // maps none.
    struct FreeCells {
        void operator()(Cell* p) const { std::free(p); }
    };
    std::unique_ptr<Cell[], FreeCells> cells_owner;
    Cell* cells = &no_cell;
    bool cells_failed = false;  // no memory: every lookup learns again
    Cell no_cell{};
    // Runs outside the table; forgotten when it holds as many as the table.
    std::unordered_map<long long, Cell> far;
    unsigned gen = 1;
    std::vector<Span> spans;  // the runs holding a change, sorted
    long long conversions = 0;  // runtime calls since the last clear (tests watch it)
    VxZone zone;
    bool zoned = false;  // `zone` answers for times within kZoneReach of 1970
    static constexpr long long kZoneReach = 1LL << 55;

    void clear() {
        if (++gen == 0) {
            if (cells_owner) std::memset(cells, 0, kCells * sizeof(Cell));
            gen = 1;
        }
        spans.clear();
        far.clear();
        conversions = 0;
    }

    // The cell of run r: its own place in the table, or its entry in `far`
    // (no_cell when it has none; without the table's memory every run
    // shares no_cell).
    const Cell& cell_at(long long r) const {
        if (!cells_owner) return no_cell;
        if (static_cast<unsigned long long>(r) < kCells) return cells[r];
        if (far.empty()) return no_cell;
        auto it = far.find(r);
        return it == far.end() ? no_cell : it->second;
    }
    Cell& writable_cell(long long r) {
        if (!cells_owner && !cells_failed) {
            cells_owner.reset(static_cast<Cell*>(std::calloc(kCells, sizeof(Cell))));
            cells_failed = !cells_owner;
            if (cells_owner) cells = cells_owner.get();
        }
        if (!cells_owner) return no_cell;
        if (static_cast<unsigned long long>(r) < kCells) return cells[r];
        if (far.size() >= kCells) far.clear();
        return far[r];
    }

    static long long run_of(long long t) {
        return t >= 0 ? t / kRunSeconds : -((-t + kRunSeconds - 1) / kRunSeconds);
    }

    static LocalTime from_local_seconds(long long local) {
        long long day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
        const long long sec = local - day * 86400;
        return LocalTime{static_cast<int>(sec / 3600), day};
    }

    static bool in_reach(long long t) { return t > -kZoneReach && t < kZoneReach; }

    // The zone table's answer for t (zoned, in reach), and the UTC
    // seconds [lo, hi] around it of the same local hour and offset.
    void zone_span(long long t, LocalTime& out, long long& lo, long long& hi) const {
        if (!zone.tabled(t)) {
            out = from_local_seconds(t + zone.east_at(t));
            lo = hi = t;
            return;
        }
        const size_t i = zone.find(t);
        const long long off = zone.east[i];
        out = from_local_seconds(t + off);
        const long long start = out.day * 86400 + out.hour * 3600LL - off;
        long long end = i + 1 < zone.at.size() ? zone.at[i + 1] - 1 : kZoneReach;
        if (zone.ruled && end > zone.until - 1) end = zone.until - 1;
        lo = start > zone.at[i] ? start : zone.at[i];
        hi = start + 3599 < end ? start + 3599 : end;
    }

    // False where the runtime cannot convert t.
    bool local_time(long long t, LocalTime& out) {
        if (zoned && in_reach(t)) {
            out = from_local_seconds(t + zone.east_at(t));
            return true;
        }
        const long long r = run_of(t);
        const Cell& c = cell_at(r);
        if (c.gen == gen && c.run == r && c.kind == kWhole) {
            out = from_local_seconds(t + c.offset);
            return true;
        }
        return lookup(t, out);
    }

    // local_time, and the UTC seconds [lo, hi] around t that share its
    // local hour and day (one run, one offset): a loop over sorted stamps
    // asks again only when it leaves them. Outside the whole runs lo = hi = t.
    bool local_hour_span(long long t, LocalTime& out, long long& lo, long long& hi) {
        if (zoned && in_reach(t)) {
            zone_span(t, out, lo, hi);
            return true;
        }
        const long long r = run_of(t);
        const Cell& c = cell_at(r);
        if (c.gen == gen && c.run == r && c.kind == kWhole) {
            out = from_local_seconds(t + c.offset);
            const long long start = out.day * 86400 + out.hour * 3600LL - c.offset;
            const long long run_lo = r * kRunSeconds;
            lo = start > run_lo ? start : run_lo;
            hi = start + 3599 < run_lo + kRunSeconds - 1 ? start + 3599 : run_lo + kRunSeconds - 1;
            return true;
        }
        lo = hi = t;
        return lookup(t, out);
    }

    // The local hour of t, or -1 where the runtime cannot convert it.
    int hour(long long t) {
        // The hour alone is cheaper than the whole answer; the scan's fold
        // asks it once per timestamp.
        if (zoned && in_reach(t)) return from_local_seconds(t + zone.east_at(t)).hour;
        const long long r = run_of(t);
        const Cell& c = cell_at(r);
        const long long local = t + c.offset;
        if (c.gen == gen && c.run == r && c.kind == kWhole && local >= 0) return static_cast<int>(local % 86400 / 3600);
        LocalTime lt;
        return local_time(t, lt) ? lt.hour : -1;
    }

    // Outside the cached whole runs: asks the runtime, caching what it can.
    bool lookup(long long t, LocalTime& out);

  private:
    int probe(long long t, long long& offset);
    int known_or_probe(long long t, long long& offset);
    const Cell* cell_of(long long r) const;
    void learn_run(long long r);
    void insert(long long lo, long long hi, long long offset);
    bool find(long long t, size_t& index) const;
};

// Reads the time zone again and forgets every cached span: call before a
// scan. Each scan folds its timestamps through a cache of its own, on the
// one thread that folds its blocks.
void hour_cache_prepare(HourCache& cache);

}  // namespace scanner

#endif

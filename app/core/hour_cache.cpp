// The runtime's local-time conversion behind the hour cache, and the search
// for the spans of constant zone offset.
#include "hour_cache.h"

#include <algorithm>
#include <ctime>

#include "report_time.h"
#include "vx_os.h"

namespace scanner {
namespace {

// Days since 1970-01-01 of a converted time's date.
long long days_of(const std::tm& tm) { return days_from_civil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday); }

// Local wall-clock seconds minus UTC seconds for a converted time.
long long offset_of(const std::tm& tm, long long t) {
    return days_of(tm) * 86400 + tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec - t;
}

enum Probe { kFailed = 0, kOffset = 1, kLeap = 2 };

constexpr long long kCell = 3600;  // every UTC hour boundary is probed

// Appends a piece, joined to the one before when it continues it.
void add_piece(std::vector<HourCache::Span>& pieces, const HourCache::Span& p) {
    if (!pieces.empty() && pieces.back().offset == p.offset && pieces.back().hi + 1 >= p.lo) {
        if (p.hi > pieces.back().hi) pieces.back().hi = p.hi;
        return;
    }
    pieces.push_back(p);
}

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

const HourCache::Cell* HourCache::cell_of(long long r) const {
    const Cell& c = cell_at(r);
    return c.gen == gen && c.run == r ? &c : nullptr;
}

// As probe, but a point of a known run or span needs no conversion.
int HourCache::known_or_probe(long long t, long long& offset) {
    const long long r = run_of(t);
    for (long long x : {r, r - 1})  // t may be the closing end of the run before
        if (const Cell* c = cell_of(x))
            if (c->kind == kWhole && t <= (x + 1) * kRunSeconds) {
                offset = c->offset;
                return kOffset;
            }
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

// Adds a span, joined to the one before when it continues it.
void HourCache::insert(long long lo, long long hi, long long offset) {
    auto it = std::lower_bound(spans.begin(), spans.end(), lo, [](const Span& s, long long v) { return s.lo < v; });
    if (it != spans.begin() && (it - 1)->offset == offset && (it - 1)->hi + 1 >= lo) {
        (it - 1)->hi = hi > (it - 1)->hi ? hi : (it - 1)->hi;
        return;
    }
    // The point two runs share may already start a span: one span per start.
    if (it != spans.end() && it->lo == lo) {
        it->hi = hi > it->hi ? hi : it->hi;
        return;
    }
    spans.insert(it, Span{lo, hi, offset});
}

// Learns the run of hours [g, g + kRunSeconds], one UTC hour [a, a + 3600]
// at a time: equal offsets at both ends of every hour make the run one
// offset; otherwise bisection finds each change and the run is kept as spans.
void HourCache::learn_run(long long r) {
    if (cell_of(r)) return;
    const long long g = r * kRunSeconds;
    std::vector<Span> pieces;
    long long a = g;
    bool a_known = false;  // start_off already holds the offset at a
    long long start_off = 0;
    for (long long e = g + kCell; e <= g + kRunSeconds; e += kCell) {
        while (a <= e) {
            if (!a_known) {
                const int ra = known_or_probe(a, start_off);
                if (ra == kFailed) return;  // not cached: every lookup asks the runtime
                if (ra == kLeap) {
                    ++a;
                    continue;
                }
            }
            a_known = false;
            long long end_off = 0;
            if (known_or_probe(e, end_off) == kOffset && end_off == start_off) {
                add_piece(pieces, Span{a, e, start_off});
                a = e;
                a_known = true;  // the next hour starts where this one was checked
                break;
            }
            // [a, lo] has a's offset at both ends; hi is the first second
            // after it that does not.
            long long lo = a, hi = e;
            while (hi - lo > 1) {
                const long long mid = lo + (hi - lo) / 2;
                long long m = 0;
                if (probe(mid, m) == kOffset && m == start_off)
                    lo = mid;
                else
                    hi = mid;
            }
            add_piece(pieces, Span{a, lo, start_off});
            a = hi;
        }
    }
    bool whole = pieces.front().lo == g && pieces.back().hi == g + kRunSeconds;
    for (size_t i = 1; i < pieces.size() && whole; ++i)
        whole = pieces[i].offset == pieces[0].offset && pieces[i].lo <= pieces[i - 1].hi + 1;
    if (whole) {
        writable_cell(r) = Cell{gen, kWhole, r, pieces[0].offset};
        return;
    }
    // Split before and pushed out of the table since: its spans are known.
    // (A span of the run before may end at g, the end the two share.)
    size_t known;
    if (!find(g + 1, known))
        for (const Span& p : pieces) insert(p.lo, p.hi, p.offset);
    writable_cell(r) = Cell{gen, kSplit, r, 0};
}

bool HourCache::lookup(long long t, LocalTime& out) {
    const long long r = run_of(t);
    learn_run(r);
    const Cell* c = cell_of(r);
    if (c && c->kind == kWhole) {
        out = from_local_seconds(t + c->offset);
        return true;
    }
    size_t i;
    if (find(t, i)) {
        out = from_local_seconds(t + spans[i].offset);
        return true;
    }
    // A leap second or a time the runtime cannot convert.
    ++conversions;
    std::tm tm;
    if (!vx_local_time(t, tm)) return false;
    out = LocalTime{tm.tm_hour, days_of(tm)};
    return true;
}

void hour_cache_prepare(HourCache& cache) {
    vx_time_prepare();
    cache.clear();
    cache.zoned = vx_zone_load(cache.zone);
}

}  // namespace scanner

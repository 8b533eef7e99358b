// The year review's gathering and its figures.
#include "year_review.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "history_format.h"

#include "hour_cache.h"

namespace {

// Per side, what the entries add up to before the keys have names.
struct SideCounts {
    long long first_day = 0;
    long long hours[24] = {};
    std::vector<long long> days;  // from first_day on
    long long first_t = 0, last_t = 0;
    // -1 marks a side without an entry yet; the times alone could not, since 0 is a valid instant.
    int first_key = -1, last_key = -1;
};

bool side_bounds(long long year, const LocalZone& zone, YearSide& s) {
    s.year = year;
    s.first_day = days_from_civil(year, 1, 1);
    // Taken from the next 1 January, so a leap year needs no case of its own.
    s.last_day = days_from_civil(year + 1, 1, 1) - 1;
    long long next = 0;
    if (!day_start(zone, s.first_day, s.start) || !day_start(zone, s.last_day + 1, next)) return false;
    // The last second before the next year's first local midnight, so the range is inclusive and
    // follows the zone's own offsets.
    s.end = next - 1;
    return true;
}

// The table's order: higher count first, then key bytes (a key that is the
// start of another first).
bool ranks_before(const YearKey& a, const YearKey& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.key < b.key;
}

// Walks the days in ascending order, as the map keeps them, and relies on the map holding active
// days and no zero counts. With days 10, 11 and 15 active the streak is 2 from day 10 and the gap
// 3 from day 12. The strict comparisons leave the earliest of equals in place.
void day_figures_of(YearSide& s) {
    long long run = 0, run_first = 0, prev_active = 0;
    bool any = false;
    for (const auto& d : s.day_counts) {
        const long long day = d.first;
        ++s.active_days;
        if (d.second > s.busiest_count) {
            s.busiest_count = d.second;
            s.busiest_day = day;
        }
        if (any && day == prev_active + 1) {
            ++run;
        } else {
            if (any && day - prev_active - 1 > s.gap.days) s.gap = DayRun{prev_active + 1, day - prev_active - 1};
            run = 1;
            run_first = day;
        }
        if (run > s.streak.days) s.streak = DayRun{run_first, run};
        prev_active = day;
        any = true;
    }
}

}  // namespace

long long YearSide::per_active_day_tenths() const {
    if (active_days <= 0) return 0;
    // Half the divisor is added before dividing, with both sides doubled to stay in integers: 7
    // commands on 4 active days give (140 + 4) / 8 = 18, that is 1.8.
    return (commands * 20 + active_days) / (2 * active_days);
}

bool year_window(long long year, const LocalZone& zone, TimeWindow& window) {
    YearSide prev, cur;
    if (!side_bounds(year - 1, zone, prev) || !side_bounds(year, zone, cur)) return false;
    window.has_since = window.has_until = true;
    // Both years are read in one scan; entries sorts them apart again by day.
    window.since = prev.start;
    window.until = cur.end;
    return true;
}

bool parse_review_year(const std::string& text, long long& year) {
    if (text.size() != 4) return false;
    long long y = 0;
    for (char c : text) {
        // Signs and spaces fail here as well, and `year` is left untouched on each false return.
        if (c < '0' || c > '9') return false;
        y = y * 10 + (c - '0');
    }
    if (y < kFirstReviewYear || y > kLastReviewYear) return false;
    year = y;
    return true;
}

struct YearCollector::Impl {
    long long year = 0;
    long long today = 0;
    const LocalZone* zone = nullptr;
    long long split_day = 0;  // 1 January of the year: days before it are the previous year's
    SideCounts side[2];
    scanner::HourCache hc;
    // The year's time: its stamps for the sessions, and its durations,
    // which count file by file.
    long long gap = kDefaultSessionGap;
    std::unique_ptr<SessionTally> sessions;
    // The open file's sum stays in file_spent until end_file decides whether it counts.
    long long spent = 0, file_spent = 0;
    bool recorded = false, file_nonzero = false;
    long long night = 0;         // see YearTime::latest_night
    long long night_clock = -1;  // its seconds since local midnight
};

YearCollector::YearCollector(long long year, long long today, const LocalZone& zone, long long gap)
    : impl_(new Impl) {
    impl_->gap = gap;
    impl_->sessions.reset(new SessionTally(gap, zone));
    impl_->year = year;
    impl_->today = today;
    impl_->zone = &zone;
    impl_->split_day = days_from_civil(year, 1, 1);
    impl_->side[0].first_day = days_from_civil(year - 1, 1, 1);
    impl_->side[1].first_day = impl_->split_day;
    // One slot for each day of the year, 365 or 366, so entries can index by day without growing
    // the vector.
    impl_->side[0].days.assign(static_cast<size_t>(impl_->split_day - impl_->side[0].first_day), 0);
    impl_->side[1].days.assign(static_cast<size_t>(days_from_civil(year + 1, 1, 1) - impl_->split_day), 0);
    scanner::hour_cache_prepare(impl_->hc);
}

YearCollector::~YearCollector() = default;

void YearCollector::end_file() {
    Impl& m = *impl_;
    if (m.file_nonzero) {
        m.recorded = true;
        m.spent = m.spent > LLONG_MAX - m.file_spent ? LLONG_MAX : m.spent + m.file_spent;
    }
    m.file_spent = 0;
    m.file_nonzero = false;
}

// A command of the year at local hour `hour`: the latest of the night so
// far by its clock time, or not.
void YearCollector::night(long long t, int hour) {
    Impl& m = *impl_;
    // Rules out an hour whose last second cannot beat the record, sparing the zone conversion:
    // with 03:30:00 (12600) held, hour 2 ends at 10799 and is passed over, while hour 3 ends at
    // 14399 and is looked at.
    if (hour >= 6 || (hour + 1) * 3600 - 1 <= m.night_clock) return;
    CivilTime c;
    if (!m.zone->to_local(t, c)) return;
    const long long clock = c.hour * 3600LL + c.minute * 60 + c.second;
    if (clock <= m.night_clock) return;
    m.night_clock = clock;
    m.night = t;
}

void YearCollector::entries(const int* keys, const long long* times, const long long* elapsed, size_t n) {
    Impl& m = *impl_;
    long long lo = 1, hi = 0;  // the span the cached reading holds for; empty
    scanner::LocalTime l{0, 0};
    for (size_t i = 0; i < n; ++i) {
        const long long t = times[i];
        if (t < lo || t > hi) {
            if (!m.hc.local_hour_span(t, l, lo, hi) || l.hour < 0 || l.hour >= 24) {
                // Emptying the span makes the next entry ask afresh rather than reuse a failed
                // reading; this entry counts nowhere.
                lo = 1;
                hi = 0;
                continue;
            }
        }
        const int which = l.day >= m.split_day ? 1 : 0;
        SideCounts& s = m.side[which];
        const long long at = l.day - s.first_day;
        // A day outside both years is dropped before a counter moves, so the day, hour and key
        // totals of a side agree.
        if (at < 0 || at >= static_cast<long long>(s.days.size())) continue;
        ++s.days[static_cast<size_t>(at)];
        ++s.hours[l.hour];
        std::vector<long long>& c = counts_[which];
        const size_t k = static_cast<size_t>(keys[i]);
        // Grows to at least twice the size, so keys that arrive in rising order do not resize on
        // each new one: place 5 in a vector of 4 gives 8.
        if (k >= c.size()) c.resize(k + 1 > c.size() * 2 ? k + 1 : c.size() * 2, 0);
        ++c[k];
        // The earliest and latest entry; of entries in one second, the
        // first one read and the last one read.
        if (s.first_key < 0 || t < s.first_t) s.first_t = t, s.first_key = keys[i];
        if (s.last_key < 0 || t >= s.last_t) s.last_t = t, s.last_key = keys[i];
        // Sessions, the latest night and the time spent are figures of the asked year alone.
        if (which == 0) continue;
        m.sessions->add(t);
        if (l.hour < 6) night(t, l.hour);
        // -1 (none recorded) and times above the cap add nothing, yet the command has been counted
        // already.
        if (elapsed && elapsed[i] >= 0 && elapsed[i] <= kMaxElapsed) {
            m.file_spent += elapsed[i];
            m.file_nonzero = m.file_nonzero || elapsed[i] > 0;
        }
    }
}

YearReview YearCollector::make(const std::vector<std::string>& names, const IgnoreList& ignore) const {
    const Impl& m = *impl_;
    YearReview r;
    YearSide* sides[2] = {&r.prev, &r.year};
    for (int w = 0; w < 2; ++w) {
        YearSide& s = *sides[w];
        // w = 0 is the year before and w = 1 the year itself, the same order as m.side and
        // counts_.
        side_bounds(m.year - 1 + w, *m.zone, s);
        const SideCounts& c = m.side[w];
        for (int h = 0; h < 24; ++h) s.hours[h] = c.hours[h];
        for (size_t i = 0; i < c.days.size(); ++i) {
            const long long n = c.days[i];
            // Idle days stay out of day_counts, which day_figures_of needs to see its gaps.
            if (n == 0) continue;
            const long long day = c.first_day + static_cast<long long>(i);
            s.day_counts.emplace_hint(s.day_counts.end(), day, n);
            s.commands += n;
            s.weekdays[weekday_of_day(day)] += n;
            long long y;
            int mo, d;
            civil_from_days(day, y, mo, d);
            s.months[mo - 1] += n;
        }
        // The current year's days end today; a year wholly ahead has none.
        const long long last = m.today < s.last_day ? m.today : s.last_day;
        // Both ends count: today on 3 January gives 3, and a first day still to come gives 0.
        s.days = last >= s.first_day ? last - s.first_day + 1 : 0;
        day_figures_of(s);
        const std::vector<long long>& k = counts_[w];
        for (size_t i = 0; i < k.size(); ++i) {
            if (k[i] == 0) continue;
            // Counted before the ignore test, so distinct can exceed the length of the ranking.
            ++s.distinct;
            if (i < names.size() && !ignore.contains(names[i])) s.ranking.push_back(YearKey{names[i], k[i], 0, 0});
        }
        std::sort(s.ranking.begin(), s.ranking.end(), ranks_before);
        for (size_t i = 0; i < s.ranking.size(); ++i) s.ranking[i].rank = static_cast<int>(i + 1);
        if (c.first_key >= 0 && static_cast<size_t>(c.first_key) < names.size())
            s.first = YearMoment{true, c.first_t, names[static_cast<size_t>(c.first_key)]};
        if (c.last_key >= 0 && static_cast<size_t>(c.last_key) < names.size())
            s.last = YearMoment{true, c.last_t, names[static_cast<size_t>(c.last_key)]};
    }
    r.prev_reached = r.prev.commands > 0;

    YearTime& yt = r.time;
    yt.computed = true;
    yt.recorded = m.recorded || m.file_nonzero;
    yt.spent_seconds = m.spent;
    // Takes in a last file that end_file has not closed; after end_file the flag is down, so
    // nothing is added twice.
    if (m.file_nonzero) yt.spent_seconds = yt.spent_seconds > LLONG_MAX - m.file_spent ? LLONG_MAX : yt.spent_seconds + m.file_spent;
    const SessionAnswer sa = m.sessions->answer();
    yt.session_gap = m.gap;
    yt.sessions = sa.sessions;
    if (sa.sessions > 0) {
        yt.longest_session_seconds = sa.longest.end - sa.longest.start;
        yt.longest_session_start = sa.longest.start;
        yt.longest_session_commands = sa.longest.commands;
    }
    yt.latest_night = m.night;

    std::map<std::string, int> prev_rank;
    for (const YearKey& k : r.prev.ranking) prev_rank.emplace(k.key, k.rank);
    std::map<std::string, int> year_rank;
    for (const YearKey& k : r.year.ranking) year_rank.emplace(k.key, k.rank);
    for (YearKey& k : r.year.ranking) {
        auto it = prev_rank.find(k.key);
        k.prev_rank = it == prev_rank.end() ? 0 : it->second;
    }
    for (size_t i = 0; i < r.year.ranking.size() && i < static_cast<size_t>(kYearTop); ++i) {
        r.top.push_back(r.year.ranking[i]);
        // Without a previous year each key would pass as new, so the list stays empty then.
        if (r.prev_reached && r.year.ranking[i].prev_rank == 0) r.newcomers.push_back(r.year.ranking[i]);
    }
    // The lookup covers the whole ranking of the year, so a key that slid from third to fortieth
    // place is not listed.
    for (size_t i = 0; i < r.prev.ranking.size() && i < static_cast<size_t>(kYearTop); ++i)
        if (year_rank.find(r.prev.ranking[i].key) == year_rank.end()) r.dropped.push_back(r.prev.ranking[i]);
    return r;
}

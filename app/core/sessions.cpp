// Sessions: the times sorted, cut at every gap longer than the limit.
#include "sessions.h"

#include <algorithm>

namespace {

// The local day of instants, with the bounds of the last day found: times
// come sorted, so most fall in the day before them and cost no conversion.
class DayOf {
public:
    explicit DayOf(const LocalZone& zone) : zone_(zone) {}
    bool operator()(long long t, long long& day) {
        if (known_ && t >= start_ && t < end_) {
            day = day_;
            return true;
        }
        // Most often the next day: its start is known, only its end is not.
        long long next_end;
        if (known_ && t >= end_ && day_start(zone_, day_ + 2, next_end) && next_end > end_ && t < next_end) {
            ++day_;
            start_ = end_;
            end_ = next_end;
            day = day_;
            return true;
        }
        if (!day_number(zone_, t, day)) return false;
        known_ = day_start(zone_, day, start_) && day_start(zone_, day + 1, end_) && start_ <= t && t < end_;
        day_ = day;
        return true;
    }
    // The first instant of the day after the last one found (known only then).
    bool next_midnight(long long& t) const {
        t = end_;
        return known_;
    }

private:
    const LocalZone& zone_;
    bool known_ = false;
    long long day_ = 0, start_ = 0, end_ = 0;
};

// Adds the active stretch [from, to] of one session to the days it spans.
void add_active(std::vector<SessionDay>& days, long long from, long long to, DayOf& day_of) {
    long long day;
    while (from < to && day_of(from, day)) {
        long long next = to;
        long long midnight;
        if (day_of.next_midnight(midnight) && midnight > from && midnight < to) next = midnight;
        // The day's entry exists: a command at or before `from` made it,
        // or a midnight cut, which makes it here.
        if (days.empty() || days.back().day != day) {
            SessionDay d;
            d.day = day;
            d.first = d.last = from;
            days.push_back(d);
        }
        days.back().active += next - from;
        from = next;
    }
}

}  // namespace

SessionAnswer sessions_of(std::vector<long long> times, long long gap, const LocalZone& zone) {
    SessionAnswer a;
    a.gap = gap;
    // A history is mostly in time order already.
    if (!std::is_sorted(times.begin(), times.end())) std::sort(times.begin(), times.end());
    std::vector<SessionDay> days;
    DayOf day_of(zone);
    SessionSpan cur;
    auto close = [&] {
        if (cur.commands == 0) return;
        ++a.sessions;
        if (cur.end - cur.start > a.longest.end - a.longest.start || a.longest.commands == 0) a.longest = cur;
    };
    for (size_t i = 0; i < times.size(); ++i) {
        const long long t = times[i];
        long long day;
        if (!day_of(t, day)) continue;
        if (cur.commands > 0 && t - cur.end <= gap) {
            add_active(days, cur.end, t, day_of);
        } else {
            close();
            cur = SessionSpan{t, t, 0};
        }
        cur.end = t;
        ++cur.commands;
        ++a.commands;
        if (days.empty() || days.back().day != day) {
            SessionDay d;
            d.day = day;
            d.first = t;
            days.push_back(d);
        }
        SessionDay& d = days.back();
        if (d.commands == 0) d.first = t;
        d.last = t;
        ++d.commands;
    }
    close();
    // A day only crossed by an active stretch (no command of its own) is
    // dropped: it has no first or last command.
    for (const SessionDay& d : days) {
        a.active += d.active;
        if (d.commands > 0) a.days.push_back(d);
        else if (!a.days.empty()) a.days.back().active += d.active;
    }
    return a;
}

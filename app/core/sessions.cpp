// Sessions: the times sorted, cut at every gap longer than the limit.
#include "sessions.h"

#include <algorithm>
#include <cstdint>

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
    // Whether `t` lies in the last day found, and that day.
    bool holds(long long t) const { return known_ && t >= start_ && t < end_; }
    long long day() const { return day_; }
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

struct SessionBuilder::State {
    State(long long g, const LocalZone& zone) : gap(g), day_of(zone) { a.gap = g; }
    long long gap;
    SessionAnswer a;
    std::vector<SessionDay> days;
    DayOf day_of;
    SessionSpan cur;

    void close() {
        if (cur.commands == 0) return;
        ++a.sessions;
        if (cur.end - cur.start > a.longest.end - a.longest.start || a.longest.commands == 0) a.longest = cur;
    }
};

SessionBuilder::SessionBuilder(long long gap, const LocalZone& zone) : s_(new State(gap, zone)) {}

SessionBuilder::~SessionBuilder() = default;

void SessionBuilder::add(long long t) {
    State& s = *s_;
    // Most often the session goes on inside the day of the command before.
    if (s.cur.commands > 0 && t - s.cur.end <= s.gap && s.day_of.holds(t) && s.day_of.holds(s.cur.end) &&
        !s.days.empty() && s.days.back().day == s.day_of.day()) {
        SessionDay& d = s.days.back();
        d.active += t - s.cur.end;
        s.cur.end = t;
        ++s.cur.commands;
        ++s.a.commands;
        if (d.commands == 0) d.first = t;
        d.last = t;
        ++d.commands;
        return;
    }
    long long day;
    if (!s.day_of(t, day)) return;
    std::vector<SessionDay>& days = s.days;
    if (s.cur.commands > 0 && t - s.cur.end <= s.gap) {
        add_active(days, s.cur.end, t, s.day_of);
    } else {
        s.close();
        s.cur = SessionSpan{t, t, 0};
    }
    s.cur.end = t;
    ++s.cur.commands;
    ++s.a.commands;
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

SessionTally::SessionTally(long long gap, const LocalZone& zone) : gap_(gap), zone_(zone), built_(gap, zone) {}

SessionTally::~SessionTally() = default;

// A time a minute after the one before takes a byte: a million of them
// touch a megabyte or two of fresh memory, not eight.
void SessionTally::add(long long t) {
    const long long d = t - last_;
    uint64_t z = (static_cast<uint64_t>(d) << 1) ^ static_cast<uint64_t>(d >> 63);
    while (z >= 0x80) {
        deltas_.push_back(static_cast<unsigned char>(z | 0x80));
        z >>= 7;
    }
    deltas_.push_back(static_cast<unsigned char>(z));
    if (t < last_) in_order_ = false;
    else if (in_order_) built_.add(t);
    last_ = t;
}

SessionAnswer SessionTally::answer() {
    if (in_order_) return built_.finish();
    std::vector<long long> all;
    long long t = 0;
    for (size_t i = 0; i < deltas_.size();) {
        uint64_t z = 0;
        for (int shift = 0; i < deltas_.size(); shift += 7) {
            const unsigned char b = deltas_[i++];
            z |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (b < 0x80) break;
        }
        t += static_cast<long long>(z >> 1) ^ -static_cast<long long>(z & 1);
        all.push_back(t);
    }
    std::vector<unsigned char>().swap(deltas_);
    return sessions_of(std::move(all), gap_, zone_);
}

SessionAnswer sessions_of(std::vector<long long> times, long long gap, const LocalZone& zone) {
    // A history is mostly in time order already.
    if (!std::is_sorted(times.begin(), times.end())) std::sort(times.begin(), times.end());
    SessionBuilder b(gap, zone);
    for (long long t : times) b.add(t);
    return b.finish();
}

SessionAnswer SessionBuilder::finish() {
    State& s = *s_;
    s.close();
    s.cur = SessionSpan{};
    SessionAnswer& a = s.a;
    const std::vector<SessionDay>& days = s.days;
    // A day only crossed by an active stretch (no command of its own) is
    // dropped: it has no first or last command.
    for (const SessionDay& d : days) {
        a.active += d.active;
        if (d.commands > 0) a.days.push_back(d);
        else if (!a.days.empty()) a.days.back().active += d.active;
    }
    return std::move(a);
}

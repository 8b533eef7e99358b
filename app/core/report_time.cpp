// Local calendar arithmetic and the --since/--until window.
#include "report_time.h"

#include <ctime>

#include "report_fmt.h"
#include "vx_os.h"

namespace {

// Converts between epoch seconds and local clock readings, and turns the texts of --since and
// --until into a window of instants. Dates become day numbers counted from 1970-01-01; a day
// number times 86400 plus the time of day is a wall reading, which knows nothing of zone offsets.
// parse_when builds such readings, and local_instant finds the instant that shows one by asking a
// LocalZone. make_window calls parse_when for each end given and checks their order. A failed
// conversion comes back as false or as an error text.
class SystemZone : public LocalZone {
public:
    bool to_local(long long t, CivilTime& out) const override {
        std::tm tm{};
        if (!vx_local_time(t, tm)) return false;
        out.year = tm.tm_year + 1900LL;
        out.month = tm.tm_mon + 1;
        out.day = tm.tm_mday;
        out.hour = tm.tm_hour;
        out.minute = tm.tm_min;
        out.second = tm.tm_sec;
        return true;
    }

    bool from_local(const CivilTime& c, long long& t) const override {
        // Keeps tm_year from going negative and well inside an int.
        if (c.year < 1900 || c.year > 100000) return false;
        std::tm tm{};
        tm.tm_year = static_cast<int>(c.year - 1900);
        tm.tm_mon = c.month - 1;
        tm.tm_mday = c.day;
        tm.tm_hour = c.hour;
        tm.tm_min = c.minute;
        tm.tm_sec = c.second;
        // A negative flag leaves it to the conversion to work out whether summer time is in force
        // at that reading; 0 would claim standard time even in summer.
        tm.tm_isdst = -1;
        return vx_local_to_time(tm, t);
    }
};

bool wall_of(const LocalZone& zone, long long t, long long& wall) {
    CivilTime c;
    if (!zone.to_local(t, c)) return false;
    // A leap second (23:59:60 where the zone counts them) reads as the
    // second before it, so that the next day starts at 00:00:00, not at it.
    wall = wall_seconds(c) - (c.second == 60 ? 1 : 0);
    return true;
}

// Plain division rounds towards zero, which would put the second before 1970 on day 0; here -1 /
// 86400 gives -1, the day before.
long long floor_div(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

const char kWhenForms[] =
    "(want YYYY, YYYY-MM, YYYY-MM-DD, YYYY-MM-DDTHH:MM, today, yesterday, or Nh, Nd, Nw, Nm, Ny back from now)";
// Both builds take the same dates: those of the timestamps a history holds
// (from 1970 on) up to the last one read (the end of 9999).
const char kWhenRange[] = "(dates run from 1970-01-01 to 9999-12-31)";
const int kFirstYear = 1970, kLastYear = 9999;

// Exactly `n` ASCII digits at s[at..].
bool digits(const std::string& s, size_t at, size_t n, int& value) {
    // On false, `value` may be unset or hold only part of the number, so callers use it after true
    // alone.
    if (at + n > s.size()) return false;
    value = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

// Years are taken to start in March, so the leap day comes last and the month formula needs no
// leap test. An era is 400 years, or 146097 days, and 719468 shifts day 0 to 1970-01-01. That date
// gives y 1969, era 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 - 719468 = 0.
long long days_from_civil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = floor_div(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(long long z, long long& y, int& m, int& d) {
    z += 719468;
    const long long era = floor_div(z, 146097);
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives 145999 / 365 = 399, where without it the result would be 400, a year too
    // many.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
    // next calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

int days_in_month(long long y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2) return (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28;
    return kDays[(m - 1) % 12];
}

// The second modulo keeps days before 1970 in range: day -4 gives -1, then 6, a Sunday.
int weekday_of_day(long long day) {
    // 1970-01-01 was a Thursday (3 with Monday as 0).
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

const char* weekday_name(int weekday) {
    static const char* const kNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return kNames[((weekday % 7) + 7) % 7];
}

std::string format_day(long long day) {
    long long y;
    int m, d;
    civil_from_days(day, y, m, d);
    std::string s = report_fmt::int_str(y, 4, '0');
    s += '-';
    report_fmt::append_int(s, m, 2, '0');
    s += '-';
    report_fmt::append_int(s, d, 2, '0');
    return s;
}

const LocalZone& system_zone() {
    static const SystemZone zone;
    return zone;
}

long long wall_seconds(const CivilTime& c) {
    return days_from_civil(c.year, c.month, c.day) * 86400 + c.hour * 3600LL + c.minute * 60LL + c.second;
}

bool day_number(const LocalZone& zone, long long t, long long& day) {
    CivilTime c;
    if (!zone.to_local(t, c)) return false;
    day = days_from_civil(c.year, c.month, c.day);
    return true;
}

// Gathers candidate instants, converts each back and keeps those that show exactly `wall`. When
// clocks go back and a reading occurs twice, the earliest wins; a reading the clocks skip yields
// the first instant after the gap. t is written only on success.
bool local_instant(const LocalZone& zone, long long wall, long long& t) {
    // An instant showing `wall` is wall minus the offset in force then. The
    // offsets in force two days either side cover every change that can
    // bear on this reading (no zone moves by more than a day at once), and
    // the runtime's own mktime answer is one more candidate.
    long long cand[6];
    int n = 0;
    for (int k = -2; k <= 2; ++k) {
        const long long probe = wall + k * 86400LL;
        long long w;
        // The reading is probed as if it were an instant, so w - probe is the offset there: two
        // hours ahead of UTC gives 7200, and the candidate is wall - 7200.
        if (wall_of(zone, probe, w)) cand[n++] = wall - (w - probe);
    }
    // Rounding down keeps secs within 0 to 86399 for readings before 1970 too.
    long long day = floor_div(wall, 86400);
    long long secs = wall - day * 86400;
    CivilTime c;
    civil_from_days(day, c.year, c.month, c.day);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    long long mk;
    if (zone.from_local(c, mk)) cand[n++] = mk;
    if (n == 0) return false;

    bool found = false;
    bool have_lo = false, have_hi = false;
    // lo and hi close in on the reading from both sides in case no candidate matches. If clocks
    // jump from 02:00 to 03:00, 02:30 leaves candidates showing 01:30 and 03:30, and the search
    // between them ends on the instant showing 03:00.
    long long best = 0, lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        long long w;
        if (!wall_of(zone, cand[i], w)) continue;
        if (w == wall) {
            if (!found || cand[i] < best) best = cand[i];
            found = true;
        } else if (w < wall) {
            if (!have_lo || cand[i] > lo) lo = cand[i];
            have_lo = true;
        } else {
            if (!have_hi || cand[i] < hi) hi = cand[i];
            have_hi = true;
        }
    }
    if (found) {
        t = best;
        return true;
    }
    // A skipped reading: the change lies between a candidate showing an
    // earlier clock and one showing a later one; find its first instant.
    if (!have_lo || !have_hi || lo >= hi) return false;
    // lo keeps showing a clock before `wall` and hi one at or after it, so once they are adjacent
    // hi is the first instant past the jump.
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        long long w;
        if (!wall_of(zone, mid, w)) return false;
        (w >= wall ? hi : lo) = mid;
    }
    t = hi;
    return true;
}

// Where a clock change skips midnight, the day starts at the first instant after the gap.
bool day_start(const LocalZone& zone, long long day, long long& t) {
    return local_instant(zone, day * 86400, t);
}

// Tries the fixed forms by their length and punctuation before the counts back from now. A year,
// month, day or minute gives its first second for --since and its last for --until; a count back
// gives the same instant for either.
WhenResult parse_when(const std::string& text, bool is_until, long long now, const LocalZone& zone) {
    WhenResult r;
    const char* option = is_until ? "--until" : "--since";
    auto fail = [&](const char* why) {
        r.ok = false;
        r.error = std::string("cmdlens: error: invalid ") + option + " '" + text + "' " + why;
        return r;
    };
    auto bad = [&]() { return fail(kWhenForms); };
    // A day or a minute: [wall, wall + span) of local clock readings.
    auto span = [&](long long wall, long long length) {
        long long t;
        if (is_until) {
            // Converts the start of the next period and steps back one second. Adding the length
            // to a converted start would miss the end of a day that has 23 or 25 hours.
            if (!local_instant(zone, wall + length, t)) return fail("(outside the times this system converts)");
            r.t = t - 1;
        } else {
            if (!local_instant(zone, wall, t)) return fail("(outside the times this system converts)");
            r.t = t;
        }
        r.ok = true;
        return r;
    };

    if (text == "today" || text == "yesterday") {
        long long day;
        if (!day_number(zone, now, day)) return fail("(the current time cannot be converted)");
        if (text == "yesterday") --day;
        return span(day * 86400, 86400);
    }

    int y, mo, d, h, mi;
    // A year or a month: all of it.
    if (text.size() == 4 && digits(text, 0, 4, y)) {
        if (y < kFirstYear || y > kLastYear) return fail(kWhenRange);
        const long long first = days_from_civil(y, 1, 1);
        return span(first * 86400, (days_from_civil(y + 1, 1, 1) - first) * 86400);
    }
    if (text.size() == 7 && digits(text, 0, 4, y) && text[4] == '-' && digits(text, 5, 2, mo)) {
        if (mo < 1 || mo > 12) return fail("(no such month)");
        if (y < kFirstYear || y > kLastYear) return fail(kWhenRange);
        return span(days_from_civil(y, mo, 1) * 86400, days_in_month(y, mo) * 86400LL);
    }
    if (text.size() >= 10 && digits(text, 0, 4, y) && text[4] == '-' && digits(text, 5, 2, mo) && text[7] == '-' &&
        digits(text, 8, 2, d)) {
        if (mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo)) return fail("(no such date)");
        if (y < kFirstYear || y > kLastYear) return fail(kWhenRange);
        const long long day = days_from_civil(y, mo, d);
        if (text.size() == 10) return span(day * 86400, 86400);
        if (text.size() == 16 && text[10] == 'T' && digits(text, 11, 2, h) && text[13] == ':' &&
            digits(text, 14, 2, mi)) {
            if (h > 23 || mi > 59) return fail("(no such time of day)");
            return span(day * 86400 + h * 3600LL + mi * 60LL, 60);
        }
        // Text that begins as a date but goes on in another form stops here and is not tried as a
        // count.
        return bad();
    }

    // Nh, Nd, Nw, Nm, Ny. A count past 10^7 is beyond any date taken
    // (and far from overflow), so it stops there.
    if (text.size() >= 2) {
        const char unit = text.back();
        long long n = 0;
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return bad();
            if (n < 10000000) n = n * 10 + (text[i] - '0');
        }
        if (unit != 'h' && unit != 'd' && unit != 'w' && unit != 'm' && unit != 'y') return bad();
        const long long lowest = days_from_civil(kFirstYear, 1, 1) * 86400;
        if (unit == 'h') {
            CivilTime then;
            // The 14 hours leave room for zones ahead of UTC, where local 1970 begins before the
            // epoch. This rough test comes first, so the zone is not asked about far earlier
            // times; the local year then decides.
            if (n * 3600 > now - lowest + 14 * 3600 || !zone.to_local(now - n * 3600, then) || then.year < kFirstYear)
                return fail(kWhenRange);
            r.t = now - n * 3600;
            r.ok = true;
            return r;
        }
        // Hours are elapsed seconds, but the longer units step through the calendar and keep the
        // clock time, so 1d across a clock change may differ from 24h.
        CivilTime c;
        if (!zone.to_local(now, c)) return fail("(the current time cannot be converted)");
        // A rough limit in days that also bounds the larger units: in 2024 it is 12 * 55 * 31 =
        // 20460, more than the days since 1970. The exact test on `day` follows below.
        if (n > 12 * (c.year - kFirstYear + 1) * 31) return fail(kWhenRange);
        long long day = days_from_civil(c.year, c.month, c.day);
        if (unit == 'd' || unit == 'w') {
            day -= unit == 'd' ? n : 7 * n;
        } else {
            // Months run as one number, so borrowing from the year needs no special case: January
            // 2024 less 1m is 24287, which splits into year 2023 and remainder 11, December.
            long long months = c.year * 12 + (c.month - 1) - (unit == 'm' ? n : 12 * n);
            long long ty = floor_div(months, 12);
            int tm = static_cast<int>(months - ty * 12) + 1;
            // A day the target month lacks becomes its last one: 31 March 2024 less 1m is 29
            // February.
            int td = c.day < days_in_month(ty, tm) ? c.day : days_in_month(ty, tm);
            day = days_from_civil(ty, tm, td);
        }
        if (day < days_from_civil(kFirstYear, 1, 1)) return fail(kWhenRange);
        const long long wall = day * 86400 + c.hour * 3600LL + c.minute * 60LL + (c.second > 59 ? 59 : c.second);
        long long t;
        if (!local_instant(zone, wall, t)) return fail("(outside the times this system converts)");
        r.t = t;
        r.ok = true;
        return r;
    }
    return bad();
}

WindowResult make_window(const std::string* since, const std::string* until, long long now,
                         const LocalZone& zone) {
    WindowResult r;
    if (since) {
        WhenResult w = parse_when(*since, false, now, zone);
        if (!w.ok) {
            r.error = w.error;
            return r;
        }
        r.window.has_since = true;
        r.window.since = w.t;
    }
    if (until) {
        WhenResult w = parse_when(*until, true, now, zone);
        if (!w.ok) {
            r.error = w.error;
            return r;
        }
        r.window.has_until = true;
        r.window.until = w.t;
    }
    // Compares instants, not texts, so the same month given for both ends passes: one is its first
    // second, the other its last.
    if (since && until && r.window.since > r.window.until) {
        r.error = "cmdlens: error: --since '" + *since + "' is later than --until '" + *until + "'";
        return r;
    }
    r.ok = true;
    return r;
}

// Seconds are cut off, not rounded, and a time the zone cannot convert still yields printable
// text.
std::string format_local_minute(const LocalZone& zone, long long t) {
    CivilTime c;
    if (!zone.to_local(t, c)) return "(unknown)";
    std::string s = format_day(days_from_civil(c.year, c.month, c.day));
    s += ' ';
    report_fmt::append_int(s, c.hour, 2, '0');
    s += ':';
    report_fmt::append_int(s, c.minute, 2, '0');
    return s;
}

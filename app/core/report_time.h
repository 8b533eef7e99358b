// Local calendar arithmetic for the report: day numbers, the start of a
// local day whatever daylight saving does, and the --since/--until window.
// Local time is what the C runtime's conversion says (as for the hour
// chart); it comes in through LocalZone so tests can pin or fake a zone.
#ifndef CMDLENS_REPORT_TIME_H
#define CMDLENS_REPORT_TIME_H

#include <string>

// A local wall-clock reading.
struct CivilTime {
    long long year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;  // 0..60 (a leap second shows as 60)
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long days_from_civil(long long y, int m, int d);
void civil_from_days(long long day, long long& y, int& m, int& d);
int days_in_month(long long y, int m);
// Weekday of a day number, 0 = Monday .. 6 = Sunday.
int weekday_of_day(long long day);
// "Mon" .. "Sun".
const char* weekday_name(int weekday);

// "2026-12-14" for a day number.
std::string format_day(long long day);

// The zone conversions. The system one is the C runtime's localtime and
// mktime (tm_isdst = -1), exactly what the scanner's hour chart uses.
class LocalZone {
public:
    virtual ~LocalZone() = default;
    // Wall clock at instant t; false when the runtime cannot convert it.
    virtual bool to_local(long long t, CivilTime& out) const = 0;
    // Some instant showing that wall clock (the runtime's pick inside a
    // gap or a repeated hour); false when there is none it will give.
    virtual bool from_local(const CivilTime& c, long long& t) const = 0;
};

const LocalZone& system_zone();

// Local wall clock as seconds since 1970-01-01 00:00 of the local calendar.
long long wall_seconds(const CivilTime& c);

// The local day number of instant t (its local date as days since 1970-01-01).
bool day_number(const LocalZone& zone, long long t, long long& day);

// The first instant whose wall clock reads `wall` (wall_seconds) or, when
// that reading is skipped by a forward change, the instant of the change.
// A repeated reading gives its first occurrence.
bool local_instant(const LocalZone& zone, long long wall, long long& t);

// The first instant of local day `day`: its midnight, or where midnight
// does not exist (a change at 00:00, a skipped day) the first instant the
// clock shows that day or a later one.
bool day_start(const LocalZone& zone, long long day, long long& t);

// Inclusive bounds in epoch seconds; an absent bound is open.
struct TimeWindow {
    bool has_since = false;
    bool has_until = false;
    long long since = 0;
    long long until = 0;

    bool active() const { return has_since || has_until; }
    bool contains(long long t) const { return (!has_since || t >= since) && (!has_until || t <= until); }
};

// One WHEN of --since (is_until false) or --until read against `now`:
//   YYYY, YYYY-MM     the year's or month's first instant; as --until its
//                     last second
//   YYYY-MM-DD        the day's first instant; as --until its last second
//   YYYY-MM-DDTHH:MM  that minute's first instant; as --until its last second
//   today, yesterday  as a date
//   Nd Nw Nm Ny       the same local clock reading N days, weeks, calendar
//                     months or years back (a day of month the target month
//                     lacks becomes its last day), as --since and --until
//   Nh                N hours back from now
// Dates run from 1970-01-01 to 9999-12-31 on every build; a WHEN outside
// them is refused with that range.
// On failure `error` is the usage message quoting the text (status 2).
struct WhenResult {
    bool ok = false;
    long long t = 0;
    std::string error;
};
WhenResult parse_when(const std::string& text, bool is_until, long long now, const LocalZone& zone);

// The window of the options given (null: not given). Fails as parse_when
// does, or when the since bound lies after the until bound.
struct WindowResult {
    bool ok = false;
    TimeWindow window;
    std::string error;
};
WindowResult make_window(const std::string* since, const std::string* until, long long now,
                         const LocalZone& zone);

// "2026-12-14 00:00": the local wall clock of t to the minute.
std::string format_local_minute(const LocalZone& zone, long long t);

#endif

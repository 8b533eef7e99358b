// A POSIX TZ rule string ("GMT0BST,M3.5.0/1,M10.5.0", "JST-9",
// "<+0545>-5:45") read and applied the way the GNU C library does, so a
// runtime without such rules (Windows) converts times to the same local
// hours as Linux. Pure C++: no platform calls.
#ifndef VX_TZRULE_H
#define VX_TZRULE_H

#include <ctime>
#include <string>

struct VxTzChange {
    enum Kind { kJulian1, kJulian0, kMonth } kind = kMonth;
    int day = 0;    // Jn: 1..365; n: 0..365; Mm.w.d: d, the weekday 0..6
    int month = 0;  // Mm.w.d only
    int week = 0;   // Mm.w.d only: 1..5, 5 the last
    long secs = 7200;  // local time of day of the change, may be negative
};

struct VxTzRule {
    std::string std_name, dst_name;
    long std_offset = 0;  // seconds east of UTC
    long dst_offset = 0;
    bool has_dst = false;
    VxTzChange start, end;
};

// Reads a POSIX TZ string as the C library reads it. False when it is not
// one: a zone name such as "Asia/Tokyo" or "UTC", a file name with ':' (the
// C library would read a zone file); `out` is then unspecified. Past a
// name and the start of an offset, whatever follows is applied as the C
// library applies it: a daylight name without a rule gets the US rule
// M3.2.0,M11.1.0 (so does a missing end rule); text that is no daylight
// name makes daylight time of offset 0; a change that cannot be read is
// day 0 at 00:00; change hours have no bound; trailing text is ignored.
bool vx_tzrule_parse(const std::string& text, VxTzRule& out);

// Seconds east of UTC at `t` and whether daylight time applies.
long vx_tzrule_offset(const VxTzRule& rule, long long t, bool& is_dst);

// The instants of the change to daylight time (`start`) and back (`end`)
// that rule the UTC year `year` (has_dst rules), as vx_tzrule_offset
// reads them; and the first second of that year.
void vx_tzrule_changes(const VxTzRule& rule, long long year, long long& start, long long& end);
long long vx_tzrule_year_start(long long year);

// `t` as local calendar time under `rule` (tm_isdst set). False where the
// year does not fit in an int.
bool vx_tzrule_local(const VxTzRule& rule, long long t, std::tm& out);

// `t` as UTC calendar time, for any 64-bit value whose year fits an int.
bool vx_tzrule_civil(long long t, std::tm& out);

// The instant of a local calendar time, read as mktime reads it with
// tm_isdst -1: fields out of range carry over; in a repeated hour the
// first instant; in a skipped hour the offset before the gap. The zone is
// known by its offset east of UTC at an instant (`east_at`, false where
// it cannot tell).
typedef bool (*VxEastAt)(long long t, long& east, void* context);
bool vx_tzrule_from_local_with(const std::tm& tm, VxEastAt east_at, void* context, long long& out);
bool vx_tzrule_from_local(const VxTzRule& rule, const std::tm& tm, long long& out);

#endif

// POSIX TZ rules after the GNU C library's reading: the same bounds on
// hours and minutes, the same default times and the same year arithmetic
// (the changes of the UTC year of the moment converted).
#include "vx_tzrule.h"

#include <climits>

namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Days since 1970-01-01 of a proleptic Gregorian date.
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool is_leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

const int kMonthStart[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// A decimal number as strtoul reads it on a 64-bit Linux: saturated at
// the largest unsigned long. False when there is no digit.
bool read_number(const char*& p, unsigned long long& v) {
    if (!is_digit(*p)) return false;
    const unsigned long long max = ~0ULL;
    v = 0;
    for (; is_digit(*p); ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        v = v > (max - digit) / 10 ? max : v * 10 + digit;
    }
    return true;
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The same number read by scanf's %hu, as the C library reads offsets,
// times and the fields of Mm.w.d: white space and a sign before it taken,
// kept modulo 65536 (a negative one wraps). On failure `p` stays where it
// was.
bool read_short(const char*& p, unsigned long& v) {
    const char* q = p;
    while (is_space(*q)) ++q;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    unsigned long long wide = 0;
    if (!read_number(q, wide)) return false;
    p = q;
    // strtoul's reading: a negative number wraps, one past the range stays
    // at the largest value whatever its sign.
    v = static_cast<unsigned long>((negative && wide != ~0ULL ? 0 - wide : wide) & 0xFFFF);
    return true;
}

// Whether a number follows, after white space and a sign (scanf's reading).
bool digits_follow(const char* p) {
    while (is_space(*p)) ++p;
    if (*p == '-' || *p == '+') ++p;
    return is_digit(*p);
}

bool parse_name(const char*& p, std::string& name) {
    const char* s = p;
    while (is_alpha(*p)) ++p;
    if (p - s >= 3) {
        name.assign(s, p);
        return true;
    }
    p = s;
    if (*p != '<') return false;
    const char* q = p + 1;
    while (is_alpha(*q) || is_digit(*q) || *q == '+' || *q == '-') ++q;
    // Not a name: the text is read on from where it would have started.
    if (*q != '>' || q - (p + 1) < 3) return false;
    name.assign(p + 1, q);
    p = q + 1;
    return true;
}

// hh[:mm[:ss]], clamped like the C library (24 hours, 59 minutes and
// seconds at most).
bool parse_hms(const char*& p, long& secs) {
    unsigned long hh = 0, mm = 0, ss = 0;
    if (!read_short(p, hh)) return false;
    if (*p == ':' && digits_follow(p + 1)) {
        ++p;
        read_short(p, mm);
        if (*p == ':' && digits_follow(p + 1)) {
            ++p;
            read_short(p, ss);
        }
    }
    secs = static_cast<long>((hh > 24 ? 24 : hh) * 3600 + (mm > 59 ? 59 : mm) * 60 + (ss > 59 ? 59 : ss));
    return true;
}

// A POSIX offset is west of UTC; the result is east.
// The sign is taken even when no number follows, as the C library does.
bool parse_offset(const char*& p, long& east) {
    long sign = -1;
    if (*p == '+' || *p == '-') sign = *p++ == '-' ? 1 : -1;
    long secs = 0;
    if (!parse_hms(p, secs)) return false;
    east = sign * secs;
    return true;
}

// A change the C library could not read keeps what it had stored of it
// when it stopped: a rule it never filled is day 0 at 00:00.
VxTzChange unread_change() {
    VxTzChange c;
    c.kind = VxTzChange::kJulian0;
    c.day = 0;
    c.secs = 0;
    return c;
}

// One change after an optional ','; the end of the text gives the US
// default for that change. False when it cannot be read, `c` then as the
// C library leaves it.
bool parse_change(const char*& p, VxTzChange& c, bool is_end) {
    c = unread_change();
    if (*p == ',') ++p;
    if (*p == '\0') {
        c.kind = VxTzChange::kMonth;
        c.month = is_end ? 11 : 3;
        c.week = is_end ? 1 : 2;
        c.day = 0;
        c.secs = 7200;
        return true;
    }
    unsigned long long v = 0;
    if (*p == 'J' || is_digit(*p)) {
        const bool one_based = *p == 'J';
        c.kind = one_based ? VxTzChange::kJulian1 : VxTzChange::kJulian0;
        if (one_based) ++p;
        if (!read_number(p, v) || v > 365 || (one_based && v == 0)) return false;
        c.day = static_cast<int>(v);
    } else if (*p == 'M') {
        // Each field as scanf stores it, up to the one it cannot read;
        // fields out of range are kept as read (a week past 5 is the
        // last). A month outside 1..12 has no defined reading: none is kept.
        unsigned long m = 0, w = 0, d = 0;
        ++p;
        if (!read_short(p, m) || m < 1 || m > 12) return false;
        c.kind = VxTzChange::kMonth;
        c.month = static_cast<int>(m);
        c.week = 0;
        c.day = 0;
        if (*p++ != '.' || !read_short(p, w)) return false;
        c.week = static_cast<int>(w);
        if (*p++ != '.' || !read_short(p, d)) return false;
        c.day = static_cast<int>(d);
        if (w < 1 || w > 5 || d > 6) return false;
    } else {
        return false;
    }
    // Text after the date that is no time and no next change: the change
    // is not read, its time of day left at 00:00.
    if (*p != '/' && *p != ',' && *p != '\0') return false;
    c.secs = 7200;
    if (*p == '/') {
        ++p;
        // A '/' that ends the text: the change is not read, at 00:00.
        if (*p == '\0') {
            c.secs = 0;
            return false;
        }
        const bool negative = *p == '-';
        if (negative) ++p;
        // As scanf's "%hu:%hu:%hu": each part modulo 65536, none bounded,
        // the default 2:00 where no hour is written.
        unsigned long hh = 2, mm = 0, ss = 0;
        if (read_short(p, hh) && *p == ':' && digits_follow(p + 1)) {
            ++p;
            read_short(p, mm);
            if (*p == ':' && digits_follow(p + 1)) {
                ++p;
                read_short(p, ss);
            }
        }
        const long secs = static_cast<long>(hh * 3600 + mm * 60 + ss);
        c.secs = negative ? -secs : secs;
    }
    return true;
}

// The moment, in seconds since the epoch, of a change in `year`: its
// local time of day read with `east` as the offset in force before it.
long long change_time(const VxTzChange& c, long long year, long east) {
    const long long jan1 = days_from_civil(year, 1, 1);
    const int leap = is_leap(year) ? 1 : 0;
    long long day_of_year = 0;
    switch (c.kind) {
    case VxTzChange::kJulian1:
        day_of_year = c.day - 1 + (c.day >= 60 && leap ? 1 : 0);
        break;
    case VxTzChange::kJulian0:
        day_of_year = c.day;
        break;
    case VxTzChange::kMonth: {
        long long first = jan1 + kMonthStart[leap][c.month - 1];
        int dow = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
        int d = c.day - dow;
        if (d < 0) d += 7;
        int month_len = kMonthStart[leap][c.month] - kMonthStart[leap][c.month - 1];
        for (int i = 1; i < c.week && d + 7 < month_len; ++i) d += 7;
        day_of_year = kMonthStart[leap][c.month - 1] + d;
        break;
    }
    }
    // The C library counts the day of a change before 1970 from
    // 1970-01-01: the same dates in every earlier year's window.
    const long long base = year < 1970 ? 0 : jan1;
    return (base + day_of_year) * 86400 + c.secs - east;
}

}  // namespace

bool vx_tzrule_parse(const std::string& text, VxTzRule& out) {
    out = VxTzRule();
    const char* p = text.c_str();
    // A leading ':' names a zone file; where there is none, the C library
    // reads the rest as a rule.
    if (*p == ':') ++p;
    // A zone name ("Asia/Tokyo", "UTC") or a file is no rule: the C library
    // reads those from its zone files, which this engine does not have.
    if (!parse_name(p, out.std_name)) return false;
    if (!(*p == '+' || *p == '-' || is_digit(*p))) return false;
    // From here on the C library applies whatever it could read, as below.
    if (!parse_offset(p, out.std_offset)) {
        out.std_offset = out.dst_offset = 0;  // a sign without digits: UTC
        return true;
    }
    out.dst_offset = out.std_offset;
    if (*p == '\0') return true;
    out.has_dst = true;
    if (parse_name(p, out.dst_name)) {
        // Its offset as scanf reads it (white space first too), else an
        // hour ahead of standard time.
        out.dst_offset = out.std_offset + 3600;
        long east = 0;
        if (parse_offset(p, east)) out.dst_offset = east;
    } else {
        // Text that is no daylight name: daylight time with no name and
        // offset 0, under whatever changes follow.
        out.dst_offset = 0;
    }
    // A change that cannot be read leaves the ones after it unread; text
    // after both changes is ignored.
    out.end = unread_change();
    if (parse_change(p, out.start, false)) parse_change(p, out.end, true);
    return true;
}

bool vx_tzrule_civil(long long t, std::tm& out) {
    long long days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    long long secs = t - days * 86400;
    // Hinnant's civil_from_days.
    long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
    if (y - 1900 > INT_MAX || y - 1900 < INT_MIN) return false;
    out = std::tm();
    out.tm_year = static_cast<int>(y - 1900);
    out.tm_mon = static_cast<int>(m) - 1;
    out.tm_mday = static_cast<int>(d);
    out.tm_hour = static_cast<int>(secs / 3600);
    out.tm_min = static_cast<int>(secs / 60 % 60);
    out.tm_sec = static_cast<int>(secs % 60);
    out.tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    out.tm_yday = kMonthStart[is_leap(y) ? 1 : 0][m - 1] + static_cast<int>(d) - 1;
    out.tm_isdst = 0;
    return true;
}

void vx_tzrule_changes(const VxTzRule& rule, long long year, long long& start, long long& end) {
    start = change_time(rule.start, year, rule.std_offset);
    end = change_time(rule.end, year, rule.dst_offset);
}

long long vx_tzrule_year_start(long long year) { return days_from_civil(year, 1, 1) * 86400; }

long vx_tzrule_offset(const VxTzRule& rule, long long t, bool& is_dst) {
    is_dst = false;
    if (!rule.has_dst) return rule.std_offset;
    std::tm utc;
    if (!vx_tzrule_civil(t, utc)) return rule.std_offset;
    long long start = 0, end = 0;
    vx_tzrule_changes(rule, 1900LL + utc.tm_year, start, end);
    // Southern zones: daylight time spans the turn of the year.
    is_dst = start > end ? (t < end || t >= start) : (t >= start && t < end);
    return is_dst ? rule.dst_offset : rule.std_offset;
}

bool vx_tzrule_local(const VxTzRule& rule, long long t, std::tm& out) {
    bool dst = false;
    long off = vx_tzrule_offset(rule, t, dst);
    if (t > LLONG_MAX - 200000 || t < LLONG_MIN + 200000) return false;
    if (!vx_tzrule_civil(t + off, out)) return false;
    out.tm_isdst = dst ? 1 : 0;
    return true;
}

bool vx_tzrule_from_local_with(const std::tm& tm, VxEastAt east_at, void* context, long long& out) {
    long long year = 1900LL + tm.tm_year, month = tm.tm_mon;
    year += month >= 0 ? month / 12 : -((11 - month) / 12);
    month -= (month >= 0 ? month / 12 : -((11 - month) / 12)) * 12;
    if (year > 100000000LL || year < -100000000LL) return false;
    const long long wall = (days_from_civil(year, static_cast<unsigned>(month + 1), 1) + tm.tm_mday - 1LL) * 86400 +
                           tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec;
    // The offsets a day either side: a zone changes at most once in that
    // span, so the answer is one of the two.
    long before = 0, after = 0;
    if (!east_at(wall - 86400, before, context) || !east_at(wall + 86400, after, context)) return false;
    const long long first = wall - before, second = wall - after;
    long e = 0;
    if (east_at(first, e, context) && e == before) {
        out = first;
        // A repeated hour holds both; the earlier one is taken.
        if (second < first && east_at(second, e, context) && e == after) out = second;
        return true;
    }
    if (east_at(second, e, context) && e == after) {
        out = second;
        return true;
    }
    out = first;  // in a gap: read with the offset of the day before
    return true;
}

namespace {

bool rule_east(long long t, long& east, void* context) {
    bool dst = false;
    east = vx_tzrule_offset(*static_cast<const VxTzRule*>(context), t, dst);
    return true;
}

}  // namespace

bool vx_tzrule_from_local(const VxTzRule& rule, const std::tm& tm, long long& out) {
    return vx_tzrule_from_local_with(tm, rule_east, const_cast<VxTzRule*>(&rule), out);
}

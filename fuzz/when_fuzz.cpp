// The --since/--until reader with random strings against a fixed zone and a
// few fixed "now"s near its changes. What it accepts must agree with the C
// runtime's own local time: a day starts at its first instant and an
// --until day ends at its last second; a minute is its first instant (or the
// change, when the clock skips it); relative forms read the same either way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "report_time.h"

namespace {

// The failing line goes to the log before the abort libFuzzer reports.
void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

// Local wall clock of t as seconds on the local calendar, by the runtime.
long long wall(long long t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    check(localtime_r(&tt, &tm) != nullptr);
    return days_from_civil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday) * 86400 + tm.tm_hour * 3600LL +
           tm.tm_min * 60LL + tm.tm_sec;
}

long long floor_day(long long w) { return w >= 0 ? w / 86400 : -((-w + 86399) / 86400); }

// 2026-03-29 01:30 UTC (just before the spring change), 2026-10-25 00:59:59
// UTC (inside the repeated hour), a plain mid-year moment, 2024-02-29 noon.
const long long kNows[] = {1774747800LL, 1792889999LL, 1781000000LL, 1709208000LL};

std::string two(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 64) return 0;
    const long long now = kNows[data[0] % 4];
    std::string text;
    if (data[0] & 4) {
        // A well-formed date (maybe with a minute) from the bytes, so the
        // checks below see many valid days, including the change days.
        auto b = [&](size_t i) { return i < size ? data[i] : 0; };
        const int year = data[0] & 8 ? 1000 + (b(1) * 256 + b(2)) % 9000 : 2020 + b(1) % 10;
        text = std::to_string(year) + "-" + two(1 + b(3) % 12) + "-" + two(1 + b(4) % 31);
        if (b(5) & 1) text += "T" + two(b(6) % 24) + ":" + two(b(7) % 60);
    } else {
        text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    const LocalZone& zone = system_zone();
    const WhenResult since = parse_when(text, false, now, zone);
    const WhenResult until = parse_when(text, true, now, zone);
    check(since.ok || !since.error.empty());
    check(until.ok || !until.error.empty());
    check(since.ok == until.ok);  // the same text is either a WHEN or not

    const bool is_day = text.size() == 10 && text[4] == '-';
    const bool is_minute = text.size() == 16 && text[10] == 'T';
    // A year (YYYY) or a month (YYYY-MM) reads as the instants of its days.
    const bool is_year = text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
    const bool is_month = text.size() == 7 && text[4] == '-' && text.find_first_not_of("0123456789-") == std::string::npos;
    if (since.ok) {
        // A minute the clock skips holds no instant: an empty window, its
        // since one past its until.
        check(since.t <= until.t || (is_minute && since.t == until.t + 1));
        if (is_day || is_minute || is_year || is_month || text == "today" || text == "yesterday") {
            // [since, until] is exactly the instants whose clock reads inside
            // the day or minute: the reading starts at since and ends at until.
            long long first, span;
            if (is_year || is_month) {
                const int y = std::atoi(text.substr(0, 4).c_str()), mo = is_month ? std::atoi(text.substr(5, 2).c_str()) : 1;
                first = days_from_civil(y, mo, 1) * 86400;
                const long long end = is_month ? (mo == 12 ? days_from_civil(y + 1, 1, 1) : days_from_civil(y, mo + 1, 1))
                                               : days_from_civil(y + 1, 1, 1);
                span = end * 86400 - first;
            } else if (is_day || is_minute) {
                const int y = std::atoi(text.substr(0, 4).c_str()), mo = std::atoi(text.substr(5, 2).c_str()),
                          d = std::atoi(text.substr(8, 2).c_str());
                first = days_from_civil(y, mo, d) * 86400;
                span = 86400;
                if (is_minute) {
                    first += std::atoi(text.substr(11, 2).c_str()) * 3600LL + std::atoi(text.substr(14, 2).c_str()) * 60LL;
                    span = 60;
                }
            } else {
                first = (floor_day(wall(now)) - (text == "yesterday")) * 86400;
                span = 86400;
            }
            check(wall(since.t) >= first && wall(since.t - 1) < first);
            check(wall(until.t + 1) >= first + span && wall(until.t) < first + span);
            if (is_day) {
                // A day the clock does not skip starts at its local midnight.
                const long long w = wall(since.t);
                check(floor_day(w) != floor_day(first) || w == first);
            }
            if (is_minute && wall(since.t) == first) {
                // A shown minute reads back as it was written.
                std::string back = text;
                back[10] = ' ';
                check(format_local_minute(zone, since.t) == back);
            }
        } else {
            check(since.t == until.t);  // Nd Nw Nm Ny: one instant for both
            check(since.t <= now);
        }
        const WindowResult win = make_window(&text, &text, now, zone);
        if (since.t <= until.t) check(win.ok && win.window.since == since.t && win.window.until == until.t);
        else check(!win.ok && !win.error.empty());
    }
    // Both bounds given: a window only when since does not pass until.
    const std::string other = "2026-03-29";
    const WindowResult w2 = make_window(&text, &other, now, zone);
    if (w2.ok) check(since.ok && w2.window.since <= w2.window.until && w2.window.since == since.t);
    else check(!w2.error.empty());
    return 0;
}

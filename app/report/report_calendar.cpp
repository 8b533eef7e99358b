// The --calendar grid, its legend and the day figures.
#include "report_calendar.h"

#include <vector>

#include "report_fmt.h"

namespace {

// Does two jobs. calendar_range goes back 52 weeks from the last week's Monday to make a 53-week
// default, and calendar_text breaks its grid into blocks of this width, so the default range fits
// in one block.
constexpr int kWeeksPerBlock = 53;

// Indexed by the 0..4 that day_level returns, so both mark tables need exactly five entries; the
// legend reads them the same way.
const char* const kAsciiMarks[5] = {".", "-", "+", "*", "#"};
// Level 0 stays a dot so an empty day differs from a day outside the range.
const char* const kUnicodeMarks[5] = {".", "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x96\x88"};

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

long long count_of(const std::map<long long, long long>& days, long long day) {
    auto it = days.find(day);
    return it == days.end() ? 0 : it->second;
}

// Relies on weekday_of_day giving 0 for Monday: a Thursday (3) moves back three days and a Monday
// stays where it is.
long long monday_of(long long day) { return day - weekday_of_day(day); }

std::string plural_days(long long n) { return report_fmt::int_str(n) + (n == 1 ? " day" : " days"); }

}  // namespace

// The last day is settled before the first, since the default first day is counted back from it. A
// bound that day_number cannot turn into a day is treated like an open side.
DayRange calendar_range(const TimeWindow& window, long long today, const LocalZone& zone) {
    DayRange r;
    r.last = today;
    // Assigned again so the result does not depend on what a failed conversion left in r.last.
    if (window.has_until && !day_number(zone, window.until, r.last)) r.last = today;
    // If the last week's Monday is day 998, the range starts at 998 - 52 * 7 = 634, also a Monday.
    r.first = monday_of(r.last) - (kWeeksPerBlock - 1) * 7LL;
    if (window.has_since && !day_number(zone, window.since, r.first)) r.first = monday_of(r.last);
    // A start after the end, such as a since later than today, shrinks to a single day rather than
    // an empty range. The today flag below has to be set after this, because the last day may just
    // have moved.
    if (r.last < r.first) r.last = r.first;
    r.last_is_today = r.last == today;
    return r;
}

int day_level(long long count, long long max_count) {
    if (count <= 0 || max_count <= 0) return 0;
    // Rounds up, so a day with even one command never falls to level 0. With a maximum of 10, a
    // count of 1 gives (4 + 9) / 10 = 1 and a count of 3 gives (12 + 9) / 10 = 2.
    long long level = (4 * count + max_count - 1) / max_count;
    // The cap matters when a caller passes a count above max_count, because the mark tables end at
    // index 4.
    return level > 4 ? 4 : static_cast<int>(level);
}

// Finds every figure in one walk over the ordered map. An inverted range returns the zeroed
// defaults.
DayFigures day_figures(const std::map<long long, long long>& days, const DayRange& range) {
    DayFigures f;
    if (range.last < range.first) return f;
    f.range_days = range.last - range.first + 1;
    long long run = 0, run_first = 0;
    // Only the days the map holds can be active: walk those in the range.
    for (auto it = days.lower_bound(range.first); it != days.end() && it->first <= range.last; ++it) {
        // An entry with a zero count needs no reset of the run: the next active day will not equal
        // run_first + run, so it starts a new run by itself.
        if (it->second <= 0) continue;
        const long long day = it->first;
        ++f.active_days;
        // Strictly greater, so the earlier day keeps a tie; the test for the longest run below
        // works the same way.
        if (it->second > f.busiest_count) {
            f.busiest_count = it->second;
            f.busiest_day = day;
        }
        // run_first + run is the day just after the current run. For active days 10, 11 and 13 it
        // is 12 when 13 arrives, so the run restarts at 13 with length 1.
        if (run > 0 && day == run_first + run) {
            ++run;
        } else {
            run = 1;
            run_first = day;
        }
        if (run > f.longest) {
            f.longest = run;
            f.longest_first = run_first;
        }
    }
    f.max_count = f.busiest_count;
    const long long end = run_first + run - 1;  // the last active day's run
    // With today as day 20 still empty and a run over 17..19, end is 19 and the current streak is
    // 3. If the last day is not today, a run ending on 19 counts as broken and current stays 0.
    if (run > 0 && (end == range.last || (range.last_is_today && end == range.last - 1 &&
                                          count_of(days, range.last) <= 0)))
        f.current = run;
    return f;
}

namespace {

// The grid against a known busiest count; the map is walked once, in step
// with the days.
std::vector<CalendarDay> grid_of(const std::map<long long, long long>& days, const DayRange& range,
                                 long long max_count) {
    std::vector<CalendarDay> out;
    if (range.last < range.first) return out;
    // Starting on a Monday with no day left out makes index / 7 the week column and index % 7 the
    // weekday row; the text and SVG calendars both depend on this.
    const long long first = monday_of(range.first);
    out.reserve(static_cast<size_t>(range.last - first + 1));
    // Starts at the range's first day, not the grid's, so counts for the leading days before the
    // range are never picked up.
    auto it = days.lower_bound(range.first);
    for (long long day = first; day <= range.last; ++day) {
        CalendarDay c;
        c.day = day;
        c.in_range = day >= range.first;
        // Days rise one at a time and the iterator moves only on a match, so one pass pairs every
        // entry with its day.
        if (c.in_range && it != days.end() && it->first == day) {
            c.count = it->second;
            ++it;
        }
        c.level = day_level(c.count, max_count);
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::vector<CalendarDay> calendar_days(const std::map<long long, long long>& days, const DayRange& range) {
    if (range.last < range.first) return {};
    return grid_of(days, range, day_figures(days, range).max_count);
}

std::string calendar_text(const std::map<long long, long long>& days, const DayRange& range, bool unicode) {
    using report_fmt::int_str;
    std::string out;
    if (range.last < range.first) return out;
    const DayFigures f = day_figures(days, range);
    const std::vector<CalendarDay> grid = grid_of(days, range, f.max_count);
    const char* const* marks = unicode ? kUnicodeMarks : kAsciiMarks;

    out += "calendar: " + format_day(range.first) + " .. " + format_day(range.last) + " (local days)\n";
    const long long grid_first = monday_of(range.first);
    // A last day 366 days after the first Monday gives 366 / 7 + 1 = 53 columns, the partial week
    // included.
    const long long weeks = (range.last - grid_first) / 7 + 1;
    for (long long b0 = 0; b0 < weeks; b0 += kWeeksPerBlock) {
        const long long nweeks = weeks - b0 < kWeeksPerBlock ? weeks - b0 : kWeeksPerBlock;
        const long long block_first = grid_first + b0 * 7;
        // Month names above the week holding each month's first day. The
        // first week, when it holds none, names the month the range starts
        // in, if that leaves room for the next name.
        std::vector<int> label(static_cast<size_t>(nweeks), 0);
        // label holds a month number 1..12 per column, with 0 for a week in which no month starts.
        for (long long w = 0; w < nweeks; ++w) {
            for (int wd = 0; wd < 7; ++wd) {
                const long long day = block_first + w * 7 + wd;
                if (day < range.first || day > range.last) continue;
                long long y;
                int m, d;
                civil_from_days(day, y, m, d);
                if (d == 1) label[static_cast<size_t>(w)] = m;
            }
        }
        if (label[0] == 0) {
            bool room = true;
            // A name fills three columns plus a gap, so the extra opening name is dropped if weeks
            // 1 to 3 already carry one; otherwise it would push that real month start out.
            for (long long w = 1; w < nweeks && w < 4; ++w)
                if (label[static_cast<size_t>(w)]) room = false;
            long long y;
            int m, d;
            civil_from_days(block_first < range.first ? range.first : block_first, y, m, d);
            if (room) label[0] = m;
        }
        // The three spare columns let a name start in the last week without running past the end
        // of the string.
        std::string months(static_cast<size_t>(nweeks) + 3, ' ');
        long long free_at = 0;
        for (long long w = 0; w < nweeks; ++w) {
            if (label[static_cast<size_t>(w)] && w >= free_at) {
                months.replace(static_cast<size_t>(w), 3, kMonths[label[static_cast<size_t>(w)] - 1]);
                free_at = w + 4;
            }
        }
        while (!months.empty() && months.back() == ' ') months.pop_back();
        // A range longer than one block repeats its month names: a line
        // above them names the year of the block's start and of each
        // week holding a 1 January.
        if (weeks > kWeeksPerBlock) {
            std::string years(static_cast<size_t>(nweeks) + 5, ' ');
            long long taken_to = 0;
            for (long long w = 0; w < nweeks; ++w) {
                // The sign tells the two sources apart: a positive year comes from a 1 January in
                // this week, a negative one is the provisional year of the block's first shown
                // day. It is made positive before printing.
                long long year = 0;
                for (int wd = 0; wd < 7; ++wd) {
                    const long long day = block_first + w * 7 + wd;
                    if (day < range.first || day > range.last) continue;
                    long long y;
                    int m, d;
                    civil_from_days(day, y, m, d);
                    if (m == 1 && d == 1) year = y;
                    else if (w == 0 && year == 0 && (wd == 0 || day == range.first)) year = -y;  // unless a 1 January follows
                }
                if (year < 0) year = -year;
                if (year && w >= taken_to) {
                    const std::string label = int_str(year);
                    years.replace(static_cast<size_t>(w), label.size(), label);
                    taken_to = w + static_cast<long long>(label.size()) + 1;
                }
            }
            while (!years.empty() && years.back() == ' ') years.pop_back();
            out += "      " + years + "\n";
        }
        out += "      " + months + "\n";
        for (int wd = 0; wd < 7; ++wd) {
            std::string row = std::string("  ") + weekday_name(wd) + " ";
            for (long long w = 0; w < nweeks; ++w) {
                // Days outside the range are blank while empty days inside it get the level 0
                // mark. The grid index counts from grid_first, not from the block, because one
                // grid serves all blocks.
                const long long day = block_first + w * 7 + wd;
                if (day < range.first || day > range.last)
                    row += ' ';
                else
                    row += marks[grid[static_cast<size_t>(day - grid_first)].level];
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            out += row + "\n";
        }
    }

    out += std::string("  levels: ") + marks[0] + " 0";
    for (int k = 1; k <= 4; ++k) {
        // The inverse of day_level's rounding up. For a maximum of 10 the levels cover 1-2, 3-5,
        // 6-7 and 8-10. Changing either formula alone would make the legend disagree with the
        // grid.
        const long long lo = (k - 1) * f.max_count / 4 + 1;
        const long long hi = k * f.max_count / 4;
        // Small maxima leave levels without any count: with a maximum of 2, only level 2 (1) and
        // level 4 (2) are listed, and with 0 just the level 0 entry remains.
        if (lo > hi) continue;
        out += std::string("  ") + marks[k] + " " + int_str(lo);
        if (hi > lo) out += "-" + int_str(hi);
    }
    out += "\n";

    if (f.busiest_count > 0)
        out += "busiest day: " + format_day(f.busiest_day) + " (" + weekday_name(weekday_of_day(f.busiest_day)) +
               "), " + int_str(f.busiest_count) + (f.busiest_count == 1 ? " command\n" : " commands\n");
    else
        out += "busiest day: none\n";
    out += "active days: " + int_str(f.active_days) + " of " + int_str(f.range_days) + "\n";
    out += "longest streak: " + plural_days(f.longest);
    if (f.longest > 0)
        out += " (" + format_day(f.longest_first) + " .. " + format_day(f.longest_first + f.longest - 1) + ")";
    out += "\n";
    out += "current streak: " + plural_days(f.current) + "\n";
    return out;
}

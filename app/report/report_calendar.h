// The --calendar answer: a grid of local days by week (rows Monday to
// Sunday, one column per week), a legend of levels, and the day figures
// below it (busiest day, active days, longest and current streak).
#ifndef CMDLENS_REPORT_CALENDAR_H
#define CMDLENS_REPORT_CALENDAR_H

#include <map>
#include <string>
#include <vector>

#include "report_time.h"

// Inclusive range of local day numbers the calendar covers.
struct DayRange {
    long long first = 0;
    long long last = -1;
    bool last_is_today = false;  // the last day is not over yet
};

// The days the calendar shows: the window's days when it has bounds, else
// (and for an open side) the 53 weeks ending with the week of `now`, whole
// weeks from a Monday. `today` is the local day number of now.
DayRange calendar_range(const TimeWindow& window, long long today, const LocalZone& zone);

// The figures of the days of `range` (only days with a count > 0 count).
struct DayFigures {
    long long active_days = 0;
    long long range_days = 0;
    long long busiest_day = 0;       // valid when busiest_count > 0
    long long busiest_count = 0;     // ties go to the earliest day
    long long longest = 0;           // longest run of consecutive active days
    long long longest_first = 0;     // its first day (the earliest such run)
    long long current = 0;           // the run ending on the range's last day
    long long max_count = 0;
};

// When the last day is today and has no commands yet, the current streak is
// the run ending the day before: today is not over.
DayFigures day_figures(const std::map<long long, long long>& days, const DayRange& range);

// Level 0 (no commands) to 4 of a day's count against the busiest day:
// ceil(4 * count / max).
int day_level(long long count, long long max_count);

// One cell of the calendar's grid.
struct CalendarDay {
    long long day = 0;     // local day number
    long long count = 0;   // 0 outside the range
    int level = 0;         // day_level against the range's busiest day
    bool in_range = false;
};

// The grid's days from the Monday of the range's first week to its last
// day, in order: what the text calendar and the window's chart both draw.
std::vector<CalendarDay> calendar_days(const std::map<long long, long long>& days, const DayRange& range);

// The whole text: month line, seven weekday rows in blocks of at most 53
// weeks, legend, and the figure lines. `unicode` draws shade blocks in
// place of ASCII marks. Every line ends in '\n'.
std::string calendar_text(const std::map<long long, long long>& days, const DayRange& range, bool unicode);

#endif

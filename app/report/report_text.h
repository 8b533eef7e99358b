// The new text sections of the console report: the weekday chart, the
// table with --share and --first-last columns, and the window line.
#ifndef CMDLENS_REPORT_TEXT_H
#define CMDLENS_REPORT_TEXT_H

#include <string>

#include "report_data.h"
#include "report_time.h"

// "usage by weekday:" and seven bars, Monday first, drawn as the hour chart
// is (the longest bar is 40 marks, the others in proportion).
std::string weekday_chart(const long long weekdays[7]);

struct TableColumns {
    bool share = false;       // percent of the counted commands
    bool first_last = false;  // local dates of the first and last use
};

// The first `top` rows of the table, each "  COUNT  [SHARE%  ][FIRST  LAST  ]KEY";
// with no column asked for, exactly the plain report's rows. With --share
// a last line gives the share the listed rows cover together. A key never
// timed shows "-" for its dates.
std::string table_rows(const ReportData& data, int top, const TableColumns& columns, const LocalZone& zone);

// "window: 2026-12-14 00:00 .. 2026-12-21 23:59 (local), 1200 commands
// without time left out\n"; an open bound shows as "(open)".
std::string window_line(const TimeWindow& window, long long untimed_left_out, const LocalZone& zone);

#endif

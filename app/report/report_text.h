// The text report of an Analysis: the header, the window and ignore lines,
// the table with its --share and --first-last columns, and the charts.
#ifndef CMDLENS_REPORT_TEXT_H
#define CMDLENS_REPORT_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

#include "analysis.h"
#include "report_time.h"

// How the text is written beyond what the query asks: the calendar in
// Unicode shade blocks, and keys for a terminal (their control bytes shown
// as escapes, terminal_text.h) instead of the history's own bytes.
struct TextForm {
    bool unicode = false;
    bool terminal = false;
};

// Where a table row's count stands in the report: bytes [at, at + len),
// the row's leading blanks included.
struct TextSpan {
    size_t at = 0;
    size_t len = 0;
};

// The whole report of an answered analysis, in the system's local time;
// with `counts`, where each listed row's count stands in it, in table order.
std::string text_report(const Analysis& a, const TextForm& form, std::vector<TextSpan>* counts = nullptr);

// "usage by hour:" and 24 bars; the longest is 40 marks, the others in
// proportion.
std::string hour_chart(const long long hours[24]);

// "usage by weekday:" and seven bars, Monday first, drawn as the hour chart
// is (the longest bar is 40 marks, the others in proportion).
std::string weekday_chart(const long long weekdays[7]);

struct TableColumns {
    bool share = false;       // percent of the counted commands
    bool first_last = false;  // local dates of the first and last use
    bool terminal = false;    // keys as terminal_text shows them
};

// The first `top` rows of the table, each "  COUNT  [SHARE%  ][FIRST  LAST  ]KEY";
// with no column asked for, exactly the plain report's rows. With --share
// a last line gives the share the listed rows cover together. A key never
// timed shows "-" for its dates. `counts` as for text_report, its offsets
// from the start of the rows.
std::string table_rows(const Analysis& data, int top, const TableColumns& columns, const LocalZone& zone,
                       std::vector<TextSpan>* counts = nullptr);

// "window: 2026-12-14 00:00 .. 2026-12-21 23:59 (local), 9358 of 300050
// commands in the window, 1200 commands without time left out\n": the
// commands counted against every command the files hold. An open bound
// shows as "(open)".
std::string window_line(const TimeWindow& window, long long inside, long long all, long long untimed_left_out,
                        const LocalZone& zone);

#endif

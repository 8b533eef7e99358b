// The --json answer: the report's numbers in one versioned JSON document.
//
// Shape (version 1), one table row per line:
//   {"version": 1,
//    "files": [path, ...],
//    "totals": {"commands": N, "with_time": N, "without_time_left_out": N,
//               "ignored": N, "counted": N, "keys": N, "read": N},
//    "window": null | {"since": epoch|null, "until": epoch|null,
//                      "since_local": "YYYY-MM-DD HH:MM"|null, "until_local": ...},
//    "table": [{"key": K, "count": N, "share": P, "first": epoch|null,
//               "last": epoch|null, "first_date": "YYYY-MM-DD"|null,
//               "last_date": ...}, ...],
//    "hours": [24 counts, hour 0 first],
//    "weekdays": [7 counts, Monday first],
//    "days": [{"date": "YYYY-MM-DD", "count": N}, ...]}
// "commands" are those inside the window (all of them without one), "read"
// every command the files hold; "counted" is commands minus ignored; "share" is the percent of counted
// with four decimals (count / counted gives it exactly); epochs are
// seconds, the bounds inclusive; dates are local. The table holds every
// key, or only the top N when -n was given.
//
// Strings (keys, paths) are written as json_writer.h says.
#ifndef CMDLENS_REPORT_JSON_H
#define CMDLENS_REPORT_JSON_H

#include <cstddef>
#include <string>

#include "analysis.h"
#include "json_writer.h"
#include "result.h"
#include "report_time.h"

// The whole document, ending in '\n'.
std::string report_json(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal = false);

// The same document handed to `sink` as it is produced, in pieces that
// end at a row's end, so it is never held whole. False when a piece could
// not be written: the rest is not produced.
bool write_report_json(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal,
                       const ReportSink& sink);

#endif

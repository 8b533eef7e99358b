// The --year --json answer: the whole year in review as one versioned JSON
// document, with the same strings rule as the report's JSON (report_json.h).
//
// Shape (version 1):
//   {"version": 1, "kind": "year", "year": Y, "files": [path, ...],
//    "previous_reached": bool,
//    "this_year": SIDE, "previous_year": SIDE,
//    "top": [{"rank": N, "key": K, "count": N, "share": P,
//             "previous_rank": N|null}, ...],
//    "new_favourites": [K, ...], "dropped": [K, ...],
//    "time": {"computed": bool, "recorded": bool|null, "spent_seconds": N|null,
//             "sessions": N|null, "longest_session_seconds": N|null,
//             "latest_night": epoch|null},
//    "sentences": {"totals": S, "moments": S, "top": S, "rhythm": S,
//                  "days": S, "time": S, "calendar": S}}
// SIDE: {"year": Y, "commands": N, "distinct_keys": N, "active_days": N,
//        "days": N, "per_active_day": P,
//        "first": {"time": epoch, "local": "YYYY-MM-DD HH:MM", "key": K}|null,
//        "last": ... , "months": [12], "weekdays": [7, Monday first],
//        "hours": [24], "busiest_day": {"date": D, "count": N}|null,
//        "longest_streak": {"first": D, "last": D, "days": N}|null,
//        "longest_gap": ...|null, "days_active": [{"date": D, "count": N}, ...]}
// "share" is the percent of the year's commands, "per_active_day" the
// commands per active day, both with one decimal; "previous_rank" is null
// for a key the year before did not use; "days" counts the year's days up
// to today.
#ifndef CMDLENS_REPORT_YEAR_JSON_H
#define CMDLENS_REPORT_YEAR_JSON_H

#include <string>

#include "analysis.h"
#include "report_time.h"

std::string year_json(const Analysis& a, const LocalZone& zone);

#endif

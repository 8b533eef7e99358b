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
// Strings (keys, paths) are bytes, usually UTF-8. Valid UTF-8 is written as
// it is; every byte that is not part of a valid UTF-8 sequence (overlong
// forms and encoded surrogates included) becomes the lone surrogate escape
// \udcNN for byte 0xNN (80..FF), as Python's "surrogateescape" does. Valid
// UTF-8 never encodes U+DC80..U+DCFF, so a reader maps those escapes back
// to bytes without ambiguity: in Python,
// key.encode("utf-8", "surrogateescape") gives the original bytes. Bytes
// 00..1F and 7F are written as \u00NN, '"' and '\' as \" and \\.
#ifndef CMDLENS_REPORT_JSON_H
#define CMDLENS_REPORT_JSON_H

#include <cstddef>
#include <string>

#include "analysis.h"
#include "report_time.h"

// Appends the bytes [s, s+n) as a quoted JSON string, by the rule above.
// With `terminal` (the document goes to a terminal) the C1 controls and
// the bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069) are written as \uNNNN escapes too: the same string to a
// JSON reader, and nothing a terminal obeys.
void json_append_string(std::string& out, const char* s, size_t n, bool terminal = false);

// The whole document, ending in '\n'.
std::string report_json(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal = false);

#endif

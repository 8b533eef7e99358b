// The writers of the answers read entry by entry: the doctor, durations
// and sessions, as text, JSON fields and CSV tables, and the lower-bound
// line under the report's header.
#ifndef CMDLENS_REPORT_ANSWERS_H
#define CMDLENS_REPORT_ANSWERS_H

#include <string>

#include "analysis.h"
#include "report_time.h"

// "1h02m03s", "4m05s", "7s".
std::string duration_text(long long seconds);
// A run's length in nanoseconds: whole seconds as duration_text writes
// them, less than a second in milliseconds, less than a minute in tenths.
std::string run_text(long long ns);

// The line under the header when counts are lower bounds ("" otherwise).
std::string lower_bound_line(const Analysis& a);

// The text sections of the answers asked for, in a fixed order.
std::string durations_text(const Analysis& a, const LocalZone& zone, bool terminal = false);
std::string sessions_text(const Analysis& a, const LocalZone& zone);
// With `terminal`, keys, commands and file names are shown as terminal_text
// shows them.
std::string doctor_text(const Analysis& a, const LocalZone& zone, bool terminal = false);

// The JSON fields the answers add after "days" (each ",\n\"name\": ..."),
// only those asked for; "" for a plain query.
std::string answers_json_fields(const Analysis& a, const LocalZone& zone);
// The --doctor --json document.
std::string doctor_json(const Analysis& a, const LocalZone& zone);

// The CSV tables durations (key,runs,total,median,longest: seconds) and
// sessions (date,first,last,commands,active: local times, seconds).
std::string durations_csv(const Analysis& a, bool terminal = false, bool safe = false);
std::string sessions_csv(const Analysis& a, const LocalZone& zone);

#endif

// The console's options for the answers read entry by entry, and the
// notes on standard error that go with them.
#ifndef CMDLENS_LOGIC_ANSWERS_H
#define CMDLENS_LOGIC_ANSWERS_H

#include <string>

#include "analysis.h"
#include "query.h"

// Takes --doctor, --durations, --sessions, --session-gap, --keys or
// --segments (its value `v` for the two that take one) into `a`; false
// with `why` set to the message (status 2) when the value is refused.
bool take_answer_option(const char* name, const std::string& v, Answers& a, std::string& why);

// A --session-gap value in seconds: N followed by s, m or h (a bare N is
// minutes), more than 0 and at most 7 days.
bool parse_gap(const std::string& v, long long& seconds);

// Settles what the options ask together: a CSV table of durations or
// sessions asks for that answer; the doctor has no CSV form. Reads the
// user's subcommand tools from CMDLENS_SUBCOMMANDS.
// --compare's windows are read against `now`.
bool prepare_answers(Answers& a, bool csv, bool csv_durations, bool csv_sessions, long long now, const LocalZone& zone,
                     std::string& why);

// A comparison of a window without commands is refused: every key would
// be new or gone. False with `why` set (status 1).
bool compare_filled(const Analysis& a, std::string& why);

// The one note for hours, weekdays or a calendar asked of a history with
// no time at all: how to get times ("" when none is due).
std::string untimed_note(const Analysis& a);

#endif

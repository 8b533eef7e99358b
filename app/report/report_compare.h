// The --compare writers: keys rising and falling by share, new in B and
// gone since A, as text, one JSON document and one CSV table.
#ifndef CMDLENS_REPORT_COMPARE_H
#define CMDLENS_REPORT_COMPARE_H

#include <string>

#include "analysis.h"
#include "report_time.h"

// Text: up to `top` keys in each of the four lists.
// With `terminal`, keys and the windows' names are shown as terminal_text
// shows them; in CSV `safe` guards formulas as --csv-safe does.
std::string compare_text(const Analysis& a, const LocalZone& zone, int top, bool terminal = false);
std::string compare_json(const Analysis& a, const LocalZone& zone);
// key,a,b,share_a,share_b,change: every key, by change of share (rising first).
std::string compare_csv(const Analysis& a, bool terminal = false, bool safe = false);

#endif

// The richer sources' answers in the three report formats: failures, time
// spent, directories and hosts, each only when asked for, and said absent
// when no counted command recorded its field.
#ifndef CMDLENS_REPORT_SOURCES_H
#define CMDLENS_REPORT_SOURCES_H

#include <string>

#include "analysis.h"

// The text sections asked for, after the charts ("" when none is).
std::string sources_text(const Analysis& a, bool terminal = false);

// The JSON members asked for, each starting ",\n" (inside the document's
// top object; "" when none is).
std::string sources_json(const Analysis& a);

// The CSV tables beyond the counts: "failures", "dirs",
// "hosts". False for another name.
bool sources_csv(const Analysis& a, const std::string& table, std::string& out,
                 bool terminal = false, bool safe = false);
bool is_sources_csv_table(const std::string& name);


#endif

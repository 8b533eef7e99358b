// The answers the window's Answer choice offers, what each asks of a
// query, and the report text of an analysis as the console writes it for
// the same options: the table's extra columns (share, first and last use)
// when the window is wide enough for them.
#ifndef CMDLENS_GUI_ANSWERS_H
#define CMDLENS_GUI_ANSWERS_H

#include <string>
#include <vector>

#include "analysis.h"
#include "query.h"
#include "report_text.h"

enum class GuiAnswer { kTop, kDurations, kSessions, kCalendar, kFailures, kDirs, kHosts, kDoctor };

// "Top commands", "Durations", ...: the choice's items.
const char* gui_answer_label(GuiAnswer a);
// "top", "durations", ...: the state file's names; false for another name.
const char* gui_answer_name(GuiAnswer a);
bool gui_answer_by_name(const std::string& name, GuiAnswer& out);

// What a scan found of the fields the richer answers need: how many
// counted commands carried an exit status, a directory, a host.
struct GuiSourceFields {
    long long with_exit = 0, with_cwd = 0, with_host = 0;
};
GuiSourceFields gui_source_fields(const Analysis& a);

// The answers offered after a scan that found `fields`, in a fixed order:
// failures, directories and hosts only when some command had the field;
// `current` always, so that a pick stays where the console says the
// field is absent.
std::vector<GuiAnswer> gui_answers_offered(const GuiSourceFields& fields, GuiAnswer current);

// Sets the query's flags for the answer, as its console options do
// (--durations, --sessions, --by-weekday --calendar, --failures, --by-dir,
// --by-host, --doctor). The richer sources' fields are read whatever the
// answer (a database reads those columns only when asked), so that every
// scan tells which answers its sources can give; the report leaves out
// those not asked for.
void gui_answer_ask(GuiAnswer a, Query& q);

// The table's extra columns for a window `width` pixels wide at `scale`:
// share at wide sizes, first and last use too when the scan had times.
TableColumns gui_report_columns(int width, double scale, long long with_ts);

// The report of answer `answer` of an analysis of a query gui_answer_ask
// made, with `columns`: the console's text output for that answer's
// options, with --share and --first-last when set. The analysis's flags are
// left as that console run's; `counts` as for text_report (empty for the
// doctor and the year in review).
std::string gui_report_text(Analysis& a, GuiAnswer answer, const TableColumns& columns,
                            std::vector<TextSpan>* counts);

// The console options that ask what the ignore field, the smart keys
// check box, the answer and the columns ask: "--ignore LIST" (a blank
// field gives none), "--keys smart", the answer's option, "--share",
// "--first-last".
std::vector<std::string> gui_answer_args(const std::string& ignore_field, bool smart, GuiAnswer a,
                                         const TableColumns& columns);

#endif

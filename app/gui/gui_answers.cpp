/*
 * Maps each answer to its label, its state name and its console options through one table, and to
 * query flags through ask_only. A query first goes through gui_answer_ask, which also turns on the
 * richer sources; after the scan, gui_source_fields and gui_answers_offered turn what was found
 * into the choice's list. gui_report_text then narrows the flags to the one answer before writing,
 * so it changes the analysis it is given.
 */
#include "gui_answers.h"

#include "gui_layout.h"
#include "report_answers.h"
#include "report_year.h"

namespace {

struct AnswerInfo {
    GuiAnswer answer;
    const char* label;
    const char* name;
    const char* options[2];  // the console's, null when fewer
};

// The order here is the order of the dropdown. An answer's options must ask for the same thing as
// its case in ask_only, since one feeds the console arguments and the other the window's query.
constexpr AnswerInfo kAnswers[] = {
    {GuiAnswer::kTop, "Top commands", "top", {nullptr, nullptr}},
    {GuiAnswer::kDurations, "Durations", "durations", {"--durations", nullptr}},
    {GuiAnswer::kSessions, "Sessions", "sessions", {"--sessions", nullptr}},
    {GuiAnswer::kCalendar, "Calendar", "calendar", {"--by-weekday", "--calendar"}},
    {GuiAnswer::kFailures, "Failures", "failures", {"--failures", nullptr}},
    {GuiAnswer::kDirs, "Directories", "dirs", {"--by-dir", nullptr}},
    {GuiAnswer::kHosts, "Hosts", "hosts", {"--by-host", nullptr}},
    {GuiAnswer::kDoctor, "Doctor", "doctor", {"--doctor", nullptr}},
};

const AnswerInfo& info(GuiAnswer a) {
    for (const AnswerInfo& i : kAnswers)
        if (i.answer == a) return i;
    // An answer missing from the table reads as Top commands, so callers never get a null label.
    return kAnswers[0];
}

}  // namespace

const char* gui_answer_label(GuiAnswer a) { return info(a).label; }
const char* gui_answer_name(GuiAnswer a) { return info(a).name; }

bool gui_answer_by_name(const std::string& name, GuiAnswer& out) {
    for (const AnswerInfo& i : kAnswers)
        if (name == i.name) {
            out = i.answer;
            return true;
        }
    return false;
}

GuiSourceFields gui_source_fields(const Analysis& a) {
    GuiSourceFields f;
    f.with_exit = a.sources.with_exit;
    f.with_cwd = a.sources.with_cwd;
    f.with_host = a.sources.with_host;
    return f;
}

std::vector<GuiAnswer> gui_answers_offered(const GuiSourceFields& fields, GuiAnswer current) {
    std::vector<GuiAnswer> out;
    for (const AnswerInfo& i : kAnswers) {
        const GuiAnswer a = i.answer;
        const bool has = (a == GuiAnswer::kFailures && fields.with_exit > 0) ||
                         (a == GuiAnswer::kDirs && fields.with_cwd > 0) ||
                         (a == GuiAnswer::kHosts && fields.with_host > 0);
        const bool always = a != GuiAnswer::kFailures && a != GuiAnswer::kDirs && a != GuiAnswer::kHosts;
        // For example, with_exit = 3 and the other two 0 offers Failures but not Directories or
        // Hosts, unless one of those is current.
        if (always || has || a == current) out.push_back(a);
    }
    return out;
}

namespace {

// Only sets flags and never clears one, so a caller that wants a single answer must clear the
// others first. kTop sets nothing: the plain table is the report without flags.
void ask_only(GuiAnswer a, Query& q) {
    switch (a) {
    case GuiAnswer::kTop: break;
    case GuiAnswer::kDurations: q.answers.durations = true; break;
    case GuiAnswer::kSessions: q.answers.sessions = true; break;
    case GuiAnswer::kCalendar: q.answers.by_weekday = q.answers.calendar = true; break;
    case GuiAnswer::kFailures: q.sources.failures = true; break;
    case GuiAnswer::kDirs: q.sources.by_dir = true; break;
    case GuiAnswer::kHosts: q.sources.by_host = true; break;
    case GuiAnswer::kDoctor: q.answers.doctor = true; break;
    }
}

}  // namespace

void gui_answer_ask(GuiAnswer a, Query& q) {
    ask_only(a, q);
    // Must come after ask_only or before it alike, as both only set; gui_report_text takes these
    // three back off before writing.
    q.sources.failures = q.sources.by_dir = q.sources.by_host = true;
}

TableColumns gui_report_columns(int width, double scale, long long with_ts) {
    TableColumns c;
    c.share = gui_layout_wide(width, scale);
    // A history without times would show a dash for every date.
    c.first_last = c.share && with_ts > 0;
    return c;
}

std::vector<std::string> gui_answer_args(const std::string& ignore_field, bool smart, GuiAnswer a,
                                         const TableColumns& columns) {
    std::vector<std::string> args;
    // Trims by moving two ends inward: for " ls,cd" plus a tab, b stops at 1 and e at 6, giving
    // "ls,cd". A blank field ends with b equal to e and adds no option.
    size_t b = 0, e = ignore_field.size();
    while (b < e && (ignore_field[b] == ' ' || ignore_field[b] == '\t')) ++b;
    while (e > b && (ignore_field[e - 1] == ' ' || ignore_field[e - 1] == '\t')) --e;
    if (e > b) args.insert(args.end(), {"--ignore", ignore_field.substr(b, e - b)});
    if (smart) args.insert(args.end(), {"--keys", "smart"});
    // Calendar fills both slots and gives two options; Top commands has two nulls and gives none.
    for (const char* o : info(a).options)
        if (o) args.push_back(o);
    if (columns.share) args.push_back("--share");
    if (columns.first_last) args.push_back("--first-last");
    return args;
}

std::string gui_report_text(Analysis& a, GuiAnswer answer, const TableColumns& columns,
                            std::vector<TextSpan>* counts) {
    const LocalZone& zone = system_zone();
    if (counts) counts->clear();
    // The review's ASCII form: the window's fonts need not have the blocks.
    if (a.year) return year_text(a, YearTextForm{}, zone);
    // This and the year branch return before any flag is changed, and `counts` stays empty as
    // cleared above.
    if (a.query.answers.doctor) return doctor_text(a, zone);
    // Only the answer asked for is written, as its console options write it.
    SourceQuery& sq = a.query.sources;
    // Without this reset a Top commands report would carry the failures, directories and hosts
    // parts too. The flags in `answers` are not reset, so `answer` has to be the one the query was
    // made for.
    sq.failures = sq.by_dir = sq.by_host = false;
    ask_only(answer, a.query);
    a.query.answers.share = columns.share;
    a.query.answers.first_last = columns.first_last;
    return text_report(a, TextForm{}, counts);
}

// The year review's JSON.
#include "report_year_json.h"

#include "report_fmt.h"
#include "report_json.h"
#include "report_year.h"

namespace {

using report_fmt::append_int;

// Builds the year review as one JSON text, appended piece by piece to a single string. year_json
// writes the root object in a fixed order and hands nested values to small helpers. Each helper
// appends one complete value and no separator after it, so its caller writes the names and commas
// around it. side serves both years, with moment, run and counts for its parts. Text values pass
// through json_append_string, which has to supply the quotes as none are added here.
void str(std::string& out, const std::string& s) { json_append_string(out, s.data(), s.size()); }

// v must hold at least n numbers, since the length is not checked here; side passes 12, 7 and 24
// for its three arrays.
void counts(std::string& out, const long long* v, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        append_int(out, v[i]);
    }
    out += ']';
}

void moment(std::string& out, const YearMoment& m, const LocalZone& zone) {
    // An unknown moment becomes null as a whole, and its time and key are not read.
    if (!m.known) {
        out += "null";
        return;
    }
    out += "{\"time\": ";
    append_int(out, m.t);
    out += ", \"local\": ";
    str(out, year_words::local_minute(zone, m.t));
    out += ", \"key\": ";
    str(out, m.key);
    out += '}';
}

// The last day is derived from the length with both ends included: a run of 3 days from day 100
// ends on day 102, and a run of one day has equal first and last. Zero or fewer days give null, so
// a last day before the first is never written.
void run(std::string& out, const DayRun& r) {
    if (r.days <= 0) {
        out += "null";
        return;
    }
    out += "{\"first\": \"" + format_day(r.first) + "\", \"last\": \"" + format_day(r.first + r.days - 1) + "\", \"days\": ";
    append_int(out, r.days);
    out += '}';
}

void side(std::string& out, const YearSide& s, const LocalZone& zone) {
    out += "{\"year\": ";
    append_int(out, s.year);
    out += ", \"commands\": ";
    append_int(out, s.commands);
    out += ", \"distinct_keys\": ";
    append_int(out, s.distinct);
    out += ", \"active_days\": ";
    append_int(out, s.active_days);
    out += ", \"days\": ";
    append_int(out, s.days);
    out += ", \"per_active_day\": " + year_words::tenths(s.per_active_day_tenths());
    out += ",\n  \"first\": ";
    moment(out, s.first, zone);
    out += ",\n  \"last\": ";
    moment(out, s.last, zone);
    out += ",\n  \"months\": ";
    counts(out, s.months, 12);
    out += ",\n  \"weekdays\": ";
    counts(out, s.weekdays, 7);
    out += ",\n  \"hours\": ";
    counts(out, s.hours, 24);
    out += ",\n  \"busiest_day\": ";
    // A count of zero means no day was busiest, so busiest_day is not formatted as a date then.
    if (s.busiest_count > 0) {
        out += "{\"date\": \"" + format_day(s.busiest_day) + "\", \"count\": ";
        append_int(out, s.busiest_count);
        out += '}';
    } else {
        out += "null";
    }
    out += ", \"longest_streak\": ";
    run(out, s.streak);
    out += ", \"longest_gap\": ";
    run(out, s.gap);
    out += ",\n  \"days_active\": [";
    bool first = true;
    for (const auto& d : s.day_counts) {
        // The loop has no index, so a flag tells whether a separator is due before this entry.
        out += first ? "" : ", ";
        first = false;
        out += "{\"date\": \"" + format_day(d.first) + "\", \"count\": ";
        append_int(out, d.second);
        out += '}';
    }
    out += "]}";
}

void keys(std::string& out, const std::vector<YearKey>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        str(out, v[i].key);
    }
    out += ']';
}

// v is passed even when it is not known, but is written only when known is true.
void opt(std::string& out, bool known, long long v) {
    if (known) append_int(out, v);
    else out += "null";
}

}  // namespace

std::string year_json(const Analysis& a, const LocalZone& zone) {
    // The review is dereferenced without a test, so the caller must have set a.year.
    const YearReview& r = *a.year;
    std::string out = "{\"version\": 1, \"kind\": \"year\", \"year\": ";
    append_int(out, r.year.year);
    out += ",\n\"files\": [";
    for (size_t i = 0; i < a.query.files.size(); ++i) {
        if (i) out += ", ";
        str(out, a.query.files[i]);
    }
    out += "],\n\"previous_reached\": ";
    out += r.prev_reached ? "true" : "false";
    out += ",\n\"this_year\": ";
    side(out, r.year, zone);
    out += ",\n\"previous_year\": ";
    side(out, r.prev, zone);
    out += ",\n\"top\": [";
    for (size_t i = 0; i < r.top.size(); ++i) {
        const YearKey& k = r.top[i];
        // Each row starts on its own line, and the comma goes before every row but the first, so
        // none trails the last.
        out += i ? ",\n  " : "\n  ";
        out += "{\"rank\": ";
        append_int(out, k.rank);
        out += ", \"key\": ";
        str(out, k.key);
        out += ", \"count\": ";
        append_int(out, k.count);
        // The share is taken of all the year's commands, not of the sum of the keys listed, so the
        // shares need not add up to 100.
        out += ", \"share\": " + year_words::tenths(report_fmt::percent_tenths(k.count, r.year.commands));
        out += ", \"previous_rank\": ";
        // A previous rank of 0 is the mark for no rank and is written as null.
        opt(out, k.prev_rank != 0, k.prev_rank);
        out += '}';
    }
    // The closing bracket gets its own line only when rows were written, so an empty list stays
    // "[]".
    out += r.top.empty() ? "],\n\"new_favourites\": " : "\n],\n\"new_favourites\": ";
    keys(out, r.newcomers);
    out += ",\n\"dropped\": ";
    keys(out, r.dropped);
    const YearTime& t = r.time;
    // The three longest-session fields need at least one session; with none they are null, while
    // the session count itself is still written as 0.
    const bool session = t.computed && t.sessions > 0;
    out += ",\n\"time\": {\"computed\": ";
    out += t.computed ? "true" : "false";
    out += ", \"recorded\": ";
    // Three outcomes: null when the times were not computed, else true or false.
    out += !t.computed ? "null" : t.recorded ? "true" : "false";
    out += ", \"spent_seconds\": ";
    opt(out, t.computed && t.recorded, t.spent_seconds);
    out += ", \"sessions\": ";
    opt(out, t.computed, t.sessions);
    out += ", \"session_gap_seconds\": ";
    opt(out, t.computed, t.session_gap);
    out += ", \"longest_session_seconds\": ";
    opt(out, session, t.longest_session_seconds);
    out += ", \"longest_session_start\": ";
    opt(out, session, t.longest_session_start);
    out += ", \"longest_session_commands\": ";
    opt(out, session, t.longest_session_commands);
    out += ", \"latest_night\": ";
    // Here 0 stands for no such night, so it must not be written as a time.
    opt(out, t.computed && t.latest_night != 0, t.latest_night);
    out += "},\n\"sentences\": {\"totals\": ";
    str(out, year_words::totals_sentence(r));
    out += ", \"moments\": ";
    str(out, year_words::moments_sentence(r, zone));
    out += ", \"top\": ";
    str(out, year_words::top_sentence(r));
    out += ", \"rhythm\": ";
    str(out, year_words::rhythm_sentence(r));
    out += ", \"days\": ";
    str(out, year_words::days_sentence(r));
    out += ", \"time\": ";
    str(out, year_words::time_sentence(r, zone));
    out += ", \"calendar\": ";
    str(out, year_words::calendar_sentence(r));
    // The first brace closes the sentences, the second the root object.
    out += "}}\n";
    return out;
}

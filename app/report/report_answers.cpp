// The answers' writers.
#include "report_answers.h"

#include "report_aliases.h"
#include "report_csv.h"
#include "report_fmt.h"
#include "report_json.h"
#include "result.h"
#include "terminal_text.h"

namespace {

using report_fmt::append_int;
using report_fmt::int_str;

// How many of the last days the text lists; JSON and CSV list them all.
constexpr size_t kTextDays = 14;

void pad_left(std::string& out, const std::string& s, size_t width) {
    if (s.size() < width) out.append(width - s.size(), ' ');
    out += s;
}

// Cuts the first 11 characters, the length of a date such as 2023-11-14 and one separator, leaving
// the clock time. A text of 11 characters or fewer comes back whole.
std::string clock_of(const LocalZone& zone, long long t) {
    const std::string m = format_local_minute(zone, t);
    return m.size() > 11 ? m.substr(11) : m;
}

// The day is read only after day_number has succeeded; a time it cannot convert is shown as "-".
std::string day_of(const LocalZone& zone, long long t) {
    long long day;
    return day_number(zone, t, day) ? format_day(day) : std::string("-");
}

void quoted(std::string& out, const std::string& s) { json_append_string(out, s.data(), s.size()); }

// The text and JSON doctor reports share these names. A value outside the three listed shells
// gives "auto", so the result is never null.
const char* shell_name(Shell s) {
    switch (s) {
    case Shell::kZsh: return "zsh";
    case Shell::kFish: return "fish";
    case Shell::kBash: return "bash";
    default: return "auto";
    }
}

void end_record(std::string& out) { out += "\r\n"; }

}  // namespace

// The largest unit is unpadded and the smaller ones take two digits: 3725 gives 1h02m05s, 65 gives
// 1m05s. Hours do not roll over into days, so 90000 gives 25h00m00s. Negative input counts as 0.
std::string duration_text(long long s) {
    if (s < 0) s = 0;
    const long long h = s / 3600, m = s / 60 % 60, sec = s % 60;
    if (h > 0) return int_str(h) + "h" + int_str(m, 2, '0') + "m" + int_str(sec, 2, '0') + "s";
    if (m > 0) return int_str(m) + "m" + int_str(sec, 2, '0') + "s";
    return int_str(sec) + "s";
}

// A run's length: whole seconds as duration_text writes them; a database's
// lengths below a second in milliseconds, below a minute in tenths.
std::string run_text(long long ns) {
    constexpr long long kNs = 1000000000LL;
    if (ns < 0) ns = 0;
    // Whole seconds must be caught first, or 2 s would come out as 2.0s. From a minute on the
    // fraction is dropped: 61.5 s gives 1m01s.
    if (ns % kNs == 0 || ns >= 60 * kNs) return duration_text(ns / kNs);
    if (ns < kNs) return int_str(ns / 1000000) + "ms";
    // Division cuts rather than rounds, so 59.99 s gives 59.9s and can never reach 60.0s. In the
    // same way the line above shows 400000 ns as 0ms.
    const long long tenths = ns / (kNs / 10);
    return int_str(tenths / 10) + "." + int_str(tenths % 10) + "s";
}

namespace {

// Seconds for JSON and CSV: whole ones as before, else with the fraction
// the source recorded (up to nanoseconds, no trailing zeros).
std::string seconds_number(long long ns) {
    constexpr long long kNs = 1000000000LL;
    if (ns < 0) ns = 0;
    std::string out = int_str(ns / kNs);
    long long frac = ns % kNs;
    if (frac == 0) return out;
    // Padding to nine digits keeps the zeros after the decimal point: 50000000 ns becomes
    // "050000000", then "05", and the result is 0.05. The fraction is not zero here, so at least
    // one digit remains.
    std::string digits = int_str(frac, 9, '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

}  // namespace

// An empty bound gives an empty string, not a blank line, so callers can append the result without
// a test.
std::string lower_bound_line(const Analysis& a) { return a.lower_bound.empty() ? std::string() : a.lower_bound + "\n"; }

// Writes the notes on files without usable times first, then the table by command, then the
// longest single runs. Totals, medians and lengths are in nanoseconds, as run_text expects.
std::string durations_text(const Analysis& a, const LocalZone& zone, bool terminal) {
    const DurationAnswer& d = a.durations;
    std::string out = "durations (zsh's elapsed times and the databases' recorded lengths, " + int_str(d.runs) +
                      " runs):\n";
    for (const std::string& f : d.all_zero_files)
        out += "  " + shown_text(f, terminal) +
               ": every elapsed time is 0, so durations are unknown (setopt INC_APPEND_HISTORY_TIME)\n";
    for (const std::string& f : d.untimed_files)
        out += "  " + shown_text(f, terminal) +
               ": no elapsed times (only zsh's EXTENDED_HISTORY writes them)\n";
    if (d.unbelievable > 0) out += "  " + int_str(d.unbelievable) + " elapsed times over a year left out\n";
    // The file notes above are already in the text, so a report without a table still says why it
    // has none.
    if (d.keys.empty()) return out;
    out += "       total     median    longest   runs  command\n";
    // The limit holds for the table by command; the longest runs below are listed as the analysis
    // supplies them.
    const size_t n = a.query.top < 0 ? 0 : static_cast<size_t>(a.query.top);
    for (size_t i = 0; i < d.keys.size() && i < n; ++i) {
        const KeyDuration& k = d.keys[i];
        out += "  ";
        pad_left(out, run_text(k.total), 10);
        out += " ";
        pad_left(out, run_text(k.median), 10);
        out += " ";
        pad_left(out, run_text(k.longest), 10);
        out += " ";
        pad_left(out, int_str(k.runs), 6);
        out += "  " + shown_text(k.key, terminal) + "\n";
    }
    out += "longest runs:\n";
    for (const LongRun& r : d.longest) {
        out += "  " + format_local_minute(zone, r.start) + " ";
        pad_left(out, run_text(r.elapsed), 10);
        out += "  " + shown_text(r.command, terminal) + "\n";
    }
    return out;
}

// Gap and active time are in whole seconds here, unlike the nanoseconds of the durations answer,
// so they go to duration_text directly.
std::string sessions_text(const Analysis& a, const LocalZone& zone) {
    const SessionAnswer& s = a.sessions;
    std::string out = "sessions (a gap of more than " + duration_text(s.gap) + " ends one): " + int_str(s.sessions) +
                      " sessions, " + int_str(s.commands) + " timed commands";
    if (s.sessions > 0) {
        out += ", ";
        // Ten times the average, rounded to the nearest whole number: 8 commands in 3 sessions
        // give (160 + 3) / 6 = 27, that is 2.7. The division needs the test for at least one
        // session above.
        report_fmt::append_tenths(out, (s.commands * 20 + s.sessions) / (2 * s.sessions));
        out += " commands per session, active " + duration_text(s.active);
    }
    out += "\n";
    if (s.sessions == 0) return out;
    out += "longest session: " + format_local_minute(zone, s.longest.start) + " .. " +
           format_local_minute(zone, s.longest.end) + " (" + duration_text(s.longest.end - s.longest.start) + ", " +
           int_str(s.longest.commands) + " commands)\n";
    // With 20 days this is 6, and indexes 6 to 19 are printed. The comparison comes first because
    // the unsigned subtraction would wrap with fewer than 14 days.
    const size_t from = s.days.size() > kTextDays ? s.days.size() - kTextDays : 0;
    out += from > 0 ? "per day (the last " + int_str(static_cast<long long>(kTextDays)) + "):\n" : "per day:\n";
    for (size_t i = from; i < s.days.size(); ++i) {
        const SessionDay& d = s.days[i];
        out += "  " + format_day(d.day) + " " + weekday_name(weekday_of_day(d.day)) + "  " + clock_of(zone, d.first) +
               " .. " + clock_of(zone, d.last) + "  active ";
        pad_left(out, duration_text(d.active), 9);
        out += "  ";
        pad_left(out, int_str(d.commands), 5);
        out += " commands\n";
    }
    return out;
}

// Each file gets its own block. Its path goes through shown_text, while the reason, findings and
// fixes are written as the analysis worded them.
std::string doctor_text(const Analysis& a, const LocalZone& zone, bool terminal) {
    std::string out;
    for (const DoctorFile& f : a.doctor) {
        out += "doctor: " + shown_text(f.path, terminal) + "\n";
        out += fmt("  format: %s (%s)\n", shell_name(f.shell), f.reason.c_str());
        out += "  commands: " + int_str(f.entries) + " in " + int_str(f.lines) + " lines, " + int_str(f.timed) +
               " with a time";
        // A first time of 0 stands for no time at all, so the date range is left out; doctor_json
        // writes null in that case.
        if (f.first_time) out += ", from " + day_of(zone, f.first_time) + " to " + day_of(zone, f.last_time);
        out += "\n";
        if (f.longest_untimed > 0)
            out += "  longest run without times: " + int_str(f.longest_untimed) + " commands from line " +
                   int_str(f.longest_untimed_line) + "\n";
        if (f.findings.empty()) out += "  nothing found that makes its figures doubtful\n";
        for (const DoctorFinding& d : f.findings) {
            out += "  - " + d.text + "\n";
            if (!d.fix.empty()) out += "    fix: " + d.fix + "\n";
        }
    }
    return out;
}

// Returns members to be appended inside an open JSON object that already has one, since each
// begins with a comma. The query's flags choose the answers, and with none set and no lower bound
// the result is empty. Lists are written whole, without the limits of the text report.
std::string answers_json_fields(const Analysis& a, const LocalZone& zone) {
    std::string out;
    const Answers& q = a.query.answers;
    // This member depends on the bound alone and not on a query flag.
    if (!a.lower_bound.empty()) {
        out += ",\n\"lower_bound\": ";
        quoted(out, a.lower_bound);
    }
    if (q.segments) {
        out += ",\n\"command_lines\": ";
        append_int(out, a.command_lines);
    }
    if (q.durations) {
        const DurationAnswer& d = a.durations;
        out += ",\n\"durations\": {\"runs\": ";
        append_int(out, d.runs);
        out += ", \"over_a_year_left_out\": ";
        append_int(out, d.unbelievable);
        out += ", \"all_zero_files\": [";
        for (size_t i = 0; i < d.all_zero_files.size(); ++i) {
            if (i) out += ", ";
            quoted(out, d.all_zero_files[i]);
        }
        out += "], \"keys\": [";
        for (size_t i = 0; i < d.keys.size(); ++i) {
            const KeyDuration& k = d.keys[i];
            out += i ? ",\n  " : "\n  ";
            out += "{\"key\": ";
            quoted(out, k.key);
            // These are bare JSON numbers in seconds with their full fraction, whereas the text
            // report shortens them through run_text.
            out += ", \"runs\": " + int_str(k.runs) + ", \"total\": " + seconds_number(k.total) +
                   ", \"median\": " + seconds_number(k.median) + ", \"longest\": " + seconds_number(k.longest) + "}";
        }
        out += "], \"longest\": [";
        for (size_t i = 0; i < d.longest.size(); ++i) {
            const LongRun& r = d.longest[i];
            out += i ? ",\n  " : "\n  ";
            out += "{\"command\": ";
            quoted(out, r.command);
            // The start is given twice: as the stored number for programs and as local time for
            // readers.
            out += ", \"start\": " + int_str(r.start) + ", \"start_local\": ";
            quoted(out, format_local_minute(zone, r.start));
            out += ", \"elapsed\": " + seconds_number(r.elapsed) + "}";
        }
        out += "]}";
    }
    if (q.sessions) {
        const SessionAnswer& s = a.sessions;
        out += ",\n\"sessions\": {\"gap\": " + int_str(s.gap) + ", \"sessions\": " + int_str(s.sessions) +
               ", \"commands\": " + int_str(s.commands) + ", \"active\": " + int_str(s.active) + ", \"longest\": ";
        // Without a session there is no longest one to describe, so null takes the place of the
        // object.
        if (s.sessions == 0) {
            out += "null";
        } else {
            out += "{\"start\": " + int_str(s.longest.start) + ", \"end\": " + int_str(s.longest.end) +
                   ", \"commands\": " + int_str(s.longest.commands) + "}";
        }
        out += ", \"days\": [";
        for (size_t i = 0; i < s.days.size(); ++i) {
            const SessionDay& d = s.days[i];
            out += i ? ",\n  " : "\n  ";
            out += "{\"date\": \"" + format_day(d.day) + "\", \"first\": " + int_str(d.first) +
                   ", \"last\": " + int_str(d.last) + ", \"commands\": " + int_str(d.commands) +
                   ", \"active\": " + int_str(d.active) + "}";
        }
        out += "]}";
    }
    if (q.suggest_aliases) out += aliases_json_field(a);
    return out;
}

// Unlike answers_json_fields this builds a complete document, with its own version member, closing
// brackets and final line break.
std::string doctor_json(const Analysis& a, const LocalZone& zone) {
    std::string out = "{\"version\": 1,\n\"doctor\": [";
    for (size_t i = 0; i < a.doctor.size(); ++i) {
        const DoctorFile& f = a.doctor[i];
        out += i ? ",\n  " : "\n  ";
        out += "{\"file\": ";
        quoted(out, f.path);
        out += ", \"format\": \"";
        out += shell_name(f.shell);
        out += "\", \"format_reason\": ";
        quoted(out, f.reason);
        out += ", \"commands\": " + int_str(f.entries) + ", \"lines\": " + int_str(f.lines) +
               ", \"with_time\": " + int_str(f.timed) + ", \"first_time\": ";
        out += f.first_time ? int_str(f.first_time) : "null";
        out += ", \"first_date\": ";
        // The date is quoted but null must stay bare, so the two cases are written separately.
        if (f.first_time) quoted(out, day_of(zone, f.first_time));
        else out += "null";
        out += ", \"longest_without_time\": " + int_str(f.longest_untimed) + ", \"findings\": [";
        for (size_t k = 0; k < f.findings.size(); ++k) {
            const DoctorFinding& d = f.findings[k];
            out += k ? ",\n    " : "\n    ";
            out += "{\"code\": ";
            quoted(out, d.code);
            out += ", \"text\": ";
            quoted(out, d.text);
            out += ", \"fix\": ";
            // An empty fix means that none is offered; the member is still present, as null, so
            // each finding has the same three names.
            if (d.fix.empty()) out += "null";
            else quoted(out, d.fix);
            out += "}";
        }
        out += "]}";
    }
    // The closing bracket goes on a line of its own after items, while an empty list closes at
    // once as "[]".
    out += a.doctor.empty() ? "]}\n" : "\n]}\n";
    return out;
}

// Writes a row for each key whatever the query's top says. The key is text from outside and goes
// through csv_append_text; the other columns are numbers that need no quoting.
std::string durations_csv(const Analysis& a, bool terminal, bool safe) {
    std::string out = "key,runs,total,median,longest";
    end_record(out);
    for (const KeyDuration& k : a.durations.keys) {
        csv_append_text(out, k.key, terminal, safe);
        out += "," + int_str(k.runs) + "," + seconds_number(k.total) + "," + seconds_number(k.median) + "," +
               seconds_number(k.longest);
        end_record(out);
    }
    return out;
}

// Lists all days, not just the last 14 of the text report. First and last are local clock times
// here, where the JSON gives the stored numbers; active is in whole seconds.
std::string sessions_csv(const Analysis& a, const LocalZone& zone) {
    std::string out = "date,first,last,commands,active";
    end_record(out);
    for (const SessionDay& d : a.sessions.days) {
        out += format_day(d.day) + "," + clock_of(zone, d.first) + "," + clock_of(zone, d.last) + "," +
               int_str(d.commands) + "," + int_str(d.active);
        end_record(out);
    }
    return out;
}

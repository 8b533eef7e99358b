// The text report.
#include "report_text.h"

#include "report_aliases.h"
#include "report_answers.h"
#include "report_calendar.h"
#include "report_fmt.h"
#include "report_ignore.h"
#include "report_sources.h"
#include "result.h"
#include "terminal_text.h"

namespace {

// Counts as the plain report's "%5ld" prints them.
void append_count(std::string& out, long long v) { report_fmt::append_int(out, v, 5); }

// A time of 0 stands for a key with no time, and the && keeps day_number from being asked about
// it. A time the zone can't convert gets the dash too. Nine blanks follow the dash, so it fills
// the ten columns of a date such as 2024-03-05 and what stands to its right keeps in line.
void append_date_column(std::string& out, const LocalZone& zone, long long t) {
    long long day;
    if (t != 0 && day_number(zone, t, day))
        out += format_day(day);
    else
        out += "-         ";
}

// "history: ..." names the one file, or how many were read.
std::string header_line(const Analysis& a, bool terminal) {
    using report_fmt::int_str;
    const std::vector<std::string>& files = a.query.files;
    std::string where = files.size() == 1 ? files[0] : int_str(static_cast<long long>(files.size())) + " files";
    if (terminal) where = terminal_text(where);  // a name's newline would fake a report line
    return fmt("history: %s commands in %s (%s with timestamps)\n", int_str(a.total).c_str(), where.c_str(),
               int_str(a.with_ts).c_str());
}

}  // namespace

std::string text_report(const Analysis& a, const TextForm& form, std::vector<TextSpan>* counts) {
    const Query& q = a.query;
    const LocalZone& zone = system_zone();
    std::string out = header_line(a, form.terminal);
    out += lower_bound_line(a);
    if (q.answers.segments)
        out += "segments: " + report_fmt::int_str(a.total) + " commands of " + report_fmt::int_str(a.command_lines) +
               " command lines, each pipeline and list cut into its commands\n";
    if (q.window.active()) out += window_line(q.window, a.total, a.read(), a.untimed_left_out, zone);
    // The line ends in a newline, which is cut off before the escaping and put back after it, or
    // terminal_text would escape the line's own end as well.
    std::string ignored = ignored_line(a, q.ignore);
    // The echoed keys are the user's bytes; the line's own text is plain.
    if (form.terminal && !ignored.empty()) ignored = terminal_text(ignored.substr(0, ignored.size() - 1)) + "\n";
    out += ignored;
    // The title gives the rows that can be listed: a table of three keys asked for its top 10 is
    // headed "top 3 commands:".
    const int n = q.top < static_cast<int>(a.keys.size()) ? q.top : static_cast<int>(a.keys.size());
    out += fmt("top %d commands:\n", n);
    TableColumns columns;
    columns.share = q.answers.share;
    columns.first_last = q.answers.first_last;
    columns.terminal = form.terminal;
    // Columns beyond the count and the key are named above the rows.
    if ((columns.share || columns.first_last) && n > 0) {
        // Each heading is as wide as its column in table_rows: nine characters for the count (2
        // blanks, 5 digits, 2 blanks), eight for the share (5, the percent sign, 2) and twelve for
        // each date (10 and 2). A width changed there must change here.
        out += "  count  ";
        if (columns.share) out += " share  ";
        if (columns.first_last) out += "first       last        ";
        out += "command\n";
    }
    // table_rows measures its spans from the start of the rows, so the length of the text above
    // them is noted first and added to each span afterwards.
    const size_t rows_at = out.size();
    out += table_rows(a, n, columns, zone, counts);
    if (counts)
        for (TextSpan& s : *counts) s.at += rows_at;
    if (q.answers.by_hour) out += hour_chart(a.hours);
    if (q.answers.by_weekday) out += weekday_chart(a.weekdays);
    if (q.answers.calendar) {
        long long today = 0;
        day_number(zone, q.now, today);
        out += calendar_text(a.days, calendar_range(q.window, today, zone), form.unicode);
    }
    // Needs no test here, since it returns "" when none of its sections is asked for.
    out += sources_text(a, form.terminal);
    if (q.answers.durations) out += durations_text(a, zone, form.terminal);
    if (q.answers.sessions) out += sessions_text(a, zone);
    if (q.answers.suggest_aliases) out += aliases_text(a, q.top, form.terminal);
    return out;
}

std::string hour_chart(const long long hours[24]) {
    std::string out = "usage by hour:\n";
    long long max = 0;
    for (int h = 0; h < 24; ++h)
        if (hours[h] > max) max = hours[h];
    static const char bar[] = "########################################";
    for (int h = 0; h < 24; ++h) {
        // Multiplying before dividing keeps the proportion in whole numbers: with a maximum of
        // 200, 50 uses give 50 * 40 / 200 = 10 marks and 3 uses give none. "%.*s" then prints that
        // many characters of the fixed bar. The test for 0 avoids dividing by zero when no hour
        // has a use.
        const int len = max == 0 ? 0 : static_cast<int>(hours[h] * 40 / max);
        out += fmt("  %02d: %s  %.*s\n", h, report_fmt::int_str(hours[h], 5).c_str(), len, bar);
    }
    return out;
}

std::string weekday_chart(const long long weekdays[7]) {
    std::string out = "usage by weekday:\n";
    long long max = 0;
    for (int d = 0; d < 7; ++d)
        if (weekdays[d] > max) max = weekdays[d];
    for (int d = 0; d < 7; ++d) {
        const long long len = max == 0 ? 0 : weekdays[d] * 40 / max;
        out += "  ";
        out += weekday_name(d);
        out += ": ";
        append_count(out, weekdays[d]);
        out += "  ";
        out.append(static_cast<size_t>(len), '#');
        out += '\n';
    }
    return out;
}

std::string table_rows(const Analysis& data, int top, const TableColumns& columns, const LocalZone& zone,
                       std::vector<TextSpan>* counts) {
    std::string out;
    const long long counted = data.counted();
    // A negative top is caught before the cast, which would turn it into a huge size and list the
    // whole table.
    const size_t n = top < 0 ? 0 : (static_cast<size_t>(top) < data.keys.size() ? static_cast<size_t>(top) : data.keys.size());
    long long listed = 0;
    if (counts) counts->clear();
    for (size_t i = 0; i < n; ++i) {
        const KeyData& k = data.keys[i];
        listed += k.count;
        const size_t row = out.size();
        out += "  ";
        append_count(out, k.count);
        // Taken before the other columns are appended, so the span holds the two blanks and the
        // count: 7 bytes up to 99999, one more for each further digit.
        if (counts) counts->push_back(TextSpan{row, out.size() - row});
        out += "  ";
        if (columns.share) {
            report_fmt::append_tenths(out, report_fmt::percent_tenths(k.count, counted), 5);
            out += "%  ";
        }
        if (columns.first_last) {
            append_date_column(out, zone, k.first);
            out += "  ";
            append_date_column(out, zone, k.last);
            out += "  ";
        }
        out += columns.terminal ? terminal_text(k.key) : k.key;
        out += '\n';
    }
    // The closing share comes from the summed counts, not from adding the rows' rounded
    // percentages, so their rounding errors don't pile up.
    if (columns.share) {
        out += "  together: ";
        report_fmt::append_tenths(out, report_fmt::percent_tenths(listed, counted));
        out += "% of " + report_fmt::int_str(counted) + " commands\n";
    }
    return out;
}

std::string window_line(const TimeWindow& window, long long inside, long long all, long long untimed_left_out,
                        const LocalZone& zone) {
    std::string out = "window: ";
    out += window.has_since ? format_local_minute(zone, window.since) : std::string("(open)");
    out += " .. ";
    out += window.has_until ? format_local_minute(zone, window.until) : std::string("(open)");
    out += " (local), " + report_fmt::int_str(inside) + " of " + report_fmt::int_str(all) + " commands in the window, ";
    out += report_fmt::int_str(untimed_left_out) + " commands without time left out\n";
    return out;
}

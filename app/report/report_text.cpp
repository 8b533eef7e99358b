// The new text sections of the console report.
#include "report_text.h"

#include "report_fmt.h"

namespace {

// Counts as the plain report's "%5ld" prints them.
void append_count(std::string& out, long long v) { report_fmt::append_int(out, v, 5); }

void append_date_column(std::string& out, const LocalZone& zone, long long t) {
    long long day;
    if (t != 0 && day_number(zone, t, day))
        out += format_day(day);
    else
        out += "-         ";
}

}  // namespace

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

std::string table_rows(const ReportData& data, int top, const TableColumns& columns, const LocalZone& zone) {
    std::string out;
    const long long counted = data.counted();
    const size_t n = top < 0 ? 0 : (static_cast<size_t>(top) < data.keys.size() ? static_cast<size_t>(top) : data.keys.size());
    long long listed = 0;
    for (size_t i = 0; i < n; ++i) {
        const KeyData& k = data.keys[i];
        listed += k.count;
        out += "  ";
        append_count(out, k.count);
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
        out += k.key;
        out += '\n';
    }
    if (columns.share) {
        out += "  together: ";
        report_fmt::append_tenths(out, report_fmt::percent_tenths(listed, counted));
        out += "% of " + report_fmt::int_str(counted) + " commands\n";
    }
    return out;
}

std::string window_line(const TimeWindow& window, long long untimed_left_out, const LocalZone& zone) {
    std::string out = "window: ";
    out += window.has_since ? format_local_minute(zone, window.since) : std::string("(open)");
    out += " .. ";
    out += window.has_until ? format_local_minute(zone, window.until) : std::string("(open)");
    out += " (local), " + report_fmt::int_str(untimed_left_out) + " commands without time left out\n";
    return out;
}

// The HTML page of a report.
#include "report_html.h"

#include "report_calendar.h"
#include "report_fmt.h"
#include "report_year.h"

using report_fmt::int_str;

namespace {

// These labels go into SVG text and attributes without html_text, so they must stay free of markup
// characters.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kHours[24] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
                                "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};

// Valid UTF-8 sequence length at s (n bytes left), 0 if none; surrogates
// and overlong forms are not valid.
size_t utf8_len(const unsigned char* s, size_t n) {
    // Reads s[0] without a check, so n must be at least 1. ASCII bytes also give 0, which is why
    // html_text deals with them before calling.
    const unsigned char c = s[0];
    // Checks the position against n as well as the byte's range, so a sequence cut off at the end
    // of the string counts as invalid instead of being read past.
    auto cont = [&](size_t i, unsigned char lo, unsigned char hi) { return i < n && s[i] >= lo && s[i] <= hi; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
    // The second byte has narrower limits for two leads: after E0 it starts at A0, which shuts out
    // overlong forms, and after ED it stops at 9F, which shuts out surrogates.
    if (c >= 0xE0 && c <= 0xEF)
        return cont(1, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    // After F0 the second byte starts at 90 to refuse overlong forms, and after F4 it stops at 8F,
    // so nothing above U+10FFFF passes.
    if (c >= 0xF0 && c <= 0xF4)
        return cont(1, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4
                                                                                                                      : 0;
    return 0;
}

// Gives visible text such as \x1b. The byte has to be unsigned: a negative char shifted right
// would index outside the digit table.
std::string hex(const unsigned char* c) {
    static const char k[] = "0123456789abcdef";
    return std::string("\\x") + k[*c >> 4] + k[*c & 15];
}

// Two digits per channel, so {255, 128, 0} becomes #ff8000.
std::string rgb(const std::uint8_t c[3]) {
    static const char k[] = "0123456789abcdef";
    std::string s = "#";
    for (int i = 0; i < 3; ++i) s += std::string(1, k[c[i] >> 4]) + k[c[i] & 15];
    return s;
}

// The theme enters only through the :root variables and color-scheme; the other rules refer to
// those variables, and the print rules replace them with fixed greys. Class names here must match
// the writers below: l0 to l4 are the calendar levels, up and down the changes.
std::string css(const VxTheme& t) {
    return ":root{--bg:" + rgb(t.bg) + ";--fg:" + rgb(t.fg) + ";--surface:" + rgb(t.surface) + ";--accent:" + rgb(t.accent) +
           ";--border:" + rgb(t.border) + ";--muted:" + rgb(t.muted) + ";--up:" + rgb(t.success) + ";--down:" + rgb(t.danger) +
           ";color-scheme:" + (t.dark ? "dark" : "light") +
           "}\n"
           "*{box-sizing:border-box}\n"
           "body{margin:0;padding:1rem;background:var(--bg);color:var(--fg);"
           "font:16px/1.5 system-ui,-apple-system,'Segoe UI',Roboto,sans-serif}\n"
           "main{max-width:60rem;margin:0 auto}\n"
           "h1{font-size:1.8rem;margin:.5rem 0}h2{font-size:1.25rem;margin:0 0 .5rem}\n"
           "section{background:var(--surface);border:1px solid var(--border);border-radius:.75rem;padding:1rem;margin:1rem 0}\n"
           "dl{display:grid;grid-template-columns:max-content 1fr;gap:.25rem 1rem;margin:0 0 .5rem}"
           "dt{font-weight:600}dd{margin:0}\n"
           "table{border-collapse:collapse;width:100%}th,td{text-align:left;padding:.2rem .4rem;vertical-align:middle}"
           "td.n{text-align:right;font-variant-numeric:tabular-nums}\n"
           "code{font-family:ui-monospace,Consolas,monospace;overflow-wrap:anywhere}\n"
           "figure{margin:0}svg{display:block;width:100%;height:auto;max-height:16rem}svg.cal{max-height:none}\n"
           "svg.row{width:8rem;height:.8rem;display:inline-block}\n"
           ".bar{fill:var(--accent)}.axis{fill:var(--fg);font-size:9px;font-family:inherit}\n"
           ".l0{fill:var(--border)}.l1{fill:var(--accent);fill-opacity:.3}.l2{fill:var(--accent);fill-opacity:.55}"
           ".l3{fill:var(--accent);fill-opacity:.8}.l4{fill:var(--accent)}\n"
           ".up{color:var(--up)}.down{color:var(--down)}.readout{min-height:1.5em;margin:.25rem 0 0}\n"
           "@media (max-width:40rem){body{padding:.5rem}section{padding:.75rem}dl{grid-template-columns:1fr}}\n"
           "@media print{body{background:#fff;color:#000}section{background:#fff;border-color:#888;break-inside:avoid}"
           ".bar,.l4{fill:#333}.l1,.l2,.l3{fill:#333}.l0{fill:#ddd}.axis{fill:#000}.readout{display:none}}\n";
}

// Hover read-outs only: each chart names its output element.
const char kScript[] =
    "document.querySelectorAll('svg[data-readout]').forEach(function(s){"
    "var o=document.getElementById(s.getAttribute('data-readout'));"
    "s.addEventListener('mouseover',function(e){var t=e.target;"
    "if(o&&t.getAttribute&&t.getAttribute('data-value')!==null)"
    "o.textContent=t.getAttribute('data-label')+': '+t.getAttribute('data-value');});});\n";

// A bar chart of n values, its alt text the values themselves.
std::string bar_chart(const std::string& id, const std::string& title, const char* const* labels, const long long* v,
                      int n) {
    // Starting at 0 keeps the maximum at 0 when all values are zero, and the height calculation
    // below then skips the division.
    long long max = 0;
    for (int i = 0; i < n; ++i)
        if (v[i] > max) max = v[i];
    // Drawing units, not pixels: each bar owns a slot 20 wide and the tallest is 100 high. The
    // viewBox adds 14 below for the labels, and the style sheet scales the whole.
    const int step = 20, top = 100;
    std::string desc;
    for (int i = 0; i < n; ++i) desc += std::string(i ? ", " : "") + labels[i] + " " + int_str(v[i]);
    // The chart's id is the stem of three more: -t for the title, -d for the description and -o
    // for the read-out that kScript finds through data-readout. It must therefore be unique within
    // the page.
    std::string out = "<figure>\n<svg id=\"" + id + "\" viewBox=\"0 0 " + int_str(n * step) + " " + int_str(top + 14) +
                      "\" role=\"img\" aria-labelledby=\"" + id + "-t " + id + "-d\" data-readout=\"" + id +
                      "-o\"><title id=\"" + id + "-t\">" + html_text(title) + "</title><desc id=\"" + id + "-d\">" + desc +
                      "</desc>\n";
    for (int i = 0; i < n; ++i) {
        // Scaled to the largest value: 30 against a maximum of 40 gives 30 * 100 / 40 = 75. SVG's
        // y axis points down, so the bar starts at 100 - 75 = 25 to stand on the baseline.
        const long long h = max > 0 ? v[i] * top / max : 0;
        // A 14-wide bar placed 3 units into its 20-wide slot leaves 6 units between neighbours.
        // data-label and data-value are what the hover script copies into the read-out.
        out += "<rect class=\"bar\" x=\"" + int_str(i * step + 3) + "\" y=\"" + int_str(top - h) + "\" width=\"" +
               int_str(step - 6) + "\" height=\"" + int_str(h) + "\" data-label=\"" + labels[i] + "\" data-value=\"" +
               int_str(v[i]) + "\"><title>" + labels[i] + ": " + int_str(v[i]) + "</title></rect>";
        out += "<text class=\"axis\" x=\"" + int_str(i * step + step / 2) + "\" y=\"" + int_str(top + 11) +
               "\" text-anchor=\"middle\">" + labels[i] + "</text>\n";
    }
    out += "</svg>\n<p class=\"readout\"><output id=\"" + id + "-o\"></output></p>\n</figure>\n";
    return out;
}

// The grid of days, one column a week, Monday on top.
std::string calendar_svg(const std::string& id, const std::map<long long, long long>& days, const DayRange& range) {
    const std::vector<CalendarDay> grid = calendar_days(days, range);
    // Rounds up to count a partial last week: 367 days give 373 / 7 = 53 columns.
    const long long weeks = grid.empty() ? 0 : (static_cast<long long>(grid.size()) + 6) / 7;
    const DayFigures f = day_figures(days, range);
    const int cell = 12;
    // The 24 units added to the width are the left margin for the weekday names; the cells below
    // start at the same offset.
    std::string out = "<figure>\n<svg id=\"" + id + "\" class=\"cal\" viewBox=\"0 0 " + int_str(weeks * cell + 24) + " " +
                      int_str(7 * cell) + "\" role=\"img\" aria-labelledby=\"" + id + "-t " + id + "-d\" data-readout=\"" +
                      id + "-o\"><title id=\"" + id + "-t\">Commands per day, " + format_day(range.first) + " to " +
                      format_day(range.last) + "</title><desc id=\"" + id + "-d\">" + int_str(f.active_days) + " of " +
                      int_str(f.range_days) + " days active; the busiest " +
                      (f.busiest_count > 0 ? format_day(f.busiest_day) + " with " + int_str(f.busiest_count) : std::string("none")) +
                      "</desc>\n";
    // Every second row is named, Monday, Wednesday, Friday and Sunday, so the small labels do not
    // crowd. The 9 units put the text's baseline near the bottom of its 12-unit cell.
    for (int wd = 0; wd < 7; wd += 2)
        out += "<text class=\"axis\" x=\"0\" y=\"" + int_str(wd * cell + 9) + "\">" + kDays[wd] + "</text>";
    for (size_t i = 0; i < grid.size(); ++i) {
        const CalendarDay& c = grid[i];
        // Leading days before the range draw nothing but still use up their index, so the first
        // real day lands in its proper weekday row.
        if (!c.in_range) continue;
        const long long w = static_cast<long long>(i) / 7, wd = static_cast<long long>(i) % 7;
        // The level chooses the fill through the class, so colours stay in css(). Squares of 10 in
        // cells of 12 leave a gap of 2.
        out += "<rect class=\"l" + int_str(c.level) + "\" x=\"" + int_str(24 + w * cell) + "\" y=\"" + int_str(wd * cell) +
               "\" width=\"10\" height=\"10\" rx=\"2\" data-label=\"" + format_day(c.day) + "\" data-value=\"" +
               int_str(c.count) + "\"><title>" + format_day(c.day) + ": " + int_str(c.count) + "</title></rect>\n";
    }
    out += "</svg>\n<p class=\"readout\"><output id=\"" + id + "-o\"></output></p>\n</figure>\n";
    return out;
}

// A share bar inside a table row.
std::string row_bar(long long v, long long max) {
    // Measured against `max`, the count of the table's first row, so that row's bar is full. The
    // percentage printed beside it is a share of all counted commands, so the two usually differ.
    // Readers using assistive technology get just the number.
    const long long w = max > 0 ? v * 100 / max : 0;
    return "<svg class=\"row\" viewBox=\"0 0 100 10\" aria-hidden=\"true\"><rect class=\"bar\" x=\"0\" y=\"1\" width=\"" +
           int_str(w) + "\" height=\"8\"/></svg>";
}

// Opens body and main, which tail() closes, so a page needs exactly one of each around its
// sections. The style sheet is written into the page, which therefore loads no other file.
std::string head(const std::string& title, const VxTheme& theme) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           html_text(title) + "</title>\n<style>\n" + css(theme) + "</style>\n</head>\n<body>\n<main>\n";
}

// The script looks for the charts as soon as it runs, so it has to come after them in the
// document.
std::string tail() { return "</main>\n<script>\n" + std::string(kScript) + "</script>\n</body>\n</html>\n"; }

// The title is escaped here but `body` goes in as it is, so the caller must pass finished HTML.
// The id names the heading that aria-labelledby points to, and must not occur twice in a page.
std::string section(const std::string& id, const std::string& title, const std::string& body) {
    return "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" + html_text(title) + "</h2>\n" + body +
           "</section>\n";
}

// For plain sentences only: markup passed in would be escaped and show up as text.
std::string para(const std::string& s) { return "<p>" + html_text(s) + "</p>\n"; }

// A single file is named, any other number is given as a count. The result is not escaped; both
// pages pass it through html_text.
std::string files_text(const Analysis& a) {
    const std::vector<std::string>& f = a.query.files;
    return f.size() == 1 ? f[0] : int_str(static_cast<long long>(f.size())) + " files";
}

// Gives an empty string when the history does not reach the previous year or year_words::change
// has nothing to say, so callers can append it without a test. A leading minus picks the falling
// colour, anything else the rising one.
std::string change_cell(long long now, long long before, const YearReview& r) {
    if (!r.prev_reached) return "";
    const std::string c = year_words::change(now, before);
    if (c.empty()) return "";
    return " <span class=\"" + std::string(c[0] == '-' ? "down" : "up") + "\">" + c + " on " + int_str(r.prev.year) +
           "</span>";
}

// Needs a.year to be set, which html_page checks before calling. One string, b, is refilled for
// each section, so each must clear or assign it before adding, or the last section's content would
// be repeated.
std::string year_page(const Analysis& a, const VxTheme& theme, const LocalZone& zone) {
    using namespace year_words;
    const YearReview& r = *a.year;
    const YearSide& y = r.year;
    const std::string title = "cmdlens: your " + int_str(y.year) + " in the shell";
    std::string out = head(title, theme);
    out += "<header>\n<h1>" + html_text(title) + "</h1>\n<p>history: <code>" + html_text(files_text(a)) +
           "</code></p>\n</header>\n";

    std::string b = "<dl>\n";
    b += "<dt>commands</dt><dd>" + int_str(y.commands) + change_cell(y.commands, r.prev.commands, r) + "</dd>\n";
    b += "<dt>distinct keys</dt><dd>" + int_str(y.distinct) + change_cell(y.distinct, r.prev.distinct, r) + "</dd>\n";
    b += "<dt>per active day</dt><dd>" + tenths(y.per_active_day_tenths()) +
         change_cell(y.per_active_day_tenths(), r.prev.per_active_day_tenths(), r) + "</dd>\n";
    b += "<dt>active days</dt><dd>" + int_str(y.active_days) + " of " + int_str(y.days) +
         change_cell(y.active_days, r.prev.active_days, r) + "</dd>\n</dl>\n";
    // Explains why no figure above carries a comparison: change_cell left them all empty for the
    // same reason.
    if (!r.prev_reached) b += para("The history holds no command of " + int_str(r.prev.year) + " to compare with.");
    b += para(totals_sentence(r));
    out += section("s-year", "The year", b);

    b.clear();
    // The first command's flag guards both entries, so a year without a known first command shows
    // neither, and just the sentence remains.
    if (y.first.known)
        b += "<dl>\n<dt>first</dt><dd>" + local_minute(zone, y.first.t) + " <code>" + html_text(y.first.key) +
             "</code></dd>\n<dt>last</dt><dd>" + local_minute(zone, y.last.t) + " <code>" + html_text(y.last.key) +
             "</code></dd>\n</dl>\n";
    b += para(moments_sentence(r, zone));
    out += section("s-moments", "First and last", b);

    b = "<table>\n<thead><tr><th scope=\"col\">#</th><th scope=\"col\">command</th><th scope=\"col\">count</th>"
        "<th scope=\"col\">share</th><th scope=\"col\">against " +
        int_str(r.prev.year) + "</th></tr></thead>\n<tbody>\n";
    // The first entry sets the full bar width, which holds as long as r.top is sorted by falling
    // count.
    const long long max = r.top.empty() ? 0 : r.top[0].count;
    for (const YearKey& k : r.top) {
        const std::string ch = rank_change(k, r.prev_reached, false);
        // The colour is taken from the wording of rank_change, so a change to its "new", "up" or
        // "down" must be repeated here. An empty text gives no class and is shown as "-".
        const std::string cls = ch == "new" || ch.compare(0, 2, "up") == 0 ? "up" : ch.compare(0, 4, "down") == 0 ? "down" : "";
        b += "<tr><td class=\"n\">" + int_str(k.rank) + "</td><td><code>" + html_text(k.key) + "</code></td><td class=\"n\">" +
             int_str(k.count) + "</td><td>" + row_bar(k.count, max) + " " +
             tenths(report_fmt::percent_tenths(k.count, y.commands)) + "%</td><td" +
             (cls.empty() ? std::string() : " class=\"" + cls + "\"") + ">" + (ch.empty() ? "-" : ch) + "</td></tr>\n";
    }
    b += "</tbody>\n</table>\n";
    if (r.prev_reached) {
        std::string n, d;
        // The names carry code tags, so each key is escaped on its own and the finished line
        // bypasses para, which would escape the tags too.
        for (const YearKey& k : r.newcomers) n += (n.empty() ? "" : ", ") + ("<code>" + html_text(k.key) + "</code>");
        for (const YearKey& k : r.dropped) d += (d.empty() ? "" : ", ") + ("<code>" + html_text(k.key) + "</code>");
        b += "<p>new favourites: " + (n.empty() ? std::string("none") : n) + "</p>\n<p>dropped: " +
             (d.empty() ? std::string("none") : d) + "</p>\n";
    }
    b += para(top_sentence(r));
    out += section("s-top", "Top commands", b);

    // The arrays must run in the order of their labels and hold at least the given number of
    // values: January first, Monday first, and hour 0 first.
    b = "<h3>Months</h3>\n" + bar_chart("c-months", "Commands per month of " + int_str(y.year), kMonths, y.months, 12);
    b += "<h3>Weekdays</h3>\n" + bar_chart("c-weekdays", "Commands per weekday, Monday first", kDays, y.weekdays, 7);
    b += "<h3>Hours</h3>\n" + bar_chart("c-hours", "Commands per local hour", kHours, y.hours, 24);
    b += para(rhythm_sentence(r));
    out += section("s-rhythm", "Months, weekdays and hours", b);

    b = "<dl>\n<dt>busiest day</dt><dd>" +
        (y.busiest_count > 0 ? format_day(y.busiest_day) + " (" + weekday_name(weekday_of_day(y.busiest_day)) + "), " +
                                   int_str(y.busiest_count) + (y.busiest_count == 1 ? " command" : " commands")
                             : std::string("none")) +
        "</dd>\n<dt>longest streak</dt><dd>" + run_text(y.streak) + "</dd>\n<dt>longest gap</dt><dd>" + run_text(y.gap) +
        "</dd>\n</dl>\n" + para(days_sentence(r));
    out += section("s-days", "Days", b);

    b = "<dl>\n<dt>time spent</dt><dd>" + spent_text(r.time) + "</dd>\n<dt>sessions</dt><dd>" + sessions_text(r.time) +
        "</dd>\n<dt>longest session</dt><dd>" + longest_session_text(r.time, zone) +
        "</dd>\n<dt>latest night</dt><dd>" + latest_night_text(r.time, zone) + "</dd>\n</dl>\n" +
        para(time_sentence(r, zone));
    out += section("s-time", "Time spent and sessions", b);

    // Covers just the days counted so far, not the whole calendar year. With first_day 100 and 40
    // days the range ends on 139; a count of 0 days is raised to 1 so that the range is not
    // inverted.
    DayRange range;
    range.first = y.first_day;
    range.last = y.first_day + (y.days > 0 ? y.days : 1) - 1;
    // Fewer days than the span from first_day to last_day means the year is still running, so its
    // last day is taken as today and an empty today does not break the current streak.
    range.last_is_today = y.days < y.last_day - y.first_day + 1;
    out += section("s-calendar", "Calendar", calendar_svg("c-calendar", y.day_counts, range) + para(calendar_sentence(r)));
    return out + tail();
}

std::string plain_page(const Analysis& a, const VxTheme& theme, const LocalZone& zone) {
    const Query& q = a.query;
    const std::string title = "cmdlens: shell history report";
    std::string out = head(title, theme);
    out += "<header>\n<h1>" + html_text(title) + "</h1>\n<p>" + int_str(a.total) + " commands in <code>" +
           html_text(files_text(a)) + "</code> (" + int_str(a.with_ts) + " with timestamps)</p>\n";
    // Written only for a query with a time window, since the figure of commands without time left
    // out has meaning just then.
    if (q.window.active())
        out += "<p>window: " + (q.window.has_since ? format_local_minute(zone, q.window.since) : std::string("(open)")) +
               " .. " + (q.window.has_until ? format_local_minute(zone, q.window.until) : std::string("(open)")) +
               " (local), " + int_str(a.untimed_left_out) + " commands without time left out</p>\n";
    if (a.ignored > 0) out += "<p>ignored: " + int_str(a.ignored) + " commands</p>\n";
    out += "</header>\n";

    // A negative top gives no rows, and one beyond the number of keys is cut to that number, so
    // the loop below cannot run past a.keys.
    const size_t n = q.top < 0 ? 0 : static_cast<size_t>(q.top) < a.keys.size() ? static_cast<size_t>(q.top) : a.keys.size();
    std::string b = "<table>\n<thead><tr><th scope=\"col\">count</th><th scope=\"col\">share</th>";
    if (q.answers.first_last) b += "<th scope=\"col\">first</th><th scope=\"col\">last</th>";
    b += "<th scope=\"col\">command</th></tr></thead>\n<tbody>\n";
    // The n > 0 test keeps keys[0] from being read when there are no keys.
    const long long max = n > 0 ? a.keys[0].count : 0;
    for (size_t i = 0; i < n; ++i) {
        const KeyData& k = a.keys[i];
        b += "<tr><td class=\"n\">" + int_str(k.count) + "</td><td>" + row_bar(k.count, max) + " " +
             year_words::tenths(report_fmt::percent_tenths(k.count, a.counted())) + "%</td>";
        // Must follow the same condition as the header cells above, or the columns would shift. A
        // key with no time, or a time without a local day, shows "-".
        if (q.answers.first_last) {
            long long d1 = 0, d2 = 0;
            b += "<td>" + (k.first && day_number(zone, k.first, d1) ? format_day(d1) : std::string("-")) + "</td><td>" +
                 (k.last && day_number(zone, k.last, d2) ? format_day(d2) : std::string("-")) + "</td>";
        }
        b += "<td><code>" + html_text(k.key) + "</code></td></tr>\n";
    }
    b += "</tbody>\n</table>\n";
    // Names the number of rows really shown: asking for 20 when there are 7 keys gives "Top 7
    // commands".
    out += section("s-top", "Top " + int_str(static_cast<long long>(n)) + " commands", b);
    out += section("s-hours", "Usage by hour", bar_chart("c-hours", "Commands per local hour", kHours, a.hours, 24));
    out += section("s-weekdays", "Usage by weekday",
                   bar_chart("c-weekdays", "Commands per weekday, Monday first", kDays, a.weekdays, 7));
    long long today = 0;
    // Today comes from the query's own `now` instead of the clock, so the same Analysis gives the
    // same calendar whenever the page is written.
    day_number(zone, q.now, today);
    out += section("s-calendar", "Calendar", calendar_svg("c-calendar", a.days, calendar_range(q.window, today, zone)));
    return out + tail();
}

}  // namespace

// Makes arbitrary bytes fit for both element text and quoted attributes. Whatever is not printable
// text is spelled out as \xNN, so the output is valid UTF-8 even when the history is not.
std::string html_text(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            // Covers tab and newline as well, so a command of several lines stays on one line with
            // \x0a between its parts.
            if (c < 0x20 || c == 0x7F) out += hex(p + i);
            else if (c == '&') out += "&amp;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else if (c == '"') out += "&quot;";
            else if (c == '\'') out += "&#39;";
            else out += static_cast<char>(c);
            ++i;
        } else if (size_t n = utf8_len(p + i, s.size() - i)) {
            // C1 controls (U+0080..U+009F) are no text either.
            if (n == 2 && c == 0xC2 && p[i + 1] < 0xA0) out += hex(p + i) + hex(p + i + 1);
            else out.append(s, i, n);
            // Moves past the whole sequence, so its continuation bytes are not looked at again and
            // mistaken for invalid ones.
            i += n;
        } else {
            // Only the offending byte is used up, and the next one gets a fresh try as a start:
            // the bytes FF 41 come out as \xffA.
            out += hex(p + i);
            ++i;
        }
    }
    return out;
}

std::string html_page(const Analysis& a, const VxTheme* theme, const LocalZone& zone) {
    // A null theme means the first built-in one. The reference avoids a copy, so a theme passed in
    // must live until the page is built.
    const VxTheme& t = theme ? *theme : kVxThemes[0];
    return a.year ? year_page(a, t, zone) : plain_page(a, t, zone);
}

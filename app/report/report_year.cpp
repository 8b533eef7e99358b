// The year review's terminal text and the wording its faces share.
#include "report_year.h"

#include <cctype>

#include "report_calendar.h"
#include "report_fmt.h"
#include "terminal_text.h"
#include "vx_os.h"

using report_fmt::int_str;

namespace {

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The short names label the month chart, the long ones go into sentences. Both tables start at 0,
// so a calendar month (1 to 12) is looked up as month - 1, while an index from busiest_of is used
// as it is.
const char* const kMonthLong[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdayLong[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

constexpr int kBarWidth = 30;

// Left eighths of a cell, U+258F (one eighth) to U+2589 (seven).
const char* const kEighths[8] = {"", "\xE2\x96\x8F", "\xE2\x96\x8E", "\xE2\x96\x8D",
                                 "\xE2\x96\x8C", "\xE2\x96\x8B", "\xE2\x96\x8A", "\xE2\x96\x89"};
const char kFull[] = "\xE2\x96\x88";

// Puts text between ANSI colour codes, or returns it unchanged when off. The codes add bytes but
// no columns, so text is padded and measured first and coloured last.
struct Ink {
    bool on;
    std::string wrap(const char* code, const std::string& s) const {
        return on ? std::string("\x1b[") + code + "m" + s + "\x1b[0m" : s;
    }
    std::string head(const std::string& s) const { return wrap("1;36", s); }
    std::string bar(const std::string& s) const { return wrap("32", s); }
    std::string up(const std::string& s) const { return wrap("32", s); }
    std::string down(const std::string& s) const { return wrap("31", s); }
    std::string dim(const std::string& s) const { return wrap("2", s); }
};

// A bar of v against max, kBarWidth cells at most, padded to the width.
std::string bar(long long v, long long max, bool unicode) {
    std::string s;
    // Nothing to draw still gives the full width in blanks, so the columns after the bar stay in
    // line, and a max of 0 doesn't reach the divisions below.
    if (max <= 0 || v <= 0) return std::string(kBarWidth, ' ');
    if (unicode) {
        // Worked in eighths of a cell. With v = 5 and max = 12, 5 * 30 * 8 / 12 = 100 eighths: 12
        // full cells, a half cell (100 % 8 = 4) and 30 - 13 = 17 blanks. The ASCII branch gives 12
        // marks and 18 blanks. v must not exceed max, or the number of blanks turns negative and
        // its cast to size_t makes it enormous.
        const long long eighths = v * kBarWidth * 8 / max;
        const long long full = eighths / 8;
        for (long long i = 0; i < full; ++i) s += kFull;
        s += kEighths[eighths % 8];
        // A partly filled cell takes a whole column. Cells are counted instead of s.size(),
        // because each block is three bytes long.
        const long long used = full + (eighths % 8 ? 1 : 0);
        s.append(static_cast<size_t>(kBarWidth - used), ' ');
    } else {
        const long long n = v * kBarWidth / max;
        s.append(static_cast<size_t>(n), '#');
        s.append(static_cast<size_t>(kBarWidth - n), ' ');
    }
    return s;
}

long long max_of(const long long* v, int n) {
    // Starting at 0 means that an array of zeros gives 0, which bar draws as blanks.
    long long m = 0;
    for (int i = 0; i < n; ++i)
        if (v[i] > m) m = v[i];
    return m;
}

// Counts bytes, which equal columns for the ASCII figures it is given here; text with arrows goes
// through pad_right.
std::string pad_left(const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

// Padded to `w` columns, each UTF-8 sequence one column.
std::string pad_right(const std::string& s, size_t w) {
    size_t cols = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out of the count, so an arrow
    // and a digit, four bytes, measure two columns.
    for (unsigned char c : s) cols += (c & 0xC0) != 0x80;
    return cols >= w ? s : s + std::string(w - cols, ' ');
}

std::string trim_right(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The year is not over yet: its days end today.
bool ongoing(const YearSide& y) { return y.days < y.last_day - y.first_day + 1; }

// The rules are two wider than the title, for the blank on either side of it. The width is counted
// in bytes, so the frame fits an ASCII title. Each of the three lines is coloured by itself, which
// leaves the newlines outside the colour codes.
std::string box_title(const std::string& title, bool unicode, const Ink& ink) {
    const size_t w = title.size() + 2;
    std::string line;
    if (unicode) {
        for (size_t i = 0; i < w; ++i) line += "\xE2\x94\x80";
        return ink.head("\xE2\x95\xAD" + line + "\xE2\x95\xAE") + "\n" + ink.head("\xE2\x94\x82 " + title + " \xE2\x94\x82") +
               "\n" + ink.head("\xE2\x95\xB0" + line + "\xE2\x95\xAF") + "\n";
    }
    line.assign(w, '-');
    return ink.head("+" + line + "+") + "\n" + ink.head("| " + title + " |") + "\n" + ink.head("+" + line + "+") + "\n";
}

// The note after a figure: 90 against 120 in 2023 gives "  -25.0% on 2023", in the colour for a
// fall. It is empty when the year before isn't reached or has nothing to divide by, so callers
// append it untested. Equal figures give "+0.0%", coloured as a rise.
std::string changed(long long now, long long before, const YearReview& r, const Ink& ink) {
    if (!r.prev_reached) return "";
    const std::string c = year_words::change(now, before);
    if (c.empty()) return "";
    const std::string text = "  " + c + " on " + int_str(r.prev.year);
    return c[0] == '-' ? ink.down(text) : ink.up(text);
}

std::string key_text(const std::string& key, bool terminal) { return terminal ? terminal_text(key) : key; }

std::string chart(const char* const* labels, const long long* v, int n, bool unicode, const Ink& ink) {
    std::string out;
    // The scale is this chart's own largest value, so bars of different charts can't be compared
    // by length. A bar ends its line here, so its padding is trimmed, and that before colouring:
    // behind a closing colour code trim_right would no longer find the blanks.
    const long long max = max_of(v, n);
    for (int i = 0; i < n; ++i)
        out += std::string("  ") + labels[i] + "  " + pad_left(int_str(v[i]), 7) + "  " +
               ink.bar(trim_right(bar(v[i], max, unicode))) + "\n";
    return out;
}

}  // namespace

namespace year_words {

std::string change(long long now, long long before) {
    if (before <= 0) return "";
    const long long diff = now - before;
    const long long mag = diff < 0 ? -diff : diff;
    // Tenths of a percent, rounded to the nearest by adding half the divisor. For 7 against 6 this
    // is (1 * 2000 + 6) / 12 = 167, shown as "+16.7%". Using the magnitude and setting the sign
    // apart makes falls round the same way as rises.
    const long long t = (mag * 2000 + before) / (2 * before);
    return std::string(diff < 0 ? "-" : "+") + tenths(t) + "%";
}

std::string tenths(long long t) {
    std::string s;
    report_fmt::append_tenths(s, t);
    return s;
}

std::string local_minute(const LocalZone& zone, long long t) {
    CivilTime c;
    // The lone dash is shorter than the usual 16 characters, which is how the callers that split
    // date from time recognise it.
    if (!zone.to_local(t, c)) return "-";
    return format_day(days_from_civil(c.year, c.month, c.day)) + " " + int_str(c.hour, 2, '0') + ":" +
           int_str(c.minute, 2, '0');
}

int busiest_of(const long long* v, int n) {
    int best = -1;
    // The strict comparison keeps the earlier of two equal values, and asking for more than 0
    // leaves best at -1 for an array of zeros.
    for (int i = 0; i < n; ++i)
        if (v[i] > 0 && (best < 0 || v[i] > v[best])) best = i;
    return best;
}

std::string run_text(const DayRun& r) {
    if (r.days <= 0) return "none";
    // The first day is part of the run, so three days starting on 2 January end on first + 3 - 1,
    // 4 January.
    return int_str(r.days) + (r.days == 1 ? " day (" : " days (") + format_day(r.first) + " .. " +
           format_day(r.first + r.days - 1) + ")";
}

std::string rank_change(const YearKey& k, bool prev_reached, bool unicode) {
    if (!prev_reached) return "";
    // A previous rank of 0 marks a key that had none. Rank 1 is the top, so a smaller rank is a
    // rise: from 5 to 3, d is 2 and the text "up 2".
    if (k.prev_rank == 0) return "new";
    const int d = k.prev_rank - k.rank;
    if (d == 0) return "=";
    if (unicode) return std::string(d > 0 ? "\xE2\x96\xB2" : "\xE2\x96\xBC") + int_str(d > 0 ? d : -d);
    return std::string(d > 0 ? "up " : "down ") + int_str(d > 0 ? d : -d);
}

std::string totals_sentence(const YearReview& r) {
    const YearSide& y = r.year;
    if (y.commands == 0) return "No command of " + int_str(y.year) + " is in the history.";
    std::string s = "In " + int_str(y.year) + " you ran " + int_str(y.commands) + (y.commands == 1 ? " command" : " commands") +
                    " on " + int_str(y.active_days) + (y.active_days == 1 ? " day" : " days") + ", " +
                    tenths(y.per_active_day_tenths()) + " a day you were active";
    if (r.prev_reached) {
        // The words "more" and "fewer" carry the direction, so the sign is cut from change()'s
        // text: 150 commands against 100 read "50.0% more than in".
        const long long d = y.commands - r.prev.commands;
        s += d == 0 ? ", as many as in " : d > 0 ? ", " + change(y.commands, r.prev.commands).substr(1) + " more than in "
                                                 : ", " + change(y.commands, r.prev.commands).substr(1) + " fewer than in ";
        s += int_str(r.prev.year);
    }
    return s + ".";
}

std::string moments_sentence(const YearReview& r, const LocalZone& zone) {
    const YearSide& y = r.year;
    if (!y.first.known) return "The year has no first command yet.";
    CivilTime a, b;
    // If either time can't be converted the whole sentence is dropped. The keys go into it as they
    // are, so a caller writing to a terminal has to escape the result, as year_text does.
    if (!zone.to_local(y.first.t, a) || !zone.to_local(y.last.t, b)) return "";
    return "The year began with " + y.first.key + " on " + int_str(a.day) + " " + kMonthLong[a.month - 1] + " at " +
           int_str(a.hour, 2, '0') + ":" + int_str(a.minute, 2, '0') +
           (ongoing(y) ? " and its last command so far was " : " and ended with ") + y.last.key +
           " on " + int_str(b.day) + " " + kMonthLong[b.month - 1] + ".";
}

std::string top_sentence(const YearReview& r) {
    if (r.top.empty()) return "No command led the year.";
    const YearKey& k = r.top[0];
    // The share is of all the year's commands, not just of those in the top list. The key is again
    // unescaped.
    std::string s = k.key + " led the year with " + tenths(report_fmt::percent_tenths(k.count, r.year.commands)) +
                    "% of your commands";
    if (!r.newcomers.empty())
        s += "; " + int_str(static_cast<long long>(r.newcomers.size())) +
             (r.newcomers.size() == 1 ? " new favourite joined the top ten" : " new favourites joined the top ten");
    return s + ".";
}

std::string rhythm_sentence(const YearReview& r) {
    const int m = busiest_of(r.year.months, 12), w = busiest_of(r.year.weekdays, 7), h = busiest_of(r.year.hours, 24);
    // Testing the month alone is enough as long as a counted command is entered in all three
    // arrays. Were one missing from the weekdays, w could be -1 and index before the start of
    // kWeekdayLong.
    if (m < 0) return "No busiest month, weekday or hour yet.";
    return std::string("Your busiest month was ") + kMonthLong[m] + ", your busiest weekday " + kWeekdayLong[w] +
           " and your busiest hour " + int_str(h, 2, '0') + ":00.";
}

std::string days_sentence(const YearReview& r) {
    const YearSide& y = r.year;
    if (y.busiest_count == 0) return "No active day yet.";
    long long yy;
    int m, d;
    civil_from_days(y.busiest_day, yy, m, d);
    std::string s = "Your busiest day was " + int_str(d) + " " + kMonthLong[m - 1] + " with " + int_str(y.busiest_count) +
                    (y.busiest_count == 1 ? " command" : " commands") + "; your longest streak ran " + int_str(y.streak.days) +
                    (y.streak.days == 1 ? " day" : " days");
    // A year without a gap gets no clause about a break, where run_text would say "none".
    if (y.gap.days > 0) s += " and your longest break " + int_str(y.gap.days) + (y.gap.days == 1 ? " day" : " days");
    return s + ".";
}

// Parts of a unit are dropped, not rounded: 3599 seconds read "59 min". Beyond an hour the minutes
// take two digits, so 43500 seconds give 43500 / 3600 = 12 hours and 725 % 60 = 5 minutes, "12 h
// 05 min". A negative span counts as 0.
std::string span_text(long long s) {
    if (s < 0) s = 0;
    if (s < 60) return int_str(s) + " s";
    if (s < 3600) return int_str(s / 60) + " min";
    return int_str(s / 3600) + " h " + int_str(s / 60 % 60, 2, '0') + " min";
}

std::string spent_text(const YearTime& t) {
    // Two different absences: the figures were not worked out at all, or they were but no
    // durations were there to add up.
    if (!t.computed) return "not computed";
    return t.recorded ? span_text(t.spent_seconds) : "not recorded";
}

std::string sessions_text(const YearTime& t) {
    if (!t.computed) return "not computed";
    return int_str(t.sessions) + " (gap " + span_text(t.session_gap) + ")";
}

std::string longest_session_text(const YearTime& t, const LocalZone& zone) {
    if (!t.computed) return "not computed";
    if (t.sessions == 0) return "none";
    return span_text(t.longest_session_seconds) + " from " + local_minute(zone, t.longest_session_start) + ", " +
           int_str(t.longest_session_commands) + (t.longest_session_commands == 1 ? " command" : " commands");
}

std::string latest_night_text(const YearTime& t, const LocalZone& zone) {
    if (!t.computed) return "not computed";
    if (t.latest_night == 0) return "none";
    const std::string m = local_minute(zone, t.latest_night);
    // Turns "2024-06-01 04:52" into "04:52 on 2024-06-01": the date is the first 10 characters and
    // the time starts at 11, past the blank. The dash for an unknown time is too short to cut and
    // is returned whole, since substr(11) on it would throw.
    return m.size() > 11 ? m.substr(11) + " on " + m.substr(0, 10) : m;
}

std::string time_sentence(const YearReview& r, const LocalZone& zone) {
    const YearTime& t = r.time;
    if (!t.computed) return "Time spent and sessions are not computed in this version.";
    std::string s = t.recorded ? "You spent " + span_text(t.spent_seconds) + " running commands"
                               : "No durations were recorded (zsh's EXTENDED_HISTORY with INC_APPEND_HISTORY_TIME records them)";
    if (t.sessions == 0) return s + "; no session this year.";
    // Sessions are reported even without durations, so the joining words depend on how the
    // sentence began: "You spent 12 h 05 min running commands in 4 sessions", or the remark about
    // missing durations followed by "; you worked in 4 sessions".
    s += t.recorded ? " in " : "; you worked in ";
    s += int_str(t.sessions) + (t.sessions == 1 ? " session" : " sessions") + ", the longest " +
         span_text(t.longest_session_seconds);
    if (t.latest_night != 0) {
        const std::string m = local_minute(zone, t.latest_night);
        s += ", and your latest night ended at " + (m.size() > 11 ? m.substr(11) : m);
    }
    return s + ".";
}

// The days compared with are those the year has had, not its full length, so a year still running
// isn't measured against days to come.
std::string calendar_sentence(const YearReview& r) {
    return "You were active on " + int_str(r.year.active_days) + " of " + int_str(r.year.days) +
           (r.year.days == 1 ? " day" : " days") + " of " + int_str(r.year.year) + (ongoing(r.year) ? " so far." : ".");
}

}  // namespace year_words

bool locale_is_utf8() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* n : names) {
        std::string v;
        // The first variable that is set and not empty decides alone, even when it doesn't name
        // UTF-8. With LC_ALL=C and LANG=en_US.UTF-8 the loop returns false at LC_ALL and doesn't
        // look at LANG.
        if (!vx_getenv_utf8(n, v) || v.empty()) continue;
        std::string low;
        // Lower case lets "UTF-8" and "utf8" both match. The cast to unsigned char is needed
        // because tolower is undefined for negative values other than EOF, which a plain char can
        // hold.
        for (char c : v) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return low.find("utf-8") != std::string::npos || low.find("utf8") != std::string::npos;
    }
    return false;
}

std::string year_text(const Analysis& a, const YearTextForm& form, const LocalZone& zone) {
    using namespace year_words;
    // Dereferenced without a test: the analysis must hold a review before this is called.
    const YearReview& r = *a.year;
    const YearSide& y = r.year;
    const Ink ink{form.color};
    const bool u = form.unicode;
    std::string out = box_title("cmdlens: your " + int_str(y.year) + " in the shell", u, ink);
    const std::vector<std::string>& files = a.query.files;
    out += "history: " + (files.size() == 1 ? key_text(files[0], form.terminal)
                                           : int_str(static_cast<long long>(files.size())) + " files") +
           "\n\n";

    out += ink.head("the year") + "\n";
    out += "  commands        " + pad_left(int_str(y.commands), 9) + changed(y.commands, r.prev.commands, r, ink) + "\n";
    out += "  distinct keys   " + pad_left(int_str(y.distinct), 9) + changed(y.distinct, r.prev.distinct, r, ink) + "\n";
    out += "  per active day  " + pad_left(tenths(y.per_active_day_tenths()), 9) +
           changed(y.per_active_day_tenths(), r.prev.per_active_day_tenths(), r, ink) + "\n";
    out += "  active days     " + pad_left(int_str(y.active_days), 9) + " of " + int_str(y.days) +
           changed(y.active_days, r.prev.active_days, r, ink) + "\n";
    // Says once why the figures above carry no comparison, as changed() returned "" for each of
    // them.
    if (!r.prev_reached) out += ink.dim("  (the history holds no command of " + int_str(r.prev.year) + " to compare with)") + "\n";
    out += "  " + totals_sentence(r) + "\n\n";

    out += ink.head("first and last") + "\n";
    if (y.first.known) {
        out += "  first  " + local_minute(zone, y.first.t) + "  " + key_text(y.first.key, form.terminal) + "\n";
        out += "  last   " + local_minute(zone, y.last.t) + "  " + key_text(y.last.key, form.terminal) + "\n";
    }
    // Escaped as a whole, since the sentence has the raw first and last keys inside it.
    out += "  " + key_text(moments_sentence(r, zone), form.terminal) + "\n\n";

    out += ink.head("top commands") + "\n";
    // The first entry sets the scale for the bars, so it must have the largest count in the list;
    // a larger one further down would overrun bar's width.
    const long long top_max = r.top.empty() ? 0 : r.top[0].count;
    for (const YearKey& k : r.top) {
        std::string change_text = rank_change(k, r.prev_reached, u);
        // Padded before it is coloured, as pad_right would count the colour codes as columns. An
        // empty change is padded too, which keeps the keys in line.
        std::string shown = pad_right(change_text, 7);
        // A rise is "new", "up ..." or the upward arrow; what remains is a fall. The two arrows
        // share their first two bytes, so all three are compared. An empty change and "=" stay
        // uncoloured.
        if (!change_text.empty() && change_text != "=")
            shown = change_text == "new" || change_text[0] == 'u' || change_text.compare(0, 3, "\xE2\x96\xB2") == 0
                        ? ink.up(shown)
                        : ink.down(shown);
        out += "  " + pad_left(int_str(k.rank), 2) + "  " + ink.bar(bar(k.count, top_max, u)) + "  " +
               pad_left(int_str(k.count), 7) + "  " + pad_left(tenths(report_fmt::percent_tenths(k.count, y.commands)), 5) +
               "%  " + shown + "  " + key_text(k.key, form.terminal) + "\n";
    }
    // Without a year before, each key would count as new, so both lists are left out.
    if (r.prev_reached) {
        std::string n, d;
        // Keys are escaped one by one as they are joined, here and in the next loop.
        for (const YearKey& k : r.newcomers) n += (n.empty() ? "" : ", ") + key_text(k.key, form.terminal);
        for (const YearKey& k : r.dropped) d += (d.empty() ? "" : ", ") + key_text(k.key, form.terminal);
        out += "  new favourites: " + (n.empty() ? std::string("none") : n) + "\n";
        out += "  dropped: " + (d.empty() ? std::string("none") : d) + "\n";
    }
    out += "  " + key_text(top_sentence(r), form.terminal) + "\n\n";

    out += ink.head("months") + "\n" + chart(kMonthNames, y.months, 12, u, ink);
    static const char* const kDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    out += ink.head("weekdays") + "\n" + chart(kDays, y.weekdays, 7, u, ink);
    static const char* const kHours[24] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
                                           "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};
    out += ink.head("hours") + "\n" + chart(kHours, y.hours, 24, u, ink);
    out += "  " + rhythm_sentence(r) + "\n\n";

    out += ink.head("days") + "\n";
    if (y.busiest_count > 0)
        out += "  busiest day     " + format_day(y.busiest_day) + " (" + weekday_name(weekday_of_day(y.busiest_day)) + "), " +
               int_str(y.busiest_count) + (y.busiest_count == 1 ? " command\n" : " commands\n");
    else
        out += "  busiest day     none\n";
    out += "  longest streak  " + run_text(y.streak) + "\n";
    out += "  longest gap     " + run_text(y.gap) + "\n";
    out += "  " + days_sentence(r) + "\n\n";

    out += ink.head("time spent and sessions") + "\n";
    out += "  time spent      " + spent_text(r.time) + "\n";
    out += "  sessions        " + sessions_text(r.time) + "\n";
    out += "  longest session " + longest_session_text(r.time, zone) + "\n";
    out += "  latest night    " + latest_night_text(r.time, zone) + "\n";
    out += "  " + time_sentence(r, zone) + "\n\n";

    DayRange range;
    range.first = y.first_day;
    // The last day is included, hence the - 1. A year with 0 days is treated as having one, so the
    // range doesn't end before it starts.
    range.last = y.first_day + (y.days > 0 ? y.days : 1) - 1;
    range.last_is_today = ongoing(y);
    out += ink.head("calendar") + " " + format_day(range.first) + " .. " + format_day(range.last) + "\n";
    // The grid and its legend; the figures under it are the sections'.
    const std::string grid = calendar_text(y.day_counts, range, u);
    // The grid's first line is skipped because the heading above already gives the range, and the
    // text is cut at "busiest day:", where the figures begin. If that label isn't found, the rest
    // is kept to its end.
    const size_t from = grid.find('\n') + 1;
    const size_t to = grid.find("busiest day:");
    out += grid.substr(from, to == std::string::npos ? std::string::npos : to - from);
    out += "  " + calendar_sentence(r) + "\n";
    return out;
}

// The console driver: common-option checks, own options, report, self-test.
#include "logic.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "default_history.h"
#include "history_format.h"
#include "report_calendar.h"
#include "report_csv.h"
#include "report_data.h"
#include "report_fmt.h"
#include "report_ignore.h"
#include "report_json.h"
#include "report_text.h"
#include "report_time.h"
#include "scanner.h"
#include "terminal_text.h"
#include "vx_os.h"

namespace {

// The report options, grouped. The driver's usage and the program's
// top-level --help both show them.
const char kReportOptions[] =
    "Shell history statistics: most-used commands, usage by hour and weekday, a calendar.\n"
    "input:\n"
    "  FILE...             history files, read one after another (- is standard input; default\n"
    "                      ~/.bash_history, else your $SHELL's: zsh, fish; on Windows\n"
    "                      without HOME, %USERPROFILE%\\.bash_history)\n"
    "  -f, --file FILE     a history file, as FILE (may be given again)\n"
    "  --shell S           read them as bash, zsh or fish history (default: each file's first lines)\n"
    "  --                  ends the options: every later argument is a file\n"
    "table:\n"
    "  -n, --top N         top N commands to show, a whole number from 0 up (default 15)\n"
    "  --share             each command's share of the counted commands, and the listed ones together\n"
    "  --first-last        local dates of each command's first and last use\n"
    "  --ignore KEYS       leave commands out of the table: ls,cd,git status (default CMDLENS_IGNORE)\n"
    "time (local; WHEN is YYYY-MM-DD, YYYY-MM-DDTHH:MM, today, yesterday, or Nd, Nw, Nm, Ny back):\n"
    "  --since WHEN        only commands from WHEN on; commands without time are left out\n"
    "  --until WHEN        only commands up to WHEN (a date includes its whole day)\n"
    "charts:\n"
    "  --by-hour           commands per local hour of day (needs HISTTIMEFORMAT timestamps)\n"
    "  --by-weekday        commands per local weekday, Monday first\n"
    "  --calendar          local days of the last 53 weeks (or the window) as a grid, with streaks\n"
    "  --unicode           draw the calendar with Unicode shade blocks\n"
    "formats (instead of the text report):\n"
    "  --json              the numbers as one JSON document (\"version\": 1)\n"
    "  --csv[=TABLE]       one CSV table: table (the default), hours, weekdays or days\n"
    "other:\n"
    "  --selftest          run built-in self-test and exit\n"
    "example: cmdlens --since 7d --ignore ls,cd --share -n 20 ~/.bash_history\n";

// Built on the first call and kept for the life of the process, so logic_usage_text can hand out a
// pointer into it.
const std::string& usage_text() {
    static const std::string u =
        std::string("Usage: cmdlens [OPTIONS] [FILE...]\n") + kReportOptions;
    return u;
}

// Only --help adds this block after the usage text; a usage error prints the usage text alone.
const char kCommonBlock[] =
    "common console options:\n"
    "  --help                 show this help and exit 0\n"
    "  --version              print app name + version and exit 0\n"
    "  --logging FILE.csv     not supported by this app: one-shot analysis of user-supplied input; no time series\n"
    "  --interval SECONDS     validated (default 5, must be > 0); no logging to sample\n"
    "  --verbose / --quiet    common-option diagnostics\n";

// Eight lines: five commands and three # lines, each of which gives its time to the command after
// it. So run_selftest expects a total of 5, 3 with timestamps, and ls on top with 3 uses; change
// this text and those numbers together.
const char kSelftestHistory[] =
    "git commit -m x\nls\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n";

// logic_run refuses these with exit code 2, both bare and with "=value", wherever they stand
// before "--".
const char* const kGuiOpts[] = {"--theme", "--geometry", "--fullscreen", "--scale", "--screenshot"};

// The option itself, or the option followed by "=".
bool matches_option(const std::string& a, const char* name) {
    size_t n = std::strlen(name);
    // A shorter argument already fails the comparison, so a[n] is read only when the argument is
    // longer than the name. "--top" and "--top=5" match, "--topmost" does not.
    return a.compare(0, n, name) == 0 && (a.size() == n || a[n] == '=');
}

// Takes the result by value and returns it, so output and errors gathered earlier survive, and "r
// = fail(r, ...)" adds to them.
Result fail(Result r, const std::string& message, int rc) {
    r.errors.push_back(message);
    r.rc = rc;
    return r;
}

// Runs the real path of a scan, from a file on disk through scan_file to the sorted statistics,
// and stops at the first number that differs. It replaces whatever the process-wide statistics
// held.
Result run_selftest() {
    Result r;
    stats_reset();
    std::string path;
    const std::string tmpl = vx_temp_dir() + "/cmdlens-test-XXXXXX";
    if (!vx_write_temp_file(tmpl.c_str(), kSelftestHistory, path))
        return fail(r, "cmdlens selftest: mkstemp failed", 1);
    // The scan reports into its own result, so its messages reach the caller only when the scan
    // fails.
    Result scan;
    int bad = scan_file(path.c_str(), scan);
    // Removed before the outcome is looked at, so a failed scan leaves no temporary file behind
    // either.
    vx_remove_file_utf8(path);
    if (bad) {
        r.errors = scan.errors;
        r.rc = 1;
        return r;
    }
    Stats& st = stats();
    if (st.total != 5) return fail(r, fmt("cmdlens selftest: total=%ld want 5", static_cast<long>(st.total)), 1);
    if (st.with_ts != 3)
        return fail(r, fmt("cmdlens selftest: with_ts=%ld want 3", static_cast<long>(st.with_ts)), 1);
    stats_sort();
    // Needs the sort above, which puts the most used command at index 0; the count is tested first
    // because cmds[0] means nothing in an empty table.
    if (st.ncmds == 0 || std::strcmp(st.cmds[0].name, "ls") != 0 || st.cmds[0].count != 3)
        return fail(r, "cmdlens selftest: top command wrong", 1);
    r.out = "cmdlens selftest: PASS\n";
    return r;
}

// What the report options asked for.
struct Options {
    std::vector<std::string> files;  // in the order given
    // The help text names this default too, so the two have to change together.
    int top = 15;
    bool by_hour = false;
    bool by_weekday = false;
    bool calendar = false;
    bool unicode = false;
    bool first_last = false;
    bool share = false;
    bool json = false;
    bool csv = false;
    CsvTable csv_table = CsvTable::Table;
    Shell shell = Shell::kAuto;  // from each file's first lines
    // These tell an option given with an empty value from one not given at all: logic_run passes a
    // null pointer for the latter.
    bool has_since = false, has_until = false, has_ignore = false;
    std::string since, until, ignore;
};

// A value option at args[i] in any of its spellings: "-n5", "-n 5",
// "--top=5", "--top 5" (either name may be null). `missing` when it was
// the last argument.
bool value_option(const std::vector<std::string>& args, size_t& i, const char* short_name,
                  const char* long_name, std::string& value, bool& missing) {
    const std::string& a = args[i];
    missing = false;
    bool next = false;
    // Two characters are enough to match a short name, and the rest is the value: "-n5" gives "5".
    // A long option cannot match here, since its second character is a dash.
    if (short_name && a.compare(0, 2, short_name) == 0) {
        if (a.size() == 2) next = true;
        else value = a.substr(2);
    } else if (long_name && matches_option(a, long_name)) {
        const size_t n = std::strlen(long_name);
        // An "=" with nothing after it counts as an empty value, not a missing one, so "--top="
        // reaches parse_count and is refused there.
        if (a.size() == n) next = true;
        else value = a.substr(n + 1);
    } else {
        return false;
    }
    if (next) {
        // The next argument is taken whatever it looks like, even with a leading dash. Moving the
        // caller's index past it keeps the caller's loop from reading the value again as an option
        // or a file.
        if (i + 1 < args.size()) value = args[++i];
        else missing = true;
    }
    // True means that the option was recognised, even when its value is missing, so callers have
    // to test `missing` before they use the value.
    return true;
}

// A whole number from 0 up, all digits; a huge one stays at INT_MAX.
bool parse_count(const std::string& v, int& out) {
    // `out` is written only on success, so a refused value leaves the caller's number as it was.
    if (v.empty()) return false;
    long long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // Clamping after each digit keeps the next step small: at most 2147483647 * 10 + 9, which
        // a long long holds easily. However many digits follow, n cannot overflow, and a bad
        // character late in the text is still found.
        if (n > INT_MAX) n = INT_MAX;
    }
    out = static_cast<int>(n);
    return true;
}

// The usage text goes to the output and the message to the errors, so print_result sends them to
// different streams.
Result usage_error(Result r, const std::string& arg) {
    r.out += usage_text();
    return fail(r, fmt("cmdlens: unknown option %s", arg.c_str()), 2);
}

// Fills `o` from the driver's own arguments; false with `r` holding the
// usage error. --selftest answers at once, as it always has.
bool parse_options(const std::vector<std::string>& args, Options& o, Result& r, bool& selftest) {
    selftest = false;
    bool files_only = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The order matters: a.empty() has to come before a[0]. A lone "-" and an empty argument
        // count as files, and after "--" so does everything else, a second "--" included.
        if (files_only || a == "-" || a.empty() || a[0] != '-') {
            o.files.push_back(a);
            continue;
        }
        if (a == "--") {
            files_only = true;
            continue;
        }
        // Arguments before this one have been checked, later ones are not looked at: "--bogus
        // --selftest" is a usage error, "--selftest --bogus" runs the test. The check of --json
        // against --csv is skipped as well.
        if (a == "--selftest") {
            selftest = true;
            return true;
        }
        std::string v;
        bool missing = false;
        // value_option may move i on to the value, but `a` still refers to the option itself,
        // which the messages below rely on. Each -f adds a file, while for the other value options
        // the last one given wins.
        if (value_option(args, i, "-f", "--file", v, missing)) {
            if (missing) {
                r = usage_error(r, a);
                return false;
            }
            o.files.push_back(v);
        } else if (value_option(args, i, "-n", "--top", v, missing)) {
            if (missing) {
                r = usage_error(r, a);
                return false;
            }
            const std::string name = a.compare(0, 2, "-n") == 0 ? "-n" : "--top";
            if (!parse_count(v, o.top)) {
                r = fail(r, fmt("cmdlens: error: invalid %s '%s' (want a whole number from 0 up)", name.c_str(), v.c_str()), 2);
                return false;
            }
        } else if (value_option(args, i, nullptr, "--since", v, missing) ||
                   value_option(args, i, nullptr, "--until", v, missing) ||
                   value_option(args, i, nullptr, "--ignore", v, missing)) {
            // Cuts "--since=7d" to "--since"; without an "=" find returns npos and the whole
            // argument is the name.
            const std::string name = a.substr(0, a.find('='));
            if (missing) {
                r = fail(r, fmt("cmdlens: error: %s needs a value", name.c_str()), 2);
                return false;
            }
            if (name == "--since") {
                o.has_since = true;
                o.since = v;
            } else if (name == "--until") {
                o.has_until = true;
                o.until = v;
            } else {
                o.has_ignore = true;
                o.ignore = v;
            }
        } else if (value_option(args, i, nullptr, "--shell", v, missing)) {
            if (missing) {
                r = usage_error(r, a);
                return false;
            }
            o.shell = shell_from_name(v);
            // kAuto doubles as the answer for an unknown name, so automatic detection is what you
            // get by leaving --shell out, not by naming it.
            if (o.shell == Shell::kAuto) {
                r = fail(r, fmt("cmdlens: error: invalid --shell '%s' (want bash, zsh or fish)", v.c_str()), 2);
                return false;
            }
        } else if (a == "--csv" || a.compare(0, 6, "--csv=") == 0) {
            std::string error;
            // The table name is accepted only after "=": in "--csv days", days is a history file.
            // Index 6 is the first character after "--csv=".
            if (a.size() > 5 && !parse_csv_table(a.substr(6), o.csv_table, error)) {
                r = fail(r, error, 2);
                return false;
            }
            // A bare --csv sets the table again, so it overrides an earlier "--csv=days".
            if (a.size() == 5) o.csv_table = CsvTable::Table;
            o.csv = true;
        } else if (a == "--by-hour") {
            o.by_hour = true;
        } else if (a == "--by-weekday") {
            o.by_weekday = true;
        } else if (a == "--calendar") {
            o.calendar = true;
        } else if (a == "--unicode") {
            o.unicode = true;
        } else if (a == "--first-last") {
            o.first_last = true;
        } else if (a == "--share") {
            o.share = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--help" || a == "-h") {
            r.out += usage_text();  // not reached: the help scan answers these first
        } else {
            r = usage_error(r, a);
            return false;
        }
    }
    // Checked after the loop so that the order of the two options makes no difference.
    if (o.json && o.csv) {
        r = fail(r, "cmdlens: error: --json and --csv exclude each other", 2);
        return false;
    }
    return true;
}

// The statistics as the report modules read them.
ReportData report_data(const std::vector<std::string>& files) {
    const Stats& st = stats();
    // A copy, so that apply_ignore and show_keys_for_terminal can change the keys without touching
    // the statistics. The keys keep the order they have there, so stats_sort has to run first if
    // the report is to list the most used on top.
    ReportData d;
    d.files = files;
    d.total = st.total;
    d.with_ts = st.with_ts;
    d.keys.reserve(static_cast<size_t>(st.ncmds));
    d.untimed_left_out = st.untimed_left_out;
    for (int i = 0; i < st.ncmds; ++i)
        d.keys.push_back(KeyData{std::string(st.cmds[i].name, st.cmds[i].len), st.cmds[i].count, st.cmds[i].first,
                                 st.cmds[i].last});
    for (int h = 0; h < 24; ++h) d.hours[h] = st.hours[h];
    for (int w = 0; w < 7; ++w) d.weekdays[w] = st.weekdays[w];
    // Counted days ascend, so each goes in at the map's end.
    st.days.each([&](long long day, int n) { d.days.emplace_hint(d.days.end(), day, n); });
    return d;
}

// "history: ..." names the one file, or how many were read.
std::string header_line(const ReportData& d) {
    using report_fmt::int_str;
    const std::string where = d.files.size() == 1 ? d.files[0] : int_str(static_cast<long long>(d.files.size())) + " files";
    return fmt("history: %s commands in %s (%s with timestamps)\n", int_str(d.total).c_str(), where.c_str(),
               int_str(d.with_ts).c_str());
}

// Bars are scaled to the busiest hour, which gets 40 marks. With a maximum of 50, an hour with 20
// commands gets 20 * 40 / 50 = 16 marks, and an hour with 1 gets none, because the division rounds
// down.
std::string hour_chart(const long long hours[24]) {
    std::string out = "usage by hour:\n";
    long long max = 0;
    for (int h = 0; h < 24; ++h)
        if (hours[h] > max) max = hours[h];
    // The %.*s below prints the first len characters of this string, so its length and the factor
    // 40 belong together.
    static const char bar[] = "########################################";
    for (int h = 0; h < 24; ++h) {
        // With no timed commands max is 0; the test avoids the division and leaves 24 empty bars.
        const int len = max == 0 ? 0 : static_cast<int>(hours[h] * 40 / max);
        out += fmt("  %02d: %s  %.*s\n", h, report_fmt::int_str(hours[h], 5).c_str(), len, bar);
    }
    return out;
}

}  // namespace

// A process-wide switch, returned by reference so that a caller can set it. While it is on,
// logic_run has the scan gather the days even if the chosen report does not show them. It stands
// outside the unnamed namespaces so that other source files can link to it.
bool& logic_days_always() {
    static bool on = false;
    return on;
}

namespace {

// The text report: header, window and ignore lines, the table, the charts.
void append_text(Result& r, const ReportData& d, const Options& o, const TimeWindow& window, const IgnoreList& ignore,
                 long long now) {
    const LocalZone& zone = system_zone();
    r.out += header_line(d);
    if (window.active()) r.out += window_line(window, d.untimed_left_out, zone);
    r.out += ignored_line(d, ignore);
    // The heading states the number of rows really shown: with --top 15 and 4 keys left after the
    // ignore list, it says "top 4 commands".
    const int n = o.top < static_cast<int>(d.keys.size()) ? o.top : static_cast<int>(d.keys.size());
    r.out += fmt("top %d commands:\n", n);
    TableColumns columns;
    columns.share = o.share;
    columns.first_last = o.first_last;
    r.out += table_rows(d, n, columns, zone);
    if (o.by_hour) r.out += hour_chart(d.hours);
    if (o.by_weekday) r.out += weekday_chart(d.weekdays);
    if (o.calendar) {
        // Only the calendar uses `now`, which is why logic_append_report, whose options leave the
        // calendar off, can pass 0.
        long long today = 0;
        day_number(zone, now, today);
        r.out += calendar_text(d.days, calendar_range(window, today, zone), o.unicode);
    }
}

// A terminal is shown the control bytes of keys as escapes; a pipe or a
// file gets the history's own bytes.
void show_keys_for_terminal(ReportData& d) {
    for (KeyData& k : d.keys) k.key = terminal_text(k.key);
}

}  // namespace

// Neither scans nor sorts, and leaves r.rc alone. The empty window and ignore list mean that the
// statistics are shown unfiltered, whatever CMDLENS_IGNORE says.
void logic_append_report(Result& r, const std::string& file, int top, bool by_hour, bool for_terminal) {
    Options o;
    o.top = top;
    o.by_hour = by_hour;
    ReportData d = report_data({file});
    if (for_terminal) show_keys_for_terminal(d);
    append_text(r, d, o, TimeWindow{}, IgnoreList{}, 0);
}

const char* logic_usage_text() { return usage_text().c_str(); }

// The options without the "Usage:" line, for a program whose own help surrounds them. The string
// is static, so the pointer stays valid.
const char* logic_program_help() {
    static const std::string h =
        std::string(kReportOptions) + "common options come first; --logic run ARGS hands ARGS to the report verbatim";
    return h.c_str();
}

// Works in stages, each of which can end the run: common options, then help and version, then the
// driver's own options, the time window, the files, the scan and the report. Mistakes in the
// arguments give exit code 2; a missing default file or a failed scan gives 1.
Result logic_run(const std::vector<std::string>& args_in, bool for_terminal) {
    Result r;
    double interval = 5;
    int verbosity = 0;
    bool help_seen = false;

    // "--" ends the options: a file may be called --help.
    for (const std::string& a : args_in) {
        if (a == "--") break;
        if (a == "--help" || a == "-h" || a == "--version") help_seen = true;
    }

    // Collects what the common options leave over, in the original order, for parse_options.
    std::vector<std::string> args;
    for (size_t i = 0; i < args_in.size(); ++i) {
        const std::string& a = args_in[i];
        if (a == "--") {
            // The "--" itself is copied too, because parse_options needs it to see that the rest
            // are files. Nothing behind it is checked here, so a file may be named --theme.
            args.insert(args.end(), args_in.begin() + static_cast<long>(i), args_in.end());
            break;
        }
        // The break below leaves only the inner loop, so this flag carries the refusal out to the
        // return.
        bool gui = false;
        for (const char* g : kGuiOpts) {
            if (matches_option(a, g)) {
                r = fail(r, fmt("cmdlens: error: console-only app: GUI option %s is not supported", g), 2);
                gui = true;
                break;
            }
        }
        if (gui) return r;
        // Both outcomes are errors; the value is read only to choose the message. "--logging" has
        // 9 characters, so a longer match has its "=" at index 9 and the value from 10 on.
        if (matches_option(a, "--logging")) {
            std::string value;
            bool have = false;
            if (a.size() > 9) {
                value = a.substr(10);
                have = true;
            } else if (i + 1 < args_in.size()) {
                value = args_in[++i];
                have = true;
            }
            if (!have || value.empty()) return fail(r, "cmdlens: error: --logging needs a file", 2);
            return fail(r,
                        "cmdlens: error: --logging not supported by this app: one-shot analysis of "
                        "user-supplied input; no time series",
                        2);
        }
        if (matches_option(a, "--interval")) {
            std::string value;
            if (a.size() > 10) {
                value = a.substr(11);
            } else if (i + 1 < args_in.size()) {
                value = args_in[++i];
            } else {
                return fail(r, "cmdlens: error: --interval needs a value (seconds > 0)", 2);
            }
            char* end = nullptr;
            double v = ::strtod(value.c_str(), &end);
            // Refuses text without a number (end has not moved), trailing text such as "5s", NaN,
            // infinity through the 1e308 limit, and zero or less.
            if (end == value.c_str() || *end != '\0' || std::isnan(v) || v > 1e308 || !(v > 0))
                return fail(r, fmt("cmdlens: error: invalid --interval '%s' (want seconds > 0)", value.c_str()), 2);
            // The value is used only in the --verbose line; nothing is sampled.
            interval = v;
            continue;
        }
        if (a == "--verbose") {
            verbosity = 1;
            continue;
        }
        if (a == "--quiet") {
            // Its one effect is to cancel an earlier --verbose; of the two, the last one given
            // wins.
            verbosity = -1;
            continue;
        }
        args.push_back(a);
    }

    // Comes after the common options, so a bad --interval or a GUI option is reported even beside
    // --help, but before parse_options, so an unknown option does not hide the help. Of --help and
    // --version, the first one wins.
    if (help_seen) {
        for (const std::string& a : args) {
            if (a == "--") break;
            if (a == "--version") {
                r.out = "cmdlens " CMDLENS_VERSION "\n";
                return r;
            }
            if (a == "--help" || a == "-h") {
                r.out = usage_text() + kCommonBlock;
                return r;
            }
        }
    }

    if (verbosity == 1)
        r.errors.push_back(fmt("cmdlens: console options: logging=%s interval=%gs verbosity=1", "off", interval));

    // The statistics outlive a run, so without this a second run in the same process would add to
    // the first one's counts.
    stats_reset();

    Options o;
    bool selftest = false;
    if (!parse_options(args, o, r, selftest)) return r;
    // Answered before the clock, the environment and the history files are consulted, so the test
    // does not depend on them.
    if (selftest) return run_selftest();

    vx_time_prepare();
    // Read once, so that the window and the calendar agree on today even if midnight passes during
    // the scan.
    const long long now = static_cast<long long>(std::time(nullptr));
    const LocalZone& zone = system_zone();
    const WindowResult w = make_window(o.has_since ? &o.since : nullptr, o.has_until ? &o.until : nullptr, now, zone);
    if (!w.ok) return fail(r, w.error, 2);

    std::string env_ignore;
    const bool have_env_ignore = vx_getenv_utf8("CMDLENS_IGNORE", env_ignore);
    const IgnoreList ignore = ignore_from(o.has_ignore ? &o.ignore : nullptr, have_env_ignore ? &env_ignore : nullptr);

    // Runs only when no file was named. An explicit --shell still beats the format that comes with
    // the default path.
    if (o.files.empty()) {
        std::string file;
        Shell format = Shell::kAuto;
        if (!default_history_path(file, format)) return fail(r, "cmdlens: no file given and no HOME", 1);
        o.files.push_back(file);
        // A zsh or fish user's own history is that shell's, whatever it looks like.
        if (o.shell == Shell::kAuto) o.shell = format;
    }

    // The scan gathers only what the report shows; other scans (the
    // example, the window) get every line and everything again.
    const bool machine = o.json || o.csv;
    scan_set_window(w.window);
    // The first argument follows --first-last, the second --calendar and --by-weekday. JSON and
    // CSV ask for both, whichever CSV table was chosen.
    scan_set_extras(o.first_last || machine, o.calendar || o.by_weekday || machine || logic_days_always());
    // The same file under two names is read once: read twice, it would
    // double every number.
    std::vector<std::string> files, ids;
    for (const std::string& file : o.files) {
        std::string id;
        bool again = false;
        // A file whose identity cannot be found is kept without a comparison and left for
        // scan_file to deal with.
        if (vx_file_identity(file.c_str(), id))
            for (size_t i = 0; i < ids.size() && !again; ++i)
                if (ids[i] == id) {
                    r.errors.push_back(fmt("cmdlens: note: %s is the same file as %s, read once", file.c_str(),
                                           files[i].c_str()));
                    again = true;
                }
        if (again) continue;
        files.push_back(file);
        // Pushed even when it is empty, so that ids[i] and files[i] stay the same file; the note
        // above depends on that.
        ids.push_back(id);
    }
    // The header counts this list, so one file given under two names is reported by its first name
    // and not as "2 files".
    o.files = files;
    bool read = true;
    for (const std::string& file : o.files)
        if (scan_file(file.c_str(), r, o.shell) != 0) {
            // The first failure ends the scan, and no report is made from the files already read;
            // scan_file has put its messages in r.
            read = false;
            break;
        }
    // Restored before the failure is handled, so that a failed run does not leave its window and
    // extras to later scans in the process.
    scan_set_window(TimeWindow{});
    scan_set_extras(true, true);
    if (!read) {
        r.rc = 1;
        return r;
    }
    stats_sort();
    ReportData data = report_data(o.files);
    apply_ignore(data, ignore);
    if (o.json)
        r.out += report_json(data, w.window, zone);
    else if (o.csv)
        r.out += report_csv(data, o.csv_table, zone);
    else {
        // Done after apply_ignore, so the ignore list is matched against the real keys and not
        // their escaped form. JSON and CSV get the keys unchanged even on a terminal.
        if (for_terminal) show_keys_for_terminal(data);
        append_text(r, data, o, w.window, ignore, now);
    }
    r.rc = 0;
    return r;
}

int print_result(const Result& result) {
    vx_binary_stdio();
    // Lives to the end of the function, so it covers the error lines as well as the report.
    const VxConsoleUtf8 utf8;  // the report is UTF-8 on a Windows console too
    // Cleared so that a value left by an earlier call is not taken for the cause of a failed
    // write.
    errno = 0;
    bool ok = std::fwrite(result.out.data(), 1, result.out.size(), stdout) == result.out.size();
    // Buffered output may fail only when it is flushed, so success needs both calls. fflush stands
    // first in the expression so that it runs even after a short write.
    ok = std::fflush(stdout) == 0 && ok;
    // Worked out before the error lines are printed, since those calls may change errno. EIO
    // stands in when errno is still 0, so a failed write does not return 0.
    const int why = ok ? 0 : vx_write_found_no_reader(errno) ? EPIPE : errno ? errno : EIO;
    // Printed even if the output failed, so the messages are not lost with the report.
    for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fflush(stderr);
    return why;
}

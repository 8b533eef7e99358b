// The console driver: the arguments read in one pass (the common options a
// console run accepts, then the report options) into a Query, and the
// Analysis of it written out.
#include "logic.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "analyse.h"
#include "default_history.h"
#include "format_note.h"
#include "history_format.h"
#include "logic_answers.h"
#include "report_answers.h"
#include "report_compare.h"
#include "report_csv.h"
#include "report_json.h"
#include "report_text.h"
#include "report_time.h"
#include "report_files.h"
#include "report_html.h"
#include "report_year.h"
#include "report_year_json.h"
#include "year_card.h"
#include "selftest.h"
#include "terminal_text.h"
#include "vx_os.h"

namespace {

// The report options, grouped. The driver's usage and the program's
// top-level --help both show them.
const char kReportOptions[] =
    "Shell history statistics: most-used commands, hours, weekdays, a calendar.\n"
    "input:\n"
    "  FILE...             history files, read one after another (- is standard\n"
    "                      input; default ~/.bash_history, else your $SHELL's:\n"
    "                      zsh, fish; on Windows without HOME,\n"
    "                      %USERPROFILE%\\.bash_history)\n"
    "  -f, --file FILE     a history file, as FILE (may be given again)\n"
    "  --shell S           read them as bash, zsh, fish, powershell or nu history\n"
    "                      (default: each file's first lines and name; an SQLite\n"
    "                      file is an atuin or nushell database)\n"
    "  --atuin[=PATH]      atuin's database too, read-only (default\n"
    "                      $ATUIN_DB_PATH, else ~/.local/share/atuin/history.db)\n"
    "  --label NAME=FILE   a history file, as FILE, its commands from the host NAME\n"
    "  --dedupe            drop a command with the same time as in an earlier source\n"
    "  --                  ends the options: every later argument is a file\n"
    "table:\n"
    "  -n, --top N         top N commands to show, a whole number from 0 up\n"
    "                      (default 15; given, it limits --json and --csv too)\n"
    "  --share             each command's share of the counted commands, and the\n"
    "                      listed ones together\n"
    "  --first-last        local dates of each command's first and last use\n"
    "  --ignore KEYS       leave commands out of every answer: ls,cd,git* (given\n"
    "                      again: more; default CMDLENS_IGNORE)\n"
    "time (local):\n"
    "  --since WHEN        only commands from WHEN on; commands without time are\n"
    "                      left out\n"
    "  --until WHEN        only commands up to WHEN (a date includes its whole day)\n"
    "  WHEN is YYYY, YYYY-MM, YYYY-MM-DD, YYYY-MM-DDTHH:MM, today, yesterday, or\n"
    "  Nh, Nd, Nw, Nm, Ny back from now; dates run from 1970-01-01 to 9999-12-31\n"
    "recorded in atuin's and nushell's databases (absent fields are said absent):\n"
    "  --failures          per command: runs, failed runs, failure share; the\n"
    "                      commands that fail most\n"
    "  --by-dir            top directories and their top commands\n"
    "  --dir PATH          only commands run in PATH or below it\n"
    "  --by-host           top hosts (several files: each one's folder or --label)\n"
    "                      and their commands\n"
    "  --host NAME         only commands of the host NAME\n"
    "charts:\n"
    "  --by-hour           commands per local hour of day (needs timestamps:\n"
    "                      HISTTIMEFORMAT in bash)\n"
    "  --by-weekday        commands per local weekday, Monday first\n"
    "  --calendar          local days of the last 53 weeks (or the window) as a\n"
    "                      grid, with streaks\n"
    "  --unicode           draw the calendar with Unicode shade blocks\n"
    "formats (instead of the text report):\n"
    "  --json              the numbers as one JSON document (\"version\": 1)\n"
    "  --csv[=TABLE]       one CSV table: table (the default), hours, weekdays,\n"
    "                      days, failures, durations, sessions, dirs, hosts or\n"
    "                      aliases\n"
    "  --csv-safe          the CSV table, a ' before keys starting =, +, -, @\n"
    "answers:\n"
    "  --doctor            how far to trust each file: times, deduplication,\n"
    "                      truncation, damage, each finding with the setting that\n"
    "                      fixes it (--json: as data)\n"
    "  --durations         time spent per command: zsh's elapsed times, atuin's\n"
    "                      and nushell's recorded durations (--csv=durations)\n"
    "  --sessions          sessions, and first, last command and active time per\n"
    "                      local day (--csv=sessions)\n"
    "  --session-gap GAP   a longer pause ends a session: 30m (the default), 90s, 2h\n"
    "  --keys RULE         default, smart (reads through sudo, env, VAR=1, nice,\n"
    "                      git -C ..., a program's path; more tools in\n"
    "                      CMDLENS_SUBCOMMANDS) or full (whole lines)\n"
    "  --segments          count every command of a pipeline or && || ; list\n"
    "  --suggest-aliases   lines and prefixes typed most often, by characters an\n"
    "                      alias would save\n"
    "  --aliases FILE      your aliases (bash/zsh alias, fish alias/abbr lines):\n"
    "                      lines typed in full although one covers them\n"
    "  --compare A B       keys rising and falling by share from window A to B,\n"
    "                      new and gone; a window is 2025, 2026-11, 2026-11-30,\n"
    "                      today, 30d, or WHEN..WHEN\n"
    "year in review:\n"
    "  --year [YEAR]       your year in the shell against the year before (default:\n"
    "                      this year): figures, top keys, months, hours, calendar\n"
    "  --ascii             the year's bars and boxes in ASCII\n"
    "  --color WHEN        colour the year's text: auto (the default), always or\n"
    "                      never; NO_COLOR turns auto off\n"
    "  --html FILE         the report (any report) as one self-contained web page\n"
    "  --card FILE.png     the year's 1200x630 share card in the --theme's colours\n"
    "other:\n"
    "  --selftest          run built-in self-test and exit\n"
    "  --no-state          the window starts fresh and does not remember this run\n"
    "example: cmdlens --since 7d --ignore ls,cd --share -n 20 ~/.bash_history\n";

// Built on the first call and kept for the life of the program, so the reference, and the c_str()
// that logic_usage_text hands out, stay valid.
const std::string& usage_text() {
    static const std::string u =
        std::string("Usage: cmdlens [OPTIONS] [FILE...]\n") + kReportOptions;
    return u;
}

// Follows the usage only when read_command answers a help word; a refused option shows the usage
// without it.
const char kCommonBlock[] =
    "common console options:\n"
    "  --help                 show this help and exit 0\n"
    "  --version              print app name + version and exit 0\n"
    "  --logging FILE.csv     not supported by this app: one-shot analysis of\n"
    "                         user-supplied input; no time series\n"
    "  --interval SECONDS     validated (default 5, must be > 0); nothing to sample\n"
    "  --verbose / --quiet    common-option diagnostics\n";

// Args::common refuses these with an error of their own, with or without "=...", so they never
// reach the report's "unknown option".
const char* const kGuiOpts[] = {"--theme", "--geometry", "--fullscreen", "--scale", "--screenshot"};

// The option itself, or the option followed by "=".
bool matches_option(const std::string& a, const char* name) {
    size_t n = std::strlen(name);
    // compare() already fails when a is shorter than name, so a[n] is read only where it exists.
    // "--csv" and "--csv=days" match "--csv"; "--csv-safe" does not, since its next character is
    // '-'.
    return a.compare(0, n, name) == 0 && (a.size() == n || a[n] == '=');
}

// Takes r by value and adds to it, so output and messages gathered so far survive the failure.
// Callers that want nothing but the message pass Result().
Result fail(Result r, const std::string& message, int rc) {
    r.errors.push_back(message);
    r.rc = rc;
    return r;
}

Result usage_error(const std::string& arg) {
    Result r;
    r.out = usage_text();
    return fail(r, fmt("cmdlens: unknown option %s", arg.c_str()), 2);
}

// An option at the end that wants a value: the usage, as for an unknown
// option, and what is missing.
Result missing_value(const std::string& arg) {
    Result r;
    r.out = usage_text();
    return fail(r, fmt("cmdlens: error: %s needs a value", arg.c_str()), 2);
}

// Every report option, once: the parser below and the names handed to the
// common options' parser both come from here.
enum class Opt { kFile, kTop, kSince, kUntil, kIgnore, kShell, kCsv, kByHour, kByWeekday, kCalendar, kUnicode,
                 kFirstLast, kShare, kJson, kSelftest,
                 kAtuin, kLabel, kDedupe, kFailures, kDurations, kByDir, kDir, kByHost, kHost,
                 kDoctor, kSessions, kSessionGap, kKeys, kSegments, kCompare, kSuggestAliases, kAliases,
                 kCsvSafe, kYear, kAscii, kColor, kHtml, kCard };
// A kValue option takes the next argument when nothing is attached to it. A kOptionalValue one is
// matched only as NAME or NAME=..., so in "--csv hours" the second word is a file. --year alone
// also looks at the next argument, through next_year.
enum class Takes { kNothing, kValue, kOptionalValue };
struct ReportOption {
    const char* name;
    const char* short_name;  // "-f": "-fFILE" and "-f FILE"; null for none
    Takes takes;
    Opt opt;
    // The common options' parser hands "NAME=..." on to the report too,
    // which refuses it with the report's usage; for the other switches the
    // parser refuses it itself, with the whole program's usage.
    bool passes_with_value;
};
// option_of walks this table from the top and returns the first match. A new entry also needs its
// case in take_option, and it shows up in console_option_names by itself.
const ReportOption kOptions[] = {
    {"--file", "-f", Takes::kValue, Opt::kFile, true},
    {"--top", "-n", Takes::kValue, Opt::kTop, true},
    {"--since", nullptr, Takes::kValue, Opt::kSince, true},
    {"--until", nullptr, Takes::kValue, Opt::kUntil, true},
    {"--ignore", nullptr, Takes::kValue, Opt::kIgnore, true},
    {"--shell", nullptr, Takes::kValue, Opt::kShell, true},
    {"--csv", nullptr, Takes::kOptionalValue, Opt::kCsv, true},
    {"--by-hour", nullptr, Takes::kNothing, Opt::kByHour, true},
    {"--by-weekday", nullptr, Takes::kNothing, Opt::kByWeekday, false},
    {"--calendar", nullptr, Takes::kNothing, Opt::kCalendar, false},
    {"--unicode", nullptr, Takes::kNothing, Opt::kUnicode, false},
    {"--first-last", nullptr, Takes::kNothing, Opt::kFirstLast, false},
    {"--share", nullptr, Takes::kNothing, Opt::kShare, false},
    {"--json", nullptr, Takes::kNothing, Opt::kJson, false},
    {"--selftest", nullptr, Takes::kNothing, Opt::kSelftest, true},
    {"--atuin", nullptr, Takes::kOptionalValue, Opt::kAtuin, true},
    {"--label", nullptr, Takes::kValue, Opt::kLabel, true},
    {"--dedupe", nullptr, Takes::kNothing, Opt::kDedupe, false},
    {"--failures", nullptr, Takes::kNothing, Opt::kFailures, false},
    {"--durations", nullptr, Takes::kNothing, Opt::kDurations, false},
    {"--by-dir", nullptr, Takes::kNothing, Opt::kByDir, false},
    {"--dir", nullptr, Takes::kValue, Opt::kDir, true},
    {"--by-host", nullptr, Takes::kNothing, Opt::kByHost, false},
    {"--host", nullptr, Takes::kValue, Opt::kHost, true},
    {"--doctor", nullptr, Takes::kNothing, Opt::kDoctor, false},
    {"--sessions", nullptr, Takes::kNothing, Opt::kSessions, false},
    {"--session-gap", nullptr, Takes::kValue, Opt::kSessionGap, true},
    {"--keys", nullptr, Takes::kValue, Opt::kKeys, true},
    {"--segments", nullptr, Takes::kNothing, Opt::kSegments, false},
    {"--compare", nullptr, Takes::kValue, Opt::kCompare, true},
    {"--suggest-aliases", nullptr, Takes::kNothing, Opt::kSuggestAliases, false},
    {"--aliases", nullptr, Takes::kValue, Opt::kAliases, true},
    {"--csv-safe", nullptr, Takes::kNothing, Opt::kCsvSafe, false},
    {"--year", nullptr, Takes::kOptionalValue, Opt::kYear, true},
    {"--ascii", nullptr, Takes::kNothing, Opt::kAscii, false},
    {"--color", nullptr, Takes::kValue, Opt::kColor, true},
    {"--html", nullptr, Takes::kValue, Opt::kHtml, true},
    {"--card", nullptr, Takes::kValue, Opt::kCard, true},
};

// The arguments as the report options see them: the common options a
// console run accepts are taken out wherever they stand before a "--", and
// a help or version word is noted wherever it stands (even as another
// option's value), so that it wins over everything but a common option's
// error.
class Args {
public:
    // Keeps a reference, not a copy: the vector must outlive this object. read_command's argument
    // does.
    explicit Args(const std::vector<std::string>& a) : a_(a) {}

    // The next argument; false at the end, or when a common option ended
    // the run (failed() then holds its error).
    bool next(std::string& out) {
        while (!failed_ && i_ < a_.size()) {
            const std::string& a = a_[i_++];
            // common() also returns true when it has just failed. The loop condition then sees
            // failed_ and next() returns false, which is how one bad common option ends the whole
            // parse.
            if (!verbatim_ && common(a)) continue;
            // From here on nothing is taken out as a common option or noted as a help word. The
            // "--" itself is still handed out, so that read_command can turn to files only, or an
            // option can take it as its value.
            if (a == "--") verbatim_ = true;
            // Only the first help word is kept, so "--version --help" prints the version. The word
            // is handed out all the same, because it may stand where an option expects its value.
            if (!verbatim_ && help_word.empty() && (a == "--help" || a == "-h" || a == "--version")) help_word = a;
            out = a;
            return true;
        }
        return false;
    }

    // The next argument when it is a year (four digits), taken; false
    // (and nothing taken) otherwise.
    bool next_year(long long& year) {
        // Looks at the very next argument only and does not step over common options as next()
        // does: in "--year --quiet 2024" no year is taken here, and 2024 comes back later as a
        // file.
        if (failed_ || i_ >= a_.size() || !parse_review_year(a_[i_], year)) return false;
        ++i_;
        return true;
    }

    bool failed() const { return failed_; }
    const Result& error() const { return error_; }

    std::string help_word;
    int verbosity = 0;
    double interval = 5;

private:
    // Takes a common option; false for any other argument.
    bool common(const std::string& a) {
        for (const char* g : kGuiOpts)
            if (matches_option(a, g)) return stop(fmt("cmdlens: error: console-only app: GUI option %s is not supported", g));
        if (matches_option(a, "--logging")) {
            std::string value;
            bool have = false;
            // "--logging" has 9 characters, so a longer match has its "=" at index 9 and its value
            // from index 10. "--logging=" gives an empty value and falls under the "needs a file"
            // message below.
            if (a.size() > 9) {
                value = a.substr(10);
                have = true;
            } else if (i_ < a_.size()) {
                value = a_[i_++];
                have = true;
            }
            if (!have || value.empty()) return stop("cmdlens: error: --logging needs a file");
            return stop("cmdlens: error: --logging not supported by this app: one-shot analysis of "
                        "user-supplied input; no time series");
        }
        if (matches_option(a, "--interval")) {
            std::string value;
            // The name has 10 characters, so the value starts at 11. "--interval=" yields an empty
            // string, from which strtod reads nothing, and it is refused as invalid.
            if (a.size() > 10) {
                value = a.substr(11);
            } else if (i_ < a_.size()) {
                value = a_[i_++];
            } else {
                return stop("cmdlens: error: --interval needs a value (seconds > 0)");
            }
            char* end = nullptr;
            double v = ::strtod(value.c_str(), &end);
            // The whole text must be one number: "5x" stops at the x and is refused. "1e400"
            // overflows to infinity and fails the 1e308 bound, as "inf" does, while 0 and negative
            // values fail v > 0.
            if (end == value.c_str() || *end != '\0' || std::isnan(v) || v > 1e308 || !(v > 0))
                return stop(fmt("cmdlens: error: invalid --interval '%s' (want seconds > 0)", value.c_str()));
            interval = v;
            return true;
        }
        if (a == "--verbose") {
            // The last of --verbose and --quiet wins. Only the value 1 has an effect in
            // read_command, where it produces the diagnostics line.
            verbosity = 1;
            return true;
        }
        if (a == "--quiet") {
            verbosity = -1;
            return true;
        }
        return false;
    }

    // Returns true, "argument taken", so that common() can return its result directly. next()
    // hands nothing more out once failed_ is set.
    bool stop(const std::string& message) {
        error_ = fail(Result(), message, 2);
        failed_ = true;
        return true;
    }

    const std::vector<std::string>& a_;
    // The index of the next unread argument. next(), next_year() and the values that common()
    // takes all move it, so no argument is seen twice.
    size_t i_ = 0;
    bool verbatim_ = false;  // after "--": everything goes through as it is
    bool failed_ = false;
    Result error_;
};

// A whole number from 0 up, all digits; a huge one stays at INT_MAX.
bool parse_count(const std::string& v, int& out) {
    if (v.empty()) return false;
    long long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        // n is held at INT_MAX after each digit, so the product cannot overflow long long however
        // long the text is. The loop still runs to the end: "99999999999" gives INT_MAX, while
        // "99999999999x" is refused and leaves out as it was.
        n = n * 10 + (c - '0');
        if (n > INT_MAX) n = INT_MAX;
    }
    out = static_cast<int>(n);
    return true;
}

enum class YearColor { kAuto, kAlways, kNever };

// What the arguments ask for.
struct Command {
    // The run's whole answer when it is not a report: a common option's
    // error, the help, the version, the self-test, a report option's error.
    bool answered = false;
    // Has meaning only while answered is set. For --selftest it stays empty, because the caller
    // runs the test itself.
    Result answer;
    bool selftest = false;
    std::string verbose_line;  // the diagnostics line that heads a report's errors
    // The usage, once for each help word the help check did not see (one
    // after a "--" that was an option's value): it goes before the report.
    std::string out_prefix;

    Query query;  // files, format, top, answers; the window and the ignore list come after
    bool json = false;
    bool csv = false;
    CsvTable csv_table = CsvTable::Table;
    bool unicode = false;
    bool csv_safe = false;  // keys that open as formulas get a leading '
    // These tell an option that was not given from one given an empty value. logic_run_streamed
    // turns them into a null pointer or a pointer to the text.
    bool has_since = false, has_until = false, has_ignore = false;
    std::string since, until, ignore;
    std::vector<std::pair<std::string, std::string>> labels;  // --label FILE and NAME
    // Only noted while parsing. logic_run_streamed finds the path later and adds it behind the
    // files named on the command line.
    bool atuin_default = false;                              // --atuin without a path
    bool year = false;         // --year: the review
    long long year_value = 0;  // its YEAR; 0: the current local year
    bool ascii = false;
    YearColor color = YearColor::kAuto;
    std::string html;  // --html FILE; empty: none
    std::string card;  // --card FILE; empty: none
};

// The report option `a` (from the table) with its value; false with
// `error` set when it is refused. --selftest is taken by the caller.
bool take_option(const ReportOption& o, const std::string& a, Args& args, Command& c, Result& error) {
    std::string v;
    bool missing = false;
    if (o.takes == Takes::kValue) {
        // A long spelling never passes for the short one, since its second character is '-'. This
        // choice decides whether a "=" has to be skipped before the value.
        const bool short_form = o.short_name && a.compare(0, 2, o.short_name) == 0;
        const size_t n = short_form ? 2 : std::strlen(o.name);
        // "-n5" gives n = 2 and v = "5"; "--top=5" gives n = 5, skips the "=" and also yields "5".
        // "--top=" is an empty value, not a missing one. With nothing attached the next argument
        // is the value whatever it looks like, and common options in between are taken out first.
        if (a.size() > n) v = a.substr(n + (short_form ? 0 : 1));
        else missing = !args.next(v);
    }
    switch (o.opt) {
    case Opt::kFile:
        // The comma form used throughout this switch stores the error first and then returns
        // false.
        if (missing) return error = missing_value(a), false;
        c.query.files.push_back(v);
        return true;
    case Opt::kTop:
        if (missing) return error = missing_value(a), false;
        // Records that a count was typed, which the value alone cannot tell when it equals the
        // default.
        c.query.top_given = true;
        if (!parse_count(v, c.query.top)) {
            // The message names the option in the spelling that was typed, for both "-n5" and "-n
            // 5".
            const char* name = a.compare(0, 2, "-n") == 0 ? "-n" : "--top";
            error = fail(Result(), fmt("cmdlens: error: invalid %s '%s' (want a whole number from 0 up)", name, v.c_str()), 2);
            return false;
        }
        return true;
    case Opt::kSince:
    case Opt::kUntil:
    case Opt::kIgnore:
        if (missing) return error = fail(Result(), fmt("cmdlens: error: %s needs a value", o.name), 2), false;
        // A second --since or --until replaces the first, while ignore lists are joined: "--ignore
        // ls --ignore cd" becomes "ls,cd".
        if (o.opt == Opt::kSince) c.has_since = true, c.since = v;
        else if (o.opt == Opt::kUntil) c.has_until = true, c.until = v;
        else c.ignore = c.has_ignore ? c.ignore + "," + v : v, c.has_ignore = true;  // repeats add up
        return true;
    case Opt::kShell:
        if (missing) return error = missing_value(a), false;
        // kAuto stands for an unknown name here, so the automatic choice can only be had by
        // leaving --shell out.
        c.query.shell = shell_from_name(v);
        if (c.query.shell == Shell::kAuto) {
            error = fail(Result(), fmt("cmdlens: error: invalid --shell '%s' (want bash, zsh, fish, powershell or nu)", v.c_str()), 2);
            return false;
        }
        return true;
    case Opt::kCsv: {
        std::string why;
        // Set back to the default each time, so that the last --csv counts: "--csv=hours --csv"
        // writes the plain table. An attached name starts at index 6, behind "--csv=".
        c.csv_table = CsvTable::Table;
        if (a.size() > 5 && !parse_csv_table(a.substr(6), c.csv_table, why)) return error = fail(Result(), why, 2), false;
        c.csv = true;
        return true;
    }
    case Opt::kByHour: c.query.answers.by_hour = true; return true;
    case Opt::kByWeekday: c.query.answers.by_weekday = true; return true;
    case Opt::kCalendar: c.query.answers.calendar = true; return true;
    case Opt::kUnicode: c.unicode = true; return true;
    case Opt::kFirstLast: c.query.answers.first_last = true; return true;
    case Opt::kShare: c.query.answers.share = true; return true;
    case Opt::kJson: c.json = true; return true;
    // read_command takes --selftest before it looks in the table, so this case only completes the
    // switch. The table entry is still needed for console_option_names.
    case Opt::kSelftest: return true;
    case Opt::kAtuin:
        // "--atuin" has 7 characters. Exactly 8 means a "=" with nothing behind it, which is
        // refused rather than read as the default database.
        if (a.size() == 8) return error = fail(Result(), "cmdlens: error: --atuin= needs a database", 2), false;
        if (a.size() > 8) {
            // The path goes into both lists: files holds every source to read, and sources.atuin
            // marks those named as atuin databases. The default path is entered in the same two
            // lists later.
            c.query.files.push_back(a.substr(8));
            c.query.sources.atuin.push_back(a.substr(8));
        } else {
            c.atuin_default = true;
        }
        return true;
    case Opt::kLabel: {
        // Splits at the first "=", so a file name may hold more of them: "laptop=a=b" is the file
        // "a=b" from the host laptop. An empty name or an empty file is refused.
        const size_t eq = v.find('=');
        if (missing || eq == std::string::npos || eq == 0 || eq + 1 == v.size())
            return error = fail(Result(), "cmdlens: error: --label needs NAME=FILE", 2), false;
        c.query.files.push_back(v.substr(eq + 1));
        c.labels.emplace_back(v.substr(eq + 1), v.substr(0, eq));
        return true;
    }
    case Opt::kDir:
    case Opt::kHost:
        if (missing || v.empty()) return error = fail(Result(), fmt("cmdlens: error: %s needs a value", o.name), 2), false;
        if (o.opt == Opt::kDir) c.query.sources.has_dir = true, c.query.sources.dir = v;
        else c.query.sources.has_host = true, c.query.sources.host = v;
        return true;
    case Opt::kDedupe: c.query.sources.dedupe = true; return true;
    case Opt::kFailures: c.query.sources.failures = true; return true;
    case Opt::kByDir: c.query.sources.by_dir = true; return true;
    case Opt::kByHost: c.query.sources.by_host = true; return true;
    case Opt::kDoctor:
    case Opt::kDurations:
    case Opt::kSessions:
    case Opt::kSessionGap:
    case Opt::kKeys:
    case Opt::kSuggestAliases:
    case Opt::kAliases:
    case Opt::kSegments: {
        std::string why;
        if (missing) return error = fail(Result(), fmt("cmdlens: error: %s needs a value", o.name), 2), false;
        // These options share one handler, which is told the table's name for the option, not the
        // typed text, so "--keys=full" and "--keys full" reach it alike. For those that take no
        // value, v is empty.
        if (!take_answer_option(o.name, v, c.query.answers, why)) return error = fail(Result(), why, 2), false;
        return true;
    }
    case Opt::kCompare: {
        std::string b;
        // Window A is the option's own value and B is the argument after it, so "--compare 2024
        // 2025" and "--compare=2024 2025" mean the same. Both are kept as text here.
        if (missing || !args.next(b))
            return error = fail(Result(), "cmdlens: error: --compare needs two windows: --compare A B", 2), false;
        c.query.answers.compare = true;
        c.query.answers.compare_a_name = v;
        c.query.answers.compare_b_name = b;
        return true;
    }
    // Turns CSV on without touching the table chosen, so "--csv=dirs --csv-safe" still writes the
    // dirs table.
    case Opt::kCsvSafe: c.csv_safe = c.csv = true; return true;
    case Opt::kYear:
        c.year = true;
        // Clears a year given earlier, so the last --year decides; 0 lets year_query fill in the
        // current one.
        c.year_value = 0;
        if (a.size() > 6) {
            if (!parse_review_year(a.substr(7), c.year_value))
                return error = fail(Result(), fmt("cmdlens: error: invalid --year '%s' (want a year from 1971 to 9999)",
                                                  a.substr(7).c_str()), 2), false;
        } else {
            // The result can be ignored: an argument that is not a year stays unread and comes
            // round in read_command as a file or an option.
            args.next_year(c.year_value);
        }
        return true;
    case Opt::kAscii: c.ascii = true; return true;
    case Opt::kColor:
        if (missing) return error = fail(Result(), "cmdlens: error: --color needs a value (auto, always or never)", 2), false;
        if (v == "auto") c.color = YearColor::kAuto;
        else if (v == "always") c.color = YearColor::kAlways;
        else if (v == "never") c.color = YearColor::kNever;
        else return error = fail(Result(), fmt("cmdlens: error: invalid --color '%s' (want auto, always or never)", v.c_str()), 2), false;
        return true;
    case Opt::kHtml:
        if (missing || v.empty()) return error = fail(Result(), fmt("cmdlens: error: %s needs a file", o.name), 2), false;
        c.html = v;
        return true;
    case Opt::kCard:
        if (missing || v.empty()) return error = fail(Result(), fmt("cmdlens: error: %s needs a file", o.name), 2), false;
        c.card = v;
        return true;
    }
    return true;
}

// The option of the table that `a` is, in any of its spellings.
const ReportOption* option_of(const std::string& a) {
    for (const ReportOption& o : kOptions) {
        if (o.takes == Takes::kNothing) {
            // Switches must match exactly. "--json=1" therefore finds no entry and is refused as
            // an unknown option, "=1" included.
            if (a == o.name) return &o;
        } else if (o.takes == Takes::kOptionalValue) {
            if (matches_option(a, o.name)) return &o;
        } else if ((o.short_name && a.compare(0, 2, o.short_name) == 0) || matches_option(a, o.name)) {
            return &o;
        }
    }
    return nullptr;
}

// One pass over the arguments. A report option's error or --selftest ends
// the report options; the rest is still read for the common options and a
// help word, which come first.
Command read_command(const std::vector<std::string>& argv) {
    Command c;
    Args args(argv);
    bool files_only = false, done = false;
    Result report_error;
    bool refused = false;
    std::string a;
    while (args.next(a)) {
        // After a refusal or --selftest the loop only drains the arguments. That is needed because
        // next() notes help words and common option errors on the way: "--bogus --help" prints the
        // help, not the complaint about --bogus.
        if (done) continue;
        // A lone "-" and an empty argument count as files, and testing for empty first keeps a[0]
        // in range. After "--" even "--json" is a file name.
        if (files_only || a == "-" || a.empty() || a[0] != '-') {
            c.query.files.push_back(a);
            continue;
        }
        if (a == "--") {
            files_only = true;
            continue;
        }
        if (a == "--selftest") {
            c.selftest = done = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Counts only when "--" was taken as an option's value. In "-f -- --help" the "--"
            // becomes a file name, so Args no longer notes help words, yet files_only is still
            // false and the word arrives here. In other cases help_word is set and this text goes
            // unused.
            c.out_prefix += usage_text();
            continue;
        }
        const ReportOption* o = option_of(a);
        if (!o) {
            report_error = usage_error(a);
            refused = done = true;
        } else if (!take_option(*o, a, args, c, report_error)) {
            refused = done = true;
        }
    }
    // Every early return below is a complete answer, so the flag is raised first and lowered only
    // at the end. The order of the tests is the precedence: a common option's error, then version
    // or help, then the self-test, then a refused report option.
    c.answered = true;
    if (args.failed()) {
        c.answer = args.error();
        return c;
    }
    if (args.help_word == "--version") {
        c.answer.out = "cmdlens " CMDLENS_VERSION "\n";
        return c;
    }
    if (!args.help_word.empty()) {
        c.answer.out = usage_text() + kCommonBlock;
        return c;
    }
    // Leaves with answered set and an empty answer, so callers must test selftest before they use
    // the answer.
    if (c.selftest) return c;
    // Made ahead of the refusal below so that the line also heads a refused option's errors. With
    // the defaults it ends in "logging=off interval=5s verbosity=1".
    if (args.verbosity == 1)
        c.verbose_line = fmt("cmdlens: console options: logging=%s interval=%gs verbosity=1", "off", args.interval);
    if (refused) {
        if (!c.verbose_line.empty()) c.answer.errors.push_back(c.verbose_line);
        c.answer.out = c.out_prefix + report_error.out;
        c.answer.errors.insert(c.answer.errors.end(), report_error.errors.begin(), report_error.errors.end());
        c.answer.rc = report_error.rc;
        return c;
    }
    c.answered = false;
    return c;
}

// --verbose: each file's format and what decided it, from its first bytes
// read again (standard input cannot be).
void append_format_notes(const Analysis& a, const std::string& forced, std::vector<std::string>& errors) {
    for (const FileRead& f : a.reads) {
        std::string head;
        if (f.path != "-") {
            if (std::FILE* in = vx_fopen_utf8(f.path.c_str(), "rb")) {
                // Grown to the detection size and then cut to what fread delivered, so a short
                // file leaves no padding for format_reason to look at.
                head.resize(kDetectBytes);
                head.resize(std::fread(&head[0], 1, head.size(), in));
                std::fclose(in);
            }
        }
        // With a forced format, standard input goes through format_reason too. That returns the
        // forced reason before it looks at the bytes, so the empty head does no harm.
        const std::string why = f.path == "-" && forced.empty() ? "standard input, by its first lines"
                                                                 : format_reason(head.data(), head.size(), f.path.c_str(),
                                                                                 f.shell, forced);
        errors.push_back(format_note(f.path, f.shell, why));
    }
}

// The review's year and what it refuses beside it.
bool year_query(long long year, bool windowed, bool csv, Query& q, const LocalZone& zone, std::string& why) {
    // The review brings its own span of time, so a second window beside it is refused instead of
    // being merged.
    if (windowed) return why = "cmdlens: error: --year and --since/--until exclude each other", false;
    if (csv) return why = "cmdlens: error: --year and --csv exclude each other", false;
    if (year == 0) {
        CivilTime now;
        // Reads q.now, which the caller must have set before. Taking the year in local time
        // matters around New Year, when UTC can already be in another one.
        if (!zone.to_local(q.now, now)) return why = "cmdlens: error: the local date is unknown", false;
        year = now.year;
    }
    // Checks the current year as well as a typed one: a clock that stands in 1970 is refused here.
    if (year < kFirstReviewYear || year > kLastReviewYear)
        return why = "cmdlens: error: the year must lie between 1971 and 9999", false;
    q.year = year;
    return true;
}

// Unicode where the locale is UTF-8 unless --ascii; colour as --color says,
// never to a pipe or file on its own, and not with NO_COLOR set (not empty).
YearTextForm year_form(const Command& c, bool for_terminal) {
    YearTextForm f;
    f.unicode = !c.ascii && locale_is_utf8();
    f.terminal = for_terminal;
    std::string no_color;
    // An empty NO_COLOR counts as not set. It is weighed only under kAuto, so "--color always"
    // still gives colour when the variable is set.
    const bool quiet = vx_getenv_utf8("NO_COLOR", no_color) && !no_color.empty();
    f.color = c.color == YearColor::kAlways || (c.color == YearColor::kAuto && for_terminal && !quiet);
    return f;
}

}  // namespace

const std::vector<std::string>& console_option_names() {
    // Built once from the parser's own table. An entry that passes with a value appears twice, as
    // "--top" and "--top=", the others once, as "--json". Short names are not listed.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const ReportOption& o : kOptions) {
            v.push_back(o.name);
            if (o.passes_with_value) v.push_back(std::string(o.name) + "=");
        }
        return v;
    }();
    return names;
}

// Sends the text through read_command as the value of -n, so a count is judged, and its error
// worded, as on the command line. Empty text means the default. On false, answer holds the error
// and top stays at the default.
bool console_top(const std::string& text, bool by_hour, const std::string& since, int& top, Result& answer) {
    top = Query().top;
    if (text.empty()) return true;
    std::vector<std::string> args{"-n", text};
    if (by_hour) args.push_back("--by-hour");
    if (!since.empty()) args.insert(args.end(), {"--since", since});
    const Command c = read_command(args);
    // Text that is itself a help word lands here too, because Args notes such a word even as an
    // option's value; answer then holds the help.
    if (c.answered || c.selftest) {
        answer = c.answer;
        return false;
    }
    top = c.query.top;
    return true;
}

const char* logic_usage_text() { return usage_text().c_str(); }

const char* logic_program_help() {
    static const std::string h =
        std::string(kReportOptions) + "common options come first; --logic run ARGS hands ARGS to the report verbatim";
    return h.c_str();
}

// For callers that want the whole report in memory: runs the streamed form and, where it left a
// stream, collects the pieces in out behind what is already there.
Result logic_run(const std::vector<std::string>& args, bool for_terminal, bool verbose, const VxTheme* theme) {
    Result r = logic_run_streamed(args, for_terminal, verbose, theme);
    if (r.stream) {
        r.stream([&r](const char* p, size_t n) {
            r.out.append(p, n);
            return true;
        });
        // Cleared so that print_result does not write the report a second time; this also lets go
        // of the Analysis that the stream held.
        r.stream = nullptr;
    }
    return r;
}

// Turns the arguments into a finished Query, runs analyse once and chooses the writer. The order
// matters: year and window need the clock, the default history depends on which files are known by
// then, and labels are matched after duplicates are gone. JSON and CSV reports may come back as a
// stream, to be called after this returns.
Result logic_run_streamed(const std::vector<std::string>& args, bool for_terminal, bool verbose, const VxTheme* theme) {
    Command c = read_command(args);
    if (c.selftest) return selftest_result();
    if (c.answered) return c.answer;
    Result r;
    r.out = c.out_prefix;
    if (!c.verbose_line.empty()) r.errors.push_back(c.verbose_line);
    if (c.json && c.csv) return fail(r, "cmdlens: error: --json and --csv exclude each other", 2);

    Query& q = c.query;
    vx_time_prepare();
    // Read once, so that the year, the window and the answers of a run all measure from the same
    // moment.
    q.now = static_cast<long long>(std::time(nullptr));
    const LocalZone& zone = system_zone();
    if (!c.card.empty() && !c.year) return fail(r, "cmdlens: error: --card needs --year", 2);
    if (c.year) {
        std::string why;
        if (!year_query(c.year_value, c.has_since || c.has_until, c.csv, q, zone, why)) return fail(r, why, 2);
    }
    // A null pointer means that the option was not given. With --year both are null, since
    // year_query has refused the pair.
    const WindowResult w = make_window(c.has_since ? &c.since : nullptr, c.has_until ? &c.until : nullptr, q.now, zone);
    if (!w.ok) return fail(r, w.error, 2);
    q.window = w.window;

    std::string env_ignore;
    const bool have_env_ignore = vx_getenv_utf8("CMDLENS_IGNORE", env_ignore);
    q.ignore = ignore_from(c.has_ignore ? &c.ignore : nullptr, have_env_ignore ? &env_ignore : nullptr);

    if (c.atuin_default) {
        std::string db;
        // The files list is no longer empty after this block, so --atuin on its own does not bring
        // in the default shell history as well.
        if (!default_atuin_path(db)) return fail(r, "cmdlens: --atuin: no ATUIN_DB_PATH and no HOME", 1);
        q.files.push_back(db);
        q.sources.atuin.push_back(db);
    }
    // Empty means that the files themselves decide; append_format_notes passes it on as the reason
    // otherwise.
    std::string forced = q.shell == Shell::kAuto ? "" : "--shell";  // what chose the format, for --verbose
    if (q.files.empty()) {
        std::string file;
        Shell format = Shell::kAuto;
        if (!default_history_path(file, format)) return fail(r, "cmdlens: no file given and no HOME", 1);
        q.files.push_back(file);
        // A zsh or fish user's own history is that shell's, whatever it looks like.
        if (q.shell == Shell::kAuto && format != Shell::kAuto) q.shell = format, forced = "your $SHELL's own history";
    }

    // The same file under two names is read once: read twice, it would
    // double every number.
    std::vector<std::string> files, ids;
    // The first name of a file wins and keeps its place in the order. ids grows in step with
    // files, so files[i] is the earlier name to show in the note. A file whose identity cannot be
    // had is kept.
    for (const std::string& file : q.files) {
        std::string id;
        bool again = false;
        if (vx_file_identity(file.c_str(), id))
            for (size_t i = 0; i < ids.size() && !again; ++i)
                if (ids[i] == id) {
                    r.errors.push_back(fmt("cmdlens: note: %s is the same file as %s, read once", file.c_str(),
                                           files[i].c_str()));
                    again = true;
                }
        if (again) continue;
        files.push_back(file);
        ids.push_back(id);
    }
    q.files = files;
    for (const std::string& file : q.files) {
        std::string label;
        // Compares the path as it was typed. The last --label for a path wins, and a file without
        // one gets an empty label, so labels stays in step with files.
        for (const auto& l : c.labels)
            if (l.first == file) label = l.second;
        q.sources.labels.push_back(label);
    }

    // A CSV table of the richer sources is its answer asked for.
    if (c.csv && c.csv_table == CsvTable::Failures) q.sources.failures = true;
    // "--csv=dirs" alone therefore works like "--csv=dirs --by-dir"; the lines around this do the
    // same for failures and hosts.
    if (c.csv && c.csv_table == CsvTable::Dirs) q.sources.by_dir = true;
    if (c.csv && c.csv_table == CsvTable::Hosts) q.sources.by_host = true;
    // The machine formats carry every answer.
    if (c.json || c.csv) q.answers.first_last = q.answers.days = true;
    std::string why;
    if (c.csv && c.csv_table == CsvTable::Aliases) q.answers.suggest_aliases = true;
    // Comes after the CSV table has switched its answer on, so that prepare_answers sees every
    // answer asked for. Its refusals count as usage errors and give code 2.
    if (!prepare_answers(q.answers, c.csv, c.csv_table == CsvTable::Durations, c.csv_table == CsvTable::Sessions, q.now,
                         zone, why))
        return fail(r, why, 2);
    // The page draws the weekdays and the calendar whatever the text asks.
    if (!c.html.empty()) q.answers.days = true;
    // Shared with the stream that writes a machine format after the run.
    const std::shared_ptr<const Analysis> held = std::make_shared<const Analysis>(analyse(q));
    // Valid as long as held lives. The streams below copy the shared pointer and so keep the
    // Analysis alive after this function returns.
    const Analysis& a = *held;
    if (!a.answered()) {
        r.errors.insert(r.errors.end(), a.errors.begin(), a.errors.end());
        r.rc = 1;
        return r;
    }
    r.errors.insert(r.errors.end(), a.sources.notes.begin(), a.sources.notes.end());
    if (const std::string note = untimed_note(a); !note.empty()) r.errors.push_back(note);
    // Either the caller's flag or a --verbose among the arguments brings the notes, which stand
    // behind the sources' own notes in the errors.
    if (verbose || !c.verbose_line.empty()) append_format_notes(a, forced, r.errors);
    // Tested before any file or text is written, so a comparison that cannot be made leaves no
    // output file behind.
    if (q.answers.compare && !compare_filled(a, why)) return fail(r, why, 1);
    // Files asked for take the place of the text; JSON and CSV still go out.
    if (!c.html.empty() || !c.card.empty()) {
        if (!c.html.empty() && !write_report_file(c.html, html_page(a, theme, zone), why)) return fail(r, why, 1);
        if (!c.card.empty()) {
            // a.year may be dereferenced because --card without --year was refused further up.
            // When both files are asked for, the web page is already on disk if the card's write
            // fails.
            const std::vector<unsigned char> png = year_card_png(*a.year, theme);
            if (!write_report_file(c.card, png.data(), png.size(), why)) return fail(r, why, 1);
        }
        if (!c.json && !c.csv) {
            r.rc = 0;
            return r;
        }
    }
    // The first branch that fits writes the report, so a review goes before the doctor's answer,
    // and that before a comparison. These three are built whole in out; only the plain JSON and
    // CSV reports are streamed.
    if (a.year)
        r.out += c.json ? year_json(a, zone) : year_text(a, year_form(c, for_terminal), zone);
    else if (q.answers.doctor)
        r.out += c.json ? doctor_json(a, zone) : doctor_text(a, zone, for_terminal);
    else if (q.answers.compare)
        r.out += c.json  ? compare_json(a, zone)
                 : c.csv ? compare_csv(a, for_terminal, c.csv_safe)
                         : compare_text(a, zone, q.top, for_terminal);
    else if (c.json)
        r.stream = [held, window = q.window, &zone, for_terminal](const ReportSink& sink) {
            // Runs after logic_run_streamed has returned, when c and q are gone. The Analysis is
            // therefore held by shared pointer and the window copied, while zone is a reference to
            // an object that is not local to that function.
            return write_report_json(*held, window, zone, for_terminal, sink);
        };
    else if (c.csv)
        r.stream = [held, table = c.csv_table, &zone, for_terminal, safe = c.csv_safe](const ReportSink& sink) {
            return write_report_csv(*held, table, zone, for_terminal, safe, sink);
        };
    else
        r.out += text_report(a, TextForm{c.unicode, for_terminal});
    // Notes gathered in errors do not make the run fail: they are printed, and the code stays 0.
    r.rc = 0;
    return r;
}

// Writes the report to standard output first and the messages to standard error after it. Returns
// 0, or an errno value that tells why the report could not be written; result.rc is left to the
// caller.
int print_result(const Result& result) {
    vx_binary_stdio();
    const VxConsoleUtf8 utf8;  // the report is UTF-8 on a Windows console too
    // Cleared so that a value found after a failure does not stem from something earlier.
    errno = 0;
    // A Windows console gets the characters themselves; everything else
    // the bytes.
    auto put = [](const char* p, size_t n) {
        bool written = true;
        // When the console call does not take the bytes, fwrite does. When it does take them,
        // written already holds the outcome. An empty piece succeeds, as fwrite then returns 0 and
        // n is 0.
        if (!vx_console_write_utf8(stdout, p, n, written)) written = std::fwrite(p, 1, n, stdout) == n;
        return written;
    };
    bool ok = put(result.out.data(), result.out.size());
    // A machine format follows as it is produced; a failed write ends it.
    if (ok && result.stream) ok = result.stream(put);
    // fflush stands on the left so that it runs even after a failed write. Output still in the
    // buffer can fail only here, for instance on a full disk.
    ok = std::fflush(stdout) == 0 && ok;
    // A reader that went away is always reported as EPIPE. Otherwise errno is used, with EIO
    // standing in when it is 0, so a failure never returns 0. Fixed before the messages are
    // written, whose own errors could change errno.
    const int why = ok ? 0 : vx_write_found_no_reader(errno) ? EPIPE : errno ? errno : EIO;
    // Messages name files and echo values: on a terminal their bytes show.
    const bool terminal = vx_stderr_is_terminal();
    for (const std::string& e : result.errors) {
        // Only a terminal gets the converted text; a pipe or file gets the message's bytes as they
        // are. The line end is added after the conversion and so is not part of what is converted.
        const std::string line = (terminal ? terminal_text(e) : e) + "\n";
        bool written = true;
        // A message that cannot be written is dropped, since there is no other place to report it;
        // the return value speaks for standard output alone.
        if (!vx_console_write_utf8(stderr, line.data(), line.size(), written)) std::fputs(line.c_str(), stderr);
    }
    std::fflush(stderr);
    return why;
}

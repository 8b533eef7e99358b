// The console driver: option checks, help, report format, histogram,
// default file and the self-test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "logic.h"
#include "report_csv.h"
#include "vx_os.h"
#include "vxtest.h"
#include "vxtest_env.h"

namespace {

// The usage is its own text (the options' groups); the cases pin where it shows.
const std::string kUsage = logic_usage_text();

// The expected --help output is kUsage followed by this text, compared byte for byte, so a change
// of wording or spacing in the program's common options has to be made here as well. Refusals that
// show the usage, such as an unknown option, are expected to print kUsage without this part.
const char kCommon[] =
    "common console options:\n"
    "  --help                 show this help and exit 0\n"
    "  --version              print app name + version and exit 0\n"
    "  --logging FILE.csv     not supported by this app: one-shot analysis of\n"
    "                         user-supplied input; no time series\n"
    "  --interval SECONDS     validated (default 5, must be > 0); nothing to sample\n"
    "  --verbose / --quiet    common-option diagnostics\n";

// Seven keys: a 3, b 2, then five singles in byte order after sorting.
const char kHistory[] = "a\na\na\nb\nb\ngit x\ngit y\nsudo z\nc\nd\n";
// {F} stands for the path of the fixture's first file, known at run time; subst() puts it in. The
// 10 is the sum of the counts in kHistory: 3 + 2 + 5 singles.
const char kReport7Head[] = "history: 10 commands in {F} (0 with timestamps)\n";
// Each count is right-aligned in seven columns and followed by two blanks. Higher counts come
// first and equal counts follow in byte order, so a change to kHistory needs its new order worked
// out here too.
const char kAllLines[] =
    "      3  a\n      2  b\n      1  c\n      1  d\n      1  git x\n      1  git y\n      1  sudo z\n";

// Works on its own copy of s and searches from the start after each replacement, so a mark may
// occur several times in one text. The loops end because the paths put in do not hold the marks
// themselves; a path with {F} in it would be found again without end. The 3 is the length of a
// mark.
std::string subst(std::string s, const std::string& file, const std::string& other) {
    for (size_t at; (at = s.find("{F}")) != std::string::npos;) s.replace(at, 3, file);
    for (size_t at; (at = s.find("{G}")) != std::string::npos;) s.replace(at, 3, other);
    return s;
}

// Null stands for a HOME that is not set, which is different from an empty one. The environment
// belongs to the whole process, so a test that calls this puts the old value back before it ends.
void set_home(const char* value) { vxtest::put_env("HOME", value); }

// GoogleTest builds a new object for each TEST_F, so every test starts with its own folder and
// freshly written files and can add more files without disturbing another test.
class Logic : public ::testing::Test {
protected:
    // Has to stay ahead of file and other: members are initialised in the order of their
    // declaration, and both of those write into this folder while the object is being built.
    vxtest::TempDir dir;
    std::string file = dir.write("h.txt", kHistory);
    std::string other = dir.write("g.txt", "only\n");
};

// One console run and its whole expected answer. Arguments, output and messages may all hold {F}
// and {G}; errors is the full list in order, so an empty list means that no message at all may
// appear.
struct Case {
    std::vector<std::string> args;
    std::string out;
    std::vector<std::string> errors;
    int rc;
};

// Taking the array by reference lets the compiler work out N, so a table can grow without a count
// to keep in step. The marks are replaced in the arguments and in the expectations alike, then
// output, messages and status are each compared whole.
template <size_t N>
void check(const Case (&cases)[N], const std::string& file, const std::string& other) {
    for (const Case& c : cases) {
        std::vector<std::string> args;
        std::string trace;
        for (const std::string& a : c.args) {
            args.push_back(subst(a, file, other));
            trace += "[" + args.back() + "] ";
        }
        // The trace names the arguments in brackets, which makes empty ones and ones with blanks
        // visible. It has to be set inside the loop body: it lasts to the end of its scope, and so
        // a failure is reported with its own case alone.
        SCOPED_TRACE(trace);
        Result r = logic_run(args);
        EXPECT_EQ(r.out, subst(c.out, file, other));
        std::vector<std::string> errors;
        for (const std::string& e : c.errors) errors.push_back(subst(e, file, other));
        EXPECT_EQ(r.errors, errors);
        EXPECT_EQ(r.rc, c.rc);
    }
}

TEST_F(Logic, Table) {
    const std::string head = kReport7Head;
    // The order of arguments matters in several rows. --version before --bogus wins with status 0,
    // and --bogus before -h still gives the help, but --bogus before --selftest is an error.
    // --interval and --logging take --help as their value, while -f followed by --version prints
    // the version. For --interval, " 0x10" is read as 16, and 1e309, too large for a double, is
    // refused like inf.
    const Case cases[] = {
        {{"-f", "{F}"}, head + "top 7 commands:\n" + kAllLines, {}, 0},
        {{"-f", "{F}", "-n", "2"}, head + "top 2 commands:\n      3  a\n      2  b\n", {}, 0},
        {{"-f", "{F}", "-n", "0"}, head + "top 0 commands:\n", {}, 0},
        {{"-f", "{F}", "-n", "abc"}, "", {"cmdlens: error: invalid -n 'abc' (want a whole number from 0 up)"}, 2},
        {{"-f", "{F}", "-n", "-2"}, "", {"cmdlens: error: invalid -n '-2' (want a whole number from 0 up)"}, 2},
        {{"-f", "{F}", "-n", " +1x"}, "", {"cmdlens: error: invalid -n ' +1x' (want a whole number from 0 up)"}, 2},
        {{"-f", "{F}", "-n", "100"}, head + "top 7 commands:\n" + kAllLines, {}, 0},
        {{"-f", "{F}", "-n", "99999999999"}, head + "top 7 commands:\n" + kAllLines, {}, 0},
        {{"-f", "{F}", "-n", "-99999999999"}, "", {"cmdlens: error: invalid -n '-99999999999' (want a whole number from 0 up)"}, 2},
        {{"-f", "{G}", "-f", "{F}", "-n", "1"}, "history: 11 commands in 2 files (0 with timestamps)\ntop 1 commands:\n      3  a\n", {}, 0},
        {{"--version", "--bogus"}, "cmdlens " CMDLENS_VERSION "\n", {}, 0},
        {{"--bogus", "-h"}, kUsage + kCommon, {}, 0},
        {{"--help"}, kUsage + kCommon, {}, 0},
        {{"-f", "--version"}, "cmdlens " CMDLENS_VERSION "\n", {}, 0},
        {{"--interval", "--help", "-f", "{F}"}, "", {"cmdlens: error: invalid --interval '--help' (want seconds > 0)"}, 2},
        {{"--theme=x", "--help"}, "", {"cmdlens: error: console-only app: GUI option --theme is not supported"}, 2},
        {{"--geometry"}, "", {"cmdlens: error: console-only app: GUI option --geometry is not supported"}, 2},
        {{"--fullscreen"}, "", {"cmdlens: error: console-only app: GUI option --fullscreen is not supported"}, 2},
        {{"--scale=2"}, "", {"cmdlens: error: console-only app: GUI option --scale is not supported"}, 2},
        {{"--screenshot=a.png"}, "", {"cmdlens: error: console-only app: GUI option --screenshot is not supported"}, 2},
        {{"--themes"}, kUsage, {"cmdlens: unknown option --themes"}, 2},
        {{"--logging"}, "", {"cmdlens: error: --logging needs a file"}, 2},
        {{"--logging="}, "", {"cmdlens: error: --logging needs a file"}, 2},
        {{"--logging", ""}, "", {"cmdlens: error: --logging needs a file"}, 2},
        {{"--logging=x.csv"}, "", {"cmdlens: error: --logging not supported by this app: one-shot analysis of user-supplied input; no time series"}, 2},
        {{"--logging", "--help"}, "", {"cmdlens: error: --logging not supported by this app: one-shot analysis of user-supplied input; no time series"}, 2},
        {{"--interval"}, "", {"cmdlens: error: --interval needs a value (seconds > 0)"}, 2},
        {{"--interval="}, "", {"cmdlens: error: invalid --interval '' (want seconds > 0)"}, 2},
        {{"--interval", "0"}, "", {"cmdlens: error: invalid --interval '0' (want seconds > 0)"}, 2},
        {{"--interval", "-1"}, "", {"cmdlens: error: invalid --interval '-1' (want seconds > 0)"}, 2},
        {{"--interval", "abc"}, "", {"cmdlens: error: invalid --interval 'abc' (want seconds > 0)"}, 2},
        {{"--interval", "inf"}, "", {"cmdlens: error: invalid --interval 'inf' (want seconds > 0)"}, 2},
        {{"--interval", "nan"}, "", {"cmdlens: error: invalid --interval 'nan' (want seconds > 0)"}, 2},
        {{"--interval", "2s"}, "", {"cmdlens: error: invalid --interval '2s' (want seconds > 0)"}, 2},
        {{"--interval", "1e309"}, "", {"cmdlens: error: invalid --interval '1e309' (want seconds > 0)"}, 2},
        {{"--interval", "2.5", "--verbose", "-f", "{G}"}, "history: 1 commands in {G} (0 with timestamps)\ntop 1 commands:\n      1  only\n",
         {"cmdlens: console options: logging=off interval=2.5s verbosity=1", "cmdlens: {G}: read as bash (no zsh or fish lines, no timestamp first: one entry a line)"}, 0},
        {{"--verbose", "--interval= 0x10", "-f", "{G}", "-n", "0"}, "history: 1 commands in {G} (0 with timestamps)\ntop 0 commands:\n",
         {"cmdlens: console options: logging=off interval=16s verbosity=1", "cmdlens: {G}: read as bash (no zsh or fish lines, no timestamp first: one entry a line)"}, 0},
        {{"--verbose", "--quiet", "-f", "{G}", "-n", "0"}, "history: 1 commands in {G} (0 with timestamps)\ntop 0 commands:\n", {}, 0},
        {{"--verbose", "-f", "{G}", "-n", "0"}, "history: 1 commands in {G} (0 with timestamps)\ntop 0 commands:\n",
         {"cmdlens: console options: logging=off interval=5s verbosity=1", "cmdlens: {G}: read as bash (no zsh or fish lines, no timestamp first: one entry a line)"}, 0},
        {{"--interval", "3", "-n", "1", "-f", "{F}"}, head + "top 1 commands:\n      3  a\n", {}, 0},
        {{"-f"}, kUsage, {"cmdlens: error: -f needs a value"}, 2},
        {{"-f", "{F}", "-n"}, kUsage, {"cmdlens: error: -n needs a value"}, 2},
        {{"-f", "{F}", "--logic", "run"}, kUsage, {"cmdlens: unknown option --logic"}, 2},
        {{"--verbose", "--selftest"}, "cmdlens selftest: PASS\n", {}, 0},
        {{"--selftest", "--bogus"}, "cmdlens selftest: PASS\n", {}, 0},
        {{"--bogus", "--selftest"}, kUsage, {"cmdlens: unknown option --bogus"}, 2},
        {{"-f", "{F}/nope"}, "", {"cmdlens: cannot open {F}/nope: Not a directory"}, 1},
        {{"--shell=bash", "-f", "{F}", "-n", "1"}, head + "top 1 commands:\n      3  a\n", {}, 0},
        {{"-f", "{F}", "--shell", "fish", "-n", "1"}, "history: 0 commands in {F} (0 with timestamps)\ntop 0 commands:\n", {}, 0},
        {{"--shell", "csh", "-f", "{F}"}, "", {"cmdlens: error: invalid --shell 'csh' (want bash, zsh, fish, powershell or nu)"}, 2},
        {{"--shell=", "-f", "{F}"}, "", {"cmdlens: error: invalid --shell '' (want bash, zsh, fish, powershell or nu)"}, 2},
        {{"-f", "{F}", "--shell"}, kUsage, {"cmdlens: error: --shell needs a value"}, 2},
    };
    check(cases, file, other);
}

// The command line a Unix user expects: files without -f, "--", values
// attached or after "=", -n checked, each bad value with its own message.
TEST_F(Logic, CommandLineMends) {
    const std::string head = kReport7Head;
    const std::string top2 = "top 2 commands:\n      3  a\n      2  b\n";
    const std::string two_files = "history: 11 commands in 2 files (0 with timestamps)\n";
    // The option is named in the message as the user spelled it, so a bad --top is reported as
    // --top and not as -n, though both set the same limit.
    auto bad_n = [](const char* opt, const char* v) {
        return std::string("cmdlens: error: invalid ") + opt + " '" + v + "' (want a whole number from 0 up)";
    };
    // Leading zeros are plain decimal: -n002 is 2. A number too large for 64 bits is accepted and
    // ends at the number of keys, so twenty nines on a file with one key print "top 1". A missing
    // value prints the usage for -f, -n, --top, --file and --shell, but the message alone for
    // options such as --since or --dir. Ignoring b and git x takes out 2 + 1 = 3 commands while
    // the header still says 10.
    const Case cases[] = {
        {{"{F}", "-n", "2"}, head + top2, {}, 0},
        {{"-n2", "{F}"}, head + top2, {}, 0},
        {{"-f{F}", "-n002"}, head + top2, {}, 0},
        {{"--top=2", "--file={F}"}, head + top2, {}, 0},
        {{"--top", "2", "--file", "{F}"}, head + top2, {}, 0},
        {{"{G}", "-n", "1", "{F}"}, two_files + "top 1 commands:\n      3  a\n", {}, 0},
        {{"-f", "{G}", "{F}", "-n0"}, two_files + "top 0 commands:\n", {}, 0},
        {{"-n", "99999999999999999999", "{G}"}, "history: 1 commands in {G} (0 with timestamps)\ntop 1 commands:\n      1  only\n", {}, 0},
        // After "--" everything is a file, even what reads as an option.
        {{"-n0", "--", "--help"}, "", {"cmdlens: cannot open --help: No such file or directory"}, 1},
        {{"--", "{G}", "-n", "1"}, "", {"cmdlens: cannot open -n: No such file or directory"}, 1},
        {{"-f", "--", "-n0"}, "", {"cmdlens: cannot open --: No such file or directory"}, 1},
        // One unreadable file of several: the error, no report.
        {{"{F}", "{F}/nope", "{G}"}, "", {"cmdlens: cannot open {F}/nope: Not a directory"}, 1},
        {{"{F}", "-n", ""}, "", {bad_n("-n", "")}, 2},
        {{"{F}", "-n", "5x"}, "", {bad_n("-n", "5x")}, 2},
        {{"{F}", "-n-5"}, "", {bad_n("-n", "-5")}, 2},
        {{"{F}", "--top=+5"}, "", {bad_n("--top", "+5")}, 2},
        {{"{F}", "--top", "1.5"}, "", {bad_n("--top", "1.5")}, 2},
        {{"{F}", "--top"}, kUsage, {"cmdlens: error: --top needs a value"}, 2},
        {{"{F}", "--file"}, kUsage, {"cmdlens: error: --file needs a value"}, 2},
        {{"{F}", "--since"}, "", {"cmdlens: error: --since needs a value"}, 2},
        {{"{F}", "--until"}, "", {"cmdlens: error: --until needs a value"}, 2},
        {{"{F}", "--ignore"}, "", {"cmdlens: error: --ignore needs a value"}, 2},
        {{"{F}", "--since", "last week"}, "",
         {"cmdlens: error: invalid --since 'last week' (want YYYY, YYYY-MM, YYYY-MM-DD, YYYY-MM-DDTHH:MM, today, yesterday, or Nh, Nd, Nw, Nm, Ny back from now)"}, 2},
        {{"{F}", "--since=2026-12-22", "--until=2026-12-01"}, "",
         {"cmdlens: error: --since '2026-12-22' is later than --until '2026-12-01'"}, 2},
        {{"{F}", "--csv=xml"}, "", {"cmdlens: error: invalid --csv 'xml' (want table, hours, weekdays, days, failures, durations, sessions, dirs, hosts or aliases)"}, 2},
        {{"--atuin="}, "", {"cmdlens: error: --atuin= needs a database"}, 2},
        {{"--label", "{F}"}, "", {"cmdlens: error: --label needs NAME=FILE"}, 2},
        {{"{F}", "--dir"}, "", {"cmdlens: error: --dir needs a value"}, 2},
        {{"{F}", "--json", "--csv"}, "", {"cmdlens: error: --json and --csv exclude each other"}, 2},
        {{"{F}", "-z"}, kUsage, {"cmdlens: unknown option -z"}, 2},
        {{"{F}", "--by-weekdays"}, kUsage, {"cmdlens: unknown option --by-weekdays"}, 2},
        // The table options on a history without time.
        {{"{F}", "-n", "3", "--ignore", "b, git x,nothing"},
         "history: 10 commands in {F} (0 with timestamps)\nignored: 3 commands (b, git x, nothing)\n"
         "top 3 commands:\n      3  a\n      1  c\n      1  d\n", {}, 0},
        {{"{F}", "-n", "2", "--share", "--first-last"},
         head + "top 2 commands:\n  count   share  first       last        command\n      3   30.0%  -           -           a\n      2   20.0%  -           -           b\n"
         "  together: 50.0% of 10 commands\n", {}, 0},
        {{"{G}", "--csv"}, "key,count,share,first,last,first_date,last_date\r\nonly,1,100.0,,,,\r\n", {}, 0},
        {{"{G}", "--csv=weekdays"}, "weekday,count\r\nMon,0\r\nTue,0\r\nWed,0\r\nThu,0\r\nFri,0\r\nSat,0\r\nSun,0\r\n", {}, 0},
        // The same file given twice is read once.
        {{"{G}", "{F}", "{G}", "-n", "1"},
         "history: 11 commands in 2 files (0 with timestamps)\ntop 1 commands:\n      3  a\n",
         {"cmdlens: note: {G} is the same file as {G}, read once"}, 0},
    };
    check(cases, file, other);
}

// CMDLENS_IGNORE gives the default list; --ignore wins, even when empty.
TEST_F(Logic, IgnoreFromTheEnvironment) {
    // All three runs happen while the variable is set, and it is taken away before the checks.
    // Left in place it would change the tables of the other tests in this process, which expect no
    // default list.
    vxtest::put_env("CMDLENS_IGNORE", "a,b");
    Result env = logic_run({file, "-n", "1"});
    Result option = logic_run({file, "-n", "1", "--ignore=c"});
    Result none = logic_run({file, "-n", "1", "--ignore="});
    vxtest::put_env("CMDLENS_IGNORE", nullptr);
    // The environment's list takes out 3 + 2 = 5 commands, which leaves the singles, and c is the
    // first of them in byte order.
    EXPECT_EQ(env.out, "history: 10 commands in " + file + " (0 with timestamps)\nignored: 5 commands (a, b)\n"
                       "top 1 commands:\n      1  c\n");
    // The option replaces the environment's list instead of adding to it: c alone is ignored, so a
    // is back at the top with its 3.
    EXPECT_EQ(option.out, "history: 10 commands in " + file + " (0 with timestamps)\nignored: 1 commands (c)\n"
                          "top 1 commands:\n      3  a\n");
    // An empty --ignore= clears the default list, and then the "ignored" line is missing
    // altogether instead of showing a zero.
    EXPECT_EQ(none.out, "history: 10 commands in " + file + " (0 with timestamps)\ntop 1 commands:\n      3  a\n");
}

// --ignore given again adds to the list; `git*` takes every git key; an
// ignored command leaves the charts too, so they agree with the table.
TEST_F(Logic, IgnoreRepeatsPrefixesAndCharts) {
    // In the second case git* takes git x and git y, sudo* takes sudo z, and d goes by its plain
    // name: 4 commands. Three keys are left, so -n 9 ends at "top 3". In the third, an empty
    // --ignore= ahead of another one adds nothing to the list.
    const Case cases[] = {
        {{"{F}", "-n", "1", "--ignore", "a", "--ignore=b"},
         "history: 10 commands in {F} (0 with timestamps)\nignored: 5 commands (a, b)\ntop 1 commands:\n      1  c\n", {}, 0},
        {{"{F}", "-n", "9", "--ignore", "git*,sudo*", "--ignore", "d"},
         "history: 10 commands in {F} (0 with timestamps)\nignored: 4 commands (git*, sudo*, d)\ntop 3 commands:\n"
         "      3  a\n      2  b\n      1  c\n", {}, 0},
        {{"{F}", "-n", "1", "--ignore=", "--ignore", "a"},
         "history: 10 commands in {F} (0 with timestamps)\nignored: 3 commands (a)\ntop 1 commands:\n      2  b\n", {}, 0},
    };
    check(cases, file, other);

    // Two timed commands, one ignored: it is in no hour, weekday or day.
    const std::string t = dir.write("t.txt", "#1700000000\nls\n#1700003600\nmake\n");
    for (const char* format : {"--json", "--csv=hours"}) {
        const Result all = logic_run({t, format});
        const Result some = logic_run({t, format, "--ignore", "ls"});
        // The reference is a file that holds just the command that is kept, at the same time. If
        // the ignored command is really out of the charts, both runs must draw the same ones.
        const Result alone = logic_run({dir.write("m.txt", "#1700003600\nmake\n"), format});
        ASSERT_EQ(some.rc, 0);
        if (std::string(format) == "--csv=hours") {
            // Guards the next check against passing for the wrong reason: the two commands are an
            // hour apart, so the full table has to differ from the one without ls.
            EXPECT_NE(all.out, some.out);
            EXPECT_EQ(some.out, alone.out);
        } else {
            for (const char* part : {"\"hours\": ", "\"weekdays\": ", "\"days\": "}) {
                // Each substr runs from its part to the end of the document, so everything that
                // follows the part is compared as well. The ignored count differs between the two
                // runs and is therefore checked separately below.
                const size_t a = some.out.find(part), b = alone.out.find(part);
                ASSERT_NE(a, std::string::npos);
                EXPECT_EQ(some.out.substr(a), alone.out.substr(b)) << part;
            }
            EXPECT_NE(some.out.find("\"ignored\": 1, \"counted\": 1, \"keys\": 1"), std::string::npos) << some.out;
        }
    }
}

// An explicit -n limits the machine formats too; without it they list
// every key. A window's line gives the commands inside and in the files.
TEST_F(Logic, TopLimitsMachineOutputAndTheWindowCountsBoth) {
    // The limit cuts rows, not the base of the shares: with two rows a still has 3 of 10, or 30.0.
    // A limit of 0 leaves the heading line, so the output is still a CSV table with named columns.
    const Case cases[] = {
        {{"{F}", "--csv", "-n", "2"}, "key,count,share,first,last,first_date,last_date\r\na,3,30.0,,,,\r\nb,2,20.0,,,,\r\n", {}, 0},
        {{"{F}", "--csv", "-n0"}, "key,count,share,first,last,first_date,last_date\r\n", {}, 0},
        {{"{G}", "--csv"}, "key,count,share,first,last,first_date,last_date\r\nonly,1,100.0,,,,\r\n", {}, 0},
    };
    check(cases, file, other);
    const Result json = logic_run({file, "--json", "--top=1"});
    EXPECT_NE(json.out.find("\"table\": [\n  {\"key\": \"a\", \"count\": 3, \"share\": 30.0000,"), std::string::npos);
    EXPECT_EQ(json.out.find("\"key\": \"b\""), std::string::npos);
    // The totals describe the whole history even under --top=1: seven keys and ten commands,
    // though the table lists one key.
    EXPECT_NE(json.out.find("\"keys\": 7, \"read\": 10}"), std::string::npos) << json.out;
    EXPECT_NE(logic_run({file, "--json"}).out.find("\"key\": \"sudo z\""), std::string::npos);

    // The command without a time stands first because under a timestamp it would become part of
    // that entry. Of the four commands, one is from 2023, two are from January 2027 and one has no
    // time, so a window from 2026 on holds two.
    const std::string t = dir.write("w.txt", "untimed\n#1700000000\nold\n#1800000000\nnew\n#1800000001\nnew\n");
    const Result w = logic_run({t, "--since", "2026-01-01", "-n", "1"});
    // The first substr drops the table, the second everything before "(local), ", since the times
    // printed there depend on the zone of the machine. What is left is the same everywhere.
    EXPECT_EQ(w.out.substr(0, w.out.find("top")).substr(w.out.find("(local), ")),
              "(local), 2 of 4 commands in the window, 1 commands without time left out\n");
    EXPECT_NE(logic_run({t, "--since", "2026-01-01", "--json"}).out.find("\"commands\": 2,"), std::string::npos);
    EXPECT_NE(logic_run({t, "--since", "2026-01-01", "--json"}).out.find("\"read\": 4}"), std::string::npos);
}

// Keys that a spreadsheet would run keep their bytes in CSV; --csv-safe
// (a CSV table by itself) puts a ' before them.
TEST_F(Logic, CsvSafeDefusesFormulas) {
    const std::string f = dir.write("x.txt", "=1+1\n+cmd\n-rm\n@sum\nls\n\"=q\"\n\t=t\n");
    const std::string head = "key,count,share,first,last,first_date,last_date\r\n";
    // Seven keys with one use each give 1/7, or 14.3, on every row. The key "=q" with its quotes
    // is written as CSV demands: the field is quoted and each quote inside it doubled. The last
    // line's leading tab is not part of its key, which comes out as =t. The rows are in byte
    // order.
    const std::string raw = "\"\"\"=q\"\"\",1,14.3,,,,\r\n+cmd,1,14.3,,,,\r\n-rm,1,14.3,,,,\r\n=1+1,1,14.3,,,,\r\n=t,1,14.3,,,,\r\n@sum,1,14.3,,,,\r\nls,1,14.3,,,,\r\n";
    // The ' goes before keys that start with +, -, = or @. The quoted key stays as it is, because
    // its first character is a quote and not the equals sign.
    const std::string safe = "\"\"\"=q\"\"\",1,14.3,,,,\r\n'+cmd,1,14.3,,,,\r\n'-rm,1,14.3,,,,\r\n'=1+1,1,14.3,,,,\r\n'=t,1,14.3,,,,\r\n'@sum,1,14.3,,,,\r\nls,1,14.3,,,,\r\n";
    EXPECT_EQ(logic_run({f, "--csv"}).out, head + raw);
    EXPECT_EQ(logic_run({f, "--csv-safe"}).out, head + safe);
    EXPECT_EQ(logic_run({f, "--csv=table", "--csv-safe"}).out, head + safe);
    // The hours table holds no text from the history, so --csv-safe must leave it unchanged. The
    // option asks for a CSV table by itself, which is why joining it with --json on the next line
    // is refused with status 2.
    EXPECT_EQ(logic_run({f, "--csv-safe", "--csv=hours"}).out, logic_run({f, "--csv=hours"}).out);
    EXPECT_EQ(logic_run({f, "--csv-safe", "--json"}).rc, 2);
    // The edges of the test for a formula: an empty field is none, while a carriage return at the
    // start counts as one.
    EXPECT_FALSE(csv_opens_as_formula(""));
    EXPECT_TRUE(csv_opens_as_formula("\r"));
}

// --verbose names each file's format and what decided it.
TEST_F(Logic, VerboseNamesEachFormatAndWhy) {
    // The folder z is made before the file in it is written. That file and the last one have the
    // same content, ls, so the name alone makes one zsh and the other bash.
    vx_make_parent_dirs(dir.path() + "/z/.zsh_history");
    const std::string files[] = {
        dir.write("z1", ": 1700000000:0;ls\n"), dir.write("z2", "ls\n: 1700000000:0;ls\n"), dir.write("f1", "- cmd: ls\n"),
        dir.write("b1", "#1700000000\nls\n"), dir.write("z/.zsh_history", "ls\n"), dir.write("b2", "ls\n")};
    std::vector<std::string> args(std::begin(files), std::end(files));
    args.push_back("-n0");
    const std::vector<std::string> want = {
        "cmdlens: " + files[0] + ": read as zsh (its first line is an extended zsh line)",
        "cmdlens: " + files[1] + ": read as zsh (extended zsh lines among its first lines, no bash timestamp)",
        "cmdlens: " + files[2] + ": read as fish (its first line is a fish record)",
        "cmdlens: " + files[3] + ": read as bash (no zsh or fish lines; its first line is a timestamp, so the lines "
                                 "under one are one entry)",
        "cmdlens: " + files[4] + ": read as zsh (its name)",
        "cmdlens: " + files[5] + ": read as bash (no zsh or fish lines, no timestamp first: one entry a line)"};
    // With the two added arguments the run gives one line for each file in the order given,
    // without the "console options" line that --verbose brings on the command line. The plain call
    // after it must give none of them.
    EXPECT_EQ(logic_run(args, false, true).errors, want);
    EXPECT_TRUE(logic_run(args).errors.empty());
    args.push_back("--shell=fish");
    const Result forced = logic_run(args, false, true);
    // The size is asserted before index 5 is read. A forced --shell replaces both the format and
    // the reason, even for files whose first lines clearly say something else.
    ASSERT_EQ(forced.errors.size(), 6u);
    EXPECT_EQ(forced.errors[5], "cmdlens: " + files[5] + ": read as fish (--shell)");
}

// The help fits an 80-column terminal.
TEST(LogicHelp, LinesFitEightyColumns) {
    // The driver's help and the program's own are both measured, line by line and in bytes. A last
    // line without a newline is measured up to the end of the text, and then at passes the size
    // and the loop ends.
    for (const std::string text : {std::string(logic_program_help()), kUsage + kCommon}) {
        for (size_t at = 0; at < text.size();) {
            size_t nl = text.find('\n', at);
            if (nl == std::string::npos) nl = text.size();
            EXPECT_LE(nl - at, 80u) << text.substr(at, nl - at);
            at = nl + 1;
        }
    }
}

TEST_F(Logic, HourHistogram) {
    // Hour counters 3, 1 and 0 elsewhere give bars of 40, 13 and 0. The
    // timestamps are chosen by the runtime's own hour, whatever the zone.
    // The untimed command comes first: after a timestamp it would join that entry.
    std::string h = "no-timestamp\n";
    // This time lies 13 minutes and 20 seconds past a full UTC hour, so the three commands a
    // second apart share one hour. The fourth, 7200 seconds later, falls into another hour. The
    // longest bar has 40 marks, so a count of 1 against a highest count of 3 gives 40 / 3, cut to
    // 13.
    long long t0 = 1700000000;
    for (int i = 0; i < 3; ++i) h += "#" + std::to_string(t0 + i) + "\nx\n";
    h += "#" + std::to_string(t0 + 7200) + "\ny\n";
    std::string p = dir.write("ts.txt", h);
    Result r = logic_run({"-f", p, "--by-hour", "-n", "0"});
    ASSERT_EQ(r.rc, 0);
    size_t at = r.out.find("usage by hour:\n");
    ASSERT_NE(at, std::string::npos);
    // The 15 is the length of "usage by hour:" with its newline, so tail starts at the row of hour
    // 00. The histogram has to be the last part of the report, as every line to the end is read as
    // one of its rows.
    std::string tail = r.out.substr(at + 15);
    int lines = 0, full = 0, thirteen = 0;
    for (size_t pos = 0; pos < tail.size(); ++lines) {
        size_t nl = tail.find('\n', pos);
        std::string line = tail.substr(pos, nl - pos);
        EXPECT_EQ(line.substr(0, 2), "  ");
        EXPECT_EQ(std::stoi(line.substr(2, 2)), lines);
        // A row is two blanks, the hour, a colon, a blank, the count in five columns from position
        // 6, two blanks, and the bar from 13 on. The length is asserted first because substr
        // throws when it starts past the end; at exactly 13 it gives the empty bar of a zero hour.
        ASSERT_GE(line.size(), 13u);
        std::string count = line.substr(6, 5), bar = line.substr(13);
        EXPECT_EQ(bar, std::string(bar.size(), '#'));
        if (count == "    3") { EXPECT_EQ(bar.size(), 40u); ++full; }
        else if (count == "    1") { EXPECT_EQ(bar.size(), 13u); ++thirteen; }
        else { EXPECT_EQ(count, "    0"); EXPECT_EQ(bar, ""); }
        pos = nl + 1;
    }
    // With 24 rows, one full bar and one of thirteen, the other 22 have passed the zero branch,
    // whichever hours the zone picked.
    EXPECT_EQ(lines, 24);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(thirteen, 1);
    // Five commands are read, and the one without a time is counted in the header but appears in
    // no hour.
    EXPECT_EQ(r.out.substr(0, at), "history: 5 commands in " + p + " (4 with timestamps)\ntop 0 commands:\n");

    // Without any time the highest count is 0, and there is nothing to scale the bars by. All 24
    // rows are still printed, each with a zero and no bar.
    Result flat = logic_run({"--by-hour", "-f", other, "-n", "0"});
    std::string want = "history: 1 commands in " + other + " (0 with timestamps)\ntop 0 commands:\nusage by hour:\n";
    for (int i = 0; i < 24; ++i) want += "  " + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":     0  \n";
    EXPECT_EQ(flat.out, want);
}

TEST_F(Logic, DefaultFileComesFromHome) {
    const char* old = std::getenv("HOME");
    // The value is copied because the pointer from getenv may stop being valid once the
    // environment changes. After this, old tells just whether HOME was set at all.
    std::string saved = old ? old : "";
    dir.write(".bash_history", "from-home\n");
    set_home(dir.path().c_str());
    Result r = logic_run({"-n", "1"});
    EXPECT_EQ(r.out, "history: 1 commands in " + dir.path() + "/.bash_history (0 with timestamps)\n"
                     "top 1 commands:\n      1  from-home\n");
    EXPECT_EQ(r.rc, 0);

    set_home(nullptr);
#ifdef _WIN32
    // Windows without HOME: the profile folder; "no HOME" is without both.
    const char* old_profile = std::getenv("USERPROFILE");
    std::string saved_profile = old_profile ? old_profile : "";
    _putenv_s("USERPROFILE", dir.path().c_str());
    r = logic_run({"-n", "1"});
    EXPECT_EQ(r.out, "history: 1 commands in " + dir.path() + "\\.bash_history (0 with timestamps)\n"
                     "top 1 commands:\n      1  from-home\n");
    _putenv_s("USERPROFILE", "");
#endif
    r = logic_run({});
    EXPECT_EQ(r.errors, std::vector<std::string>{"cmdlens: no file given and no HOME"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");
#ifdef _WIN32
    _putenv_s("USERPROFILE", saved_profile.c_str());
#endif

    // A long home is used whole. With a home of 1,012 bytes the first
    // version cut the path to 1,023, so it read .bash_hist beside it.
    std::string home = dir.path();
    while (home.size() < 1012) home += "/" + std::string(std::min<size_t>(200, 1012 - home.size() - 1), 'h');
    // The loop adds a slash and at most 200 letters at a time, since common file systems limit a
    // single name to 255 bytes, and its last step adds exactly what is missing. A temporary folder
    // whose own path is already longer would be stopped here.
    ASSERT_EQ(home.size(), 1012u);
    vx_make_parent_dirs(home + "/.bash_history");
    // The name adds 14 bytes to the 1,012, so the whole path has 1,026 and a cut at 1,023 loses
    // "ory". The file with the short name is there so that a cut path opens something and is
    // caught by its content, wrong instead of right.
    for (const char* f : {"/.bash_history", "/.bash_hist"}) {
        std::FILE* out = vx_fopen_utf8((home + f).c_str(), "wb");
        ASSERT_NE(out, nullptr) << f;
        std::fputs(std::string(f) == "/.bash_history" ? "right\n" : "wrong\n", out);
        std::fclose(out);
    }
    set_home(home.c_str());
    r = logic_run({"-n", "1"});
    EXPECT_EQ(r.out, "history: 1 commands in " + home + "/.bash_history (0 with timestamps)\n"
                     "top 1 commands:\n      1  right\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{});
    // Restores HOME to its old value or to not being set; an empty string in the second case would
    // leave later tests with a HOME that was not there before.
    set_home(old ? saved.c_str() : nullptr);
}

// A file is known by what it is, not by how it is named.
TEST_F(Logic, TheSameFileUnderAnotherNameIsReadOnce) {
    // The text of this path differs from that of other, but both lead to one file, so comparing
    // the names as strings would count its command twice. The header must also name the one file
    // instead of saying "2 files", and the note gives both names as they were typed.
    const std::string again = dir.path() + "/./g.txt";
    Result r = logic_run({other, again, "-n", "1"});
    EXPECT_EQ(r.out, "history: 1 commands in " + other + " (0 with timestamps)\ntop 1 commands:\n      1  only\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{"cmdlens: note: " + again + " is the same file as " + other + ", read once"});
    EXPECT_EQ(r.rc, 0);
}

// Without ~/.bash_history a zsh user's own history is read as zsh's,
// whatever its name and its first lines: `\:x` is zsh's plain `:x`.
TEST_F(Logic, DefaultZshHistoryIsReadAsZsh) {
    // All three steer the choice of the default file, so all three are saved. had keeps a variable
    // that was not set apart from one that was empty, which the restoring loop at the end needs.
    const char* names[] = {"HOME", "SHELL", "HISTFILE"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    const std::string hist = dir.write("myhist", "\\:x\nls\n");
    // This folder is never made, so there is no bash history under HOME that could be picked
    // before the zsh one.
    set_home((dir.path() + "/nohome").c_str());
    vxtest::set_env("SHELL", "/usr/bin/zsh");
    vxtest::set_env("HISTFILE", hist.c_str());
    Result r = logic_run({"-n", "1"});
    EXPECT_EQ(r.out, "history: 2 commands in " + hist + " (0 with timestamps)\ntop 1 commands:\n      1  :x\n");
    // An explicit --shell wins over what $SHELL says about the default file: the same file is
    // read, but as bash, so the backslash stays in the key. Both keys are used once, and byte
    // order puts this one before ls.
    r = logic_run({"-n", "1", "--shell", "bash"});
    EXPECT_EQ(r.out, "history: 2 commands in " + hist + " (0 with timestamps)\ntop 1 commands:\n      1  \\:x\n");
    for (int i = 0; i < 3; ++i) vxtest::put_env(names[i], had[i] ? saved[i].c_str() : nullptr);
}

// Without a bash history, PowerShell's is read, as PowerShell's: for a
// $SHELL of pwsh, and on Windows unless $SHELL names zsh or fish.
// The answers of the entry reader are refused for records, never answered
// short: a PowerShell history, and a zsh file read for --dedupe.
TEST_F(Logic, EntryAnswersRefuseRecords) {
    const std::string ps = dir.path() + "/ConsoleHost_history.txt";
    dir.write("ConsoleHost_history.txt", "Get-Date\r\nGet-ChildItem\r\n");
    const std::string zsh = dir.path() + "/z.history";
    dir.write("z.history", ": 1700000000:1;make\n");
    // The first word of each row is the option that the message must name; any others are its
    // values. Each row runs twice, on the PowerShell file and on the zsh file with --dedupe, and
    // the two differ in the reason given at the end of the message.
    const std::vector<std::vector<std::string>> cases = {
        {"--year", "2023"}, {"--keys", "smart"}, {"--doctor"}, {"--sessions"}, {"--compare", "2023", "2024"},
        {"--segments"}, {"--suggest-aliases"}};
    for (const auto& opts : cases) {
        SCOPED_TRACE(opts[0]);
        std::vector<std::string> args = {ps};
        args.insert(args.end(), opts.begin(), opts.end());
        Result r = logic_run(args);
        EXPECT_EQ(r.rc, 1);
        // A refusal must come before any output: an empty report and a single message, with no
        // part of a table that could be taken for an answer.
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0], "cmdlens: " + ps + ": " + opts[0] + " reads bash, zsh and fish files, not a PowerShell history");
        args = {zsh, "--dedupe"};
        args.insert(args.end(), opts.begin(), opts.end());
        r = logic_run(args);
        EXPECT_EQ(r.rc, 1);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0], "cmdlens: " + zsh + ": " + opts[0] + " reads bash, zsh and fish files, not a file read for --dedupe");
    }
    // Time spent is one answer for both.
    EXPECT_EQ(logic_run({zsh, "--dedupe", "--durations"}).rc, 0);
}

// The alias answer's three forms give the same figures; its CSV table is
// asked for by name and brings the answer with it.
TEST_F(Logic, AliasTableAgreesWithTextAndJson) {
    vxtest::TempDir dir;
    const std::string h = dir.path() + "/h";
    // What is saved is the typing left out, over all uses. "=cmd x y" has 8 characters, and 18
    // over 3 uses is 6 each, as for a two-letter alias. The shorter "=cmd x" saves 4 each, or 12.
    // "git status --short" has 18 characters and the alias gs has 2, so 16 each, or 48.
    dir.write("h", "git status --short\ngit status --short\ngit status --short\n=cmd x y\n=cmd x y\n=cmd x y\nls\n");
    const std::string al = dir.path() + "/al";
    dir.write("al", "alias gs='git status --short'\n");
    const Result text = logic_run({"--shell", "bash", h, "--aliases", al});
    const Result json = logic_run({"--shell", "bash", h, "--aliases", al, "--json"});
    const Result csv = logic_run({"--shell", "bash", h, "--aliases", al, "--csv=aliases"});
    // No alias file is given here: asking for the table by name is enough to get the suggestions.
    // The keys that start with = are there for this run, which must put a ' before them.
    const Result safe = logic_run({"--shell", "bash", h, "--csv=aliases", "--csv-safe"});
    for (const Result* r : {&text, &json, &csv, &safe}) ASSERT_EQ(r->rc, 0) << r->out;
    // The suggestions come first, the larger saving on top, and their alias column is empty as no
    // name exists yet. The command that the alias file already covers follows with its alias,
    // although its saving is the largest.
    EXPECT_EQ(csv.out,
              "kind,text,count,saved,alias\r\n"
              "suggestion,=cmd x y,3,18,\r\n"
              "suggestion,=cmd x,3,12,\r\n"
              "covered,git status --short,3,48,gs\r\n");
    EXPECT_NE(text.out.find("      18       3x  =cmd x y\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("      48       3x  git status --short  (alias gs)\n"), std::string::npos) << text.out;
    EXPECT_NE(json.out.find("\"saved\": 48"), std::string::npos) << json.out;
    EXPECT_NE(safe.out.find("suggestion,'=cmd x y,3,18,\r\n"), std::string::npos) << safe.out;
}

TEST_F(Logic, DefaultPowerShellHistory) {
    // These decide where a home, a shell and PowerShell's data folder are looked for. They are
    // saved together because the Windows part changes all but XDG_DATA_HOME again, and the last
    // loop puts each one back or removes it.
    const char* names[] = {"HOME", "SHELL", "XDG_DATA_HOME", "USERPROFILE", "APPDATA"};
    std::string saved[5];
    bool had[5];
    for (int i = 0; i < 5; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    // The first line's key ends at the semicolon, so both lines count for Get-Date, while ls gets
    // no count of its own: two commands, one key. The line ends are CR LF, and the CR must not
    // become part of a key.
    const std::string text = "Get-Date;ls\r\nGet-Date\r\n";
    const std::string linux_file = dir.path() + "/xdg/powershell/PSReadLine/ConsoleHost_history.txt";
    vx_make_parent_dirs(linux_file);
    dir.write("xdg/powershell/PSReadLine/ConsoleHost_history.txt", text);
    // HOME leads to a folder that does not exist, so no bash history is found first and the shell
    // named in $SHELL decides.
    set_home((dir.path() + "/nohome").c_str());
    vxtest::set_env("SHELL", "/usr/bin/pwsh");
    vxtest::set_env("XDG_DATA_HOME", (dir.path() + "/xdg").c_str());
    Result r = logic_run({"-n", "1"});
    EXPECT_EQ(r.out, "history: 2 commands in " + linux_file + " (0 with timestamps)\ntop 1 commands:\n      2  Get-Date\n");
#ifdef _WIN32
    vx_make_parent_dirs(dir.path() + "/appdata/Microsoft/Windows/PowerShell/PSReadLine/ConsoleHost_history.txt");
    dir.write("appdata/Microsoft/Windows/PowerShell/PSReadLine/ConsoleHost_history.txt", text);
    // Neither HOME nor SHELL is set now, and the profile folder does not exist, so PowerShell's
    // file under APPDATA is what remains. The expected path has backslashes after the temporary
    // folder because the program joins it that way.
    set_home(nullptr);
    vxtest::put_env("SHELL", nullptr);
    _putenv_s("USERPROFILE", (dir.path() + "\\noprofile").c_str());
    _putenv_s("APPDATA", (dir.path() + "\\appdata").c_str());
    r = logic_run({"-n", "1"});
    EXPECT_EQ(r.out, "history: 2 commands in " + dir.path() +
                         "\\appdata\\Microsoft\\Windows\\PowerShell\\PSReadLine\\ConsoleHost_history.txt (0 with "
                         "timestamps)\ntop 1 commands:\n      2  Get-Date\n");
#endif
    for (int i = 0; i < 5; ++i) vxtest::put_env(names[i], had[i] ? saved[i].c_str() : nullptr);
}

// Several machines' files: each one's folder is its host, or its --label;
// --host keeps one of them.
TEST_F(Logic, HostsOfSeveralFiles) {
    vx_make_parent_dirs(dir.path() + "/alpha/h");
    vx_make_parent_dirs(dir.path() + "/beta/h");
    const std::string a = dir.write("alpha/.zsh_history", ": 1700000000:0;ls\n: 1700000001:0;ls\n");
    const std::string b = dir.write("beta/.bash_history", "make\n");
    // No label is given, so the folders alpha and beta serve as hosts. They are listed by their
    // number of commands, two before one, each with its own keys below it.
    Result r = logic_run({"-f", a, "-f", b, "--by-host"});
    EXPECT_NE(r.out.find("by host (host recorded for 3 of 3 commands):\n"
                         "      2  alpha\n             2  ls\n      1  beta\n             1  make\n"),
              std::string::npos) << r.out;
    // The label takes the place of the folder beta, and --host then has to match the label. The
    // first file adds no command, but the header still speaks of 2 files, and a note tells which
    // one was left out.
    r = logic_run({"-f", a, "--label", "server=" + b, "--host", "server"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_NE(r.out.find("history: 1 commands in 2 files"), std::string::npos) << r.out;
    EXPECT_EQ(r.errors, std::vector<std::string>{"cmdlens: note: " + a + ": left out by --host (another host)"});
}

// The first run's result is dropped on purpose. If anything it read were kept between calls, the
// second run would count 11 commands instead of 1.
TEST_F(Logic, RunsShareNothing) {
    logic_run({"-f", file});
    Result r = logic_run({"-f", other});
    EXPECT_EQ(r.out, "history: 1 commands in " + other + " (0 with timestamps)\ntop 1 commands:\n      1  only\n");
}

// The window's Top N text is read as the console reads it after `-f FILE
// -n`, the window's other choices following: a number, or the console's
// whole answer to the arguments, an option that takes the next word as its
// value included.
TEST_F(Logic, TopTextAsTheConsoleReadsIt) {
    // Twenty texts, with and without the hour chart, with and without a window, make 80 runs. The
    // console's own answer is worked out anew for each, so no expected text is kept here.
    const char* texts[] = {"",          "0",          "007",      "abc",      "12abc",    "-1",
                           "--help",    "-h",         "--version", "--theme", "--theme=x", "--interval",
                           "--interval=2", "--logging", "--verbose", "--quiet", "--",      "-f",
                           "--selftest", "99999999999"};
    for (const char* text : texts)
        for (bool by_hour : {false, true})
            for (const char* since : {"", "7d"}) {
                SCOPED_TRACE(std::string(text) + (by_hour ? " by hour" : "") + " since '" + since + "'");
                std::vector<std::string> args{"-f", file};
                // An empty text means no -n at all, not -n with an empty value, which the console
                // refuses.
                if (*text) args.insert(args.end(), {"-n", text});
                if (by_hour) args.push_back("--by-hour");
                if (*since) args.insert(args.end(), {"--since", since});
                const Result want = logic_run(args);
                int top = -1;
                Result answer;
                // True means the text was a usable number, left in top: the console must have
                // succeeded, and the same run with that number added as a further -n must print
                // the same report. False means answer holds the console's whole reply, so output,
                // messages and status must all agree.
                if (console_top(text, by_hour, since, top, answer)) {
                    EXPECT_EQ(want.rc, 0);
                    args.insert(args.end(), {"-n", std::to_string(top)});
                    EXPECT_EQ(logic_run(args).out, want.out);
                } else {
                    EXPECT_EQ(answer.out, want.out);
                    EXPECT_EQ(answer.errors, want.errors);
                    EXPECT_EQ(answer.rc, want.rc);
                }
            }
}

TEST(PrintResult, WritesOutThenErrors) {
    Result r;
    // The length of 7 is needed for the NUL near the end. CR LF, the 0x1a byte and the NUL are
    // ones that a text stream or a C string function could change or stop at, so they show whether
    // the output is written byte for byte.
    r.out = std::string("a\r\nb\x1a\0c", 7);
    r.errors = {"e1", "e2"};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    print_result(r);
    // Both captures are ended before the first check. GoogleTest prints its failures to standard
    // output, so a check that failed earlier would write its message into the captured text.
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, "e1\ne2\n");
#ifndef _WIN32  // gtest reads its capture back in text mode there; the e2e table checks the bytes
    EXPECT_EQ(out, r.out);
#endif
}

}  // namespace

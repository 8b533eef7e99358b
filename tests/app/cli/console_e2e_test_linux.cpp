// The console program as a user runs it: standard output, standard error
// and exit status for each case, against the Linux build and, when
// CMDLENS_WIN_EXE names it, against cmdlens.exe under wine, which must
// print the very same bytes.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic.h"
#include "vx_os.h"
#include "vx_options.h"
#include "vx_theme.h"
#include "vxtest_options.h"
#include "vxtest.h"

namespace {

using vxtest::app_usage;
using vxtest::theme_listing;

// The text `--logic run --help` prints after the console usage. Both builds are compared with it
// byte for byte, so a change to the program's wording, or to its spacing, has to be made here too.
std::string common_block() {
    return "common console options:\n"
           "  --help                 show this help and exit 0\n"
           "  --version              print app name + version and exit 0\n"
           "  --logging FILE.csv     not supported by this app: one-shot analysis of\n"
           "                         user-supplied input; no time series\n"
           "  --interval SECONDS     validated (default 5, must be > 0); nothing to sample\n"
           "  --verbose / --quiet    common-option diagnostics\n";
}

// The whole answer of `--logic mock`. Two cases expect it, one of them with an unknown option
// after `mock`, so arguments behind that word must not change the output.
const char kMock[] =
    "history: 7 commands in example (3 with timestamps)\n"
    "top 3 commands:\n"
    "      3  ls\n"
    "      1  docker ps\n"
    "      1  git commit\n"
    "example history, nothing read\n";

// The expected "usage by hour" table. `h` must hold 24 counts, hour 0 first. Bars are scaled to
// the busiest hour with integer division: with a maximum of 3, a count of 1 gives 1 * 40 / 3 = 13
// marks and a count of 3 the full 40.
std::string hours_block(const std::vector<int>& h) {
    int max = 0;
    for (int c : h) max = c > max ? c : max;
    std::string s = "usage by hour:\n";
    char line[128];
    for (int i = 0; i < 24; ++i) {
        // With no timed command the maximum is 0; the test avoids dividing by it and leaves the
        // bars empty.
        int len = max ? h[i] * 40 / max : 0;
        // The precision in `%.*s` cuts the bar out of a literal of 40 marks, which is why the
        // scale above must not exceed 40.
        std::snprintf(line, sizeof line, "  %02d: %5d  %.*s\n", i, h[i], len, "########################################");
        s += line;
    }
    return s;
}

// Used both ways: "{D}" to the case folder before a run, and the folder back to "{D}" in answers
// computed in-process. The search goes on behind the inserted text, so a replacement that contains
// `from` is not replaced again. `from` must not be empty, since an empty text is found at each
// position and the loop would not end.
std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

// Full paths of the temporary files with the two known prefixes that lie in `dirs` now. check()
// calls it before and after a case and compares the two sets, so files that were there beforehand
// are not held against the case.
std::set<std::string> temp_leftovers(const std::vector<std::string>& dirs) {
    std::set<std::string> found;
    for (const std::string& d : dirs) {
        DIR* dir = opendir(d.c_str());
        // A folder that cannot be opened counts as empty; a wine user without a Temp folder is no
        // error.
        if (!dir) continue;
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n.rfind("cmdlens-test-", 0) == 0 || n.rfind("cmdlens-mock-", 0) == 0) found.insert(d + "/" + n);
        }
        closedir(dir);
    }
    return found;
}

// One run of the program and what it must answer. The tables fill it by position, so the order of
// the fields matters: a case with `stdin_data` has to spell out `linux_only` before it.
struct Case {
    std::string name;
    std::vector<std::string> args;  // "{D}" is the case folder
    // Laid over the defaults of options(). "{D}" is replaced in the values too, and the value
    // "<unset>" removes the variable instead of setting it.
    std::map<std::string, std::string> env;
    // Expected standard output and standard error in full, with "{D}" for the case folder. They
    // are held against the Linux run; the Windows run is held against what Linux printed.
    std::string out, err;
    int status;
    bool linux_only = false;  // the GUI road, or a value wine cannot pass on
    std::string stdin_data{};
};

// Gives each test a fresh folder with a home inside it. A test writes its history files there,
// then hands a table of cases to check(), which takes the environment from options() and runs both
// builds.
class ConsoleE2E : public ::testing::Test {
protected:
    // Must stay the first member: `home` is initialised from its path, and members are initialised
    // in the order they are declared.
    vxtest::TempDir dir;
    std::string home = dir.path() + "/home";
    // Empty when the variable is not set, which turns off the wine half of check() and skips the
    // Windows tests. The variable is tested first because a string cannot be built from a null
    // pointer.
    std::string win_exe = std::getenv("CMDLENS_WIN_EXE") ? std::getenv("CMDLENS_WIN_EXE") : "";
    // Folders searched for files left behind; SetUp adds the Temp folders of the wine users.
    std::vector<std::string> temp_dirs = {"/tmp"};

    void SetUp() override {
        // The folder has to exist before a test writes home/.bash_history. The quotes keep the
        // path one word for the shell.
        ASSERT_EQ(system(("mkdir -p '" + home + "'").c_str()), 0);
        // Without WINEPREFIX no wine folder is watched, and /tmp alone is searched for leftovers.
        if (const char* p = std::getenv("WINEPREFIX")) {
            std::string users = std::string(p) + "/drive_c/users";
            if (DIR* d = opendir(users.c_str())) {
                // Names that start with a dot are passed over, which drops "." and ".." along with
                // hidden folders. Whether a user has a Temp folder is not asked here;
                // temp_leftovers skips the ones that cannot be opened.
                while (dirent* e = readdir(d))
                    if (e->d_name[0] != '.') temp_dirs.push_back(users + "/" + e->d_name + "/Temp");
                closedir(d);
            }
        }
    }

    // The environment of a case: fixed defaults first, the case's own variables over them. UTC and
    // C.UTF-8 keep hours and messages the same on each machine, and the program's own variables
    // are removed so that the tester's settings cannot change an answer.
    vxtest::RunOptions options(const Case& c) const {
        vxtest::RunOptions o;
        o.cwd = dir.path();
        o.set_env["TZ"] = "UTC";
        o.set_env["HOME"] = home;
        o.set_env["LC_ALL"] = "C.UTF-8";
        o.stdin_data = c.stdin_data;
        // Without DISPLAY a run with no arguments reports on the console instead of opening a
        // window. A case that sets one of these names leaves it in both lists, and its expected
        // output needs the set value to win.
        o.unset_env = {"DISPLAY", "VENTRIX_THEME", "VENTRIX_RENDER_MODE", "VENTRIX_ROUNDED"};
        for (const auto& kv : c.env) {
            // The default has to go as well as the name being listed: HOME is set above, and would
            // otherwise stand in both lists.
            if (kv.second == "<unset>") {
                o.set_env.erase(kv.first);
                o.unset_env.push_back(kv.first);
            } else {
                o.set_env[kv.first] = replace_all(kv.second, "{D}", dir.path());
            }
        }
        return o;
    }

    // Runs the cases in order. For each one the Linux build is compared with the expected text,
    // then the Windows build with the Linux output, and last the temporary folders are searched
    // for new files. The checks are EXPECTs, so one failing case does not stop those after it.
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // Puts the name of the case into the failure messages, which would otherwise point at
            // the same lines for the whole table.
            SCOPED_TRACE(c.name);
            std::set<std::string> before = temp_leftovers(temp_dirs);
            std::vector<std::string> args;
            for (const std::string& a : c.args) args.push_back(replace_all(a, "{D}", dir.path()));
            // Built once and used for both runs, so they get the same working folder, variables
            // and standard input.
            vxtest::RunOptions o = options(c);

            std::vector<std::string> argv = {vxtest::cmdlens_bin()};
            argv.insert(argv.end(), args.begin(), args.end());
            vxtest::RunResult lin = vxtest::run(argv, o);
            EXPECT_EQ(lin.out, replace_all(c.out, "{D}", dir.path()));
            EXPECT_EQ(lin.err, replace_all(c.err, "{D}", dir.path()));
            EXPECT_EQ(lin.status, c.status);

            // Linux-only cases expect something a run under wine cannot show: the road to the
            // window, or an empty value such as HOME="".
            if (!win_exe.empty() && !c.linux_only) {
                std::vector<std::string> wargv = {"wine", win_exe};
                // wine keeps HOME for itself; hand it over through cmd.
                auto h = o.set_env.find("HOME");
                // Gives cmd the line `set HOME=/path&& cmdlens.exe ...`. The `&&` is joined to the
                // value on purpose: cmd takes a space before it as part of the variable, and the
                // program would look in a folder whose name ends in a space.
                if (h != o.set_env.end()) wargv = {"wine", "cmd", "/c", "set", "HOME=" + h->second + "&&", win_exe};
                // Without HOME Windows reads the profile folder; "neither" is without both.
                else wargv = {"wine", "cmd", "/c", "set", "USERPROFILE=&&", win_exe};
                // The program's arguments follow in the same way after either form of the command,
                // with "{D}" already replaced.
                wargv.insert(wargv.end(), args.begin(), args.end());
                vxtest::RunResult win = vxtest::run(wargv, o);
                // Compared with what Linux printed rather than with the expected text, so a stale
                // expectation fails once, while a real difference between the builds shows up
                // here.
                EXPECT_EQ(win.out, lin.out) << "windows stdout differs";
                EXPECT_EQ(win.err, lin.err) << "windows stderr differs";
                EXPECT_EQ(win.status, lin.status) << "windows status differs";
            }
            // Taken after both runs, so it covers files of either build.
            std::set<std::string> after = temp_leftovers(temp_dirs);
            std::vector<std::string> fresh;
            for (const std::string& f : after)
                if (!before.count(f)) fresh.push_back(f);
            // The wait is paid for when something new was seen. A file still there two seconds
            // later fails the case; one that has gone belonged to something still at work.
            if (!fresh.empty()) {
                sleep(2);  // other test programs may own a file for a moment
                for (const std::string& f : fresh) EXPECT_NE(access(f.c_str(), F_OK), 0) << "left behind: " << f;
            }
        }
    }
};

// The expected plain report: header, "top N commands:" and one row for each pair in `top`. Rows
// must be given in the program's order, highest count first and equal counts by command text, as
// "git commit" before "git status". A negative `n`, the default, prints the number of rows.
std::string report(const std::string& file, int total, int with_ts, const std::vector<std::pair<int, std::string>>& top,
                   int n = -1) {
    std::string s = "history: " + std::to_string(total) + " commands in " + file + " (" + std::to_string(with_ts) +
                    " with timestamps)\n";
    s += "top " + std::to_string(n < 0 ? static_cast<int>(top.size()) : n) + " commands:\n";
    // Wide enough for the longest key the tests use: the 511 letters of the 10 MB line plus the
    // count column and spaces. A shorter buffer would cut the row without an error.
    char line[1024];
    for (const auto& t : top) {
        std::snprintf(line, sizeof line, "  %5d  %s\n", t.first, t.second.c_str());
        s += line;
    }
    return s;
}

// A fish report: its counts are lower bounds, said under the header.
std::string fish_counts(const std::string& report) {
    // One past the first newline, so the sentence goes between the header and the "top" line. The
    // text must have a newline: without one, `npos + 1` is 0 and the sentence would come first.
    const size_t header_end = report.find('\n') + 1;
    return report.substr(0, header_end) + "counts are lower bounds: fish keeps one copy of each command line\n" +
           report.substr(header_end);
}

TEST_F(ConsoleE2E, DispatchAndOptions) {
    // Five commands, three with a stamp line before them. `ls`, `ls -la` and `ls /tmp` count as
    // one key, which gives 3 for "ls", and "git commit" and "git status" stay apart with 1 each.
    dir.write("h.txt", "git commit -m x\nls\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n");
    // The default history, read when a case names no file: two commands, one with a time, both
    // "make".
    dir.write("home/.bash_history", "make\n#1700000000\nmake\n");
    // The zsh and fish homes lie in folders nothing has made yet, so these are created before the
    // files are written. Neither gets a .bash_history, because a bash history there would win over
    // the one SHELL points to.
    vx_make_parent_dirs(dir.path() + "/zhome/.zsh_history");
    dir.write("zhome/.zsh_history", ": 1700000000:0;ls -la\n: 1700000060:0;ls\n");
    vx_make_parent_dirs(dir.path() + "/fhome/.local/share/fish/fish_history");
    dir.write("fhome/.local/share/fish/fish_history", "- cmd: git status\n  when: 1700000000\n");
    const std::string h = "{D}/h.txt";
    const std::string rep3 = report(h, 5, 3, {{3, "ls"}, {1, "git commit"}, {1, "git status"}});
    std::vector<int> hrs(24, 0);
    // 1700000000 is 22:13:20 UTC; the other two stamps are one and two hours later, so the last
    // falls in hour 0 of the next day.
    hrs[22] = 1; hrs[23] = 1; hrs[0] = 1;  // TZ=UTC
    const std::string home_report = report("{D}/home/.bash_history", 2, 1, {{2, "make"}});
    std::vector<int> home_hrs(24, 0);
    home_hrs[22] = 1;
    // Two usage texts, told apart by where they appear. This one follows an "error:" message on
    // standard error, or is the output of `--help`; the console's own usage goes to standard
    // output while its message goes to standard error.
    const std::string u = app_usage(logic_program_help());
    const std::string console_usage = logic_usage_text();
    // The statuses follow one scheme: 0 for an answer, 1 where no history can be found or opened,
    // 2 for an option, command or theme that is refused. A note or warning on standard error
    // leaves the status at 0. Cases that do not set HOME read the two "make" commands of the
    // default history.
    check({
        {"console run", {"-f", h, "-n", "5", "--by-hour"}, {}, rep3 + hours_block(hrs), "", 0},
        {"no arguments, no DISPLAY: default file", {}, {}, home_report, "", 0},
        {"--by-hour alone: console, default file", {"--by-hour"}, {}, home_report + hours_block(home_hrs), "", 0},
        {"default file missing", {}, {{"HOME", "{D}/nowhere"}}, "", "cmdlens: cannot open {D}/nowhere/.bash_history: No such file or directory\n", 1},
        {"no bash history, zsh user", {"-n", "1"}, {{"HOME", "{D}/zhome"}, {"SHELL", "/usr/bin/zsh"}, {"HISTFILE", "<unset>"}},
         report("{D}/zhome/.zsh_history", 2, 2, {{2, "ls"}}, 1), "", 0},
        {"no bash history, zsh user with HISTFILE", {"-n", "1"},
         {{"HOME", "{D}/zhome"}, {"SHELL", "/bin/zsh"}, {"HISTFILE", "{D}/zhome/.bash_history"}},
         "", "cmdlens: cannot open {D}/zhome/.bash_history: No such file or directory\n", 1},
        {"no bash history, fish user", {"-n", "1"}, {{"HOME", "{D}/fhome"}, {"SHELL", "/usr/bin/fish"}, {"XDG_DATA_HOME", "<unset>"}},
         fish_counts(report("{D}/fhome/.local/share/fish/fish_history", 1, 1, {{1, "git status"}}, 1)), "", 0},
        {"no bash history, fish user with XDG_DATA_HOME", {"-n", "1"},
         {{"HOME", "{D}/fhome"}, {"SHELL", "/usr/bin/fish"}, {"XDG_DATA_HOME", "{D}/fhome/data"}}, "",
         "cmdlens: cannot open {D}/fhome/data/fish/fish_history: No such file or directory\n", 1},
        // The XDG rules: a relative path is ignored.
        {"no bash history, fish user with a relative XDG_DATA_HOME", {"-n", "1"},
         {{"HOME", "{D}/fhome"}, {"SHELL", "/usr/bin/fish"}, {"XDG_DATA_HOME", "fhome/data"}},
         fish_counts(report("{D}/fhome/.local/share/fish/fish_history", 1, 1, {{1, "git status"}}, 1)), "", 0},
        {"a bash history wins over the shell", {}, {{"SHELL", "/usr/bin/zsh"}}, home_report, "", 0},
        {"--shell forces the format", {"-f", "{D}/zhome/.zsh_history", "--shell", "bash", "-n", "1"}, {},
         report("{D}/zhome/.zsh_history", 2, 0, {{2, ":"}}, 1), "", 0},
        {"HOME unset", {"-n", "3"}, {{"HOME", "<unset>"}}, "", "cmdlens: no file given and no HOME\n", 1},
        {"HOME empty", {"-n", "3"}, {{"HOME", ""}}, "", "cmdlens: no file given and no HOME\n", 1, true},
        {"--logic alone", {"--logic"}, {}, "", "cmdlens: unknown logic command\n", 2},
        {"--logic list", {"--logic", "list"}, {}, "", "cmdlens: unknown logic command\n", 2},
        {"--logic run -f -n", {"--logic", "run", "-f", h, "-n", "3"}, {}, rep3, "", 0},
        {"--logic run alone", {"--logic", "run"}, {}, home_report, "", 0},
        {"--logic run --help", {"--logic", "run", "--help"}, {}, console_usage + common_block(), "", 0},
        {"--logic run --version", {"--logic", "run", "--version", "--bogus"}, {}, "cmdlens " CMDLENS_VERSION "\n", "", 0},
        {"--logic run --theme", {"--logic", "run", "--theme=nord"}, {}, "",
         "cmdlens: error: console-only app: GUI option --theme is not supported\n", 2},
        {"--logic run --interval garbage", {"--logic", "run", "--interval", "1x"}, {}, "",
         "cmdlens: error: invalid --interval '1x' (want seconds > 0)\n", 2},
        {"--logic run --verbose", {"--logic", "run", "--verbose", "--interval=1e10", "-f", h, "-n", "0"}, {},
         report(h, 5, 3, {}, 0),
         "cmdlens: console options: logging=off interval=1e+10s verbosity=1\ncmdlens: " + h +
             ": read as bash (no zsh or fish lines, no timestamp first: one entry a line)\n", 0},
        {"--logic mock", {"--logic", "mock"}, {}, kMock, "", 0},
        {"--logic mock ignores the rest", {"--quiet", "--logic", "mock", "--bogus"}, {}, kMock, "", 0},
        {"--logic selftest", {"--logic", "selftest"}, {}, "cmdlens selftest: PASS\n", "", 0},
        {"--selftest as console argument", {"--selftest"}, {}, "cmdlens selftest: PASS\n", "", 0},
        {"--logic after a console argument", {"-f", h, "--logic", "run"}, {}, console_usage,
         "cmdlens: unknown option --logic\n", 2},
        {"-f last", {"-n", "2", "-f"}, {}, console_usage, "cmdlens: error: -f needs a value\n", 2},
        {"--help", {"--help", "--bogus"}, {}, u, "", 0},
        {"--version", {"--version"}, {}, "cmdlens " CMDLENS_VERSION "\n", "", 0},
        {"bare --theme lists", {"--theme"}, {}, theme_listing(), "", 0},
        {"unknown theme option", {"--theme", "Nord", "-f", h}, {}, "", "error: unknown theme 'Nord'\n" + theme_listing(), 2},
        // A console run only warns about the environment's theme; the window refuses it.
        {"unknown theme in VENTRIX_THEME", {"-f", h}, {{"VENTRIX_THEME", "solarized"}}, rep3,
         "cmdlens: warning: unknown theme 'solarized' in VENTRIX_THEME, ignored\n", 0},
        {"unknown VENTRIX_THEME, --logic run", {"--logic", "run", "-f", h, "-n", "1"}, {{"VENTRIX_THEME", "x"}},
         report(h, 5, 3, {{3, "ls"}}), "cmdlens: warning: unknown theme 'x' in VENTRIX_THEME, ignored\n", 0},
        {"unknown VENTRIX_THEME, no DISPLAY", {}, {{"VENTRIX_THEME", "x"}}, home_report,
         "cmdlens: warning: unknown theme 'x' in VENTRIX_THEME, ignored\n", 0},
        {"unknown VENTRIX_THEME, GUI", {}, {{"VENTRIX_THEME", "solarized"}, {"DISPLAY", ":4095"}}, "",
         "error: unknown theme 'solarized'\n" + theme_listing(), 2, true},
        {"known theme, console run", {"--theme=nord", "-f", h, "-n", "1"}, {{"VENTRIX_THEME", "bogus"}},
         report(h, 5, 3, {{3, "ls"}}), "cmdlens: note: --theme applies to the window only\n", 0},
        {"window options, console run", {"--fullscreen", h, "--screenshot", "x.png", "-n", "1", "--fullscreen"}, {},
         report(h, 5, 3, {{3, "ls"}}),
         "cmdlens: note: --fullscreen applies to the window only\ncmdlens: note: --screenshot applies to the window only\n", 0},
        {"--geometry garbage", {"--geometry", "800x600x", "-f", h}, {}, "",
         "error: invalid --geometry '800x600x' (want WxH, 200x150..7680x4320)\n" + u, 2},
        {"--geometry last", {"--geometry"}, {}, "", "error: --geometry needs WxH\n" + u, 2},
        {"--interval refused", {"--interval", "abc"}, {}, "",
         "error: --interval not supported by this app (logging is N/A, see README)\n" + u, 2},
        {"--logging refused", {"--logging", "x.csv"}, {}, "", "error: --logging not supported by this app\n" + u, 2},
        {"unknown long option", {"--bogus"}, {}, "", "error: unknown option --bogus\n" + u, 2},
        {"unknown short option", {"-x"}, {}, console_usage, "cmdlens: unknown option -x\n", 2},
        // A switch with a value: some the common options' parser refuses,
        // others it hands on for the report to refuse.
        {"--json=x", {"--json=x", "-f", h}, {}, "", "error: unknown option --json=x\n" + u, 2},
        {"--share=1", {"--share=1"}, {}, "", "error: unknown option --share=1\n" + u, 2},
        {"--by-hour=x", {"-f", h, "--by-hour=x"}, {}, console_usage, "cmdlens: unknown option --by-hour=x\n", 2},
        {"--selftest=x", {"--selftest=x"}, {}, console_usage, "cmdlens: unknown option --selftest=x\n", 2},
        // A display that cannot be opened (a stale ssh or tmux session):
        // the console's report of the default history, with a note.
        {"GUI: DISPLAY empty", {}, {{"DISPLAY", ""}}, home_report,
         "cmdlens: note: cannot open display ''; the console report follows\n", 0, true},
        {"GUI: no such display", {"--theme", "nord"}, {{"DISPLAY", ":4095"}}, home_report,
         "cmdlens: note: cannot open display ':4095'; the console report follows\n", 0, true},
        {"GUI: no such display, no history", {}, {{"DISPLAY", ":4095"}, {"HOME", "{D}/nowhere"}}, "",
         "cmdlens: note: cannot open display ':4095'; the console report follows\n"
         "cmdlens: cannot open {D}/nowhere/.bash_history: No such file or directory\n", 1, true},
    });
}

// A read that fails names the system's reason: a closed standard input is
// a bad descriptor, not an I/O error.
TEST_F(ConsoleE2E, ClosedStandardInputSaysWhy) {
    // Not run through check(), because closing a descriptor takes a shell. The loop does the same
    // for both builds and passes over the Windows one when its path is empty.
    for (const std::string& exe : {vxtest::cmdlens_bin(), win_exe}) {
        if (exe.empty()) continue;
        const std::string run = exe == win_exe ? "wine '" + exe + "'" : "'" + exe + "'";
        // `<&-` closes descriptor 0 before the program starts, so reading "-" meets a descriptor
        // that does not exist, as opposed to an empty input, which would be a history without
        // commands.
        const vxtest::RunResult r = vxtest::run({"sh", "-c", run + " - <&-"});
        EXPECT_EQ(r.status, 1) << exe;
        EXPECT_EQ(r.out, "") << exe;
        EXPECT_EQ(r.err, "cmdlens: cannot open -: Bad file descriptor\n") << exe;
    }
}

// Files that are not clean text, and paths that are not plain files. The program must answer them
// with a report or a message and the same bytes on both builds.
TEST_F(ConsoleE2E, BadInput) {
    std::string bin;
    // A fixed seed makes the 200000 bytes the same in each run, so a failure can be repeated. The
    // arithmetic relies on unsigned wrap-around, and the top byte is taken because the low bits of
    // such a generator repeat quickly.
    unsigned x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        bin += static_cast<char>(x >> 24);
    }
    dir.write("binary.bin", bin);
    // The length is given because the text holds NUL bytes and would end at the first one: 7 + 2 +
    // 3 + 13 + 4 = 29 bytes for the five lines. The report expects three commands, so the line
    // with just a NUL is not counted, "ls" ends at its NUL, and the stamp with a NUL behind it
    // still gives "who" its time.
    dir.write("zero-bytes.txt", std::string("ls\0-la\n\0\nls\n#1700000000\0\nwho\n", 29));
    // One line of 10 MiB with no newline at its end. It still has to count as a command, with its
    // key cut to 511 characters in the report.
    std::string huge(10 * 1024 * 1024, 'y');
    dir.write("huge.txt", "ls\n" + huge);
    // A carriage return alone does not end a line: the whole file is one command, "ls".
    dir.write("cr.txt", "ls -la\rgit status\rls\r");
    // The 0x1A byte ends a file read in text mode on Windows. Here it must count as a command of
    // its own, with the lines after it still read, and the carriage returns must not end up in the
    // keys.
    dir.write("crlf.txt", "ls\r\n\x1a\r\ngit status\r\n#1700000000\r\nls -la\r\n");
    ASSERT_EQ(system(("mkdir -p '" + dir.path() + "/dir with spaces'").c_str()), 0);
    // The name has spaces and UTF-8 letters of two and three bytes, so it tests how the path gets
    // from the command line to the file on both builds.
    dir.write("dir with spaces/hist\xc3\xb6ry \xe2\x82\xac.txt", "sudo apt install x\nsudo apt update\n");
    ASSERT_EQ(system(("mkdir -p '" + dir.path() + "/adir'").c_str()), 0);

    // The binary file's expected report comes from the driver in-process.
    setenv("TZ", "UTC", 1);
    // The report is computed inside this process next, so the zone is set here as well; options()
    // sets it just for the programs it starts.
    tzset();
    // Nobody can write the report of random bytes by hand. The case therefore asks whether the
    // built programs print what the driver returns in this process.
    const std::string binary_out = logic_run({"-f", dir.path() + "/binary.bin", "-n", "4", "--by-hour"}).out;
    // Without this an empty answer from the driver would match a program that prints nothing.
    ASSERT_NE(binary_out.find("history: "), std::string::npos);
    // check() expects "{D}" where the folder stands, so the real path is turned back here.
    const std::string bin_out = replace_all(binary_out, dir.path(), "{D}");

    // The stamp in zero-bytes.txt is 22:13 UTC.
    std::vector<int> one22(24, 0);
    one22[22] = 1;
    check({
        {"binary file", {"-f", "{D}/binary.bin", "-n", "4", "--by-hour"}, {}, bin_out,
         "cmdlens: note: no command in this history has a time, so the hours, weekdays and calendar are empty; "
         "bash: put HISTTIMEFORMAT='%F %T ' in ~/.bashrc (commands typed from then on get times)\n", 0},
        {"NUL bytes", {"-f", "{D}/zero-bytes.txt", "--by-hour"}, {},
         report("{D}/zero-bytes.txt", 3, 1, {{2, "ls"}, {1, "who"}}) + hours_block(one22), "", 0},
        {"10 MB line without newline", {"-f", "{D}/huge.txt"}, {},
         report("{D}/huge.txt", 2, 0, {{1, "ls"}, {1, std::string(511, 'y')}}), "", 0},
        {"CR-only file", {"-f", "{D}/cr.txt"}, {}, report("{D}/cr.txt", 1, 0, {{1, "ls"}}), "", 0},
        {"CRLF file with 0x1A", {"-f", "{D}/crlf.txt"}, {},
         report("{D}/crlf.txt", 4, 1, {{2, "ls"}, {1, "\x1a"}, {1, "git status"}}), "", 0},
        {"directory", {"-f", "{D}/adir"}, {}, "", "cmdlens: cannot open {D}/adir: Is a directory\n", 1},
        {"missing file", {"-f", "{D}/missing.txt"}, {}, "", "cmdlens: cannot open {D}/missing.txt: No such file or directory\n", 1},
        {"path with spaces and non-ASCII", {"-f", "{D}/dir with spaces/hist\xc3\xb6ry \xe2\x82\xac.txt"}, {},
         report("{D}/dir with spaces/hist\xc3\xb6ry \xe2\x82\xac.txt", 2, 0, {{2, "sudo apt"}}), "", 0},
    });
}

TEST_F(ConsoleE2E, HistoryWrittenByBash) {
    // bash itself writes the file, timestamps and all.
    const std::string f = dir.path() + "/bash_history";
    // `-s` stores a line without running it and `-w` writes the file. HISTFILE is unset last so
    // that the shell does not save its history a second time when it exits.
    std::string script =
        "history -c; history -s 'git status'; history -s 'sudo  apt update'; history -s 'ls -la';"
        " history -s 'git status -s'; history -s '  ls'; history -w; unset HISTFILE";
    vxtest::RunOptions o;
    // With HISTTIMEFORMAT set, bash writes a "#seconds" line before each command; these lines are
    // what the test is about.
    o.set_env = {{"HISTFILE", f}, {"HISTTIMEFORMAT", "%F %T "}, {"HOME", home}, {"TZ", "UTC"}};
    // `-i` gives a shell that keeps a history, and `--norc` keeps a startup file from changing the
    // history settings.
    vxtest::RunResult b = vxtest::run({"bash", "--norc", "-ic", script}, o);
    ASSERT_EQ(b.status, 0) << b.err;
    std::string text = vxtest::read_file(f);
    ASSERT_NE(text.find("#"), std::string::npos) << text;

    std::vector<int> hrs(24, 0);
    int stamps = 0;
    // The stamps are the moment of the test run, so the expected hours are read from the file
    // itself. A '#' counts when it starts the file or a line; one inside a command is passed over.
    for (size_t at = 0; (at = text.find('#', at)) != std::string::npos; ++at) {
        if (at != 0 && text[at - 1] != '\n') continue;
        // atol stops at the end of the stamp's line, so the command after it does not matter.
        std::time_t t = std::atol(text.c_str() + at + 1);
        std::tm tm;
        gmtime_r(&t, &tm);  // TZ=UTC
        ++hrs[tm.tm_hour];
        ++stamps;
    }
    // One stamp for each of the five stored commands. A different number would mean bash wrote
    // another format, and the report below would fail for no fault of the program.
    ASSERT_EQ(stamps, 5);
    // Five commands make three keys: `git status -s` joins "git status", `  ls` loses its leading
    // spaces, and the double space in `sudo  apt update` is read as one.
    check({{"bash history", {"-f", f, "--by-hour"}, {},
            report(f, 5, 5, {{2, "git status"}, {2, "ls"}, {1, "sudo apt"}}) + hours_block(hrs), "", 0}});
}

TEST_F(ConsoleE2E, HoursFollowTheZone) {
    // Summer and winter stamps: EST5EDT moves the summer one by an hour
    // more than the winter one, on both runtimes.
    dir.write("z.txt", "#1700000000\nwinter\n#1690000000\nsummer\n");
    // The same two moments in two zones. EST5EDT names no change dates, so the summer hour also
    // tests that the US default rule is used.
    std::vector<int> est(24, 0), utc(24, 0);
    est[17] = 1;  // 22:13 UTC - 5
    est[0] = 1;   // 04:26 UTC - 4
    utc[22] = 1;
    utc[4] = 1;
    // `-n 0` asks for no rows, which leaves the header and the hours as the text to compare.
    const std::string r = report("{D}/z.txt", 2, 2, {}, 0);
    check({
        {"UTC", {"-f", "{D}/z.txt", "-n", "0", "--by-hour"}, {}, r + hours_block(utc), "", 0},
        {"EST5EDT", {"-f", "{D}/z.txt", "-n", "0", "--by-hour"}, {{"TZ", "EST5EDT"}}, r + hours_block(est), "", 0},
    });
}

// Windows without HOME: %USERPROFILE%\.bash_history, wine's profile folder
// or one the test sets; HOME, when set, still wins.
TEST_F(ConsoleE2E, WindowsProfileFolder) {
    // There is no Linux half to this test, so without the Windows program it is skipped and
    // reported as such.
    if (win_exe.empty()) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    ASSERT_EQ(system(("mkdir -p '" + dir.path() + "/prof'").c_str()), 0);
    dir.write("prof/.bash_history", "ls\nls\n");
    dir.write("home/.bash_history", "make\n");
    vxtest::RunOptions o;
    o.cwd = dir.path();
    // Written out instead of taken from options(), which sets HOME; here HOME must be missing for
    // the profile folder to be used.
    o.set_env = {{"TZ", "UTC"}};
    o.unset_env = {"DISPLAY", "HOME"};
    const std::string prof = dir.path() + "/prof";
    vxtest::RunResult r = vxtest::run({"wine", "cmd", "/c", "set", "USERPROFILE=" + prof + "&&", win_exe}, o);
    // The profile folder is joined with a backslash, unlike the path under HOME below, which is
    // joined with a slash. The header prints the path, so the difference shows in the expected
    // text.
    EXPECT_EQ(r.out, report(prof + "\\.bash_history", 2, 0, {{2, "ls"}}));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);

    // Both folders hold a history with different commands, so the answer shows which was read:
    // "make" for HOME, "ls" for the profile folder.
    r = vxtest::run({"wine", "cmd", "/c", "set", "USERPROFILE=" + prof + "&&", "set", "HOME=" + home + "&&", win_exe}, o);
    EXPECT_EQ(r.out, report(home + "/.bash_history", 1, 0, {{1, "make"}}));
    EXPECT_EQ(r.status, 0);

    // wine's own profile folder, which holds no history.
    r = vxtest::run({"wine", win_exe, "-n", "1"}, o);
    EXPECT_EQ(r.out, "");
    // The user name in the path differs from machine to machine, so the start and the end of the
    // path are checked and the middle is left open. `rfind` with position 0 matches at the start
    // of the text alone.
    EXPECT_EQ(r.err.rfind("cmdlens: cannot open C:\\users\\", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("\\.bash_history: "), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 1);
}

TEST_F(ConsoleE2E, PosixRulesInTZ) {
    // Rules the Windows runtime cannot read itself: both builds must give
    // the C library's hours. The Lord Howe stamp falls where a full-hour
    // change would move it to the next hour.
    dir.write("z.txt", "#1700000000\nwinter\n#1690000000\nsummer\n");
    // 1700001900 is 22:45 UTC. Lord Howe's summer offset of +11:00 gives 09:45, hour 9; a
    // full-hour change from +10:30 would give +11:30 and 10:15, hour 10. The July stamp, 04:26
    // UTC, becomes 14:56 in winter time.
    dir.write("lh.txt", "#1700001900\nsummer\n#1690000000\nwinter\n");
    // Builds the hours table from a list of hours, one command for each entry; an hour listed
    // twice counts twice.
    auto hours = [](std::initializer_list<int> at) {
        std::vector<int> h(24, 0);
        for (int i : at) ++h[i];
        return hours_block(h);
    };
    const std::vector<std::string> z = {"-f", "{D}/z.txt", "-n", "0", "--by-hour"};
    const std::vector<std::string> lh = {"-f", "{D}/lh.txt", "-n", "0", "--by-hour"};
    const std::string rz = report("{D}/z.txt", 2, 2, {}, 0), rlh = report("{D}/lh.txt", 2, 2, {}, 0);
    // The stamps are 22:13 and 04:26 UTC. British summer time moves just the second, to 05:26.
    // JST-9 gives 07:13 and 13:26, since a minus sign in a rule means east of UTC. "<+0545>-5:45"
    // gives 03:58 and 10:11, where dropping the minutes would give hours 3 and 9.
    check({
        {"GMT0BST rule", z, {{"TZ", "GMT0BST,M3.5.0/1,M10.5.0"}}, rz + hours({22, 5}), "", 0},
        {"JST-9", z, {{"TZ", "JST-9"}}, rz + hours({7, 13}), "", 0},
        {"quoted names, minutes", z, {{"TZ", "<+0545>-5:45"}}, rz + hours({3, 10}), "", 0},
        {"Lord Howe as a rule", lh, {{"TZ", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"}}, rlh + hours({9, 14}), "", 0},
    });
}

// TZ unset on Windows: the system zone, which wine takes from the host's
// TZ, with each year's own rules (2005 in New York before the 2007 change).
// Not Lord Howe: wine lists no such zone and guesses a full-hour change
// for it. A zone name in TZ falls back to the system zone with a note.
TEST_F(ConsoleE2E, WindowsSystemZone) {
    if (win_exe.empty()) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    // The first stamp is 20 March 2005, 12:00 UTC. New York still had winter time that day, so it
    // is 07:00 there; the rule in force since 2007 would make it 08:00.
    dir.write("y.txt", "#1111320000\nmarch2005\n#1700001900\nnov2023\n#1690000000\njuly2023\n");
    const std::string f = dir.path() + "/y.txt";
    // Three kinds of zone: one whose change dates were altered between the stamps, one on European
    // dates, and one at +05:30 without daylight time.
    for (const char* zone : {"America/New_York", "Europe/London", "Asia/Kolkata"}) {
        SCOPED_TRACE(zone);
        vxtest::RunOptions o;
        o.cwd = dir.path();
        o.set_env = {{"TZ", zone}};
        o.unset_env = {"DISPLAY"};
        // Linux looks the zone up by name and its output is the expected text; no hours are
        // written by hand here.
        vxtest::RunResult lin = vxtest::run({vxtest::cmdlens_bin(), "-f", f, "-n", "0", "--by-hour"}, o);
        ASSERT_EQ(lin.status, 0);
        // wine starts with TZ set and takes its system zone from it; `set TZ=&&` then clears the
        // variable, so the program itself has to ask Windows for the zone.
        vxtest::RunResult win =
            vxtest::run({"wine", "cmd", "/c", "set", "TZ=&&", win_exe, "-f", f, "-n", "0", "--by-hour"}, o);
        EXPECT_EQ(win.out, lin.out);
        EXPECT_EQ(win.err, "");
        EXPECT_EQ(win.status, 0);
    }
    // This time TZ reaches the program as a name it cannot apply. The system zone it falls back to
    // is also Tokyo, taken by wine from the same variable, so the hours must still agree and the
    // note is the one difference.
    vxtest::RunOptions o;
    o.cwd = dir.path();
    o.set_env = {{"TZ", "Asia/Tokyo"}};
    o.unset_env = {"DISPLAY"};
    vxtest::RunResult lin = vxtest::run({vxtest::cmdlens_bin(), "-f", f, "-n", "0", "--by-hour"}, o);
    vxtest::RunResult win = vxtest::run({"wine", win_exe, "-f", f, "-n", "0", "--by-hour"}, o);
    EXPECT_EQ(win.out, lin.out);
    EXPECT_EQ(win.err, "cmdlens: TZ 'Asia/Tokyo' is not a rule Windows can apply; using the system time zone\n");
    EXPECT_EQ(win.status, 0);
}

// "-" is standard input on both builds; a FIFO stays readable on Linux
// (`-f <(...)`); a Windows device name is refused instead of hanging.
TEST_F(ConsoleE2E, StandardInputPipesAndDevices) {
    // The input follows `linux_only`, which is written out as false so that both builds run. In
    // the zsh case the backslash joins two lines into one command, so three lines of text make two
    // commands.
    check({
        {"standard input", {"-f", "-", "-n", "2"}, {}, report("-", 3, 0, {{2, "ls"}, {1, "git status"}}), "", 0, false,
         "ls\nls -la\ngit status\n"},
        // The format is told from what the reader has taken in, then read on.
        {"zsh on standard input", {"-f", "-", "-n", "1"}, {}, report("-", 2, 2, {{2, "ls"}}, 1), "", 0, false,
         ": 1700000000:0;ls \\\n-la\n: 1700000060:0;ls\n"},
        {"fish on standard input", {"-f", "-", "-n", "1"}, {}, fish_counts(report("-", 1, 1, {{1, "ls"}})), "", 0, false,
         "- cmd: ls\n  when: 1700000000\n"},
    });
    // bash replaces `<(...)` with the path of a pipe. The program's path is the argument after the
    // script, which `bash -c` hands over as `$0`.
    vxtest::RunResult fifo =
        vxtest::run({"bash", "-c", "exec \"$0\" -f <(printf 'ls\\nls\\n')", vxtest::cmdlens_bin()});
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    // The header holds the path bash chose for the pipe, so one row is searched for instead of
    // comparing the whole text.
    EXPECT_NE(fifo.out.find("      2  ls\n"), std::string::npos) << fifo.out;

    if (win_exe.empty()) return;
    // Device names in several shapes: upper and lower case, with an extension and inside a folder.
    for (const char* dev : {"aux", "NUL", "con.txt", "com1", "sub/prn.log", "lpt9"}) {
        SCOPED_TRACE(dev);
        vxtest::RunOptions o;
        o.cwd = dir.path();
        // Opening a device such as the console can wait without end. The limit turns that into a
        // failure, checked first below.
        o.timeout_s = 20;
        vxtest::RunResult win = vxtest::run({"wine", win_exe, "-f", dev}, o);
        EXPECT_FALSE(win.timed_out);
        EXPECT_EQ(win.out, "");
        EXPECT_EQ(win.err, std::string("cmdlens: cannot open ") + dev + ": Is a device\n");
        EXPECT_EQ(win.status, 1);
    }
}

// A history around both daylight-saving changes of 2026 in central Europe
// and the leap day of 2028 (times in UTC):
//   03-28 23:30 git status   03-29 00:59:59 ls -la   03-29 01:00 ls (clocks go forward)
//   03-29 22:30 make         10-24 22:30 git status  10-25 00:30 ls, 01:30 vim (02:30 twice)
//   10-25 23:30 ls           2028-02-29 12:00 make   2028-02-29 23:30 git commit
// and, before them, two commands without time (lines after a stamp are its entry).
const char kDstHistory[] =
    "untimed one\nuntimed two\n#1774740600\ngit status\n#1774745999\nls -la\n#1774746000\nls\n#1774823400\nmake\n"
    "#1792881000\ngit status\n#1792888200\nls\n#1792891800\nvim x\n#1792971000\nls\n#1835438400\nmake\n"
    "#1835479800\ngit commit\n";
// CET, CEST from the last Sunday of March 02:00 to the last Sunday of
// October 03:00, a rule both builds read (glibc, and the OS module's own
// reader on Windows).
const char kCet[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// The US rules written out: the rule the Windows C runtime itself would
// apply to a bare "EST5EDT", so the zone reads alike however it is read.
const char kUs[] = "EST5EDT,M3.2.0,M11.1.0";

// The same kinds of line around the US changes of 2026 and the leap day
// (times in UTC): 03-08 04:30 git status, 06:59:59 ls -la, 07:00 ls (clocks
// go forward), 03-09 03:30 make, 11-01 05:30 ls and 06:30 vim (01:30 twice),
// 11-02 04:30 ls, 2028-02-29 04:30 make and 05:30 git commit.
const char kUsHistory[] =
    "untimed one\nuntimed two\n#1772944200\ngit status\n#1772953199\nls -la\n#1772953200\nls\n#1773027000\nmake\n"
    "#1793511000\nls\n#1793514600\nvim x\n#1793593800\nls\n#1835411400\nmake\n#1835415000\ngit commit\n";

// The expected "usage by weekday" table. `d` holds seven counts with Monday first, unlike
// `tm_wday`, which starts at Sunday. Bars use the scale of hours_block: with a maximum of 6, a
// count of 2 gives 2 * 40 / 6 = 13 marks.
std::string weekdays_block(const std::vector<int>& d) {
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    int max = 0;
    for (int c : d) max = c > max ? c : max;
    std::string s = "usage by weekday:\n";
    char line[128];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(line, sizeof line, "  %s: %5d  %s\n", names[i], d[i], std::string(max ? d[i] * 40 / max : 0, '#').c_str());
        s += line;
    }
    return s;
}

// The report answers with TZ pinned: days, weekdays, windows and the first
// and last dates follow the zone, across both changes and the leap day.
TEST_F(ConsoleE2E, ReportOptionsFollowTheZone) {
    dir.write("t.txt", kDstHistory);
    const std::string t = "{D}/t.txt";
    const std::string head = "history: 12 commands in " + t + " (10 with timestamps)\n";
    const std::map<std::string, std::string> utc = {{"TZ", "UTC"}}, cet = {{"TZ", kCet}};
    // The file name stands before the options here and after them in other cases; both orders must
    // work.
    const std::vector<std::string> shares = {t, "--first-last", "--share", "-n", "4", "--by-weekday"};
    // The cases run in pairs over the same moments, and the zone moves some to another day. In CET
    // the command at 03-28 23:30 UTC falls on Sunday the 29th and the one at 10-25 23:30 UTC on
    // Monday the 26th, so UTC has Saturday 2, Sunday 6 and CET has Monday 2, Sunday 6. With
    // `--ignore`, shares are taken of the commands left: 2 of 12 - 6 is 33.3%.
    check({
        {"share, first-last, weekdays (UTC)", shares, utc,
         head + "top 4 commands:\n"
                "  count   share  first       last        command\n"
                "      4   33.3%  2026-03-29  2026-10-25  ls\n"
                "      2   16.7%  2026-03-28  2026-10-24  git status\n"
                "      2   16.7%  2026-03-29  2028-02-29  make\n"
                "      2   16.7%  -           -           untimed\n"
                "  together: 83.3% of 12 commands\n" +
             weekdays_block({0, 2, 0, 0, 0, 2, 6}),
         "", 0},
        {"share, first-last, weekdays (CET)", shares, cet,
         head + "top 4 commands:\n"
                "  count   share  first       last        command\n"
                "      4   33.3%  2026-03-29  2026-10-26  ls\n"
                "      2   16.7%  2026-03-29  2026-10-25  git status\n"
                "      2   16.7%  2026-03-30  2028-02-29  make\n"
                "      2   16.7%  -           -           untimed\n"
                "  together: 83.3% of 12 commands\n" +
             weekdays_block({2, 1, 1, 0, 0, 0, 6}),
         "", 0},
        // The day clocks go forward has 23 hours; a date is the whole local day.
        {"the spring day (CET)", {"--since", "2026-03-29", "--until=2026-03-29", t}, cet,
         "history: 3 commands in " + t + " (3 with timestamps)\n"
         "window: 2026-03-29 00:00 .. 2026-03-29 23:59 (local), 3 of 12 commands in the window, 2 commands without time left out\n"
         "top 2 commands:\n      2  ls\n      1  git status\n",
         "", 0},
        {"the same day (UTC)", {"--since", "2026-03-29", "--until=2026-03-29", t}, utc,
         "history: 3 commands in " + t + " (3 with timestamps)\n"
         "window: 2026-03-29 00:00 .. 2026-03-29 23:59 (local), 3 of 12 commands in the window, 2 commands without time left out\n"
         "top 2 commands:\n      2  ls\n      1  make\n",
         "", 0},
        // 02:30 comes twice on the autumn day: the window opens at the first.
        {"a repeated minute (CET)", {t, "--since=2026-10-25T02:30", "--until", "2026-10-25"}, cet,
         "history: 2 commands in " + t + " (2 with timestamps)\n"
         "window: 2026-10-25 02:30 .. 2026-10-25 23:59 (local), 2 of 12 commands in the window, 2 commands without time left out\n"
         "top 2 commands:\n      1  ls\n      1  vim\n",
         "", 0},
        {"an open side", {t, "--until=2026-03-28", "-n1"}, utc,
         "history: 1 commands in " + t + " (1 with timestamps)\n"
         "window: (open) .. 2026-03-28 23:59 (local), 1 of 12 commands in the window, 2 commands without time left out\n"
         "top 1 commands:\n      1  git status\n",
         "", 0},
        {"leap day, days table (CET)", {t, "--since", "2028-02-28", "--until", "2028-03-01", "--csv=days"}, cet,
         "date,count\r\n2028-02-29,1\r\n2028-03-01,1\r\n", "", 0},
        {"leap day, days table (UTC)", {t, "--since", "2028-02-28", "--until", "2028-03-01", "--csv=days"}, utc,
         "date,count\r\n2028-02-29,2\r\n", "", 0},
        {"ignore and share", {t, "--ignore", "ls,untimed", "--share", "-n", "2"}, utc,
         head + "ignored: 6 commands (ls, untimed)\ntop 2 commands:\n  count   share  command\n"
                "      2   33.3%  git status\n      2   33.3%  make\n  together: 66.7% of 6 commands\n",
         "", 0},
        {"ignore from the environment", {t, "-n0"}, {{"TZ", "UTC"}, {"CMDLENS_IGNORE", "ls, make"}},
         head + "ignored: 6 commands (ls, make)\ntop 0 commands:\n", "", 0},
        {"a WHEN that cannot be read", {t, "--since", "2026-02-30"}, utc, "",
         "cmdlens: error: invalid --since '2026-02-30' (no such date)\n", 2},
    });

    // The calendar, JSON and the other CSV tables: the driver's own answer
    // in-process, which both builds must print byte for byte.
    const std::string path = dir.path() + "/t.txt";
    // dir.write returns the full path, which the driver needs in-process; "{D}" means something to
    // check() alone.
    const std::string upath = dir.write("us.txt", kUsHistory);
    // A command line to be answered twice, by the driver here and by the built programs, with the
    // same zone. The CET calendar has to stay first in the list, because its text is looked at as
    // `cases[0]` below.
    struct Machine {
        std::string name;
        std::vector<std::string> args;
        const char* tz;
    } machines[] = {
        {"calendar (CET)", {path, "--calendar", "--since", "2026-03-16", "--until", "2026-11-01", "-n0"}, kCet},
        {"calendar, unicode (UTC)", {path, "--calendar", "--unicode", "--since=2026-03-23", "--until=2026-04-05", "-n0"}, "UTC"},
        {"everything at once (CET)", {path, "--calendar", "--first-last", "--share", "--by-weekday", "--by-hour",
                                      "--since", "2026-01-01", "--until", "2028-12-31", "--ignore", "vim"}, kCet},
        {"json (CET)", {path, "--json", "--since", "2026-03-29", "--ignore=make"}, kCet},
        {"json, no window (UTC)", {path, "--json"}, "UTC"},
        {"everything at once (US)", {upath, "--calendar", "--first-last", "--share", "--by-weekday", "--by-hour",
                                     "--since", "2026-01-01", "--until", "2028-12-31"}, kUs},
        {"json (US)", {upath, "--json", "--since", "2026-03-08", "--until=2026-11-01T01:30"}, kUs},
        {"csv days (US)", {upath, "--csv=days"}, kUs},
        {"calendar, the default 53 weeks (US)", {upath, "--calendar", "-n0"}, kUs},
        {"csv table (CET)", {path, "--csv=table"}, kCet},
        {"csv hours (CET)", {path, "--csv=hours"}, kCet},
        {"csv weekdays (UTC)", {path, "--csv=weekdays"}, "UTC"},
    };
    std::vector<Case> cases;
    for (const Machine& m : machines) {
        // The zone must be in place before the driver runs: each entry names its own, and the one
        // of the entry before would still hold.
        setenv("TZ", m.tz, 1);
        tzset();
        const Result want = logic_run(m.args);
        // The cases expect status 0 and nothing on standard error, so an answer that failed must
        // stop the test here instead of becoming the expected text.
        ASSERT_EQ(want.rc, 0) << m.name;
        ASSERT_TRUE(want.errors.empty()) << m.name;
        std::vector<std::string> args;
        // Paths go back to "{D}" in the arguments and the output alike, so that check() puts the
        // same folder into both.
        for (const std::string& a : m.args) args.push_back(replace_all(a, dir.path(), "{D}"));
        cases.push_back({m.name, args, {{"TZ", m.tz}}, replace_all(want.out, dir.path(), "{D}"), "", 0});
    }
    // Puts this process back on UTC, whichever zone the last entry used, before anything else
    // reads local time here.
    setenv("TZ", "UTC", 1);
    tzset();
    // The calendar counts local days: the spring Sunday (23 hours) ties
    // with the autumn one (25 hours); the earlier day wins.
    EXPECT_NE(cases[0].out.find("busiest day: 2026-03-29 (Sun), 3 commands\nactive days: 4 of 231\n"), std::string::npos)
        << cases[0].out;
    check(cases);
}

// The US changes, answers checked by hand.
TEST_F(ConsoleE2E, ReportOptionsFollowTheUsZone) {
    dir.write("us.txt", kUsHistory);
    const std::string t = "{D}/us.txt";
    const std::map<std::string, std::string> us = {{"TZ", kUs}};
    // The stamps fall at 03-07 23:30, 03-08 01:59:59, 03:00 and 23:30, then 11-01 01:30 twice and
    // 23:30, then 2028-02-28 23:30 and 02-29 00:30, local time. That gives Sunday 6, and Monday,
    // Tuesday and Saturday 1 each. Hour 1 has 3 and hour 23 has 4, while hour 2 stays empty, since
    // 02:00 to 03:00 is skipped on the spring day. The window from 01:30 opens at the first of the
    // two, which keeps "ls" in it.
    check({
        {"the spring day", {t, "--since", "2026-03-08", "--until", "2026-03-08"}, us,
         "history: 3 commands in " + t + " (3 with timestamps)\n"
         "window: 2026-03-08 00:00 .. 2026-03-08 23:59 (local), 3 of 11 commands in the window, 2 commands without time left out\n"
         "top 2 commands:\n      2  ls\n      1  make\n",
         "", 0},
        {"a repeated minute", {t, "--since", "2026-11-01T01:30", "--until", "2026-11-01"}, us,
         "history: 3 commands in " + t + " (3 with timestamps)\n"
         "window: 2026-11-01 01:30 .. 2026-11-01 23:59 (local), 3 of 11 commands in the window, 2 commands without time left out\n"
         "top 2 commands:\n      2  ls\n      1  vim\n",
         "", 0},
        {"first and last, weekdays", {t, "--first-last", "--by-weekday", "-n3"}, us,
         "history: 11 commands in " + t + " (9 with timestamps)\ntop 3 commands:\n"
         "  count  first       last        command\n"
         "      4  2026-03-08  2026-11-01  ls\n"
         "      2  2026-03-08  2028-02-28  make\n"
         "      2  -           -           untimed\n" +
             weekdays_block({1, 1, 0, 0, 0, 1, 6}),
         "", 0},
        {"hours", {t, "--csv=hours"}, us,
         "hour,count\r\n0,1\r\n1,3\r\n2,0\r\n3,1\r\n4,0\r\n5,0\r\n6,0\r\n7,0\r\n8,0\r\n9,0\r\n10,0\r\n11,0\r\n"
         "12,0\r\n13,0\r\n14,0\r\n15,0\r\n16,0\r\n17,0\r\n18,0\r\n19,0\r\n20,0\r\n21,0\r\n22,0\r\n23,4\r\n",
         "", 0},
        {"the leap day", {t, "--since=2028-02-28", "--until=2028-02-29", "--csv=days"}, us,
         "date,count\r\n2028-02-28,1\r\n2028-02-29,1\r\n", "", 0},
    });
}

// The JSON as Python's json module reads it: the documented shape, and a
// key with bytes that are not UTF-8 back byte for byte.
TEST_F(ConsoleE2E, JsonReadByPython) {
    // Adds a command whose first word is the bytes FF and FE, a quote and a backslash: two that
    // are not UTF-8 and two that JSON has to escape.
    dir.write("j.txt", std::string(kDstHistory) + "#1835479900\n\xff\xfe\"\\ arg\n");
    vxtest::RunOptions o;
    o.set_env = {{"TZ", kCet}};
    const vxtest::RunResult r =
        vxtest::run({vxtest::cmdlens_bin(), "--json", "--since", "2026-10-25", dir.path() + "/j.txt"}, o);
    ASSERT_EQ(r.status, 0) << r.err;
    // Passed to Python as a file, so no shell or pipe can change the bytes.
    const std::string json = dir.write("out.json", r.out);
    const vxtest::RunResult py = vxtest::run(
        {"python3", "-c",
         "import json, sys\n"
         "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
         "assert d['version'] == 1\n"
         "t = d['totals']\n"
         "print(t['commands'], t['with_time'], t['without_time_left_out'], t['counted'], t['keys'])\n"
         "print(d['window']['since_local'], d['window']['until'])\n"
         "for row in d['table']:\n"
         "    print(row['key'].encode('utf-8', 'surrogateescape').hex(), row['count'], row['first_date'], row['last_date'])\n"
         "print(sum(d['hours']), d['weekdays'], [(x['date'], x['count']) for x in d['days']])\n",
         json});
    ASSERT_EQ(py.status, 0) << py.err;
    // Seven commands from 25 October on make six keys, as "ls" comes twice; the two without time
    // are left out. `until` is None because the window has no end. The hours and the weekdays must
    // both add up to the seven counted.
    EXPECT_EQ(py.out,
              "7 7 2 7 6\n"
              "2026-10-25 00:00 None\n"
              "6c73 2 2026-10-25 2026-10-26\n"                    // ls
              "67697420636f6d6d6974 1 2028-03-01 2028-03-01\n"    // git commit
              "67697420737461747573 1 2026-10-25 2026-10-25\n"    // git status, 00:30 local
              "6d616b65 1 2028-02-29 2028-02-29\n"                // make
              "76696d 1 2026-10-25 2026-10-25\n"                  // vim
              "fffe225c 1 2028-03-01 2028-03-01\n"                // FF FE " \ as written
              "7 [1, 1, 2, 0, 0, 0, 3] [('2026-10-25', 3), ('2026-10-26', 1), ('2028-02-29', 1), ('2028-03-01', 2)]\n");
}

// The command line as a new user tries it, through the program's front door.
TEST_F(ConsoleE2E, CommandLineMends) {
    dir.write("t.txt", kDstHistory);
    // Adds two commands to the twelve of t.txt when both files are read: 14 in all, and "ls" goes
    // from 4 to 6. The header then says "2 files" instead of a path.
    dir.write("u.txt", "ls\nls\n");
    const std::string t = "{D}/t.txt";
    const std::string top1 = "top 1 commands:\n      4  ls\n";
    const std::string head = "history: 12 commands in " + t + " (10 with timestamps)\n";
    const std::string both = "history: 14 commands in 2 files (10 with timestamps)\ntop 1 commands:\n      6  ls\n";
    // The value is taken as -5 and refused, rather than "-5" being read as an option of its own.
    const std::string bad = "cmdlens: error: invalid -n '-5' (want a whole number from 0 up)\n";
    // Different spellings of one request must print the same text, so several cases share `top1`
    // or `both`. After `--` the word "--help" is a file name. When one of two files cannot be
    // opened, no report is printed for the other.
    check({
        {"a file without -f", {t, "-n", "1"}, {}, head + top1, "", 0},
        {"two files", {t, "{D}/u.txt", "-n1"}, {}, both, "", 0},
        {"-f twice", {"-f", t, "--file={D}/u.txt", "--top=1"}, {}, both, "", 0},
        {"attached values", {"-n1", "-f" + t}, {}, head + top1, "", 0},
        {"long names", {"--top", "1", "--file", t}, {}, head + top1, "", 0},
        {"-- ends the options", {"-n1", "--", t}, {}, head + top1, "", 0},
        {"-- before an option-like name", {"--", "--help"}, {}, "", "cmdlens: cannot open --help: No such file or directory\n", 1},
        {"-n below 0", {t, "-n", "-5"}, {}, "", bad, 2},
        {"-n not a number", {t, "--top=abc"}, {}, "",
         "cmdlens: error: invalid --top 'abc' (want a whole number from 0 up)\n", 2},
        {"--since without WHEN", {t, "--since"}, {}, "", "cmdlens: error: --since needs a value\n", 2},
        {"one unreadable of two", {t, "{D}/none.txt"}, {}, "", "cmdlens: cannot open {D}/none.txt: No such file or directory\n", 1},
    });
}

// A console run pays nothing for the window: the dynamic loader opens no X
// library (libX11 is opened when the window opens).
TEST(ConsoleStart, LoadsNoXLibrary) {
    vxtest::TempDir dir;
    const std::string f = dir.write("h.txt", "#1700000000\nls -la\n");
    vxtest::RunOptions o;
    // Makes the loader of the GNU C library write each library it looks for to standard error.
    o.set_env = {{"LD_DEBUG", "libs"}};
    // One run that ends before a history is read and one that prints a report, so a library pulled
    // in by either would be seen.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"-f", f, "--by-hour"}}) {
        std::vector<std::string> argv{vxtest::cmdlens_bin()};
        argv.insert(argv.end(), args.begin(), args.end());
        vxtest::RunResult r = vxtest::run(argv, o);
        EXPECT_EQ(r.status, 0) << args[0];
        // Proves that the trace is there. Without it the next check would pass on an empty text
        // and show nothing.
        EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "no loader trace: " << r.err;
        EXPECT_EQ(r.err.find("libX11"), std::string::npos) << args[0] << ": " << r.err;
    }
}

}  // namespace

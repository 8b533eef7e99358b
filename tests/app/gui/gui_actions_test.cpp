// The text helpers and the entry validation behind the window's Scan button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gui_actions.h"
#include "logic.h"
#include "vx_os.h"
#include "vxtest.h"
#include "vxtest_env.h"

namespace {

// The helper tests compare exact strings, so a changed byte in a status or error line fails here.
// The scan tests write small histories to a temporary directory, then check the text of scan_run,
// or set HOME and SHELL and hold gui_scan_file against the path console_default takes from
// logic_run's output. That last test changes the environment of the whole process and must put it
// back. The share test runs sanitize_display first, because share_bars places its bars through the
// offset map that call fills.
TEST(GuiTrim, StripsOnlyTheFourBlankBytesAtBothEnds) {
    struct Case { std::string in, want; } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"   /tmp/h.txt\t", "/tmp/h.txt"},
        {"a b", "a b"},
        {"\x0b" "x\x0c", "\x0b" "x\x0c"},  // vertical tab and form feed are not blanks here
        {"\n\nx\r\n", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(trim(c.in), c.want) << "input [" << c.in << "]";
}

TEST(GuiSanitize, ByteRules) {
    struct Case { std::string in, want; } cases[] = {
        {"plain text ~", "plain text ~"},
        {"a\tb\nc", "a\tb\nc"},
        {"\x1b[1;31mred\x1b[0m!", "red!"},
        {"x\x1b[12", "x"},                 // unterminated sequence eats the rest
        {"\x1b" "x", "?x"},                 // ESC not followed by [
        {"end\x1b", "end?"},                // ESC last
        {"caf\xc3\xa9 \xe4\xb8\xad", "caf\xc3\xa9 \xe4\xb8\xad"},  // valid UTF-8 stays
        {"x\xc3(\xff\xe4\xb8", "x?(???"},   // one ? per stray or cut byte
        {"\xc2\x85!", "?!"},                // a C1 control is one ?
        {"\xc2\xa0", "\xc2\xa0"},
        {"a\rb\x7f" "c\x01", "a?b?c?"},
        {std::string("n\0l", 3), "n?l"},
        {"\x1b[m\x1b[K", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sanitize_display(c.in), c.want);
}

TEST(GuiSummary, LastNonEmptyLineCutTo110) {
    std::string hour23 = "  23:     0  ";
    std::string long_line(130, 'L');
    // Only lines of zero length are skipped at the end; the hour line keeps its two last spaces.
    // Escape sequences are gone from the result.
    struct Case { std::string in, want; } cases[] = {
        {"", ""},
        {"\n\n\n", ""},
        {"one\ntwo\n", "two"},
        {"one\ntwo", "two"},
        {"one\ntwo\n\n\n", "two"},
        {"usage by hour:\n" + hour23 + "\n", hour23},  // trailing spaces stay
        {"x\n" + long_line + "\n", long_line.substr(0, 110)},
        {"only\x1b[32m green\x1b[0m\n", "only green"},
        {"\xc3\xa9\n", "\xc3\xa9"},
    };
    for (const auto& c : cases) EXPECT_EQ(summary_line(c.in), c.want) << "[" << c.in << "]";
}

TEST(GuiValidate, FirstFailureWins) {
    const std::string ok_file = "/tmp/h.txt";
    // The order of checks is empty file, leading dash, lengths, then the number. Twenty ones pass
    // the length cap and fail by value, while twenty-one fail by length. Leading zeros count
    // towards the length but not the value, so the 20-character form of 1 passes. Twenty nines do
    // not fit in 64 bits and must still come out as too large, not wrap to a small number.
    struct Case { std::string file, top; bool ok; std::string status; } cases[] = {
        {"", "15", false, "scan: no file typed"},
        {"", std::string(30, '9'), false, "scan: no file typed"},
        {"-x", "15", false, "scan: dash file"},
        {"-" + std::string(600, 'a'), "15", false, "scan: dash file"},
        {std::string(500, 'a'), "15", true, ""},
        {std::string(501, 'a'), "15", false, "scan: entry too long"},
        {ok_file, std::string(20, '1'), false, "scan: top-N too large"},
        {ok_file, std::string(21, '1'), false, "scan: entry too long"},
        {ok_file, "100000", true, ""},
        {ok_file, "0100000", true, ""},
        {ok_file, "100001", false, "scan: top-N too large"},
        {ok_file, "99999999999999999999", false, "scan: top-N too large"},
        {ok_file, "00000000000000000001", true, ""},
        {ok_file, "abc", true, ""},
        {ok_file, "12abc", true, ""},
        {ok_file, "999999x", true, ""},  // not digits only: passed on as typed
        {ok_file, "", true, ""},
        {ok_file, "--help", true, ""},
    };
    for (const auto& c : cases) {
        ScanCheck r = validate_scan(c.file, c.top);
        EXPECT_EQ(r.ok, c.ok) << c.file.substr(0, 20) << " / " << c.top;
        EXPECT_EQ(r.status, c.status) << c.file.substr(0, 20) << " / " << c.top;
    }
}

TEST(GuiValidate, ErrorLines) {
    EXPECT_EQ(validate_scan("", "").error, "cmdlens: type a history file (nothing read)");
    EXPECT_EQ(validate_scan("-f", "").error, "cmdlens: GUI file must not start with '-'");
    // The length cap holds for text that is no number too: "abc" is passed on, 21 letters are not.
    EXPECT_EQ(validate_scan("f", std::string(21, 'x')).error,
              "cmdlens: GUI entries are capped (file 500, top-N 20 chars)");
    EXPECT_EQ(validate_scan("f", "100001").error, "cmdlens: GUI top-N is capped at 100000");
}

TEST(GuiPaths, TildeMeansHomeOnlyAtTheStart) {
    // The tilde counts only when it stands alone or before a slash or backslash. With no home
    // known the path stays as typed; otherwise "~/x" would turn into "/x" at the root.
    struct Case { std::string in, home, want; } cases[] = {
        {"~", "/h/u", "/h/u"},
        {"~/.bash_history", "/h/u", "/h/u/.bash_history"},
        {"~\\x", "C:\\Users\\u", "C:\\Users\\u\\x"},
        {"~other/x", "/h/u", "~other/x"},
        {"a/~/b", "/h/u", "a/~/b"},
        {"~/x", "", "~/x"},
        {"", "/h/u", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(expand_home(c.in, c.home), c.want) << c.in;
}

TEST(GuiPaths, OnlyFilesFoldersAndMissingPathsAreLeftToTheScan) {
    EXPECT_EQ(unreadable_reason("no/such/file/here"), "");
    EXPECT_EQ(unreadable_reason("."), "");  // the scan says "Is a directory"
#ifdef _WIN32
    // Windows reserves these names in either case, with an extension and inside a folder.
    for (const char* dev : {"aux", "CON", "nul.txt", "c:/x/com1"})
        EXPECT_EQ(unreadable_reason(dev), std::string("cmdlens: not a regular file, nothing read: ") + dev);
#else
    EXPECT_EQ(unreadable_reason("/dev/null"), "cmdlens: not a regular file, nothing read: /dev/null");
#endif
}

TEST(GuiSince, ItemsAndTheirWhen) {
    // "all" has no window; the others the console's WHEN.
    const char* whens[] = {"", "today", "7d", "30d", "1y", ""};
    ASSERT_EQ(kGuiSinceItems.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(since_value(i), whens[i]) << kGuiSinceItems[static_cast<size_t>(i)];
        // Items 0 and 5 both give an empty WHEN, so this call is what tells the review from "all".
        EXPECT_EQ(since_is_review(i), i == 5) << kGuiSinceItems[static_cast<size_t>(i)];
    }
    EXPECT_EQ(since_value(-1), "");
    EXPECT_EQ(since_value(6), "");
}

// The review item's scan shows what the console's --year --ascii prints.
TEST(GuiSince, TheReviewScanShowsTheConsolesYear) {
    vxtest::TempDir dir;
    // The first two stamps fall in November and December 2023, the third in March 2024, all far
    // enough from New Year that the time zone cannot move them. One command after two gives (1 -
    // 2) / 2 = -50.0%.
    const std::string f = dir.write("h", "#1700000000\nls\n#1703000000\ngit status\n#1710000000\nls -la\n");
    Query q;
    q.files = {f};
    q.year = 2024;
    q.now = 1720000000;
    const GuiRun run = scan_run(q, CancelToken::never());
    ASSERT_EQ(run.result.rc, 0);
    EXPECT_NE(run.result.out.find("| cmdlens: your 2024 in the shell |\n"), std::string::npos);
    EXPECT_NE(run.result.out.find("  commands                1  -50.0% on 2023\n"), std::string::npos);
    EXPECT_TRUE(run.counts.empty());
}

// The console's default history as its report names it (or the error that
// names it).
std::string console_default() {
    const Result r = logic_run({"-n", "0"});
    const std::string in = " commands in ", err = "cmdlens: cannot open ";
    const size_t at = r.out.find(in);
    // The path is what stands between " commands in " and the next " (".
    if (at != std::string::npos) return r.out.substr(at + in.size(), r.out.find(" (", at) - at - in.size());
    // rfind from position 0 tests for a prefix only. The last ": " ends the path, so an earlier
    // one inside the path does not cut it short.
    if (!r.errors.empty() && r.errors[0].rfind(err, 0) == 0)
        return r.errors[0].substr(err.size(), r.errors[0].rfind(": ") - err.size());
    // No expected path equals "?", so unknown output fails the comparison instead of throwing.
    return "?";
}

// An empty file field scans the history the console reads without a file:
// the bash history when there is one, else the $SHELL's own, read in that
// shell's format.
TEST(GuiScanFile, EmptyFieldIsTheConsolesDefault) {
    vxtest::TempDir dir;
    const std::string bash_home = dir.path() + "/b", zsh_home = dir.path() + "/z", fish_home = dir.path() + "/f";
    vx_make_parent_dirs(bash_home + "/.bash_history");
    dir.write("b/.bash_history", "ls\n");
    vx_make_parent_dirs(zsh_home + "/.zsh_history");
    dir.write("z/.zsh_history", ": 1700000000:0;ls\n");
    vx_make_parent_dirs(fish_home + "/.local/share/fish/fish_history");
    dir.write("f/.local/share/fish/fish_history", "- cmd: ls\n");
    // The set flag keeps an unset variable apart from an empty one, so that it is removed again at
    // the end and not left as "".
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } saved[] = {{"HOME", "", false}, {"SHELL", "", false}, {"HISTFILE", "", false}, {"XDG_DATA_HOME", "", false}};
    for (Saved& v : saved)
        if (const char* e = std::getenv(v.name)) v.value = e, v.set = true;
    struct Case {
        const char* user;
        std::string home, shell, want;
        Shell format;
    } cases[] = {
        {"bash", bash_home, "/bin/bash", bash_home + "/.bash_history", Shell::kAuto},
        {"zsh", zsh_home, "/usr/bin/zsh", zsh_home + "/.zsh_history", Shell::kZsh},
        {"fish", fish_home, "/usr/local/bin/fish", fish_home + "/.local/share/fish/fish_history", Shell::kFish},
    };
    // Either variable, if set where the tests run, could point a shell's history away from the
    // homes made here.
    vxtest::put_env("HISTFILE", nullptr);
    vxtest::put_env("XDG_DATA_HOME", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        vxtest::put_env("HOME", c.home.c_str());
        vxtest::put_env("SHELL", c.shell.c_str());
        // No case expects kBash, so a call that leaves format unwritten is caught. The field below
        // holds only blanks, which must count as empty.
        Shell format = Shell::kBash;
        EXPECT_EQ(gui_scan_file(" \t", &format), c.want);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(console_default(), c.want);
    }
    // The loop above uses EXPECT, not ASSERT, so a mismatch still reaches this restore and later
    // tests see the old environment.
    for (const Saved& v : saved) vxtest::put_env(v.name, v.set ? v.value.c_str() : nullptr);
}

TEST(GuiChartState, FailedScansHideTheChartUntimedOnesShowTheLine) {
    // A failed scan hides the chart even when it counted timed commands, as with 1 and 5 here.
    EXPECT_EQ(chart_state(1, 5), GuiChart::Hidden);
    EXPECT_EQ(chart_state(2, 0), GuiChart::Hidden);
    EXPECT_EQ(chart_state(0, 0), GuiChart::Line);
    EXPECT_EQ(chart_state(0, 1), GuiChart::Full);
}

// Share bars follow the report's count fields into the view's sanitized
// text; a field a control sequence swallowed gets none.
TEST(GuiShares, CountFieldsAsTheViewShowsThem) {
    // The two sequences around h take eight bytes that the view drops, so the first count sits at
    // 35 in the report but at 27 in the view. Bars placed by raw offsets would miss their rows.
    const std::string report = "history: \x1b[1mh\x1b[0m\ntop 3 commands:\n     8  git\n     4  \x1b[1\n     2  ls\n";
    const size_t first = report.find("     8"), second = report.find("     4"), third = report.find("     2");
    std::vector<size_t> at;
    // The map in at is filled here and links report offsets to view offsets; share_bars needs it
    // from this same report.
    const std::string view = sanitize_display(report, &at);
    const std::vector<GuiShare> got =
        share_bars({{first, 6}, {second, 6}, {third, 6}}, {1.0, 0.5, 0.25}, at);
    // The third row's count was eaten by the sequence the second row's key
    // starts.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(view.substr(static_cast<size_t>(got[0].at), 6), "     8");
    EXPECT_EQ(got[0].len, 6);
    EXPECT_DOUBLE_EQ(got[0].share, 1.0);
    EXPECT_EQ(view.substr(static_cast<size_t>(got[1].at), 6), "     4");
    EXPECT_DOUBLE_EQ(got[1].share, 0.5);
    EXPECT_TRUE(share_bars({}, {}, at).empty());
}

}  // namespace

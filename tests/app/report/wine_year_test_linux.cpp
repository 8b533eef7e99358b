// The year in review from the Windows build under wine against the Linux
// build: the same text, JSON, page and card, byte for byte. Runs when
// CMDLENS_WIN_EXE names the built cmdlens.exe; skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vxtest.h"

namespace {

std::string wine_path(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return "Z:" + p;
}

TEST(WineYear, BothBuildsWriteTheSameBytes) {
    const char* exe = std::getenv("CMDLENS_WIN_EXE");
    if (!exe || !*exe) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    vxtest::TempDir dir;
    vxtest::RunOptions o;
    o.cwd = vxtest::source_dir() + "/tests/fixtures/year";
    // Berlin's rule as both runtimes read it.
    o.set_env = {{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"}, {"LANG", "C.UTF-8"}};
    o.unset_env = {"DISPLAY", "NO_COLOR", "LC_ALL", "LC_CTYPE", "VENTRIX_THEME"};
    o.timeout_s = 120;
    // wine keeps the display: a desktop its server started without one
    // would stay at a default size for every later program of the server.
    vxtest::RunOptions ow = o;
    ow.unset_env = {"NO_COLOR", "LC_ALL", "LC_CTYPE", "VENTRIX_THEME"};
    const std::string history = "zsh-year.history";
    struct Case {
        std::vector<std::string> args;
        const char* file;  // written by the run, compared besides the output; null: none
    } cases[] = {
        {{"--year", "2024"}, nullptr},
        {{"--year", "2024", "--ascii", "--color=always"}, nullptr},
        {{"--year", "2024", "--json"}, nullptr},
        {{"--year", "2024", "--html", "@"}, "page.html"},
        {{"--html", "@", "--calendar"}, "plain.html"},
        {{"--theme", "nord", "--year", "2024", "--card", "@"}, "card.png"},
        {{"--year", "2024", "--card", "@"}, "card-default.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> lin{vxtest::cmdlens_bin()}, win{"wine", exe};
        for (const std::string& a : c.args) {
            lin.push_back(a == "@" ? dir.path() + "/lin-" + c.file : a);
            win.push_back(a == "@" ? wine_path(dir.path() + "/win-" + c.file) : a);
        }
        lin.push_back(history);
        win.push_back(history);
        const vxtest::RunResult l = vxtest::run(lin, o), w = vxtest::run(win, ow);
        ASSERT_EQ(l.status, 0) << l.err;
        EXPECT_EQ(w.status, 0) << w.err;
        EXPECT_EQ(w.err, "");
        EXPECT_EQ(w.out, l.out);
        if (c.file) {
            const std::string lf = vxtest::read_file(dir.path() + "/lin-" + c.file);
            EXPECT_GT(lf.size(), 1000u);
            EXPECT_TRUE(vxtest::read_file(dir.path() + "/win-" + c.file) == lf) << c.file << " differs";
        }
    }
}

}  // namespace

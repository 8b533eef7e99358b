// Which format a history is read in, and which file is read by default.
#include <gtest/gtest.h>

#include <string>

#include "history_format.h"

namespace {

const char* name_of(Shell s) {
    switch (s) {
        case Shell::kBash: return "bash";
        case Shell::kZsh: return "zsh";
        case Shell::kFish: return "fish";
        default: return "auto";
    }
}

TEST(HistoryFormat, DetectionLooksAtTheFirstLinesOnly) {
    struct Case {
        const char* what;
        std::string text;
        const char* path;
        Shell want;
    };
    std::string bash20;
    for (int i = 0; i < 20; ++i) bash20 += "ls " + std::to_string(i) + "\n";
    std::string zsh_late;  // 9 plain lines, then extended ones: more than half of 20
    for (int i = 0; i < 9; ++i) zsh_late += "ls\n";
    for (int i = 0; i < 11; ++i) zsh_late += ": 1700000000:0;ls\n";
    std::string zsh_minority;  // 10 of 20 is not more than half
    for (int i = 0; i < 10; ++i) zsh_minority += "ls\n";
    for (int i = 0; i < 10; ++i) zsh_minority += ": 1700000000:0;ls\n";
    const Case cases[] = {
        {"bash with timestamps", "#1700000000\nls\n", "h", Shell::kBash},
        {"bash plain", "ls -la\ngit status\n", "h", Shell::kBash},
        {"empty", "", "h", Shell::kBash},
        {"zsh extended", ": 1700000000:0;ls -la\n", "h", Shell::kZsh},
        {"zsh extended after blank lines and a BOM", "\xEF\xBB\xBF\n\r\n: 1:0;ls\n", "h", Shell::kZsh},
        {"zsh extended, CR LF", ": 1:0;ls\r\n", "h", Shell::kZsh},
        {"zsh mostly extended within 20 lines", zsh_late, "h", Shell::kZsh},
        {"half extended stays bash", zsh_minority, "h", Shell::kBash},
        {"fish", "- cmd: ls -la\n  when: 1700000000\n", "h", Shell::kFish},
        {"fish, empty command", "- cmd:\n  when: 1\n", "h", Shell::kFish},
        {"fish after a BOM", "\xEF\xBB\xBF- cmd: ls\n", "h", Shell::kFish},
        {"bash with a fish line second", "ls\n- cmd: x\n", "h", Shell::kBash},
        {"bash with a fish line after 20", bash20 + "- cmd: x\n", "h", Shell::kBash},
        {"bash with zsh lines after 20", bash20 + zsh_late, "h", Shell::kBash},
        {"not extended: letters", ": abc:0;ls\n", "h", Shell::kBash},
        {"not extended: one number", ": 123;ls\n", "h", Shell::kBash},
        {"not extended: no space", ":1:0;ls\n", "h", Shell::kBash},
        {"not quite fish", "- cmdx\n", "h", Shell::kBash},
        {"plain zsh by name", "ls\n", "/home/u/.zsh_history", Shell::kZsh},
        {"plain zsh by name, .zhistory", "ls\n", "d/.zhistory", Shell::kZsh},
        {"plain zsh by name, .histfile", "ls\n", "C:\\u\\.histfile", Shell::kZsh},
        {"name only as the whole file name", "ls\n", "/h/x.zsh_history", Shell::kBash},
        {"content wins over the name", "- cmd: ls\n", "/h/.zsh_history", Shell::kFish},
        {"no name", "ls\n", nullptr, Shell::kBash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(name_of(detect_shell(c.text.data(), c.text.size(), c.path)), name_of(c.want));
    }
}

TEST(HistoryFormat, ShellNames) {
    EXPECT_EQ(shell_from_name("bash"), Shell::kBash);
    EXPECT_EQ(shell_from_name("zsh"), Shell::kZsh);
    EXPECT_EQ(shell_from_name("fish"), Shell::kFish);
    EXPECT_EQ(shell_from_name("Zsh"), Shell::kAuto);
    EXPECT_EQ(shell_from_name(""), Shell::kAuto);
}

TEST(HistoryFormat, DefaultFileFollowsTheUsersShell) {
    struct Case {
        bool bash_exists;
        std::string shell, histfile, xdg, want;
    };
    const Case cases[] = {
        {true, "/usr/bin/zsh", "/h/custom", "", "/h/.bash_history"},
        {false, "/bin/bash", "", "", "/h/.bash_history"},
        {false, "", "", "", "/h/.bash_history"},
        {false, "/usr/bin/zsh", "", "", "/h/.zsh_history"},
        {false, "/usr/bin/zsh", "/h/custom", "", "/h/custom"},
        {false, "/usr/local/bin/fish", "/h/custom", "", "/h/.local/share/fish/fish_history"},
        {false, "fish", "", "/x/data", "/x/data/fish/fish_history"},
        {false, "/bin/zshx", "", "", "/h/.bash_history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shell + " " + c.histfile + " " + c.xdg);
        EXPECT_EQ(default_history_file("/h", "/h/.bash_history", c.bash_exists, c.shell, c.histfile, c.xdg), c.want);
    }
}

}  // namespace

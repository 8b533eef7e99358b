// Which format a history is read in, and which file is read by default.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "history_format.h"

namespace {

// Pins down how a history's format is chosen and which file is read by default. Detection takes
// the text, its size and a path: marks in the first 20 lines decide, and the file name counts when
// the text has none of them. Separate tests cover the stricter check that lets bash entries span
// lines, the refusal of binary data, and the mapping from shell names to formats. The last test
// joins these by choosing a default file and the shell to read it as. Inputs are passed as
// arguments, so nothing here depends on the machine's own histories.
const char* name_of(Shell s) {
    switch (s) {
        case Shell::kBash: return "bash";
        case Shell::kZsh: return "zsh";
        case Shell::kFish: return "fish";
        // Any value without a case above prints as "auto", kPowerShell and kNu included.
        default: return "auto";
    }
}

TEST(HistoryFormat, DetectionLooksAtTheFirstLinesOnly) {
    struct Case {
        const char* what;
        std::string text;
        // May be null, as in the "no name" row, where the text alone has to decide.
        const char* path;
        Shell want;
    };
    std::string bash20;
    for (int i = 0; i < 20; ++i) bash20 += "ls " + std::to_string(i) + "\n";
    std::string zsh_late;  // 19 plain lines, then an extended one: the 20th
    for (int i = 0; i < 19; ++i) zsh_late += "ls\n";
    zsh_late += ": 1700000000:0;ls\n";
    // The path "h" matches no known history name, so those rows test the text alone. A '#'
    // directly followed by a digit outranks an extended zsh line: "#1700000000" before ": 1:0;ls"
    // gives bash, while "# 1700000000" is no timestamp and the same line then gives zsh. A fish
    // mark counts on the first line, after an optional BOM, but not on the second.
    const Case cases[] = {
        {"bash with timestamps", "#1700000000\nls\n", "h", Shell::kBash},
        {"bash plain", "ls -la\ngit status\n", "h", Shell::kBash},
        {"empty", "", "h", Shell::kBash},
        {"zsh extended", ": 1700000000:0;ls -la\n", "h", Shell::kZsh},
        {"zsh extended after blank lines and a BOM", "\xEF\xBB\xBF\n\r\n: 1:0;ls\n", "h", Shell::kZsh},
        {"zsh extended, CR LF", ": 1:0;ls\r\n", "h", Shell::kZsh},
        {"zsh: plain lines, then extended ones", "ls\ncd src\n: 1700000000:0;git status\n", "h", Shell::kZsh},
        {"zsh: one extended line among 20", zsh_late, "h", Shell::kZsh},
        {"an extended line beside a bash timestamp stays bash", "ls\n#1700000000\n: 1:0;ls\n", "h", Shell::kBash},
        {"a bash timestamp is '#' and a digit", "ls\n# 1700000000\n: 1:0;ls\n", "h", Shell::kZsh},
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
        {"plain zsh by name, .zsh_histfile", "ls\n", "/h/.zsh_histfile", Shell::kZsh},
        {"fish by name: fish 1.x starts with '#'", "# 1700000000\nls\n", "/h/.config/fish/fish_history", Shell::kFish},
        {"name only as the whole file name", "ls\n", "/h/x.zsh_history", Shell::kBash},
        {"content wins over the name", "- cmd: ls\n", "/h/.zsh_history", Shell::kFish},
        {"no name", "ls\n", nullptr, Shell::kBash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as names so that a failure prints "zsh" or "bash" rather than an enum's number.
        EXPECT_STREQ(name_of(detect_shell(c.text.data(), c.text.size(), c.path)), name_of(c.want));
    }
}

// The timestamp has to start at byte 0 and be '#' plus a digit. One blank line or one command
// ahead of it is enough to make the answer false, and "#1" passes even without a newline.
TEST(HistoryFormat, BashJoinsLinesOnlyUnderAFirstTimestamp) {
    const std::pair<std::string, bool> cases[] = {
        {"#1700000000\nls\n", true}, {"#0\n", true},        {"#1", true},       {"# 1700000000\nls\n", false},
        {"#-1\n", false},            {"ls\n#1700000000\n", false}, {"\n#1700000000\n", false}, {"#", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(bash_joins_lines(c.first.data(), c.first.size()), c.second) << c.first;
}

TEST(HistoryFormat, BinaryFilesAreToldFromHistories) {
    // The literal is split because a hex escape takes every hex digit that follows: written as one
    // piece, the 'E' of "ELF" would become part of \x7f.
    std::string elf("\x7f" "ELF\x02\x01\x01", 7);
    // "PE" lands at offset 64, after 2 + 62 bytes. "MZ" alone must not be enough, as the "MZ is a
    // word" row shows.
    std::string pe = "MZ" + std::string(62, '\0') + "PE";
    std::string nul_most(4096, '\0');
    // Leaves 2096 NULs of 4096 bytes, just over half.
    nul_most.replace(0, 2000, std::string(2000, 'x'));
    std::string nul_half(4096, 'x');
    // Exactly 2048 of 4096 bytes are NUL, the boundary that still counts as text.
    nul_half.replace(0, 2048, std::string(2048, '\0'));
    // Rows with embedded NULs give their length, since a std::string built from a bare literal
    // stops at the first NUL. The "ls\0\0x" row holds 3 NULs in 10 bytes, too few to be binary.
    const std::pair<std::string, bool> cases[] = {
        {elf, true},
        {pe, true},
        {std::string("\x1f\x8b\x08\0", 4), true},
        {"PK\x03\x04rest", true},
        {"\x89PNG\r\n\x1a\n....", true},
        {"BZh91AY&SY...", true},
        {std::string("SQLite format 3\0", 16), true},
        {nul_most, true},
        {nul_half, false},  // not most
        {"MZ is a word\nls\n", false},
        {"BZh is a word\n", false},
        {"#1700000000\nls -la\n", false},
        {std::string("ls\0\0x\n\0\nls\n", 10), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(looks_binary(c.first.data(), c.first.size()), c.second) << c.first;
}

// Names match exactly and in lower case: "Zsh" and the empty name both give kAuto.
TEST(HistoryFormat, ShellNames) {
    EXPECT_EQ(shell_from_name("bash"), Shell::kBash);
    EXPECT_EQ(shell_from_name("zsh"), Shell::kZsh);
    EXPECT_EQ(shell_from_name("fish"), Shell::kFish);
    EXPECT_EQ(shell_from_name("Zsh"), Shell::kAuto);
    EXPECT_EQ(shell_from_name("powershell"), Shell::kPowerShell);
    EXPECT_EQ(shell_from_name("pwsh"), Shell::kPowerShell);
    EXPECT_EQ(shell_from_name("nu"), Shell::kNu);
    EXPECT_EQ(shell_from_name(""), Shell::kAuto);
}

TEST(HistoryFormat, DefaultFileFollowsTheUsersShell) {
    struct Case {
        bool bash_exists;
        std::string shell, histfile, xdg, want;
    };
    // An existing bash history wins over everything else, even for a zsh user with a custom
    // histfile. Otherwise the last part of the shell's path decides, matched whole, so "/bin/zshx"
    // falls back to bash. Only the zsh rows take histfile, and xdg replaces "/h/.local/share" for
    // fish and pwsh.
    const Case cases[] = {
        {true, "/usr/bin/zsh", "/h/custom", "", "/h/.bash_history"},
        {false, "/bin/bash", "", "", "/h/.bash_history"},
        {false, "", "", "", "/h/.bash_history"},
        {false, "/usr/bin/zsh", "", "", "/h/.zsh_history"},
        {false, "/usr/bin/zsh", "/h/custom", "", "/h/custom"},
        {false, "/usr/local/bin/fish", "/h/custom", "", "/h/.local/share/fish/fish_history"},
        {false, "fish", "", "/x/data", "/x/data/fish/fish_history"},
        {false, "/bin/zshx", "", "", "/h/.bash_history"},
        {false, "/opt/microsoft/powershell/7/pwsh", "", "", "/h/.local/share/powershell/PSReadLine/ConsoleHost_history.txt"},
        {false, "/usr/bin/pwsh", "", "/x/data", "/x/data/powershell/PSReadLine/ConsoleHost_history.txt"},
        {true, "/usr/bin/pwsh", "", "", "/h/.bash_history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shell + " " + c.histfile + " " + c.xdg);
        EXPECT_EQ(default_history_file("/h", "/h/.bash_history", c.bash_exists, c.shell, c.histfile, c.xdg), c.want);
    }
    // A zsh or fish user's own history is read as that shell's, whatever
    // its name; ~/.bash_history is detected as any file is.
    EXPECT_EQ(default_history_shell(false, "/usr/bin/zsh"), Shell::kZsh);
    EXPECT_EQ(default_history_shell(false, "/usr/local/bin/fish"), Shell::kFish);
    // The file chosen here is ~/.bash_history, so the user's shell must not force the zsh format
    // on it.
    EXPECT_EQ(default_history_shell(true, "/usr/bin/zsh"), Shell::kAuto);
    EXPECT_EQ(default_history_shell(false, "/bin/bash"), Shell::kAuto);
    EXPECT_EQ(default_history_shell(false, "/bin/zshx"), Shell::kAuto);
    EXPECT_EQ(default_history_shell(false, "/usr/bin/pwsh"), Shell::kPowerShell);
}

}  // namespace

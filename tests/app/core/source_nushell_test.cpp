// nushell's plain history.txt: a command a line, `<\n>` for a newline in
// one, found by its name in a nushell folder or by --shell nu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyse.h"
#include "source_nushell.h"
#include "vx_os.h"
#include "vxtest.h"

namespace {

// In these literals `<\\n>` is four characters of text, while `\n` is a real line end.
TEST(Nushell, CommandsOfAFile) {
    struct Case {
        std::string text;
        std::vector<std::string> commands;
    };
    // A CR before the line end is dropped and an empty line gives no command. A marker at the very
    // start still yields a newline, and `<\n` without its closing `>` stays as typed.
    const Case cases[] = {
        {"ls\ncd ~\n", {"ls", "cd ~"}},
        {"ls | where size > 1kb\r\n\r\nhelp\r\n", {"ls | where size > 1kb", "help"}},
        {"def f [] {<\\n>  ls<\\n>}\nf", {"def f [] {\n  ls\n}", "f"}},
        {"<\\n>ls\n", {"\nls"}},
        {"echo '<\\n' x\n", {"echo '<\\n' x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        nushell_commands(c.text.data(), c.text.size(), [&](std::string_view s) { got.emplace_back(s); });
        EXPECT_EQ(got, c.commands) << c.text;
    }
    // The file name alone is too common to go by, so the folder must match as well.
    EXPECT_TRUE(nushell_history_name("/home/a/.config/nushell/history.txt"));
    EXPECT_FALSE(nushell_history_name("/home/a/history.txt"));
}

TEST(Nushell, AnalysedByNameOrShell) {
    vxtest::TempDir dir;
    // Three commands: a push wrapped in newlines, then `ls` twice. The leading newline must not
    // hide `git push` from the key.
    const std::string text = "<\\n>git push<\\n>\nls\nls -a\n";
    const std::string named = dir.path() + "/nushell/history.txt";
    // The folder has to exist before the file is written into it.
    vx_make_parent_dirs(named);
    dir.write("nushell/history.txt", text);
    const std::string plain = dir.write("h.txt", text);
    for (const auto& c : {std::make_pair(named, Shell::kAuto), std::make_pair(plain, Shell::kNu)}) {
        Query q;
        q.files = {c.first};
        q.shell = c.second;
        const Analysis a = analyse(q);
        ASSERT_TRUE(a.answered());
        EXPECT_EQ(a.total, 3);
        ASSERT_EQ(a.keys.size(), 2u);
        // Keys come by count: `ls` with 2 stands before `git push` with 1, although the push is
        // first in the file.
        EXPECT_EQ(a.keys[0].key, "ls");
        EXPECT_EQ(a.keys[1].key, "git push");
        // The read reports the shell that was settled on, so a query left at kAuto also ends as
        // kNu.
        EXPECT_EQ(a.reads[0].shell, Shell::kNu);
    }
}

}  // namespace

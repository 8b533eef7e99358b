// PSReadLine's history: commands of several lines, the byte-order mark and
// CR LF, detection by name and content, UTF-16 refused, and its key rule.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analyse.h"
#include "source_powershell.h"
#include "source_read.h"
#include "source_records.h"
#include "vxtest.h"

namespace {

// Collects the commands as copies. A view handed to the callback cannot always point into the
// text, since a continued command loses its backticks, so it is not kept past the call.
std::vector<std::string> commands_of(const std::string& text) {
    std::vector<std::string> out;
    powershell_commands(text.data(), text.size(), [&](std::string_view c) { out.emplace_back(c); });
    return out;
}

// A backtick at the end of a line joins the next one: the backtick and any CR go, the newline
// stays.
TEST(PowerShell, CommandsOfAFile) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> commands;
    };
    // Empty lines are skipped only between commands. A line holding just a backtick opens a
    // command, so "`\nls" becomes a newline and `ls`. A backtick on the last line has nothing to
    // join and is simply dropped, and one in mid-line is ordinary text.
    const Case cases[] = {
        {"lf", "Get-ChildItem\nls\n", {"Get-ChildItem", "ls"}},
        {"crlf and bom", "\xEF\xBB\xBFGet-Date\r\ncd ..\r\n", {"Get-Date", "cd .."}},
        {"no final newline", "a\nb", {"a", "b"}},
        {"empty lines skipped", "a\n\n\r\nb\n", {"a", "b"}},
        {"backtick continues", "foreach ($i in 1..3) {`\n  Write-Host $i`\n}\nls\n",
         {"foreach ($i in 1..3) {\n  Write-Host $i\n}", "ls"}},
        {"continued with crlf", "Get-Item `\r\n  -Path x\r\n", {"Get-Item \n  -Path x"}},
        {"backtick on the last line", "a`", {"a"}},
        {"a command starting empty", "`\nls\n", {"\nls"}},
        {"backtick inside a line", "Write-Host `t x\n", {"Write-Host `t x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commands_of(c.text), c.commands);
    }
}

// Both rules skip leading white space and join a known tool to its subcommand with one blank.
TEST(PowerShell, RecordKeyRule) {
    struct Case {
        const char* text;
        RecordKeyRule rule;
        const char* key;
    };
    // The PowerShell rule also ends a word at `;` or `|`, so `Get-Date;ls` gives `Get-Date`, while
    // the plain rule keeps `ls;pwd` whole. Tool names must match in full: `systemctls` takes no
    // second word.
    const Case cases[] = {
        {"Get-ChildItem -Recurse", RecordKeyRule::kPowerShell, "Get-ChildItem"},
        {"Get-Date;ls", RecordKeyRule::kPowerShell, "Get-Date"},
        {"gci|Select-Object -First 1", RecordKeyRule::kPowerShell, "gci"},
        {"git   status -s", RecordKeyRule::kPowerShell, "git status"},
        {"  \n\tdocker ps", RecordKeyRule::kPlain, "docker ps"},
        {"ls;pwd", RecordKeyRule::kPlain, "ls;pwd"},
        {"sudo", RecordKeyRule::kPlain, "sudo"},
        {"   ", RecordKeyRule::kPlain, ""},
        {"systemctl restart nginx", RecordKeyRule::kPowerShell, "systemctl restart"},
        {"systemctls restart", RecordKeyRule::kPowerShell, "systemctls"},
        {"gi x", RecordKeyRule::kPowerShell, "gi"},
        {"\r\nmake\r", RecordKeyRule::kPlain, "make"},
        {"git\tstatus", RecordKeyRule::kPlain, "git status"},
        {"cargo  build --release", RecordKeyRule::kPlain, "cargo build"},
    };
    // One scratch for every case, as a tally keeps it: a key put together
    // in it is not left over in the next.
    std::string scratch;
    // The key may lie in scratch, so it is copied and compared before the next call writes there
    // again.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(record_key(c.text, c.rule, scratch)), c.key) << c.text;
    const std::string long_word(600, 'x');
    // A 600-byte word is cut to its first 511 bytes; the short key that follows checks that
    // nothing of it remains.
    EXPECT_EQ(record_key(long_word, RecordKeyRule::kPlain, scratch), long_word.substr(0, 511));
    EXPECT_EQ(record_key("ls -l", RecordKeyRule::kPlain, scratch), "ls");
    EXPECT_TRUE(powershell_cmdlet("Get-ChildItem"));
    EXPECT_TRUE(powershell_cmdlet("set-location"));
    // A dash is not enough to make a cmdlet: `git-lfs` has one too, and `Get-` has nothing after
    // it. Case does not matter, as `set-location` shows.
    EXPECT_FALSE(powershell_cmdlet("git-lfs"));
    EXPECT_FALSE(powershell_cmdlet("Get-"));
    EXPECT_FALSE(powershell_cmdlet("ls"));
}

// The name is tried on Windows and Unix paths and in lower case; content decides for files whose
// name says nothing.
TEST(PowerShell, Detection) {
    EXPECT_TRUE(powershell_history_name("C:\\Users\\a\\AppData\\Roaming\\Microsoft\\Windows\\PowerShell\\PSReadLine\\ConsoleHost_history.txt"));
    EXPECT_TRUE(powershell_history_name("/home/a/.local/share/powershell/PSReadLine/Visual Studio Code Host_history.txt"));
    EXPECT_TRUE(powershell_history_name("consolehost_history.txt"));
    EXPECT_FALSE(powershell_history_name("/tmp/my_history.txt"));
    // Two of these four lines are cmdlets, against none in the bash text.
    const std::string ps = "Get-ChildItem\nls\ncd src\nSet-Location ..\n";
    const std::string bash = "ls\ncd src\nmake\ngit status\n";
    EXPECT_TRUE(looks_powershell(ps.data(), ps.size()));
    EXPECT_FALSE(looks_powershell(bash.data(), bash.size()));
    // The lengths are passed by hand because the text holds zero bytes. The second sample has no
    // byte-order mark and is known by its zeros alone.
    EXPECT_TRUE(utf16_text("\xFF\xFEG\0", 4));
    EXPECT_TRUE(utf16_text("G\0e\0t\0", 6));
    EXPECT_FALSE(utf16_text("Get-Date", 8));

    vxtest::TempDir dir;
    const std::string by_content = dir.write("history", ps);
    const std::string plain = dir.write("bash_history", bash);
    // Holds a cmdlet, but a bash time stamp stands above it, so it must not be taken for
    // PowerShell.
    const std::string stamped = dir.write("stamped", "#1700000000\nGet-Date\n");
    std::string error;
    EXPECT_EQ(pick_source(by_content, Shell::kAuto, false, error), Shell::kPowerShell);
    // kAuto coming back means that no particular shell was recognised.
    EXPECT_EQ(pick_source(plain, Shell::kAuto, false, error), Shell::kAuto);
    EXPECT_EQ(pick_source(stamped, Shell::kAuto, false, error), Shell::kAuto);
    // A shell that was asked for wins over what the content looks like.
    EXPECT_EQ(pick_source(plain, Shell::kPowerShell, false, error), Shell::kPowerShell);
    EXPECT_TRUE(error.empty());
}

TEST(PowerShell, AnalysedFromAFile) {
    vxtest::TempDir dir;
    const std::string path =
        dir.write("ConsoleHost_history.txt",
                  "\xEF\xBB\xBFGet-ChildItem\r\ngit status\r\nGet-ChildItem -Force\r\nif ($x) {`\r\n  ls`\r\n}\r\n"
                  "gci\r\n");
    Query q;
    q.files = {path};
    const Analysis a = analyse(q);
    ASSERT_TRUE(a.answered());
    // The `if` block spans three lines but is one command, which makes five in all.
    EXPECT_EQ(a.total, 5);
    EXPECT_EQ(a.with_ts, 0);
    // Four keys for five commands: `Get-ChildItem` counts twice, and the alias `gci` stays a key
    // of its own.
    ASSERT_EQ(a.keys.size(), 4u);
    EXPECT_EQ(a.keys[0].key, "Get-ChildItem");
    EXPECT_EQ(a.keys[0].count, 2);
    ASSERT_EQ(a.reads.size(), 1u);
    EXPECT_EQ(a.reads[0].shell, Shell::kPowerShell);
    ASSERT_EQ(a.sources.notes.size(), 1u);
    EXPECT_NE(a.sources.notes[0].find("keeps no times"), std::string::npos);
    // Under a window every command is left out for lack of time.
    q.window.has_since = true;
    // Even a window open from second 1 lets in no command without a time; the five are reported as
    // left out instead of being lost.
    q.window.since = 1;
    const Analysis w = analyse(q);
    EXPECT_EQ(w.total, 0);
    EXPECT_EQ(w.untimed_left_out, 5);
}

// A large file is counted in parts on several threads, cut only where no
// command continues: the same counts as one pass.
void expect_parts_add_up(const std::string& text) {
    // The expected counts come from a single pass over the text in memory, using the same splitter
    // and key rule as the tests above.
    std::map<std::string, long long> want;
    long long total = 0;
    // Commands without a key are left out of the total as well. The key is copied into the map
    // before scratch goes away.
    powershell_commands(text.data(), text.size(), [&](std::string_view c) {
        std::string scratch;
        const std::string_view k = record_key(c, RecordKeyRule::kPowerShell, scratch);
        if (!k.empty()) ++want[std::string(k)], ++total;
    });
    vxtest::TempDir dir;
    Query q;
    // The file name alone makes the query read this as PowerShell.
    q.files = {dir.write("ConsoleHost_history.txt", text)};
    const Analysis a = analyse(q);
    ASSERT_TRUE(a.answered());
    EXPECT_EQ(a.total, total);
    // Compared as maps, so the order of the keys does not matter here.
    std::map<std::string, long long> got;
    for (const KeyData& k : a.keys) got[k.key] = k.count;
    EXPECT_EQ(got, want);
}

// The text mixes whatever could make a part read differently from the whole, wherever the cuts
// happen to fall.
TEST(PowerShell, PartsAddUpToOnePass) {
    std::string text = "\xEF\xBB\xBF";
    // Grows to 6 MiB, with 97 different first words and up to three continued lines for each
    // command.
    for (int i = 0; text.size() < (6u << 20); ++i) {
        text += "Get-Item" + std::to_string(i % 97) + " x";
        for (int k = 0; k < i % 4; ++k) text += "`\r\n  more" + std::to_string(k);
        // Line ends vary: i = 1 gives CR LF, i = 3 a bare LF, and multiples of 15 a doubled CR
        // before the LF.
        text += i % 3 ? "\r\n" : i % 5 ? "\n" : "\r\r\n";
        // A byte-order mark in mid-file: a part that happens to start here must treat it just as
        // the single pass does.
        if (i % 1000 == 0) text += "\xEF\xBB\xBFls\n";
        // Two CRs between the backtick and the line end: the choice of cuts and the reading of
        // commands must agree on whether this line continues.
        if (i % 777 == 0) text += "x`\r\r\n";
    }
    expect_parts_add_up(text);
    // No place to cut: one command of many lines, then a few.
    std::string one = "Get-Long";
    while (one.size() < (5u << 20)) one += " `\r\n  -Arg value";
    // Over 5 MiB belong to one command, so a cut inside it would add commands that the single pass
    // does not see.
    expect_parts_add_up(one + "\r\nls\r\nls\r\n");
}

TEST(PowerShell, Utf16IsRefusedNamingTheFile) {
    vxtest::TempDir dir;
    std::string wide = "\xFF\xFE";
    // A zero after each ASCII character makes it UTF-16 with the low byte first, matching the mark
    // above.
    for (char c : std::string("Get-ChildItem\r\nls\r\n")) wide += c, wide += '\0';
    const std::string named = dir.write("ConsoleHost_history.txt", wide);
    const std::string other = dir.write("history.txt", wide);
    // The refusal must be the same whether the file is known by its name, by nothing but its
    // content, or by the shell asked for.
    for (const auto& c : {std::make_pair(named, Shell::kAuto), std::make_pair(other, Shell::kAuto),
                          std::make_pair(other, Shell::kPowerShell)}) {
        Query q;
        q.files = {c.first};
        q.shell = c.second;
        const Analysis a = analyse(q);
        EXPECT_EQ(a.status, 1);
        EXPECT_TRUE(a.keys.empty());
        ASSERT_EQ(a.errors.size(), 1u);
        // The message must carry the path, so that a user with several files knows which one was
        // refused.
        EXPECT_NE(a.errors[0].find(c.first + ": a PowerShell history in UTF-16"), std::string::npos) << a.errors[0];
    }
}

// A directory contains itself and what lies below it, not its parent.
TEST(Records, DirectorySubtree) {
    struct Case {
        const char* cwd;
        const char* dir;
        bool in;
    };
    // The match must end at a separator, which keeps `/home/ab` out of `/home/a`. A trailing slash
    // changes nothing, and backslashes count as slashes.
    const Case cases[] = {
        {"/home/a/src", "/home/a", true},   {"/home/a", "/home/a/", true},  {"/home/ab", "/home/a", false},
        {"/home", "/home/a", false},        {"/x", "/", true},              {"C:\\src\\x", "C:/src", true},
    };
    for (const Case& c : cases) EXPECT_EQ(in_directory(c.cwd, c.dir), c.in) << c.cwd << " in " << c.dir;
}

}  // namespace

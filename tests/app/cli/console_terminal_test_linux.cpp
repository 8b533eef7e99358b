// The escape rule end to end: on a pseudo-terminal the report shows a
// key's control bytes as "\xHH"; through a pipe it keeps them byte for
// byte. The Windows build under wine (CMDLENS_WIN_EXE) must agree: wine
// gives a program on a terminal a console, and a pipe stays a pipe.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "vxtest.h"

namespace {

const char kHistory[] = "\x1b]52;c;aGk=\x07\n\x1b[2J\n\x1b[2J\nls\n";

// Standard output and error of argv run on a new pseudo-terminal.
std::string run_on_terminal(const std::vector<std::string>& argv, int status = 0) {
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    EXPECT_GT(pid, 0);
    std::string out;
    char buf[4096];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) break;  // a hang fails on the output
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;  // EIO: the child's side is closed
        out.append(buf, static_cast<size_t>(n));
    }
    close(master);
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == status) << out;
    // The terminal's own line ends and, on wine, the console's cursor moves
    // (which also stand for blanks) are not the program's text; the checks
    // look at what is left without blanks.
    out = std::regex_replace(out, std::regex("\r| |\x1b\\[[?0-9;]*[A-Za-z]"), "");
    return out;
}

void check_program(const std::vector<std::string>& program, const std::string& history) {
    std::vector<std::string> argv = program;
    argv.insert(argv.end(), {"-f", history});

    const std::string shown = run_on_terminal(argv);
    EXPECT_NE(shown.find("2\\x1b[2J\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("1\\x1b]52;c;aGk=\\x07\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\x1b]"), std::string::npos) << shown;

    vxtest::RunResult piped = vxtest::run(argv);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find("      2  \x1b[2J\n      1  \x1b]52;c;aGk=\x07\n"), std::string::npos)
        << piped.out;
    EXPECT_EQ(piped.out.find("\\x"), std::string::npos) << piped.out;
}

// Bytes a terminal obeys (an OSC title or clipboard string, BEL, a C1 CSI,
// a right-to-left override) in keys, in a file's name, in the echoed
// ignore list and in the environment's values: on a terminal none of them
// arrives raw, whatever the format; through a pipe the report's bytes are
// the history's.
const char kOsc[] = "\x1b]0;pwned\x07";
const char kRlo[] = "\xe2\x80\xae";
const char kCsi[] = "\xc2\x9b";

void expect_nothing_raw(const std::string& shown) {
    for (const char* raw : {"\x07", "\x1b]", kRlo, kCsi}) EXPECT_EQ(shown.find(raw), std::string::npos) << shown;
}

// Windows names hold no C0 control: there the name carries the rest.
void check_outside_bytes(const std::vector<std::string>& program, const vxtest::TempDir& tmp, bool windows) {
    const std::string evil = std::string(kOsc) + kRlo + kCsi;
    const std::string base = windows ? std::string("h") + kRlo + kCsi : "h" + evil + "\nhistory: 9 commands";
    const std::string name = tmp.path() + "/" + base;
    tmp.write(base, "k" + evil + "\n#1700000000\nj" + evil + "\nls\n");
    // The answers write keys, commands and names of their own.
    const std::string zsh = name + ".zsh";
    std::string timed;
    for (int i = 0; i < 3; ++i) timed += ": 170000000" + std::to_string(i) + ":5;k" + evil + " --long-option\n";
    tmp.write(base + ".zsh", timed);
    const std::vector<std::vector<std::string>> runs = {
        {name},
        {name, "--csv"},
        {name, "--json"},
        {name, "--first-last", "--share", "--calendar"},
        {name, "--ignore", "ls," + evil},
        {zsh, "--durations", "--suggest-aliases", "--doctor"},
        {zsh, "--durations", "--suggest-aliases"},
        {zsh, "--csv=durations"},
        {zsh, "--compare", "2023", "2023"},
        {zsh, "--compare", "2023", "2023", "--csv"},
    };
    for (const std::vector<std::string>& args : runs) {
        std::vector<std::string> argv = {"env", "VENTRIX_THEME=" + evil, "TZ=" + evil};
        argv.insert(argv.end(), program.begin(), program.end());
        argv.insert(argv.end(), args.begin(), args.end());
        SCOPED_TRACE(args.size() > 1 ? args[1] : "plain");
        const std::string shown = run_on_terminal(argv);
        expect_nothing_raw(shown);
        EXPECT_EQ(shown.find("\nhistory:9"), std::string::npos) << shown;  // no second header line
        argv.erase(argv.begin(), argv.begin() + 3);
        vxtest::RunResult piped = vxtest::run(argv);
        EXPECT_EQ(piped.status, 0) << piped.err;
        if (args.size() == 1) EXPECT_NE(piped.out.find("k" + evil + "\n"), std::string::npos) << piped.out;
    }
    std::vector<std::string> missing = program;
    missing.push_back(name + "/none");
    expect_nothing_raw(run_on_terminal(missing, 1));
}

TEST(ConsoleTerminal, OutsideBytesNeverReachItLinux) {
    vxtest::TempDir tmp;
    check_outside_bytes({vxtest::cmdlens_bin()}, tmp, false);
}

TEST(ConsoleTerminal, OutsideBytesNeverReachItUnderWine) {
    const char* exe = std::getenv("CMDLENS_WIN_EXE");
    if (!exe || !*exe) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    vxtest::TempDir tmp;
    check_outside_bytes({"wine", exe}, tmp, true);
}

// UTF-8 text reaches a terminal as the same characters, box drawing of
// another code page nowhere.
void check_utf8(const std::vector<std::string>& program, const vxtest::TempDir& tmp) {
    const std::string h = tmp.write("u", "#1700000000\n\xd0\x94\xd0\xbe\xd0\xba\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b\n");
    std::vector<std::string> argv = program;
    argv.insert(argv.end(), {h, "--calendar", "--unicode", "--since", "2023-11-01", "--until", "2023-11-30"});
    const std::string shown = run_on_terminal(argv);
    EXPECT_NE(shown.find("1\xd0\x94\xd0\xbe\xd0\xba\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b\n"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\xe2\x96\x88"), std::string::npos) << shown;  // the full block of the busiest day
    EXPECT_EQ(shown.find("\xe2\x95\xa8"), std::string::npos) << shown;  // no OEM box drawing
}

TEST(ConsoleTerminal, Utf8Linux) {
    vxtest::TempDir tmp;
    check_utf8({vxtest::cmdlens_bin()}, tmp);
}

TEST(ConsoleTerminal, Utf8UnderWine) {
    const char* exe = std::getenv("CMDLENS_WIN_EXE");
    if (!exe || !*exe) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    vxtest::TempDir tmp;
    check_utf8({"env", "LC_ALL=C.UTF-8", "wine", exe}, tmp);
}

TEST(ConsoleTerminal, LinuxBuild) {
    vxtest::TempDir tmp;
    check_program({vxtest::cmdlens_bin()}, tmp.write("h", kHistory));
}

TEST(ConsoleTerminal, WindowsBuildUnderWine) {
    const char* exe = std::getenv("CMDLENS_WIN_EXE");
    if (!exe || !*exe) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    vxtest::TempDir tmp;
    check_program({"wine", exe}, tmp.write("h", kHistory));
}

}  // namespace

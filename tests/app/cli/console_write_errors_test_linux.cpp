// A report that cannot be written is a failure on every path: a full disk
// and a closed standard output give status 1 and say why; a reader that
// went away ends the program quietly with the status of SIGPIPE. The
// Windows build under wine (CMDLENS_WIN_EXE) must end the same way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vxtest.h"

namespace {

enum class Out { kFull, kClosed, kNoReader };

struct Ended {
    int status = -1;
    std::string err;
};

// Runs argv with standard output as `out` says and standard error into a
// pipe; status is the exit status, or 128 + the signal that ended it.
Ended run_with(const std::vector<std::string>& argv, Out out) {
    int err_pipe[2];
    int out_pipe[2] = {-1, -1};
    EXPECT_EQ(pipe(err_pipe), 0);
    if (out == Out::kNoReader) {
        EXPECT_EQ(pipe(out_pipe), 0);
        close(out_pipe[0]);  // the reader is gone before the first write
    }
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(err_pipe[1], 2);
        close(err_pipe[0]);
        if (out == Out::kFull) {
            int fd = open("/dev/full", O_WRONLY);
            dup2(fd, 1);
        } else if (out == Out::kClosed) {
            close(1);
        } else {
            dup2(out_pipe[1], 1);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(err_pipe[1]);
    if (out_pipe[1] >= 0) close(out_pipe[1]);
    Ended e;
    char buf[4096];
    for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;) e.err.append(buf, static_cast<size_t>(n));
    close(err_pipe[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    e.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return e;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
};

std::vector<Case> cases(const std::string& history) {
    return {
        {"report", {"-f", history}},
        // Written as they are produced: the failure comes mid-document.
        {"json", {"-f", history, "--json"}},
        {"csv", {"-f", history, "--csv"}},
        {"help", {"--help"}},
        {"version", {"--version"}},
        {"themes", {"--theme"}},
        {"selftest", {"--logic", "selftest"}},
        {"example", {"--logic", "mock"}},
        {"driver help", {"--logic", "run", "--help"}},
    };
}

// Enough keys for a JSON document of many pieces.
std::string many_keys() {
    std::string h = "ls\ngit status\n";
    for (int i = 0; i < 3000; ++i) h += "cmd" + std::to_string(i) + "\n";
    return h;
}

void check_program(const std::vector<std::string>& program, const std::string& history) {
    for (const Case& c : cases(history)) {
        std::vector<std::string> argv = program;
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Ended full = run_with(argv, Out::kFull);
        EXPECT_EQ(full.status, 1) << c.name;
        EXPECT_EQ(full.err, "cmdlens: cannot write the report: No space left on device\n") << c.name;

        Ended closed = run_with(argv, Out::kClosed);
        EXPECT_EQ(closed.status, 1) << c.name;
        EXPECT_EQ(closed.err, "cmdlens: cannot write the report: Bad file descriptor\n") << c.name;

        Ended gone = run_with(argv, Out::kNoReader);
        EXPECT_EQ(gone.status, 128 + SIGPIPE) << c.name;
        EXPECT_EQ(gone.err, "") << c.name;
    }
}

TEST(ConsoleWriteErrors, LinuxBuild) {
    vxtest::TempDir tmp;
    const std::string history = tmp.write("h", many_keys());
    check_program({vxtest::cmdlens_bin()}, history);
}

TEST(ConsoleWriteErrors, WindowsBuildUnderWine) {
    const char* exe = std::getenv("CMDLENS_WIN_EXE");
    if (!exe || !*exe) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    vxtest::TempDir tmp;
    const std::string history = tmp.write("h", many_keys());
    check_program({"wine", exe}, history);
}

}  // namespace

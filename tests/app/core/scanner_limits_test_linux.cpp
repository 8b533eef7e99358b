// The real program under hostile input and tight memory: a 2 GB line and
// an endless /dev/zero keep peak memory flat, and under an address-space
// limit a scan gives either the full report or the out-of-memory error,
// never a report of part of the file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "vxtest.h"

namespace {

struct Ran {
    int status = -1;  // exit status, or 128 + the signal that ended it
    std::string out, err;
    long peak_kb = 0;  // peak resident memory
};

// Runs cmdlens with `args`, an address-space limit when `as_bytes` is set,
// killed after `kill_after_ms` when that is set.
Ran run_cmdlens(const std::vector<std::string>& args, const vxtest::TempDir& dir, long long as_bytes = 0,
                int kill_after_ms = 0) {
    const std::string out = dir.path() + "/out", err = dir.path() + "/err";
    pid_t pid = fork();
    if (pid == 0) {
        if (as_bytes > 0) {
            rlimit lim{static_cast<rlim_t>(as_bytes), static_cast<rlim_t>(as_bytes)};
            setrlimit(RLIMIT_AS, &lim);
        }
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<std::string> argv = {vxtest::cmdlens_bin()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> p;
        for (std::string& a : argv) p.push_back(&a[0]);
        p.push_back(nullptr);
        execv(p[0], p.data());
        _exit(127);
    }
    if (kill_after_ms > 0) {
        usleep(static_cast<useconds_t>(kill_after_ms) * 1000);
        kill(pid, SIGKILL);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    Ran r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = vxtest::read_file(out);
    r.err = vxtest::read_file(err);
    r.peak_kb = ru.ru_maxrss;
    return r;
}

// Flat: about a block per thread and the program itself, whatever the input.
constexpr long kFlatKb = 96 * 1024;

TEST(ScannerLimits, TwoGigabyteLineInASparseFile) {
    vxtest::TempDir dir;
    const std::string path = dir.write("h.txt", "#1700000000\nls -la\n");
    // 2 GB of zero bytes after it (a hole: no disk used), then two commands.
    {
        const int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // Stamps before them: lines after a stamp are one entry until the next.
        const std::string tail = "\n#1700000001\ngit status\n#1700000002\ngit status\n";
        const off_t at = (2LL << 30) + 19;
        ASSERT_EQ(lseek(fd, at, SEEK_SET), at);
        ASSERT_EQ(write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
        close(fd);
    }
    // Mostly NUL bytes: read only when the format is given.
    const Ran r = run_cmdlens({"--shell", "bash", "-f", path}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // The zero bytes make one line that starts with a NUL: bash skips it.
    EXPECT_NE(r.out.find("3 commands"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("git status"), std::string::npos) << r.out;
    EXPECT_LT(r.peak_kb, kFlatKb) << r.peak_kb;
}

// One zsh entry and one fish record of a gigabyte (mostly a hole, read as
// NUL bytes that end their text) are read through like bash's long line.
TEST(ScannerLimits, GigabyteZshAndFishRecordsInASparseFile) {
    const struct {
        const char* shell;
        std::string head, tail;
    } cases[] = {
        {"zsh", ": 1700000000:0;ls -la", "\n: 1700000001:0;git status\n: 1700000002:0;git status\n"},
        {"fish", "- cmd: ls -la", "\n  when: 1700000000\n- cmd: git status\n- cmd: git status\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shell);
        vxtest::TempDir dir;
        const std::string path = dir.write("h.txt", c.head);
        const int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const off_t at = (1LL << 30) + static_cast<off_t>(c.head.size());
        ASSERT_EQ(lseek(fd, at, SEEK_SET), at);
        ASSERT_EQ(write(fd, c.tail.data(), c.tail.size()), static_cast<ssize_t>(c.tail.size()));
        close(fd);
        const Ran r = run_cmdlens({"--shell", c.shell, "-f", path}, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("3 commands"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("git status"), std::string::npos) << r.out;
        EXPECT_LT(r.peak_kb, kFlatKb) << r.peak_kb;
    }
}

TEST(ScannerLimits, DevZeroReadsWithoutGrowing) {
    vxtest::TempDir dir;
    const Ran r = run_cmdlens({"--shell", "bash", "-f", "/dev/zero"}, dir, 0, 3000);
    EXPECT_EQ(r.status, 128 + SIGKILL) << "it read for ever, so it was killed";
    EXPECT_LT(r.peak_kb, kFlatKb) << r.peak_kb;
}

TEST(ScannerLimits, OutOfMemoryIsAnErrorNeverAPartialReport) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space for its shadow
    // and ends the program itself when its own allocator runs short.
    GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
    // Many distinct keys, so the table needs memory as the scan goes, and
    // several blocks so every thread holds one.
    std::string h;
    for (int i = 0; i < 400000; ++i) {
        h += "#" + std::to_string(1700000000 + i * 37) + "\n";  // one stamp per entry
        h += "command" + std::to_string(i % 250000) + " --flag " + std::to_string(i) + "\n";
    }
    vxtest::TempDir dir;
    const std::string path = dir.write("big.txt", h);
    const Ran full = run_cmdlens({"-f", path, "--by-hour"}, dir);
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_NE(full.out.find("400000 commands"), std::string::npos) << full.out.substr(0, 200);
    const std::string oom = "cmdlens: out of memory reading " + path + "\n";
    int failed = 0, passed = 0;
    for (long long mb = 16; mb <= 320; mb += 16) {
        SCOPED_TRACE(std::to_string(mb) + " MB");
        const Ran r = run_cmdlens({"-f", path, "--by-hour"}, dir, mb << 20);
        if (r.status == 0) {
            ++passed;
            EXPECT_EQ(r.out, full.out);
            EXPECT_EQ(r.err, "");
        } else {
            ++failed;
            EXPECT_EQ(r.out, "");
            // A limit too small for the loader to start the program is not
            // the scan's to report; every other failure is the error line.
            if (r.status == 127) EXPECT_NE(r.err.find("error while loading shared libraries"), std::string::npos);
            else EXPECT_EQ(r.status, 1);
            if (r.status == 1) EXPECT_EQ(r.err, oom);
        }
    }
    // The sweep reached both sides of the limit.
    EXPECT_GT(failed, 0);
    EXPECT_GT(passed, 0);
}

}  // namespace

// The background thread end to end: a real application window on Xvfb,
// screenshots, logging, and SIGINT/SIGTERM through the self-pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "thread_app/thread_app_expect.h"
#include "vxtest.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The display the test command gave us (wine's), read before the private
// Xvfb replaces DISPLAY.
const std::string g_outer_display = getenv("DISPLAY") ? getenv("DISPLAY") : "";

struct AppRun {
    int status = -1;  // exit status, or 128 + signal
    std::string err;  // standard error
    double seconds = 0;
    double after_signal = -1;  // from the signal to the end of the process
};

// Starts the test application; when `signal_at` >= 0, sends `sig` that many
// seconds after the start. Standard error goes through a file so it can be
// read after the process ends.
struct Launch {
    std::vector<std::string> prefix = {VX_THREAD_APP};  // program (and its launcher)
    std::string display;                              // empty: inherit
    std::string wait_for;  // signal only once this file exists (start-up time varies)
};

AppRun run_app(const std::vector<std::string>& args, const std::string& dir, int sig = 0,
            double signal_at = -1, const Launch& how = {}) {
    std::string err_path = dir + "/stderr.txt";
    std::vector<std::string> argv = how.prefix;
    argv.insert(argv.end(), args.begin(), args.end());
    auto t0 = clock_type::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        if (!how.display.empty()) setenv("DISPLAY", how.display.c_str(), 1);
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
        cargv.push_back(nullptr);
        execvp(cargv[0], cargv.data());
        _exit(127);
    }
    AppRun r;
    if (pid < 0) return r;
    if (signal_at >= 0) {
        if (!how.wait_for.empty()) {
            while (vxtest::read_file(how.wait_for).empty() &&
                   clock_type::now() - t0 < std::chrono::seconds(30))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(signal_at));
        kill(pid, sig);
    }
    auto t_signal = clock_type::now();
    // Bounded wait: a hung process fails the test instead of ctest's timeout.
    int st = 0;
    for (;;) {
        pid_t w = waitpid(pid, &st, WNOHANG);
        if (w == pid) break;
        if (clock_type::now() - t0 > std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.seconds = std::chrono::duration<double>(clock_type::now() - t0).count();
    if (signal_at >= 0)
        r.after_signal = std::chrono::duration<double>(clock_type::now() - t_signal).count();
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.err = vxtest::read_file(err_path);
    return r;
}

class CommonThread : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(vxtest::xvfb_display().empty()); }
    vxtest::TempDir tmp_;
};

TEST_F(CommonThread, ScreenshotAfterSettleThenExit) {
    std::string shot = tmp_.path() + "/out/shot.png";
    AppRun r = run_app({"--screenshot", shot}, tmp_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "screenshot written to " + shot + "\n");
    EXPECT_GE(r.seconds, 2.0) << "the window gets 2 s to settle";

    expect_quadrants(shot);
    auto check = vxtest::run({"pngcheck", shot});
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST_F(CommonThread, QuietScreenshotPrintsNothing) {
    std::string shot = tmp_.path() + "/q.png";
    AppRun r = run_app({"--quiet", "--screenshot=" + shot}, tmp_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(vxtest::read_file(shot).empty());
}

TEST_F(CommonThread, UnwritableScreenshotExitsOne) {
    std::string blocker = tmp_.write("file", "");
    std::string shot = blocker + "/sub/x.png";
    AppRun r = run_app({"--screenshot", shot}, tmp_.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "error: cannot write screenshot " + shot + "\n");
}

TEST_F(CommonThread, BlackWindowScreenshotExitsOne) {
    std::string shot = tmp_.path() + "/b.png";
    AppRun r = run_app({"--black", "--screenshot", shot}, tmp_.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "error: screenshot is solid black after retries\n");
    EXPECT_TRUE(vxtest::read_file(shot).empty());
}

TEST_F(CommonThread, SignalDuringSettleExitsZeroWithoutFile) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(sig));
        std::string shot = tmp_.path() + "/sig" + std::to_string(sig) + ".png";
        std::string log = tmp_.path() + "/sig" + std::to_string(sig) + ".csv";
        // The log file appears just before the handlers are installed.
        Launch how;
        how.wait_for = log;
        AppRun r = run_app({"--logging", log, "--screenshot", shot}, tmp_.path(), sig, 0.3, how);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Without the pipe the thread would sleep on to the 2 s mark.
        EXPECT_LT(r.after_signal, 1.0) << "the pipe wakes the thread at once";
        EXPECT_TRUE(vxtest::read_file(shot).empty());
        auto events = csv_events(log);
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front(), "event");
        EXPECT_EQ(events.back(), "shutdown");
        EXPECT_EQ(std::count(events.begin(), events.end(), "shutdown"), 1);
    }
}

TEST_F(CommonThread, SamplesPrecedeScreenshotAndOneShutdownEnds) {
    std::string shot = tmp_.path() + "/s.png";
    std::string log = tmp_.path() + "/logs/run.csv";
    AppRun r = run_app({"--logging", log, "--interval", "0.5", "--screenshot", shot}, tmp_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(vxtest::read_file(shot).empty());
    auto events = csv_events(log);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), "event");  // the header: timestamp,app,event,cpu,mem
    EXPECT_EQ(events.back(), "shutdown");
    // Samples at 0, 0.5, 1.0 and 1.5 s; a stalled machine may skip some,
    // never add any.
    auto samples = std::count(events.begin(), events.end(), "sample");
    EXPECT_GE(samples, 2);
    EXPECT_LE(samples, 4);
    EXPECT_EQ(samples + 2, long(events.size()));
    EXPECT_NE(vxtest::read_file(log).find("thread_app,sample,,\n"), std::string::npos);
}

TEST_F(CommonThread, NormalExitWritesExactlyOneShutdown) {
    std::string log = tmp_.path() + "/n.csv";
    AppRun r = run_app({"--logging", log, "--interval", "0.3", "--exit-after=1"}, tmp_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    auto events = csv_events(log);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back(), "shutdown");
    EXPECT_EQ(std::count(events.begin(), events.end(), "shutdown"), 1);
}

TEST_F(CommonThread, MismatchedLogHeaderExitsTwoBeforeTheGui) {
    std::string log = tmp_.write("old.csv", "time,app,event\n");
    AppRun r = run_app({"--logging", log, "--screenshot", tmp_.path() + "/x.png"}, tmp_.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: logging file " + log +
                         " exists with different header 'time,app,event', expected "
                         "'timestamp,app,event,cpu,mem'; refusing to append/truncate\n");
    EXPECT_EQ(vxtest::read_file(log), "time,app,event\n");
    EXPECT_TRUE(vxtest::read_file(tmp_.path() + "/x.png").empty());
}

// The Windows build under wine, interrupted from outside: wine turns the
// SIGINT into a console Ctrl+C, which the runtime hands to our handler.
// (wine ends the process on SIGTERM itself; Windows has no outside SIGTERM.)
TEST_F(CommonThread, WindowsBuildStopsOnConsoleInterrupt) {
    const char* win_exe = getenv("CMDLENS_WIN_EXE");
    if (!win_exe || g_outer_display.empty()) GTEST_SKIP() << "no Windows build to run";
    std::string dir = win_exe;
    std::string app = dir.substr(0, dir.rfind('/')) + "/tests/vx_thread_app.exe";
    if (vxtest::read_file(app).empty()) GTEST_SKIP() << "no " << app;
    std::string shot = tmp_.path() + "/w.png";
    std::string log = tmp_.path() + "/w.csv";
    Launch how{{"wine", app}, g_outer_display, log};
    AppRun r = run_app({"--logging", log, "--screenshot", shot}, tmp_.path(), SIGINT, 0.3, how);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(vxtest::read_file(shot).empty());
    auto events = csv_events(log);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back(), "shutdown");
    EXPECT_EQ(std::count(events.begin(), events.end(), "shutdown"), 1);
}

}  // namespace

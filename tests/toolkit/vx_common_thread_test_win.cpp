// The background thread end to end on the Win32 layer (under wine): the
// test application next to this program, started with CreateProcess.
// Stops are raised inside the application (raise(SIGINT)); an outside
// console interrupt is exercised by the Linux-side test under wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "thread_app/thread_app_expect.h"
#include "vxtest.h"

namespace {

// Starts the test application as a child process and judges it from outside, by its exit code,
// stderr text, run time and the files it leaves. run_app() finds the program through app_path(),
// waits for it to end and fills an AppRun, which the tests compare with exact messages and with
// the events in the CSV log. The initial status DWORD(-1) survives a failed start, so that case
// cannot pass for an expected 0, 1 or 2.
struct AppRun {
    DWORD status = DWORD(-1);
    std::string err;
    double seconds = 0;
};

// Cuts this program's own path after its last separator of either kind: C:\t\tests.exe gives
// C:\t\vx_thread_app.exe. Without a separator, npos + 1 wraps to 0 and the bare file name remains.
std::string app_path() {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, n);
    return dir.substr(0, dir.find_last_of("\\/") + 1) + "vx_thread_app.exe";
}

AppRun run_app(const std::vector<std::string>& args, const vxtest::TempDir& dir) {
    AppRun r;
    std::string err_path = dir.path() + "\\stderr.txt";
    // TRUE makes the handle inheritable; without it the child could not write to the file, even
    // with handle inheritance on in CreateProcessA.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE err = CreateFileA(err_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(err, INVALID_HANDLE_VALUE);
    std::string cmd = "\"" + app_path() + "\"";
    // The quotes keep a path with spaces in one argument. Quotes inside an argument are not
    // escaped, so callers must pass none.
    for (const auto& a : args) cmd += " \"" + a + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    auto t0 = std::chrono::steady_clock::now();
    BOOL ok = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &si, &pi);
    // The child has its own inherited handle by now. Closing ours before the check of ok also
    // covers the failed start.
    CloseHandle(err);
    EXPECT_TRUE(ok) << "cannot start " << app_path();
    if (!ok) return r;
    // A hung application is killed after 60 seconds and then shows up as status 99.
    // TerminateProcess returns before the process is gone, so the second wait is needed for a
    // final exit code.
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, INFINITE);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    GetExitCodeProcess(pi.hProcess, &r.status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    r.err = vxtest::read_file(err_path);
    r.err.erase(std::remove(r.err.begin(), r.err.end(), '\r'), r.err.end());
    return r;
}

TEST(CommonThreadWin, ScreenshotOfTheDrawnWindow) {
    vxtest::TempDir tmp;
    std::string shot = tmp.path() + "/out/shot.png";
    AppRun r = run_app({"--screenshot", shot}, tmp);
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(r.err, "screenshot written to " + shot + "\n");
    // The application lets the window settle before it takes the picture, so a faster run would
    // mean that the wait was skipped.
    EXPECT_GE(r.seconds, 2.0);

    expect_quadrants(shot);
}

TEST(CommonThreadWin, QuietAndFailures) {
    vxtest::TempDir tmp;
    std::string quiet = tmp.path() + "/q.png";
    AppRun q = run_app({"--quiet", "--screenshot=" + quiet}, tmp);
    EXPECT_EQ(q.status, 0u);
    EXPECT_EQ(q.err, "");
    EXPECT_FALSE(vxtest::read_file(quiet).empty());

    // A regular file stands where the path needs a directory, so "sub" cannot be created below it.
    std::string blocker = tmp.write("file", "");
    std::string bad = blocker + "/sub/x.png";
    AppRun b = run_app({"--screenshot", bad}, tmp);
    EXPECT_EQ(b.status, 1u);
    EXPECT_EQ(b.err, "error: cannot write screenshot " + bad + "\n");

    std::string black = tmp.path() + "/b.png";
    AppRun k = run_app({"--black", "--screenshot", black}, tmp);
    EXPECT_EQ(k.status, 1u);
    EXPECT_EQ(k.err, "error: screenshot is solid black after retries\n");
}

TEST(CommonThreadWin, InterruptDuringSettleClosesTheLog) {
    vxtest::TempDir tmp;
    std::string shot = tmp.path() + "/i.png";
    std::string log = tmp.path() + "/i.csv";
    // The signal comes after 1 second, ahead of the screenshot, which the first test expects no
    // sooner than 2 seconds after the start.
    AppRun r = run_app({"--logging", log, "--screenshot", shot, "--raise-after=1"}, tmp);
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(vxtest::read_file(shot).empty());
    auto events = csv_events(log);
    // The header's "event" counts as an entry too, so three means the header, one event and the
    // shutdown.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back(), "shutdown");
    EXPECT_EQ(std::count(events.begin(), events.end(), "shutdown"), 1);
}

TEST(CommonThreadWin, SamplesThenScreenshotThenOneShutdown) {
    vxtest::TempDir tmp;
    std::string shot = tmp.path() + "/s.png";
    std::string log = tmp.path() + "/s.csv";
    AppRun r = run_app({"--logging", log, "--interval", "0.5", "--screenshot", shot}, tmp);
    EXPECT_EQ(r.status, 0u) << r.err;
    auto events = csv_events(log);
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), "event");
    EXPECT_EQ(events.back(), "shutdown");
    auto samples = std::count(events.begin(), events.end(), "sample");
    EXPECT_GE(samples, 2);
    EXPECT_LE(samples, 4);
    // The 2 stands for the header and the shutdown row: with 3 samples there must be 5 entries.
    // Any other event, or a second shutdown, breaks the sum.
    EXPECT_EQ(samples + 2, long(events.size()));
}

TEST(CommonThreadWin, NormalExitAndHeaderMismatch) {
    vxtest::TempDir tmp;
    std::string log = tmp.path() + "/n.csv";
    AppRun r = run_app({"--logging", log, "--interval", "0.3", "--exit-after=1"}, tmp);
    EXPECT_EQ(r.status, 0u) << r.err;
    auto events = csv_events(log);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back(), "shutdown");
    EXPECT_EQ(std::count(events.begin(), events.end(), "shutdown"), 1);

    std::string old = tmp.write("old.csv", "time,app,event\n");
    AppRun m = run_app({"--logging", old, "--screenshot", tmp.path() + "/x.png"}, tmp);
    EXPECT_EQ(m.status, 2u);
    // rfind with position 0 matches at the start only, which leaves the rest of the message open.
    EXPECT_EQ(m.err.rfind("error: logging file " + old + " exists with different header", 0), 0u)
        << m.err;
    EXPECT_EQ(vxtest::read_file(old), "time,app,event\n");
}

}  // namespace

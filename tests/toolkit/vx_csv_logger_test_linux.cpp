// CSV event logger when writes fail after the open: on a device that
// takes the open and fails every write, and on a file that reaches the
// process's size limit at its first row.
#include "vx_csv_logger.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "vxtest.h"

namespace {

TEST(VxCsvLoggerLinux, FirstWriteErrorIsReportedOnceAndStopsTheLog) {
    VxCsvLogger log;
    std::string err;
    testing::internal::CaptureStderr();
    const bool opened = log.open("/dev/full", "demo", {"a"}, err);
    const bool after_header = log.closed;
    log.log({"1"}, "sample");
    log.log({"2"}, "sample");
    log.close();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened) << err;
    // The header is the first write: it fails, and no row is tried after it.
    EXPECT_TRUE(after_header);
    EXPECT_EQ(log.file, nullptr);
    EXPECT_EQ(
        said,
        "error: cannot write logging file /dev/full: No space left on device; logging stopped\n");
}

TEST(VxCsvLoggerLinux, FirstRowThatCannotBeWrittenStopsTheLog) {
    vxtest::TempDir tmp;
    const std::string header = "timestamp,app,event\n";
    const std::string path = tmp.write("run.csv", header);
    VxCsvLogger log;
    std::string err;
    ASSERT_TRUE(log.open(path, "demo", {}, err)) << err;

    // No byte may go past the header: every row fails with EFBIG.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit lim = old;
    lim.rlim_cur = header.size();
    auto* old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    // Standard error into a pipe: the limit would stop a capture file too.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fds[1], 2);
    log.log({}, "sample");
    const bool stopped = log.closed;
    log.log({}, "sample");
    log.close();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(fds[1]);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
    close(fds[0]);

    EXPECT_TRUE(stopped);
    EXPECT_EQ(said,
              "error: cannot write logging file " + path + ": File too large; logging stopped\n");
    EXPECT_EQ(vxtest::read_file(path), header);
}

}  // namespace

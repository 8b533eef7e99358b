// CSV event logger on a device that takes the open but fails every write.
#include "vx_csv_logger.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(said, "error: cannot write logging file /dev/full: No space left on device; logging stopped\n");
}

}  // namespace

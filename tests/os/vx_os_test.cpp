// The OS module: every file is opened by its UTF-8 name, temporary files
// are exclusive and leave nothing behind on failure, folders are made on
// the way to a file, the pipe wakes a waiter.
#include "vx_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vx_csv_logger.h"
#include "vx_png.h"
#include "vxtest.h"

namespace {

// ü and a CJK character: a runtime that handed the UTF-8 bytes to the
// ANSI file API would create "Ã¼" and "æ—¥" names instead.
const char kName[] = "shot-\xc3\xbc-\xe6\x97\xa5";

bool exists_utf8(const std::string& path) {
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The same bytes through the narrow runtime call: on Windows that is the
// misread name, which must not have been created.
[[maybe_unused]] bool exists_narrow(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

TEST(VxOs, ScreenshotAndLogLandUnderTheirUtf8Names) {
    vxtest::TempDir tmp;
    const std::string png = tmp.path() + "/" + kName + "/" + kName + ".png";
    const std::string csv = tmp.path() + "/" + kName + ".csv";
    std::string error;
    ASSERT_TRUE(vx_write_png_rgb(png, 1, 1, {1, 2, 3}, error)) << error;
    {
        VxCsvLogger log;
        ASSERT_TRUE(log.open(csv, "cmdlens", {}, error)) << error;
        log.log({}, "sample");
    }
    EXPECT_TRUE(exists_utf8(png));
    EXPECT_TRUE(exists_utf8(csv));
#ifdef _WIN32
    EXPECT_FALSE(exists_narrow(png));
    EXPECT_FALSE(exists_narrow(csv));
#endif
    EXPECT_TRUE(vx_remove_file_utf8(png));
    EXPECT_FALSE(exists_utf8(png));
    EXPECT_TRUE(vx_remove_file_utf8(csv));
}

TEST(VxOs, TempFilesAreFreshAndHoldTheirContent) {
    vxtest::TempDir tmp;
    const std::string tmpl = tmp.path() + "/" + kName + "-XXXXXX";
    std::string a, b;
    ASSERT_TRUE(vx_write_temp_file(tmpl.c_str(), "first", a));
    ASSERT_TRUE(vx_write_temp_file(tmpl.c_str(), "second", b));
    EXPECT_NE(a, b);
    std::FILE* f = vx_fopen_utf8(a.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 5u);
    std::fclose(f);
    EXPECT_EQ(std::string(buf), "first");
    EXPECT_TRUE(vx_remove_file_utf8(a));
    EXPECT_TRUE(vx_remove_file_utf8(b));

    std::string none;
    EXPECT_FALSE(vx_write_temp_file("no-placeholder", "x", none));
    EXPECT_TRUE(none.empty());
}

TEST(VxOs, RegularFileTest) {
    vxtest::TempDir tmp;
    const std::string path = tmp.write("plain", "x");
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(vx_is_regular_file(f));
    std::fclose(f);
}

TEST(VxOs, PipeWakesTheWaiter) {
    int fds[2];
    ASSERT_TRUE(vx_make_pipe(fds));
    EXPECT_EQ(vx_wait_readable(fds[0], 0), 0);
    vx_signal_write(fds[1]);
    EXPECT_EQ(vx_wait_readable(fds[0], 5000), 1);
}

TEST(VxOs, LocalAndUtcTimeConvert) {
    vx_time_prepare();
    std::tm utc{};
    ASSERT_TRUE(vx_utc_time(1700000000, utc));
    EXPECT_EQ(utc.tm_year, 123);
    EXPECT_EQ(utc.tm_mon, 10);
    EXPECT_EQ(utc.tm_mday, 14);
    EXPECT_EQ(utc.tm_hour, 22);
    EXPECT_EQ(utc.tm_min, 13);
    std::tm local{};
    EXPECT_TRUE(vx_local_time(1700000000, local));
}

}  // namespace

// A full disk must not turn into a truncated PNG reported as written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "vx_png.h"
#include "vxtest.h"

namespace {

std::vector<unsigned char> image(int w, int h) {
    return std::vector<unsigned char>(size_t(w) * h * 3, 0x5A);
}

TEST(VxPngWriteFailure, DeviceFullIsAnErrorAndTheDeviceStays) {
    std::string err;
    EXPECT_FALSE(vx_write_png_rgb("/dev/full", 64, 64, image(64, 64), err));
    EXPECT_EQ(err, "cannot write screenshot /dev/full");
    struct stat st;
    EXPECT_EQ(stat("/dev/full", &st), 0) << "only a regular file may be removed";
}

TEST(VxPngWriteFailure, ShortWriteRemovesThePartialFile) {
    vxtest::TempDir tmp;
    std::string path = tmp.path() + "/shot.png";
    // Cap the file size below the image so the write comes up short (EFBIG).
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit cap = old;
    cap.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
    std::string err;
    bool ok = vx_write_png_rgb(path, 200, 150, image(200, 150), err);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "cannot write screenshot " + path);
    struct stat st;
    EXPECT_NE(stat(path.c_str(), &st), 0) << "partial file left behind";
}

}  // namespace

// Waiting on the self-pipe: a byte wakes the waiter, otherwise the timeout.
#include <gtest/gtest.h>  // before Xlib, whose macros clash with it

#include "vx_common_thread.h"
#include "vx_os.h"

#include <chrono>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
#ifdef _WIN32
        EXPECT_EQ(_pipe(fd, 4096, _O_BINARY), 0);
#else
        EXPECT_EQ(pipe(fd), 0);
#endif
    }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close_fd(f);
    }
    static void close_fd(int f) {
#ifdef _WIN32
        _close(f);
#else
        close(f);
#endif
    }
    void put() {
        const char b = 1;
#ifdef _WIN32
        EXPECT_EQ(_write(fd[1], &b, 1), 1);
#else
        EXPECT_EQ(write(fd[1], &b, 1), 1);
#endif
    }
};

TEST(VxWaitReadable, TimesOutOnAnEmptyPipe) {
    Pipe p;
    EXPECT_EQ(vx_wait_readable(p.fd[0], 30), 0);
    EXPECT_EQ(vx_wait_readable(p.fd[0], 0), 0);
}

TEST(VxWaitReadable, ByteWrittenDuringTheWaitWakesIt) {
    Pipe p;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        p.put();
    });
    auto t0 = std::chrono::steady_clock::now();
    // A timeout far beyond the test's patience: only the byte can end it.
    int r = vx_wait_readable(p.fd[0], 600000);
    auto waited = std::chrono::steady_clock::now() - t0;
    writer.join();
    EXPECT_EQ(r, 1);
    EXPECT_LT(waited, std::chrono::seconds(60));
    // The byte is never consumed, so later waits return at once.
    EXPECT_EQ(vx_wait_readable(p.fd[0], 600000), 1);
}

TEST(VxWaitReadable, BadDescriptorIsAnError) {
    EXPECT_EQ(vx_wait_readable(-1, 10), -1);
}

}  // namespace

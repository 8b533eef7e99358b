// The window's worker for driver runs: the wanted run's result arrives once,
// a dropped or replaced run's never does.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gui_scan.h"

namespace {

bool settles(GuiScanRunner& r) {
    for (int i = 0; i < 500 && r.working(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !r.working();
}

TEST(GuiScanRunner, ResultOnceThenNothing) {
    GuiScanRunner& r = gui_scan_runner();
    r.start({"--selftest"});
    ASSERT_TRUE(r.wait(10000));
    Result got;
    ASSERT_TRUE(r.take(got));
    EXPECT_EQ(got.rc, 0);
    EXPECT_NE(got.out.find("PASS"), std::string::npos);
    EXPECT_FALSE(r.take(got));
    EXPECT_TRUE(settles(r));
}

TEST(GuiScanRunner, CancelledAndReplacedRunsAreDropped) {
    GuiScanRunner& r = gui_scan_runner();
    r.start({"-f", "no/such/history"});
    r.cancel();
    EXPECT_FALSE(r.wait(200));
    ASSERT_TRUE(settles(r));
    Result got;
    EXPECT_FALSE(r.take(got));

    // The second run replaces the first, queued or running.
    r.start({"-f", "no/such/history"});
    r.start({"--selftest"});
    ASSERT_TRUE(r.wait(10000));
    ASSERT_TRUE(r.take(got));
    EXPECT_EQ(got.rc, 0);
    EXPECT_TRUE(got.errors.empty());
    ASSERT_TRUE(settles(r));
    EXPECT_FALSE(r.take(got));
}

}  // namespace

// The tooltip's timing on a clock the test sets: pending on a target, shown
// at its moment, kept while the pointer stays, gone on another target or a
// press, and placed inside the window.
#include <gtest/gtest.h>

#include "vx_tooltip.h"

namespace {

using Clock = VxTooltip::Clock;
using std::chrono::milliseconds;

TEST(VxTooltip, ComesAfterTheDelayAndGoesWithTheTarget) {
    VxTooltip t;
    t.window_w = 400;
    t.window_h = 300;
    const Clock::time_point t0{};
    const int a = 0, b = 0;
    EXPECT_EQ(t.wait_ms(t0), -1);
    EXPECT_FALSE(t.hover(&a, "tip a", 10, 10, t0));
    EXPECT_EQ(t.wait_ms(t0), VxTooltip::kDelayMs);
    EXPECT_FALSE(t.hover(&a, "tip a", 12, 11, t0 + milliseconds(100)));  // the same target: the wait goes on
    EXPECT_EQ(t.wait_ms(t0 + milliseconds(100)), VxTooltip::kDelayMs - 100);
    EXPECT_FALSE(t.tick(t0 + milliseconds(VxTooltip::kDelayMs - 1)));
    EXPECT_TRUE(t.tick(t0 + milliseconds(VxTooltip::kDelayMs)));
    EXPECT_TRUE(t.shown);
    EXPECT_EQ(t.wait_ms(t0), -1);
    EXPECT_EQ(t.y1, 30);  // below the pointer
    EXPECT_FALSE(t.hover(&a, "tip a", 20, 20, t0 + milliseconds(900)));
    EXPECT_TRUE(t.shown);
    // Another target: hidden at once, its own wait begins.
    EXPECT_TRUE(t.hover(&b, "tip b", 390, 295, t0 + milliseconds(1000)));
    EXPECT_FALSE(t.shown);
    ASSERT_TRUE(t.tick(t0 + milliseconds(1000 + VxTooltip::kDelayMs)));
    EXPECT_LT(t.x2, 400);  // moved left and above the pointer to stay inside
    EXPECT_LT(t.y2, 295);
    EXPECT_TRUE(t.dismiss());
    EXPECT_FALSE(t.shown);
    // Dismissed: nothing comes back until the pointer leaves and returns.
    EXPECT_FALSE(t.hover(&b, "tip b", 391, 295, t0 + milliseconds(3000)));
    EXPECT_EQ(t.wait_ms(t0 + milliseconds(3000)), -1);
    EXPECT_FALSE(t.hover(nullptr, "", 0, 0, t0 + milliseconds(3100)));
    EXPECT_FALSE(t.hover(&b, "tip b", 391, 295, t0 + milliseconds(3200)));
    EXPECT_EQ(t.wait_ms(t0 + milliseconds(3200)), VxTooltip::kDelayMs);
}

}  // namespace

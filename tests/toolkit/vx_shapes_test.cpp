// Shape rules that need no X server: the radius rule and the hit test.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_cards.h"
#include "vx_shapes.h"
#include "vx_theme.h"
#include "vxtest_env.h"

#include <cstdlib>

namespace {

TEST(RadiusFor, DesignDefaults) {
    struct Case { int w, h, min_r, want; };
    const Case cases[] = {
        {100, 30, 0, 8},    // normal control
        {300, 40, 0, 18},   // large by width: 17.6 rounded
        {100, 90, 0, 18},   // large by height
        {299, 89, 0, 8},
        {300, 20, 0, 10},   // clamped to half the height
        {50, 50, 60, 20},   // k clamped to 40, x 0.5
        {100, 30, 13, 8},   // font height below the base radius
        {100, 60, 20, 10},  // font height above it
        {5, 3, 0, 1},
        {0, 30, 0, 0},
        {-4, 30, 0, 0},     // never negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(xf::radius_for(c.w, c.h, c.min_r), c.want) << c.w << "x" << c.h << " min " << c.min_r;
}

TEST(RoundedContains, CornersEdgesAndSwitch) {
    xf::design_ref().applied = true;
    vxtest::unset_env("VENTRIX_ROUNDED");
    struct Case { int px, py, r; bool want; };
    // Rectangle (10, 20)-(110, 50).
    const Case cases[] = {
        {10, 20, 8, false},   // the exact corner
        {18, 20, 8, true},    // x0 + 8 on the top edge
        {12, 22, 8, false},   // still outside the arc (dx = dy = 6)
        {13, 23, 8, true},    // 5^2 + 5^2 <= 64
        {110, 50, 8, false},
        {60, 35, 8, true},
        {9, 35, 8, false},    // outside the box
        {111, 35, 8, false},
        {10, 20, 0, true},    // square corners
        {10, 20, -3, true},
        {10, 20, 100, false}, // radius limited to half the height (15)
        {10, 35, 100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xf::rounded_contains(c.px, c.py, 10, 20, 110, 50, c.r), c.want)
            << c.px << "," << c.py << " r " << c.r;

    vxtest::set_env("VENTRIX_ROUNDED", "off");
    EXPECT_TRUE(xf::rounded_contains(10, 20, 10, 20, 110, 50, 8));
    EXPECT_FALSE(xf::rounded_contains(9, 20, 10, 20, 110, 50, 8));
    vxtest::set_env("VENTRIX_ROUNDED", "OFF");  // only exact "0" or "off" switch it
    EXPECT_FALSE(xf::rounded_contains(10, 20, 10, 20, 110, 50, 8));
    vxtest::unset_env("VENTRIX_ROUNDED");
    xf::design_ref().applied = false;
    EXPECT_TRUE(xf::rounded_contains(10, 20, 10, 20, 110, 50, 8));
}

TEST(Gradient, LightenAndDarken) {
    const Srgb base{100, 0, 255};
    const Srgb hi = xf::lighten_rgb(base), lo = xf::darken_rgb(base);
    EXPECT_EQ(hi.r, 111);  // 100 + 155 * 0.07 = 110.85
    EXPECT_EQ(hi.g, 18);   // 17.85
    EXPECT_EQ(hi.b, 255);
    EXPECT_EQ(lo.r, 95);
    EXPECT_EQ(lo.g, 0);
    EXPECT_EQ(lo.b, 242);  // 242.25
}

}  // namespace

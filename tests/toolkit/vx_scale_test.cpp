// The scale rule: DPI from the resources or the screen size, quarter steps,
// the forced values, and the bitmap face chosen for each scale.
#include <gtest/gtest.h>

#include "vx_scale.h"
#include "vxtest_env.h"

namespace {

TEST(VxScale, DpiRuleAndSteps) {
    struct Case {
        const char* resources;
        int px, mm;
        double scale;
    } cases[] = {
        {"Xft.dpi:\t192\n", 1920, 508, 2.0},           // the resource wins over the size
        {"Xft.dpi: 144\nXft.hinting: 1\n", 0, 0, 1.5},
        {"Xft.dpi:\t120\n", 0, 0, 1.25},
        {"Xft.dpi:\t96\n", 3840, 300, 1.0},            // a 96 from the desktop is kept
        {"Xft.dpi:\t108\n", 0, 0, 1.25},               // 1.125 rounds up to the next step
        {"Xft.dpi:\t72\n", 0, 0, 1.0},                 // never smaller than 1
        {"Xft.dpi:\t1000\n", 0, 0, 4.0},               // capped
        {"Xcursor.size: 24\n", 3840, 508, 2.0},        // no Xft.dpi: 192 dpi from the size
        {nullptr, 1920, 508, 1.0},                     // 96 dpi
        {nullptr, 2560, 406, 1.75},                    // 160 dpi
        {nullptr, 1280, 0, 1.0},                       // no size: unscaled
        {nullptr, 1280, 1, 1.0},                       // a placeholder size says nothing
        {"", 0, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "(null)");
        SCOPED_TRACE(c.px);
        EXPECT_DOUBLE_EQ(vx_scale_from_dpi(vx_dpi_rule(c.resources, c.px, c.mm)), c.scale);
    }
}

TEST(VxScale, ParseAndForce) {
    struct { const char* text; double v; } cases[] = {
        {"1", 1.0}, {"1.1", 1.0}, {"1.13", 1.25}, {"2.0", 2.0}, {"0.5", 0.5}, {"4", 4.0},
        {"0.4", 0}, {"5", 0}, {"", 0}, {nullptr, 0}, {"2x", 0}, {"nan", 0}, {"-1", 0},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(vx_scale_parse(c.text), c.v) << (c.text ? c.text : "(null)");

    // --scale beats VENTRIX_SCALE, which beats the display; no display is 1.
    vxtest::put_env("VENTRIX_SCALE", "1.5");
    EXPECT_DOUBLE_EQ(vx_scale_resolve(nullptr, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(vx_scale_ref(), 2.0);
    EXPECT_DOUBLE_EQ(vx_scale_resolve(nullptr, 0), 1.5);
    vxtest::put_env("VENTRIX_SCALE", "junk");
    EXPECT_DOUBLE_EQ(vx_scale_resolve(nullptr, 0), 1.0);
    vxtest::put_env("VENTRIX_SCALE", nullptr);
    EXPECT_DOUBLE_EQ(vx_scale_resolve(nullptr, 0), 1.0);
    EXPECT_DOUBLE_EQ(vx_scale_ref(), 1.0);
}

TEST(VxScale, SizesAndFaces) {
    struct { double s; int px; int scaled760; } cases[] = {
        {0.5, 13, 380}, {1.0, 13, 760}, {1.25, 15, 950}, {1.5, 18, 1140},
        {1.75, 20, 1330}, {2.0, 24, 1520}, {3.0, 24, 2280},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(vx_scaled_font_px(c.s), c.px);
        EXPECT_EQ(vx_scaled(760, c.s), c.scaled760);
    }
    EXPECT_EQ(vx_scaled_font_name(1.0), "-misc-fixed-medium-r-normal--13-*");
    EXPECT_EQ(vx_scaled_font_name(1.75), "-misc-fixed-medium-r-normal--20-*");
    EXPECT_EQ(vx_scaled_font_name(2.0), "-sony-fixed-medium-r-normal--24-*-*-*-*-*-iso8859-1");
}

}  // namespace

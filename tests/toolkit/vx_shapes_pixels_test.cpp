// Flat and rounded shapes drawn into a pixmap on a private Xvfb.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_shapes.h"
#include "vx_theme.h"
#include "vxtest_env.h"
#include "vxtest_gtest.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kBg = 0x102030, kFill = 0xC08040, kLine = 0x00FF00;

class ShapesX : public vxtest::DisplayTest {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        ASSERT_TRUE(c_.open(display_, 160, 100));
        c_.fill(kBg);
        xf::design_ref() = xf::Design{};
        xf::rounded_fill_rect() = xf::RoundedFill{};
        vxtest::unset_env("VENTRIX_ROUNDED");
    }
    void TearDown() override {
        c_.close();
        xf::design_ref() = xf::Design{};
    }
    static SStyle style(int radius, int line_width) {
        SStyle s;
        s.bg_pixel = kFill;
        s.border_pixel = kLine;
        s.bg_rgb = {0xC0, 0x80, 0x40};
        s.border_rgb = {0, 255, 0};
        s.has_rgb = true;
        s.radius = radius;
        s.line_width = line_width;
        return s;
    }
    std::uint32_t px(const std::vector<std::uint32_t>& img, int x, int y) const {
        return vxtest::pixel_at(img, c_.width, x, y);
    }
    int count(const std::vector<std::uint32_t>& img, std::uint32_t colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += px(img, x, y) == colour;
        return n;
    }
    vxtest::Canvas c_;
};

TEST_F(ShapesX, FlatFillWithPieCorners) {
    const int x0 = 10, y0 = 10, x1 = 50, y1 = 40, r = 6;
    xf::fill_rounded_rect(display_, c_.pixmap, c_.gc, style(r, 1), x0, y0, x1, y1);
    EXPECT_EQ(xf::rounded_fill_rect().valid, 0);
    EXPECT_EQ(xf::rounded_fill_rect().x1, x1);
    const auto img = c_.read();
    // The fill covers width x height pixels: x1 and y1 themselves stay out.
    EXPECT_EQ(px(img, 30, 25), kFill);
    EXPECT_EQ(px(img, x1 - 1, 25), kFill);
    EXPECT_EQ(px(img, x1, 25), kBg);
    EXPECT_EQ(px(img, 30, y1), kBg);
    EXPECT_EQ(px(img, x0 + r, y0), kFill);
    // Each corner: the very corner is cut away, a point just inside the arc is filled.
    const int corners[][4] = {{x0, y0, x0 + 2, y0 + 2}, {x1 - 1, y0, x1 - 3, y0 + 2},
                              {x1 - 1, y1 - 1, x1 - 3, y1 - 3}, {x0, y1 - 1, x0 + 2, y1 - 3}};
    for (const auto& k : corners) {
        EXPECT_EQ(px(img, k[0], k[1]), kBg) << k[0] << "," << k[1];
        EXPECT_EQ(px(img, k[2], k[3]), kFill) << k[2] << "," << k[3];
    }
}

TEST_F(ShapesX, FlatFillSquareWhenRadiusTooLarge) {
    for (int r : {0, -2, 15, 40}) {  // the box is 40 x 30: 2r must stay below 30
        c_.fill(kBg);
        xf::fill_rounded_rect(display_, c_.pixmap, c_.gc, style(r, 1), 10, 10, 50, 40);
        const auto img = c_.read();
        EXPECT_EQ(px(img, 10, 10), kFill) << r;
        EXPECT_EQ(px(img, 49, 39), kFill) << r;
        EXPECT_EQ(count(img, kFill, 0, 0, 159, 99), 40 * 30) << r;
    }
}

TEST_F(ShapesX, OutlineSquareAndRounded) {
    xf::draw_rounded_outline(display_, c_.pixmap, c_.gc, style(0, 1), 10, 10, 50, 40);
    auto img = c_.read();
    // XDrawRectangle covers (w + 1) x (h + 1), interior untouched.
    EXPECT_EQ(count(img, kLine, 0, 0, 159, 99), 2 * 41 + 2 * 29);
    EXPECT_EQ(px(img, 50, 40), kLine);
    EXPECT_EQ(count(img, kLine, 11, 11, 49, 39), 0);

    c_.fill(kBg);
    const int x0 = 10, y0 = 10, x1 = 70, y1 = 50, r = 8;
    xf::draw_rounded_outline(display_, c_.pixmap, c_.gc, style(r, 1), x0, y0, x1, y1);
    img = c_.read();
    EXPECT_EQ(px(img, x0 + r, y0), kLine);
    EXPECT_EQ(px(img, x1 - r, y1), kLine);
    EXPECT_EQ(px(img, x0, y0 + r), kLine);
    EXPECT_EQ(px(img, x1, y1 - r), kLine);
    EXPECT_EQ(px(img, x0, y0), kBg);
    // Every corner box holds part of its quarter arc, and no arc strays inward.
    EXPECT_GT(count(img, kLine, x0, y0, x0 + r - 1, y0 + r - 1), 2);
    EXPECT_GT(count(img, kLine, x1 - r + 1, y0, x1, y0 + r - 1), 2);
    EXPECT_GT(count(img, kLine, x1 - r + 1, y1 - r + 1, x1, y1), 2);
    EXPECT_GT(count(img, kLine, x0, y1 - r + 1, x0 + r - 1, y1), 2);
    EXPECT_EQ(count(img, kLine, x0 + 4, y0 + 4, x1 - 4, y1 - 4), 0);
}

TEST_F(ShapesX, OutlineAfterCardFillDependsOnLineWidth) {
    xf::design_ref().applied = true;
    for (int lw : {1, 2}) {
        c_.fill(kBg);
        const SStyle s = style(6, lw);
        xf::fill_rounded_rect(display_, c_.pixmap, c_.gc, s, 20, 20, 120, 60);
        EXPECT_EQ(xf::rounded_fill_rect().valid, 1);
        const auto filled = c_.read();
        EXPECT_NE(px(filled, 70, 40), kBg);
        xf::draw_rounded_outline(display_, c_.pixmap, c_.gc, s, 20, 20, 120, 60);
        EXPECT_EQ(xf::rounded_fill_rect().valid, 0);
        const auto after = c_.read();
        if (lw == 1) EXPECT_EQ(after, filled);
        else EXPECT_NE(after, filled);
        // The flag was consumed: the same call again always draws.
        xf::draw_rounded_outline(display_, c_.pixmap, c_.gc, s, 20, 20, 120, 60);
        EXPECT_NE(c_.read(), filled) << lw;
    }
    // Another rectangle is never skipped.
    c_.fill(kBg);
    xf::fill_rounded_rect(display_, c_.pixmap, c_.gc, style(6, 1), 20, 20, 120, 60);
    const auto filled = c_.read();
    xf::draw_rounded_outline(display_, c_.pixmap, c_.gc, style(6, 1), 20, 20, 121, 60);
    EXPECT_NE(c_.read(), filled);
}

TEST_F(ShapesX, RoundedSwitchOffDrawsFlat) {
    xf::design_ref().applied = true;
    vxtest::set_env("VENTRIX_ROUNDED", "0");
    xf::fill_rounded_rect(display_, c_.pixmap, c_.gc, style(0, 1), 20, 20, 120, 60);
    EXPECT_EQ(xf::rounded_fill_rect().valid, 0);
    EXPECT_EQ(count(c_.read(), kFill, 0, 0, 159, 99), 100 * 40);
    vxtest::unset_env("VENTRIX_ROUNDED");
}

TEST_F(ShapesX, PolishedControlIsCardOrFlat) {
    // Flat: the fill and the outline.
    xf::draw_polished_control(display_, c_.pixmap, c_.gc, style(0, 1), 20, 20, 120, 60);
    auto img = c_.read();
    EXPECT_EQ(px(img, 70, 40), kFill);
    EXPECT_EQ(px(img, 120, 60), kLine);
    // Card: gradient face, no flat pixels.
    xf::design_ref().applied = true;
    c_.fill(kBg);
    xf::draw_polished_control(display_, c_.pixmap, c_.gc, style(0, 1), 20, 20, 120, 60);
    img = c_.read();
    EXPECT_EQ(count(img, kFill, 0, 0, 159, 99), 0);
    EXPECT_EQ(count(img, kLine, 0, 0, 159, 99), 0);
    EXPECT_NE(px(img, 70, 21), px(img, 70, 58));  // top lighter than bottom
    EXPECT_NE(px(img, 70, 64), kBg);              // the shadow below
    // Without RGB copies the card path is not taken.
    SStyle norgb = style(0, 1);
    norgb.has_rgb = false;
    c_.fill(kBg);
    xf::draw_polished_control(display_, c_.pixmap, c_.gc, norgb, 20, 20, 120, 60);
    EXPECT_EQ(px(c_.read(), 70, 40), kFill);
}

TEST_F(ShapesX, ShellCardFlagAndAdoptedFace) {
    // The flat paths fill with the GC foreground, which the caller sets.
    auto clear = [&] { c_.fill(kBg); XSetForeground(display_, c_.gc, kFill); };
    clear();
    // Design off: the GC foreground fills the box.
    xf::shell_rounded_flag() = true;
    xf::draw_shell(display_, c_.pixmap, c_.gc, style(0, 1), Srgb{255, 255, 255}, true, 0.3, 10, 10, 25, 25, true);
    EXPECT_FALSE(xf::shell_rounded_flag());
    EXPECT_EQ(count(c_.read(), kFill, 0, 0, 159, 99), 15 * 15);

    xf::design_ref().applied = true;
    // White adopted as the style face draws exactly the card for bg_rgb.
    clear();
    xf::draw_shell(display_, c_.pixmap, c_.gc, style(0, 1), Srgb{255, 255, 255}, true, 0.3, 10, 10, 25, 25, true);
    EXPECT_TRUE(xf::shell_rounded_flag());
    const auto adopted = c_.read();
    clear();
    xf::draw_shell(display_, c_.pixmap, c_.gc, style(0, 1), Srgb{0xC0, 0x80, 0x40}, true, 0.3, 10, 10, 25, 25, false);
    EXPECT_EQ(c_.read(), adopted);
    // Without adopt_face white stays white.
    clear();
    xf::draw_shell(display_, c_.pixmap, c_.gc, style(0, 1), Srgb{255, 255, 255}, true, 0.3, 10, 10, 25, 25, false);
    EXPECT_NE(c_.read(), adopted);
    // No card requested: flat fill, flag clear.
    clear();
    xf::draw_shell(display_, c_.pixmap, c_.gc, style(0, 1), Srgb{1, 2, 3}, false, 0.3, 10, 10, 25, 25, false);
    EXPECT_FALSE(xf::shell_rounded_flag());
    EXPECT_EQ(count(c_.read(), kFill, 0, 0, 159, 99), 15 * 15);
    // Forced flat by the environment.
    vxtest::set_env("VENTRIX_ROUNDED", "off");
    clear();
    xf::draw_shell(display_, c_.pixmap, c_.gc, style(0, 1), Srgb{255, 255, 255}, true, 0.3, 10, 10, 25, 25, true);
    EXPECT_FALSE(xf::shell_rounded_flag());
    EXPECT_EQ(count(c_.read(), kFill, 0, 0, 159, 99), 15 * 15);
    vxtest::unset_env("VENTRIX_ROUNDED");
}

}  // namespace

// The progress bar's fraction and its pixels: the fill covers the share
// done of the inside of the outline, nothing at 0, all of it at the end.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_progress.h"
#include "vxtest_gtest.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kBg = 0x808080;
constexpr Srgb kTrough{255, 255, 255}, kFill{60, 120, 200}, kBorder{10, 10, 10};

class Progress : public vxtest::DisplayTest {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        ASSERT_TRUE(c.open(display_, 240, 30));
        styles.display = display_;
        styles.window = c.pixmap;
        styles.screen = VXXDefaultScreen(display_);
        styles.gc = c.gc;
        styles.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, kBorder, {20, 20, 20}, 6, 1,
                            "-misc-fixed-medium-r-normal--13-*");
        ASSERT_EQ(styles.styles.size(), 1u);
        bar.display = display_;
        bar.window = c.pixmap;
        bar.gc = c.gc;
        bar.styles = &styles;
        bar.x1 = 20, bar.y1 = 10, bar.x2 = 221, bar.y2 = 20;  // 200 pixels inside
        bar.trough = kTrough;
        bar.fill = kFill;
    }
    void TearDown() override { c.close(); }

    vxtest::Canvas c;
    SStyle_Manager styles;
    VxProgress bar;
};

std::uint32_t rgb(Srgb s) { return static_cast<std::uint32_t>((s.r << 16) | (s.g << 8) | s.b); }

TEST_F(Progress, FillCoversTheShareReadOfTheInside) {
    struct Case {
        long long done, total;
        int filled;
    };
    const Case cases[] = {
        {0, 100, 0},    {1, 64, 3},       {1, 2, 100},   {63, 64, 196}, {64, 64, 200},
        {90, 64, 200},  // reads past the size (a line read on) stay full
        {5, 0, 0},      // no size known
        {-1, 10, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.done) + "/" + std::to_string(k.total));
        bar.set(k.done, k.total);
        EXPECT_GE(bar.fraction(), 0.0);
        EXPECT_LE(bar.fraction(), 1.0);
        EXPECT_EQ(bar.filled_width(), k.filled);
        c.fill(kBg);
        bar.draw();
        const auto img = c.read();
        auto at = [&](int x, int y) { return vxtest::pixel_at(img, c.width, x, y); };
        // The outline on every edge, the fill from the left inside it, the trough after.
        EXPECT_EQ(at(20, 15), rgb(kBorder));
        EXPECT_EQ(at(221, 15), rgb(kBorder));
        EXPECT_EQ(at(100, 10), rgb(kBorder));
        EXPECT_EQ(at(100, 20), rgb(kBorder));
        int fill = 0;
        for (int x = 21; x <= 220; ++x) {
            const std::uint32_t p = at(x, 15);
            EXPECT_TRUE(p == rgb(kFill) || p == rgb(kTrough)) << x;
            if (p == rgb(kFill)) {
                EXPECT_EQ(x, 21 + fill) << "the fill is one run from the left";
                ++fill;
            }
        }
        EXPECT_EQ(fill, k.filled);
        // Nothing outside the bar.
        EXPECT_EQ(at(19, 15), kBg);
        EXPECT_EQ(at(222, 15), kBg);
        EXPECT_EQ(at(100, 21), kBg);
    }
}

}  // namespace

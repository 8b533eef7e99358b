// Cards composited into a pixmap on a private Xvfb and read back.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_cards.h"
#include "vx_theme.h"
#include "vxtest_pixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kBg = 0x204060;
const Srgb kTop{200, 120, 40}, kBottom{100, 60, 20}, kBorder{0, 0, 255};

class CardsX : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(vxtest::xvfb_display().empty());
        display_ = XOpenDisplay(nullptr);
    }
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        ASSERT_TRUE(canvas_.open(display_, 200, 150));
        canvas_.fill(kBg);
    }
    void TearDown() override { canvas_.close(); }

    // The spec draw_card builds for these arguments with the design defaults.
    static xf::CardSpec spec_for(int x0, int y0, int x1, int y1, int radius, double shadow) {
        const xf::Design& d = xf::design_ref();
        xf::CardSpec s;
        s.width = x1 - x0;
        s.height = y1 - y0;
        s.radius = std::min(radius, std::min(s.width, s.height) / 2);
        s.border_width = d.border_width;
        s.shadow_dy = d.shadow_dy;
        s.shadow_blur = d.shadow_blur;
        s.shadow_alpha = shadow * d.shadow_strength;
        s.top = kTop;
        s.bottom = kBottom;
        s.border = kBorder;
        s.background = d.background;
        return s;
    }

    // What the canvas should hold after compositing that card over kBg.
    std::vector<std::uint32_t> expected(int x0, int y0, const xf::CardSpec& s) const {
        std::vector<std::uint32_t> px(static_cast<size_t>(canvas_.width) * canvas_.height, kBg);
        int W = 0, H = 0;
        const auto img = xf::render_card_rgba(s, W, H);
        const int m = xf::card_margin(s);
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) {
                const int x = x0 - m + i, y = y0 - m + j;
                if (x < 0 || y < 0 || x >= canvas_.width || y >= canvas_.height) continue;
                const std::uint32_t sw = img[static_cast<size_t>(j) * W + i], a = sw >> 24;
                std::uint32_t out = 0;
                for (int sh = 0; sh <= 16; sh += 8) {
                    const std::uint32_t dc = (kBg >> sh) & 255, sc = (sw >> sh) & 255;
                    out |= ((dc * (255 - a) + sc * a) / 255) << sh;
                }
                px[static_cast<size_t>(y) * canvas_.width + x] = out;
            }
        return px;
    }

    static Display* display_;
    vxtest::Canvas canvas_;
};
Display* CardsX::display_ = nullptr;

TEST_F(CardsX, CompositeMatchesRenderedCardOverBackground) {
    struct Case { int x0, y0, x1, y1, radius; double shadow; };
    const Case cases[] = {
        {20, 20, 80, 50, 8, 0.0},     // inside, no shadow
        {40, 30, 160, 64, 8, 1.0},    // inside, design shadow
        {-10, -10, 30, 20, 6, 1.0},   // clipped at the top-left
        {170, 120, 230, 170, 40, 0.5},// clipped at the bottom-right, radius clamped
        {10, 10, 13, 13, 8, 0.0},     // 3x3 is still a card
    };
    for (const Case& c : cases) {
        canvas_.fill(kBg);
        ASSERT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, c.x0, c.y0, c.x1, c.y1,
                                  c.radius, kTop, kBottom, kBorder, c.shadow, nullptr));
        const auto got = canvas_.read();
        const auto want = expected(c.x0, c.y0, spec_for(c.x0, c.y0, c.x1, c.y1, c.radius, c.shadow));
        ASSERT_EQ(got.size(), want.size());
        int bad = 0;
        for (size_t k = 0; k < got.size(); ++k)
            if (got[k] != want[k] && bad++ < 3)
                ADD_FAILURE() << "case " << c.x0 << "," << c.y0 << " pixel " << k % 200 << ","
                              << k / 200 << std::hex << " got " << got[k] << " want " << want[k];
        EXPECT_EQ(bad, 0);
    }
}

TEST_F(CardsX, StraightTopEdgeRows) {
    ASSERT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 20, 20, 80, 50, 8, kTop, kBottom,
                              kBorder, 0.0, nullptr));
    const auto px = canvas_.read();
    EXPECT_EQ(vxtest::pixel_at(px, 200, 50, 19), kBg);                         // above: untouched
    EXPECT_EQ(vxtest::pixel_at(px, 200, 50, 20), (100u << 16) | (60u << 8) | 148u);  // half border
    EXPECT_EQ(vxtest::pixel_at(px, 200, 50, 21) >> 16, 197u);                  // row colour
    EXPECT_EQ(vxtest::pixel_at(px, 200, 19, 35), kBg);                         // left of the card
}

TEST_F(CardsX, TooThinFallsBackWithoutDrawing) {
    const int rects[][4] = {{10, 10, 12, 40}, {10, 10, 60, 12}, {10, 10, 11, 11}, {30, 30, 20, 40}};
    for (const auto& r : rects) {
        EXPECT_FALSE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, r[0], r[1], r[2], r[3], 4,
                                   kTop, kBottom, kBorder, 1.0, nullptr));
    }
    const auto px = canvas_.read();
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return p == kBg; }));
}

TEST_F(CardsX, EntirelyOutsideReturnsTrueAndDrawsNothing) {
    // The shadowed card's margin is 24; past it nothing of the card overlaps.
    const int rects[][4] = {{225, 10, 260, 40}, {10, 175, 60, 200}, {-90, 10, -26, 40}};
    for (const auto& r : rects) {
        EXPECT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, r[0], r[1], r[2], r[3], 8,
                                  kTop, kBottom, kBorder, 1.0, nullptr));
    }
    const auto px = canvas_.read();
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return p == kBg; }));
    // The shadow of a card just past the right edge still shows.
    EXPECT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 205, 10, 260, 40, 8, kTop,
                              kBottom, kBorder, 1.0, nullptr));
    EXPECT_NE(canvas_.read(), px);
}

TEST_F(CardsX, CacheEmptiesAboveCapacity) {
    xf::card_cache().clear();
    for (int n = 0; n < 1025; ++n) {
        const Srgb top{n & 255, n >> 8, 7};
        ASSERT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 5, 5, 8, 8, 1, top, kBottom,
                                  kBorder, 0.0, nullptr));
    }
    EXPECT_EQ(xf::card_cache().size(), 1025u);
    // A hit adds nothing.
    xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 5, 5, 8, 8, 1, Srgb{0, 0, 7}, kBottom, kBorder,
                  0.0, nullptr);
    EXPECT_EQ(xf::card_cache().size(), 1025u);
    xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 5, 5, 8, 8, 1, Srgb{9, 9, 9}, kBottom, kBorder,
                  0.0, nullptr);
    EXPECT_EQ(xf::card_cache().size(), 1u);
}

// An unmapped window cannot be read back: the card is rendered opaquely over
// the design background instead, and the X error does not end the process.
TEST_F(CardsX, UnreadableDrawableUsesOpaqueRender) {
    const int scr = VXXDefaultScreen(display_);
    Window w = XCreateSimpleWindow(display_, VXXRootWindow(display_, scr), 0, 0, 100, 60, 0, 0, kBg);
    GC gc = XCreateGC(display_, w, 0, nullptr);
    EXPECT_TRUE(xf::draw_card(display_, w, gc, 10, 10, 90, 40, 8, kTop, kBottom, kBorder, 1.0, nullptr));
    XSync(display_, False);
    // The display is still usable.
    EXPECT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 20, 20, 80, 50, 8, kTop, kBottom,
                              kBorder, 0.0, nullptr));
    XFreeGC(display_, gc);
    XDestroyWindow(display_, w);
    XSync(display_, False);
}

}  // namespace

// Cards composited into a pixmap on a private Xvfb and read back.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_cards.h"
#include "vx_theme.h"
#include "vxtest_gtest.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kBg = 0x204060;
const Srgb kTop{200, 120, 40}, kBottom{100, 60, 20}, kBorder{0, 0, 255};

class CardsX : public vxtest::DisplayTest {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        ASSERT_TRUE(canvas_.open(display_, 200, 150));
        canvas_.fill(kBg);
    }
    void TearDown() override { canvas_.close(); }

    // The parameters draw_card builds for these arguments with the design defaults.
    static xf::CardParams spec_for(int x0, int y0, int x1, int y1, int radius, double shadow) {
        const xf::Design& d = xf::design_ref();
        xf::CardParams s;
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
    std::vector<std::uint32_t> expected(int x0, int y0, const xf::CardParams& s) const {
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

    vxtest::Canvas canvas_;
};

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

// Over a known background the card matches the composite one inside its
// rectangle and leaves every pixel outside it, even inside the margin.
TEST_F(CardsX, OpaqueCardOverAKnownBackground) {
    const Srgb bg{0x20, 0x40, 0x60};
    ASSERT_TRUE(xf::draw_card(display_, canvas_.pixmap, canvas_.gc, 20, 20, 80, 50, 4, kTop, kBottom,
                              kBorder, 0.0, &bg));
    const auto composite = canvas_.read();
    canvas_.fill(0xFFFFFF);
    ASSERT_TRUE(xf::draw_card_opaque(display_, canvas_.pixmap, canvas_.gc, 20, 20, 80, 50, 4, kTop, kBottom,
                                     kBorder, bg));
    const auto opaque = canvas_.read();
    int bad = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 20 && x < 80 && y >= 20 && y < 50;
            const std::uint32_t want = inside ? vxtest::pixel_at(composite, 200, x, y) : 0xFFFFFFu;
            const std::uint32_t got = vxtest::pixel_at(opaque, 200, x, y);
            // The composite quantises alpha to a byte: one step apart at most.
            bool near = true;
            for (int sh = 0; sh <= 16; sh += 8)
                near = near && std::abs(static_cast<int>((got >> sh) & 255) - static_cast<int>((want >> sh) & 255)) <= 1;
            if (!near && bad++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " got " << vxtest::pixel_at(opaque, 200, x, y) << " want " << want;
        }
    EXPECT_EQ(bad, 0);
    EXPECT_FALSE(xf::draw_card_opaque(display_, canvas_.pixmap, canvas_.gc, 10, 10, 12, 40, 4, kTop, kBottom,
                                      kBorder, bg));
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

// A background where every pixel differs from its neighbours, so a pixel
// composited over the wrong destination shows.
std::vector<std::uint32_t> pattern(int w, int h, unsigned seed) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned r = (x * 37 + y * 11 + seed) & 255, g = ((x * 5) ^ (y * 3 + seed)) & 255,
                           b = ((x + y) * 7 + seed * 3) & 255;
            px[static_cast<size_t>(y) * w + x] = (r << 16) | (g << 8) | b;
        }
    return px;
}

void put_pixels(vxtest::Canvas& cv, std::vector<std::uint32_t>& px) {
    const int scr = VXXDefaultScreen(cv.display);
    XImage* img = XCreateImage(cv.display, VXXDefaultVisual(cv.display, scr),
                               static_cast<unsigned>(VXXDefaultDepth(cv.display, scr)), ZPixmap, 0,
                               reinterpret_cast<char*>(px.data()), static_cast<unsigned>(cv.width),
                               static_cast<unsigned>(cv.height), 32, 0);
    ASSERT_NE(img, nullptr);
    img->byte_order = LSBFirst;
    XPutImage(cv.display, cv.pixmap, cv.gc, img, 0, 0, 0, 0, static_cast<unsigned>(cv.width),
              static_cast<unsigned>(cv.height));
    img->data = nullptr;
    XDestroyImage(img);
}

// Cards large enough to be split into a read-back rim and a core put
// without reading, over a varying background, clipped in every way, drawn
// once as a miss and once as a hit; plus cards too short for a middle band.
TEST_F(CardsX, CompositeOverPatternMatchesEverywhere) {
    vxtest::Canvas cv;
    ASSERT_TRUE(cv.open(display_, 400, 300));
    struct Case { int x0, y0, x1, y1, radius; double shadow; };
    const Case cases[] = {
        {50, 40, 350, 240, 18, 1.0},    // inside
        {-30, -20, 330, 250, 18, 0.5},  // clipped at the top-left
        {100, 90, 460, 340, 18, 1.0},   // clipped at the bottom-right
        {-40, -40, 440, 340, 18, 1.0},  // covers the canvas: only core visible
        {150, -100, 250, 5, 8, 1.0},    // only its bottom rim on the canvas
        {20, 150, 380, 154, 8, 1.0},    // 4 high: no straight middle band
        {20, 200, 380, 203, 8, 0.0},    // 3 high, no shadow
        {30, 60, 36, 280, 8, 1.0},      // narrow and tall
    };
    for (const Case& c : cases) {
        for (unsigned seed : {0u, 101u}) {
            auto bg = pattern(cv.width, cv.height, seed);
            put_pixels(cv, bg);
            ASSERT_TRUE(xf::draw_card(display_, cv.pixmap, cv.gc, c.x0, c.y0, c.x1, c.y1, c.radius, kTop,
                                      kBottom, kBorder, c.shadow, nullptr));
            const auto got = cv.read();
            const xf::CardParams s = spec_for(c.x0, c.y0, c.x1, c.y1, c.radius, c.shadow);
            int W = 0, H = 0;
            const auto img = xf::render_card_rgba(s, W, H);
            const int m = xf::card_margin(s);
            std::vector<std::uint32_t> want = bg;
            for (int j = 0; j < H; ++j)
                for (int i = 0; i < W; ++i) {
                    const int x = c.x0 - m + i, y = c.y0 - m + j;
                    if (x < 0 || y < 0 || x >= cv.width || y >= cv.height) continue;
                    std::uint32_t& d = want[static_cast<size_t>(y) * cv.width + x];
                    const std::uint32_t sw = img[static_cast<size_t>(j) * W + i], a = sw >> 24;
                    std::uint32_t out = 0;
                    for (int sh = 0; sh <= 16; sh += 8) {
                        const std::uint32_t dc = (d >> sh) & 255, sc = (sw >> sh) & 255;
                        out |= ((dc * (255 - a) + sc * a) / 255) << sh;
                    }
                    d = out;
                }
            ASSERT_EQ(got.size(), want.size());
            int bad = 0;
            for (size_t k = 0; k < got.size(); ++k)
                if (got[k] != want[k] && bad++ < 3)
                    ADD_FAILURE() << "case " << c.x0 << "," << c.y0 << " seed " << seed << " pixel "
                                  << k % cv.width << "," << k / cv.width << std::hex << " got " << got[k]
                                  << " want " << want[k];
            EXPECT_EQ(bad, 0);
        }
    }
    cv.close();
}

// The card draws through the caller's GC but must leave its foreground as
// the caller set it.
TEST_F(CardsX, CallerForegroundSurvives) {
    vxtest::Canvas cv;
    ASSERT_TRUE(cv.open(display_, 400, 300));
    cv.fill(kBg);
    XSetForeground(display_, cv.gc, 0x123456);
    ASSERT_TRUE(xf::draw_card(display_, cv.pixmap, cv.gc, 40, 40, 360, 260, 18, kTop, kBottom, kBorder,
                              1.0, nullptr));
    XFillRectangle(display_, cv.pixmap, cv.gc, 0, 0, 2, 2);
    EXPECT_EQ(vxtest::pixel_at(cv.read(), cv.width, 1, 1), 0x123456u);
    cv.close();
}

}  // namespace

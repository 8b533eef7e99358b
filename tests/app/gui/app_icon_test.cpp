// The drawn icon: its size contract, transparent corners around an opaque
// card, antialiased edges, the prompt and bars in their colours at every
// size, and the _NET_WM_ICON packing of the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app_icon.h"

namespace {

struct Px {
    int r, g, b, a;
};

Px at(const std::vector<uint8_t>& img, int n, double fx, double fy) {
    int x = static_cast<int>(fx * n), y = static_cast<int>(fy * n);
    const uint8_t* p = &img[(static_cast<size_t>(y) * n + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool near(Px p, unsigned hex) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 24; };
    return p.a == 255 && close(p.r, (hex >> 16) & 0xFF) && close(p.g, (hex >> 8) & 0xFF) &&
           close(p.b, hex & 0xFF);
}

TEST(AppIcon, SizesOutsideTheRangeGiveNothing) {
    for (int n : {-1, 0, 15, 257, 1024}) {
        EXPECT_TRUE(app_icon_rgba(n).empty()) << n;
        EXPECT_TRUE(app_icon_net_wm(n).empty()) << n;
    }
}

TEST(AppIcon, EverySizeShowsCardPromptAndBars) {
    for (int n : {16, 17, 24, 32, 48, 64, 100, 128, 256}) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> img = app_icon_rgba(n);
        ASSERT_EQ(img.size(), static_cast<size_t>(n) * n * 4);
        // Outside the rounded card nothing is painted, not even a colour.
        for (Px c : {at(img, n, 0, 0), at(img, n, 0.99, 0), at(img, n, 0, 0.99), at(img, n, 0.99, 0.99)}) {
            EXPECT_EQ(c.a, 0);
            EXPECT_EQ(c.r + c.g + c.b, 0);
        }
        // Inside it is opaque everywhere, and dark where nothing is drawn.
        Px card = at(img, n, 0.85, 0.2);
        EXPECT_EQ(card.a, 255);
        EXPECT_LT(card.r + card.g + card.b, 3 * 80);
        EXPECT_TRUE(near(at(img, n, 0.36, 0.34), 0x7ee787)) << "prompt";
        EXPECT_TRUE(near(at(img, n, 0.30, 0.72), 0x58a6ff)) << "first bar";
        EXPECT_TRUE(near(at(img, n, 0.50, 0.675), 0x39c5cf)) << "second bar";
        EXPECT_TRUE(near(at(img, n, 0.70, 0.59), 0xf0883e)) << "third bar";
        // Edges are antialiased: the rounded corner has pixels between 0
        // and 255, and along the middle row alpha rises within two pixels.
        int partial = 0;
        for (int y = 0; y < n / 4; ++y)
            for (int x = 0; x < n / 4; ++x) {
                int a = img[(static_cast<size_t>(y) * n + x) * 4 + 3];
                partial += a > 0 && a < 255;
            }
        EXPECT_GE(partial, 2);
        int first = -1, full = -1;
        for (int x = 0; x < n / 2 && full < 0; ++x) {
            int a = img[(static_cast<size_t>(n / 2) * n + x) * 4 + 3];
            if (a > 0 && first < 0) first = x;
            if (a == 255) full = x;
        }
        EXPECT_GE(first, 0);
        EXPECT_LE(full - first, 1);
    }
}

TEST(AppIcon, NetWmIconHoldsTheSamePixelsAsArgb) {
    const int n = 32;
    std::vector<uint8_t> img = app_icon_rgba(n);
    std::vector<unsigned long> v = app_icon_net_wm(n);
    ASSERT_EQ(v.size(), static_cast<size_t>(n) * n + 2);
    EXPECT_EQ(v[0], 32u);
    EXPECT_EQ(v[1], 32u);
    for (size_t k = 0; k < static_cast<size_t>(n) * n; ++k) {
        unsigned long want = static_cast<unsigned long>(img[k * 4 + 3]) << 24 |
                             static_cast<unsigned long>(img[k * 4]) << 16 |
                             static_cast<unsigned long>(img[k * 4 + 1]) << 8 | img[k * 4 + 2];
        ASSERT_EQ(v[k + 2], want) << k;
    }
}

}  // namespace

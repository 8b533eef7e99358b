// The memory canvas: text cut to its box with an ellipsis, glyph pixels at
// whole-number scales, clipped fills and the rounded corners' coverage.
#include <gtest/gtest.h>

#include "vx_canvas.h"

namespace {

const Srgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(VxCanvas, FitCutsToTheBoxWithAnEllipsis) {
    struct Case {
        std::string in;
        int scale, box;
        std::string out;
    } cases[] = {
        {"git status", 1, 90, "git status"},                  // exactly ten cells
        {"git status", 1, 89, "git stat\xE2\x80\xA6"},        // nine: eight and the ellipsis
        {"git status", 2, 90, "git\xE2\x80\xA6"},             // cells of 18; no blank before the cut
        {"gr\xC3\xBC\xC3\x9F" "e", 1, 45, "gr\xC3\xBC\xC3\x9F" "e"},  // a character a cell, not a byte
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 1, 18, "\xE6\x97\xA5\xE2\x80\xA6"},
        {"abc", 1, 8, ""},                                    // not even the ellipsis fits
        {"", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in + " in " + std::to_string(c.box));
        const std::string got = VxCanvas::fit(c.in, c.scale, c.box);
        EXPECT_EQ(got, c.out);
        EXPECT_LE(VxCanvas::text_width(got, c.scale), c.box);
    }
}

TEST(VxCanvas, TextDrawsTheGlyphsAtTheirScale) {
    for (int scale : {1, 3}) {
        VxCanvas cv(60, 60, kBlack);
        EXPECT_EQ(cv.text(2, 2, "|", scale, kWhite), 9 * scale);
        int lit = 0, outside = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool on = cv.at(x, y).r == 255;
                lit += on;
                outside += on && (x < 2 || y < 2 || x >= 2 + 9 * scale || y >= 2 + 18 * scale);
            }
        EXPECT_GT(lit, 0);
        EXPECT_EQ(lit % (scale * scale), 0);
        EXPECT_EQ(outside, 0);
    }
    // A character the font lacks is drawn as '?'.
    VxCanvas a(9, 18, kBlack), b(9, 18, kBlack);
    a.text(0, 0, "\xE6\x97\xA5", 1, kWhite);
    b.text(0, 0, "?", 1, kWhite);
    EXPECT_EQ(a.rgb(), b.rgb());
}

TEST(VxCanvas, FillsClipAndRoundedCornersBlend) {
    VxCanvas cv(10, 10, kBlack);
    cv.fill_rect(-5, -5, 8, 8, kWhite);
    EXPECT_EQ(cv.at(2, 2).r, 255);
    EXPECT_EQ(cv.at(3, 3).r, 0);
    VxCanvas r(40, 40, kBlack);
    r.fill_rounded(0, 0, 40, 40, 10, kWhite);
    EXPECT_EQ(r.at(0, 0).r, 0);     // outside the arc
    EXPECT_EQ(r.at(20, 20).r, 255);
    EXPECT_EQ(r.at(0, 20).r, 255);  // the straight edge
    int partial = 0;  // pixels on the arc: part covered
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) partial += r.at(x, y).r > 0 && r.at(x, y).r < 255;
    EXPECT_GE(partial, 10);
    // The four corners are mirror images.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(r.at(x, y).r, r.at(39 - x, y).r);
            EXPECT_EQ(r.at(x, y).r, r.at(x, 39 - y).r);
        }
}

}  // namespace

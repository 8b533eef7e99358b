// Fonts: which GDI font a name asks for, the metrics reported, text
// measured and drawn with the same font.
#include "xw_canvas.h"
#include "xwin32_gc_internal.h"

#include <algorithm>
#include <string>

namespace {

// Checks how font names become GDI fonts and whether measured and drawn text agree. The choice
// tests load a name, turn its fid into an HFONT and read back the attributes; the width tests
// compare XTextWidth with the metrics in the XFontStruct. The drawing tests select a font into the
// GC, draw on the pixmap and examine the pixels. Font ids keep counting across displays within the
// process, so ids are compared with each other and not with fixed values.
LOGFONTW logfont_of(const XFontStruct* fs) {
    LOGFONTW lf{};
    HFONT h = xw::font_handle(fs->fid);
    EXPECT_NE(h, nullptr);
    // EXPECT_NE does not stop the test, so a null handle has to be skipped here; lf then stays
    // zeroed. GetObjectW returns the attributes the font was created with, not the face GDI
    // finally picks, so the checks do not depend on which fonts are installed.
    if (h) GetObjectW(h, sizeof lf, &lf);
    return lf;
}

// In a dashed name the pixel size follows the seventh dash: the first row has 13 there and gives
// -13. A size of 0, x or nothing falls back to 13. Slant "i" expects italic but "o" does not,
// while the words Oblique and Italic in a plain name do.
TEST(FontChoice, NamesMapToFamilySizeWeightAndSlant) {
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    struct Case {
        const char* name;
        const wchar_t* face;
        int height, weight;
        bool italic;
    } cases[] = {
        {"-misc-fixed-medium-r-normal--13-*", L"Consolas", -13, FW_NORMAL, false},
        {"helvetica", L"Tahoma", -13, FW_NORMAL, false},
        {"-adobe-courier-bold-o-normal--18-*", L"Consolas", -18, FW_BOLD, false},
        {"-*-Helvetica-Bold-R-Normal--0-*", L"Tahoma", -13, FW_BOLD, false},
        {"-*-helvetica-medium-i-normal--20-*", L"Tahoma", -20, FW_NORMAL, true},
        {"DejaVu Sans Mono Oblique", L"Consolas", -13, FW_NORMAL, true},
        {"Sans Italic", L"Tahoma", -13, FW_NORMAL, true},
        {"-misc-fixed-medium-r-normal--x-*", L"Consolas", -13, FW_NORMAL, false},
        {"-a-b-c-d-e-f", L"Tahoma", -13, FW_NORMAL, false},  // seven fields: no size
        {"COURIER", L"Consolas", -13, FW_NORMAL, false},
        {nullptr, L"Consolas", -13, FW_NORMAL, false},  // as "fixed"
    };
    for (const Case& c : cases) {
        const char* label = c.name ? c.name : "(null)";
        XFontStruct* fs = XLoadQueryFont(dpy, c.name);
        ASSERT_NE(fs, nullptr) << label;
        LOGFONTW lf = logfont_of(fs);
        EXPECT_EQ(std::wstring(lf.lfFaceName), c.face) << label;
        // A negative lfHeight asks for the character height without internal leading, so -18 means
        // 18 pixels of glyph height.
        EXPECT_EQ(lf.lfHeight, c.height) << label;
        EXPECT_EQ(lf.lfWeight, c.weight) << label;
        EXPECT_EQ(lf.lfItalic != 0, c.italic) << label;
        EXPECT_EQ(lf.lfQuality, CLEARTYPE_QUALITY) << label;
        // The low bits carry the pitch and the high four bits the family, so the two faces need
        // different values.
        EXPECT_EQ(lf.lfPitchAndFamily, std::wstring(c.face) == L"Consolas" ? 0x31 : 0x22) << label;
        XFreeFont(dpy, fs);
    }
}

TEST(FontChoice, EveryLoadIsANewFontWithTheNextId) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* a = XLoadQueryFont(dpy, "fixed");
    XFontStruct* b = XLoadQueryFont(dpy, "fixed");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->fid, a->fid + 1);
    // The same name gives two separate GDI objects, so freeing one leaves the other usable.
    EXPECT_NE(xw::font_handle(a->fid), xw::font_handle(b->fid));
    EXPECT_EQ(a->min_char_or_byte2, 32u);
    EXPECT_EQ(a->max_char_or_byte2, 255u);
    EXPECT_GT(a->ascent, 0);
    EXPECT_GT(a->descent, 0);
    EXPECT_EQ(a->max_bounds.ascent, a->ascent);
    EXPECT_EQ(a->min_bounds.descent, a->descent);
    // Fixed width: both bounds are the width of "M", which is what any
    // character measures.
    EXPECT_EQ(a->min_bounds.width, a->max_bounds.width);
    EXPECT_EQ(XTextWidth(a, "M", 1), a->max_bounds.width);
    EXPECT_EQ(XTextWidth(a, "iiii", 4), 4 * a->max_bounds.width);
    // The id is copied first because b must not be read once it has been freed.
    Font fid = b->fid;
    EXPECT_EQ(XFreeFont(dpy, a), 1);
    EXPECT_EQ(XFreeFont(dpy, b), 1);
    EXPECT_EQ(xw::font_handle(fid), nullptr);
    EXPECT_EQ(XFreeFont(dpy, nullptr), 0);
    XFontStruct stray{};
    stray.fid = 987654;
    // The struct lives on the stack, so XFreeFont must not delete it when its id is unknown; the
    // result is still 1.
    EXPECT_EQ(XFreeFont(dpy, &stray), 1);
}

TEST(FontChoice, CloseDisplayFreesFontsButIdsGoOn) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* a = XLoadQueryFont(dpy, "helvetica");
    Font fid = a->fid;
    XCloseDisplay(dpy);
    EXPECT_EQ(xw::font_handle(fid), nullptr);
    dpy = XOpenDisplay(nullptr);
    XFontStruct* b = XLoadQueryFont(dpy, "helvetica");
    // The counter survives the close, so an id kept from the old display cannot name a newly
    // loaded font.
    EXPECT_EQ(b->fid, fid + 1);
    XFreeFont(dpy, b);
}

TEST(TextWidth, MeasuresTheBytesUpToAZero) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* fs = XLoadQueryFont(dpy, "-*-helvetica-medium-r-normal--14-*");
    ASSERT_NE(fs, nullptr);
    int a = XTextWidth(fs, "a", 1);
    EXPECT_GT(a, 0);
    // The zero byte ends the text before the count does: of the three bytes only "a" is measured.
    EXPECT_EQ(XTextWidth(fs, "a\0b", 3), a);
    EXPECT_EQ(XTextWidth(fs, "ab", 0), 0);
    EXPECT_EQ(XTextWidth(fs, "ab", -1), 0);
    EXPECT_EQ(XTextWidth(fs, nullptr, 2), 0);
    EXPECT_EQ(XTextWidth(nullptr, "ab", 2), 0);
    EXPECT_GT(XTextWidth(fs, "ab", 2), a);
    EXPECT_EQ(XTextWidth(fs, "abc", 2), XTextWidth(fs, "ab", 2));
    // UTF-8: two bytes, one character.
    EXPECT_GT(XTextWidth(fs, "\xC3\xA9", 2), 0);
    // An id that is not loaded is estimated from the maximum width.
    XFontStruct copy = *fs;
    // Only the id changes; the metrics stay valid. With a maximum width of 12, for example, four
    // characters would give 48.
    copy.fid = 123456;
    EXPECT_EQ(XTextWidth(&copy, "abcd", 4), 4 * fs->max_bounds.width);
    XFreeFont(dpy, fs);
}

using Text = XwCanvas;

// Starts as an inverted box, so the first inked pixel replaces all four edges. A right edge still
// at -1 means nothing was inked.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// Pixels are stored row by row, w to a row. The edges are inclusive: a single inked pixel at (3,
// 4) gives left = right = 3 and top = bottom = 4.
Ink ink_box(const std::vector<uint32_t>& px, int w, int h, uint32_t paper) {
    Ink b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * w + x] != paper) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The drawn text spans the measured width and sits on the baseline.
TEST_F(Text, DrawStringMatchesTheMeasureAndTheBaseline) {
    XFontStruct* fs = XLoadQueryFont(dpy, "-misc-fixed-medium-r-normal--13-*");
    ASSERT_NE(fs, nullptr);
    XSetFont(dpy, gc, fs->fid);
    const int x = 2, base = 20;
    EXPECT_EQ(XDrawString(dpy, pm, gc, x, base, "HHH", 3), 1);
    Ink b = ink_box(pixels(), W, H, kPaper);
    int width = XTextWidth(fs, "HHH", 3);
    ASSERT_GE(b.right, 0) << "nothing drawn";
    EXPECT_GE(b.left, x);
    EXPECT_LE(b.right, x + width);
    // Guards against text much narrower than its measure: for a width of 21 the ink must span more
    // than 10.
    EXPECT_GT(b.right - b.left, width / 2);
    EXPECT_GE(b.top, base - fs->ascent);
    EXPECT_LE(b.bottom, base - 1);  // capitals stand on the baseline
    // With the baseline at 20, the lowest inked row must be 18 or 19.
    EXPECT_GE(b.bottom, base - 2);
    XFreeFont(dpy, fs);
}

TEST_F(Text, ImageStringLeavesTheBackgroundVisible) {
    paint(0xCC0000);
    XFontStruct* fs = XLoadQueryFont(dpy, "helvetica");
    XSetFont(dpy, gc, fs->fid);
    XSetBackground(dpy, gc, 0x00FF00);
    EXPECT_EQ(XDrawImageString(dpy, pm, gc, 1, 15, "Wm", 2), 1);
    int red = 0, ink = 0, green = 0;
    for (uint32_t p : pixels()) {
        red += p == 0xCC0000;
        ink += p != 0xCC0000;
        green += p == 0x00FF00;
    }
    EXPECT_GT(ink, 10);
    // Fewer than 200 pixels may change, which rules out a large filled box behind the text.
    EXPECT_GT(red, W * H - 200);
    EXPECT_EQ(green, 0);  // the GC background is never painted
    XFreeFont(dpy, fs);
}

TEST_F(Text, FreedOrUnknownFontStillDrawsInTheDefault) {
    XFontStruct* fs = XLoadQueryFont(dpy, "helvetica");
    // The GC keeps the id after the font is freed, so drawing meets an id with no font behind it.
    XSetFont(dpy, gc, fs->fid);
    XFreeFont(dpy, fs);
    EXPECT_EQ(XDrawString(dpy, pm, gc, 1, 15, "Hi", 2), 1);
    std::vector<uint32_t> px = pixels();
    EXPECT_LT(std::count(px.begin(), px.end(), kPaper), W * H);
    EXPECT_EQ(XDrawString(dpy, pm, gc, 1, 15, nullptr, 2), 0);
    EXPECT_EQ(XDrawString(dpy, 0, gc, 1, 15, "Hi", 2), 0);
}

}  // namespace

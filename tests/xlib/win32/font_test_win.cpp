// Fonts: which GDI font a name asks for, the metrics reported, text
// measured and drawn with the same font.
#include "xw_canvas.h"
#include "xwin32_gc_internal.h"

#include <algorithm>
#include <string>

namespace {

// Follows font names through loading, measuring and drawing, for both byte strings and two-byte
// XChar2b strings. The choice tests turn the fid of a loaded font into an HFONT and compare its
// attributes; the width tests check XTextWidth and XTextWidth16 against the metrics and each
// other. The drawing tests select the font into the GC, draw on the fixture's pixmap and compare
// pixels. Ids grow by one per load across displays, so the id checks rely on no other font being
// loaded in between.
LOGFONTW logfont_of(const XFontStruct* fs) {
    LOGFONTW lf{};
    HFONT h = xw::font_handle(fs->fid);
    EXPECT_NE(h, nullptr);
    // The expectation above only records a failure, so the null case still needs this guard and
    // returns a zeroed struct. The attributes read are those requested at creation, not those of a
    // face GDI may substitute.
    if (h) GetObjectW(h, sizeof lf, &lf);
    return lf;
}

// Covers dashed names, plain names and null. The pixel size is the field after the seventh dash,
// so "-*-helvetica-medium-i-normal--20-*" gives -20; a missing, zero or non-numeric size gives
// -13. Family and weight words match in either case, and an unrecognised family falls to Tahoma.
// The "o" slant is expected upright, unlike "i".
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
        // The sign matters: a negative height measures the characters alone, a positive one the
        // whole cell.
        EXPECT_EQ(lf.lfHeight, c.height) << label;
        EXPECT_EQ(lf.lfWeight, c.weight) << label;
        EXPECT_EQ(lf.lfItalic != 0, c.italic) << label;
        EXPECT_EQ(lf.lfQuality, CLEARTYPE_QUALITY) << label;
        // Pitch and family share this byte, so the fixed-width face and the proportional one each
        // have their own value.
        EXPECT_EQ(lf.lfPitchAndFamily, std::wstring(c.face) == L"Consolas" ? 0x31 : 0x22) << label;
        XFreeFont(dpy, fs);
    }
}

// Loading does not share fonts: equal names still give new ids and new handles, and each load
// needs its own XFreeFont.
TEST(FontChoice, EveryLoadIsANewFontWithTheNextId) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* a = XLoadQueryFont(dpy, "fixed");
    XFontStruct* b = XLoadQueryFont(dpy, "fixed");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->fid, a->fid + 1);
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
    // Saved before the free, because the struct cannot be read afterwards.
    Font fid = b->fid;
    EXPECT_EQ(XFreeFont(dpy, a), 1);
    EXPECT_EQ(XFreeFont(dpy, b), 1);
    EXPECT_EQ(xw::font_handle(fid), nullptr);
    EXPECT_EQ(XFreeFont(dpy, nullptr), 0);
    // A struct that no load returned. Being on the stack, it must not be deleted by XFreeFont,
    // which still answers 1 for it.
    XFontStruct stray{};
    stray.fid = 987654;
    EXPECT_EQ(XFreeFont(dpy, &stray), 1);
}

// Closing the display ends the life of its fonts, so only the copied id is used afterwards. The
// next load continues the count, which keeps old ids from matching new fonts.
TEST(FontChoice, CloseDisplayFreesFontsButIdsGoOn) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* a = XLoadQueryFont(dpy, "helvetica");
    Font fid = a->fid;
    XCloseDisplay(dpy);
    EXPECT_EQ(xw::font_handle(fid), nullptr);
    dpy = XOpenDisplay(nullptr);
    XFontStruct* b = XLoadQueryFont(dpy, "helvetica");
    EXPECT_EQ(b->fid, fid + 1);
    XFreeFont(dpy, b);
}

// The text ends at the count or at a zero byte, whichever comes first. A count of zero or less,
// null text and a null font all measure 0.
TEST(TextWidth, MeasuresTheBytesUpToAZero) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* fs = XLoadQueryFont(dpy, "-*-helvetica-medium-r-normal--14-*");
    ASSERT_NE(fs, nullptr);
    int a = XTextWidth(fs, "a", 1);
    EXPECT_GT(a, 0);
    EXPECT_EQ(XTextWidth(fs, "a\0b", 3), a);
    EXPECT_EQ(XTextWidth(fs, "ab", 0), 0);
    EXPECT_EQ(XTextWidth(fs, "ab", -1), 0);
    EXPECT_EQ(XTextWidth(fs, nullptr, 2), 0);
    EXPECT_EQ(XTextWidth(nullptr, "ab", 2), 0);
    EXPECT_GT(XTextWidth(fs, "ab", 2), a);
    // The count wins here: the "c" lies beyond it and adds nothing.
    EXPECT_EQ(XTextWidth(fs, "abc", 2), XTextWidth(fs, "ab", 2));
    // UTF-8: two bytes, one character.
    EXPECT_GT(XTextWidth(fs, "\xC3\xA9", 2), 0);
    // An id that is not loaded is estimated from the maximum width.
    XFontStruct copy = *fs;
    // The copy keeps the real metrics under an id that names no font, so the result is the count
    // times the maximum width, four times here.
    copy.fid = 123456;
    EXPECT_EQ(XTextWidth(&copy, "abcd", 4), 4 * fs->max_bounds.width);
    XFreeFont(dpy, fs);
}

using Text = XwCanvas;

// The extremes are set the wrong way round so that min and max take over the first inked pixel's
// position. If none is found, right stays -1, which the caller tests.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// Takes any pixel that differs from the paper as ink, so blended glyph edges count too. All four
// edges are inclusive, and px must hold at least w * h values in row order.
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
    // Without this the GC would draw in its own font, and the comparison with fs would mean
    // nothing.
    XSetFont(dpy, gc, fs->fid);
    const int x = 2, base = 20;
    EXPECT_EQ(XDrawString(dpy, pm, gc, x, base, "HHH", 3), 1);
    Ink b = ink_box(pixels(), W, H, kPaper);
    int width = XTextWidth(fs, "HHH", 3);
    ASSERT_GE(b.right, 0) << "nothing drawn";
    EXPECT_GE(b.left, x);
    EXPECT_LE(b.right, x + width);
    // Checks for ink across more than half the measured width: if "HHH" measures 21, the span must
    // exceed 10.
    EXPECT_GT(b.right - b.left, width / 2);
    EXPECT_GE(b.top, base - fs->ascent);
    EXPECT_LE(b.bottom, base - 1);  // capitals stand on the baseline
    // The baseline is 20, so the last inked row is 19, or 18 at the least.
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
        // Blended edge pixels are neither red nor the text colour, so everything that is not red
        // counts as ink.
        ink += p != 0xCC0000;
        green += p == 0x00FF00;
    }
    EXPECT_GT(ink, 10);
    // At most 199 pixels may differ from red, too few for a large background box.
    EXPECT_GT(red, W * H - 200);
    EXPECT_EQ(green, 0);  // the GC background is never painted
    XFreeFont(dpy, fs);
}

TEST_F(Text, FreedOrUnknownFontStillDrawsInTheDefault) {
    XFontStruct* fs = XLoadQueryFont(dpy, "helvetica");
    XSetFont(dpy, gc, fs->fid);
    // Freed while the GC still refers to it, so the draw below has to cope with a stale id.
    XFreeFont(dpy, fs);
    EXPECT_EQ(XDrawString(dpy, pm, gc, 1, 15, "Hi", 2), 1);
    std::vector<uint32_t> px = pixels();
    EXPECT_LT(std::count(px.begin(), px.end(), kPaper), W * H);
    EXPECT_EQ(XDrawString(dpy, pm, gc, 1, 15, nullptr, 2), 0);
    EXPECT_EQ(XDrawString(dpy, 0, gc, 1, 15, "Hi", 2), 0);
}

// UCS-2 in XChar2b, byte1 high.
std::vector<XChar2b> chars16(std::initializer_list<unsigned> code_points) {
    // 0x4E2D is stored as byte1 0x4E and byte2 0x2D. Each cast keeps eight bits, so code points
    // above 0xFFFF would lose their upper part; use none here.
    std::vector<XChar2b> out;
    for (unsigned cp : code_points)
        out.push_back(XChar2b{static_cast<unsigned char>(cp >> 8), static_cast<unsigned char>(cp)});
    return out;
}

// The names the Linux side asks for: the same face as "fixed" at the
// pixel size, and the ranges of a two-byte font.
TEST(Font16, Iso10646NamesAreTwoByteFixedFonts) {
    Display* dpy = XOpenDisplay(nullptr);
    struct Case {
        const char* name;
        int height;
    } cases[] = {
        {"-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso10646-1", -13},
        {"-misc-fixed-medium-r-normal--18-120-100-100-c-90-iso10646-1", -18},
        {"-misc-fixed-bold-r-normal--13-120-75-75-c-70-ISO10646-1", -13},
    };
    // The height comes from the pixel size, 13 or 18, and not from the 120 in the next field. The
    // last row has ISO10646 in capitals and must still be taken as a two-byte font.
    for (const Case& c : cases) {
        XFontStruct* fs = XLoadQueryFont(dpy, c.name);
        ASSERT_NE(fs, nullptr) << c.name;
        LOGFONTW lf = logfont_of(fs);
        EXPECT_EQ(std::wstring(lf.lfFaceName), L"Consolas") << c.name;
        EXPECT_EQ(lf.lfHeight, c.height) << c.name;
        EXPECT_EQ(fs->min_byte1, 0u);
        // Both bytes run from 0 to 255, so the ranges span the 65536 codes of an XChar2b.
        EXPECT_EQ(fs->max_byte1, 255u);
        EXPECT_EQ(fs->min_char_or_byte2, 0u);
        EXPECT_EQ(fs->max_char_or_byte2, 255u);
        XFreeFont(dpy, fs);
    }
    XFontStruct* plain = XLoadQueryFont(dpy, "fixed");
    EXPECT_EQ(plain->max_byte1, 0u) << "other names stay one-byte fonts";
    XFreeFont(dpy, plain);
}

// Both calls measure the same text, so any difference would come from converting the two-byte
// form.
TEST(Font16, WidthOfWideTextMatchesItsUtf8Width) {
    Display* dpy = XOpenDisplay(nullptr);
    XFontStruct* fs = XLoadQueryFont(dpy, "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso10646-1");
    ASSERT_NE(fs, nullptr);
    struct Case {
        std::vector<XChar2b> wide;
        const char* utf8;
    } cases[] = {
        {chars16({'a', 'b'}), "ab"},
        {chars16({0xFC}), "\xC3\xBC"},
        {chars16({0x4E2D, 0x6587}), "\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const Case& c : cases) {
        int w = XTextWidth16(fs, c.wide.data(), static_cast<int>(c.wide.size()));
        EXPECT_GT(w, 0) << c.utf8;
        // The counts use different units: the last row is 2 XChar2b characters on one side and 6
        // UTF-8 bytes on the other.
        EXPECT_EQ(w, XTextWidth(fs, c.utf8, static_cast<int>(std::string(c.utf8).size()))) << c.utf8;
    }
    std::vector<XChar2b> ab = chars16({'a', 'b'});
    EXPECT_EQ(XTextWidth16(fs, ab.data(), 0), 0);
    EXPECT_EQ(XTextWidth16(fs, nullptr, 2), 0);
    EXPECT_EQ(XTextWidth16(nullptr, ab.data(), 2), 0);
    XFreeFont(dpy, fs);
}

// Draws each text three ways at the same position, repainting in between, and compares the whole
// pixmap. This covers position, font and glyphs together without fixing how a glyph looks.
TEST_F(Text, DrawString16DrawsWhatXDrawStringDrawsForTheSameText) {
    XFontStruct* fs = XLoadQueryFont(dpy, "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso10646-1");
    ASSERT_NE(fs, nullptr);
    XSetFont(dpy, gc, fs->fid);
    struct Case {
        std::vector<XChar2b> wide;
        const char* utf8;
    } cases[] = {
        {chars16({'H', 0xFC}), "H\xC3\xBC"},
        {chars16({0x4E2D}), "\xE4\xB8\xAD"},
    };
    for (const Case& c : cases) {
        paint(kPaper);
        EXPECT_EQ(XDrawString(dpy, pm, gc, 2, 20, c.utf8, static_cast<int>(std::string(c.utf8).size())), 1);
        // Kept as a copy, because the pixmap is repainted before the two-byte draw.
        std::vector<uint32_t> narrow = pixels();
        paint(kPaper);
        EXPECT_EQ(XDrawString16(dpy, pm, gc, 2, 20, c.wide.data(), static_cast<int>(c.wide.size())), 1);
        std::vector<uint32_t> wide = pixels();
        // Needed beside the comparison below: two blank pixmaps would be equal as well.
        EXPECT_LT(std::count(wide.begin(), wide.end(), kPaper), W * H) << c.utf8 << ": nothing drawn";
        EXPECT_EQ(wide, narrow) << c.utf8;
        paint(kPaper);
        EXPECT_EQ(XDrawImageString16(dpy, pm, gc, 2, 20, c.wide.data(), static_cast<int>(c.wide.size())), 1);
        // The image form must match the plain one pixel for pixel, so it may not fill a background
        // behind the text.
        EXPECT_EQ(pixels(), narrow) << c.utf8;
    }
    EXPECT_EQ(XDrawString16(dpy, pm, gc, 2, 20, nullptr, 1), 0);
    EXPECT_EQ(XDrawString16(dpy, 0, gc, 2, 20, cases[0].wide.data(), 1), 0);
    XFreeFont(dpy, fs);
}

}  // namespace

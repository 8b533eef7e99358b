// Styles and text fitting that need no X server.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_shapes.h"
#include "vx_style.h"

namespace {

// Checks text fitting, text width and style lookup on records built in memory, so no display is
// opened. Without a font a byte counts as eight pixels, which makes the expected widths plain
// arithmetic. For lookups, named gives each record a radius that serves as its tag, showing which
// one resolve picked.
SStyle named(const std::string& name, int radius) {
    SStyle s;
    s.name = name;
    s.radius = radius;
    return s;
}

TEST(FitText, WithoutFontEveryByteIsEightPixels) {
    const SStyle nofont;
    struct Case { const char* text; int width; const char* want; };
    // At width 40 the dots take 24 and leave 16, room for two letters. Below 24 the dots are
    // dropped and the text is simply cut: 20 / 8 gives two letters. At 31 the dots fit but the 7
    // pixels left hold no letter.
    const Case cases[] = {
        {"abcdefgh", 40, "ab..."},     // exactly 40 pixels
        {"abcdefgh", 20, "ab"},        // "..." alone needs 24
        {"abcdefgh", 23, "ab"},
        {"abcdefgh", 64, "abcdefgh"},  // fits unchanged
        {"abcdefgh", 0, ""},
        {"abcdefgh", -3, ""},
        {"abcdefgh", 24, "..."},       // shrinks to nothing before dots fit
        {"abcdefgh", 31, "..."},
        {"abcdefgh", 32, "a..."},
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xf::fit_text(nofont, c.text, c.width), c.want) << c.text << " in " << c.width;
}

TEST(TextWidth, NullFontCountsBytes) {
    EXPECT_EQ(xf::text_width_cached(nullptr, "abc"), 24);
    // The length comes from the string's size, so the NUL counts: 3 * 8 = 24.
    EXPECT_EQ(xf::text_width_cached(nullptr, std::string("a\0b", 3)), 24);
    EXPECT_EQ(xf::text_width_cached(nullptr, ""), 0);
}

TEST(Resolve, EmptyManagerGivesDefaultRecord) {
    SStyle_Manager m;
    for (const char* name : {"", "default", "x"}) {
        const SStyle s = m.resolve(name);
        EXPECT_EQ(s.font, nullptr);
        EXPECT_EQ(s.line_width, 1);
        EXPECT_FALSE(s.has_rgb);
        // The requested name is not copied into the default record.
        EXPECT_TRUE(s.name.empty());
    }
}

TEST(Resolve, NamesAndFallback) {
    SStyle_Manager m;
    m.styles = {named("default", 1), named("dark", 2), named("default", 3), named("Dark", 4)};
    m.current = 1;
    EXPECT_EQ(m.resolve("default").radius, 1);  // first of the duplicates
    EXPECT_EQ(m.resolve("Dark").radius, 4);     // exact, case-sensitive
    EXPECT_EQ(m.resolve("").radius, 2);         // current
    EXPECT_EQ(m.resolve("missing").radius, 2);
    EXPECT_EQ(m.resolve("defaul").radius, 2);   // a prefix is no match
    EXPECT_EQ(m.current, 1);
}

TEST(Resolve, OutOfRangeCurrentResetsToFirst) {
    // With two styles, 2 is the first index past the end.
    for (int bad : {5, 2, -1}) {
        SStyle_Manager m;
        m.styles = {named("a", 7), named("b", 8)};
        m.current = bad;
        EXPECT_EQ(m.resolve("").radius, 7) << bad;
        EXPECT_EQ(m.current, 0) << bad;
        // The first lookup already repaired the index, so it is spoiled again to test the path of
        // an unknown name.
        m.current = bad;
        EXPECT_EQ(m.resolve("nope").radius, 7) << bad;
        EXPECT_EQ(m.current, 0) << bad;
    }
}

TEST(SStyleDefaults, AsDocumented) {
    const SStyle s;
    EXPECT_EQ(s.bg_pixel | s.pressed_pixel | s.border_pixel | s.fg_pixel, 0u);
    EXPECT_EQ(s.line_width, 1);
    EXPECT_EQ(s.radius, 0);
    EXPECT_FALSE(s.has_rgb);
    EXPECT_EQ(s.font, nullptr);
}

TEST(FacePixels, NamedSizeOfAnXlfd) {
    struct Case { const char* name; int px; };
    const Case cases[] = {
        {"-misc-fixed-medium-r-normal--13-*", 13},
        {"-misc-fixed-medium-r-normal--20-200-75-75-c-100-iso10646-1", 20},
        {"-*-courier-bold-r-*-*-18-*", 18},
        {"fixed", 0},              // an alias names no size
        {"", 0},
        {"-misc-fixed-medium-r-normal--*-*", 0},
        {"-misc-fixed-medium-r-normal--13x-*", 0},
        {"-misc-fixed", 0},        // too few fields
    };
    for (const Case& c : cases) EXPECT_EQ(xf::xlfd_pixel_size(c.name), c.px) << c.name;
}

// Shapes follow the size a face was asked for, not what the platform
// measured for the face it found: GDI under wine substitutes a TrueType
// face for the X bitmap one and reports a taller ascent plus descent, and
// corners sized from that came out a pixel rounder on some machines.
TEST(FacePixels, ShapesUseTheNamedSizeOverTheMeasuredOne) {
    XFontStruct measured{};
    measured.ascent = 14;
    measured.descent = 4;
    SStyle s;
    s.font = &measured;
    EXPECT_EQ(xf::style_font_height(s), 18);
    s.face_px = 13;
    EXPECT_EQ(xf::style_font_height(s), 13);
    // The field's corner at the design defaults: 8 from the named 13, where
    // the measured 18 would give 9.
    EXPECT_EQ(xf::radius_for(180, 32, 18), 9);
    EXPECT_EQ(xf::radius_for(180, 32, xf::style_font_height(s)), 8);
}

}  // namespace

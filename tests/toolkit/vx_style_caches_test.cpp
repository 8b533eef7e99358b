// Styles and the font, colour and width caches on a private Xvfb.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_style.h"
#include "vxtest.h"
#include "vxtest_gtest.h"
#include "vxtest_env.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks that styles take their pixels and fonts from the cached lookups, and how those caches
// answer, grow, empty and switch off. The caches and xf::no_cache() are shared by the whole
// process, so the fixture resets the switch and the tests compare cache sizes with one taken just
// before. A switch value of -1 means undecided: the next cached lookup reads VENTRIX_NO_CACHE and
// stores 0 or 1, which then stands until a test resets it.
const char* kFont = "-misc-fixed-medium-r-normal--13-*";

class StyleX : public vxtest::DisplayTest {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        vxtest::unset_env("VENTRIX_NO_CACHE");
        // Without this, a test that leaves the switch at 1 would turn caching off for the next
        // one.
        xf::no_cache() = -1;
    }
    // Starts with no styles. The display and screen have to be set before add_style_ex, which
    // allocates colours and loads a font.
    SStyle_Manager manager() {
        SStyle_Manager m;
        m.display = display_;
        m.screen = VXXDefaultScreen(display_);
        return m;
    }
};

TEST_F(StyleX, AddStyleAllocatesPixelsAndFont) {
    SStyle_Manager m = manager();
    // The four colours are background, pressed, border and text, followed by radius and line
    // width. On a 24-bit TrueColor visual 225 becomes 0xE1, so the background pixel is 0xE1E1E1.
    m.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1, kFont);
    ASSERT_EQ(m.styles.size(), 1u);
    const SStyle s = m.resolve("default");
    EXPECT_TRUE(s.has_rgb);
    EXPECT_EQ(s.bg_pixel, 0xE1E1E1u);  // 24-bit TrueColor
    EXPECT_EQ(s.pressed_pixel, 0x787878u);
    EXPECT_EQ(s.border_pixel, 0x3C3C3Cu);
    EXPECT_EQ(s.fg_pixel, 0x141414u);
    EXPECT_EQ(s.bg_rgb.r, 225);
    EXPECT_EQ(s.radius, 6);
    EXPECT_EQ(s.line_width, 1);
    ASSERT_NE(s.font, nullptr);
    // The same pointer means that the style shares the cached font, so freeing it through a style
    // would break its other users.
    EXPECT_EQ(s.font, xf::load_font_cached(display_, kFont));
#ifndef _WIN32
    EXPECT_EQ(s.font->ascent + s.font->descent, 13);  // the X bitmap font
#endif
}

TEST_F(StyleX, UnknownOrEmptyFontFallsBackToFixed) {
    SStyle_Manager m = manager();
    m.add_style_ex("a", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0, 1, "-no-such-font-*");
    m.add_style_ex("b", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0, 1, "");
    ASSERT_EQ(m.styles.size(), 2u);
    XFontStruct* fixed = xf::load_font_cached(display_, "fixed");
    ASSERT_NE(fixed, nullptr);
#ifndef _WIN32  // the Win32 layer maps every name to a system font
    EXPECT_EQ(m.styles[0].font, fixed);
#endif
    // Comparing pointers shows that the fallback goes through the cache too, instead of loading a
    // second copy of "fixed".
    EXPECT_EQ(m.styles[1].font, fixed);
}

#ifndef _WIN32  // font paths are an X server matter
// With a font path that holds no fonts at all, nothing loads and the style
// is not registered.
TEST_F(StyleX, NoFontAtAllPrintsLineAndSkipsStyle) {
    vxtest::TempDir dir;
    // A count of 0 makes this a valid font directory that lists nothing; without a fonts.dir the X
    // server refuses the path.
    dir.write("fonts.dir", "0\n");
    int npaths = 0;
    char** saved = XGetFontPath(display_, &npaths);
    // Copies only the pointers. The strings still belong to saved, so XFreeFontPath has to wait
    // until the old path is set again.
    std::vector<char*> saved_list(saved, saved + npaths);
    std::string empty_dir = dir.path();
    char* path[] = {&empty_dir[0]};
    XSetFontPath(display_, path, 1);
    // The other connection must not ask for fonts before the server has taken the new path.
    XSync(display_, False);

    struct Case { const char* font; const char* line; };
    const Case cases[] = {
        {"-nope-*", "Failed to load any font (tried: -nope-*, fixed, helvetica)\n"},
        {"", "Failed to load any font (tried: fixed, helvetica)\n"},
    };
    // A fresh display pointer keeps the font cache from answering.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    for (const Case& c : cases) {
        SStyle_Manager m;
        m.display = other;
        testing::internal::CaptureStdout();
        m.add_style_ex("s", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0, 1, c.font);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_TRUE(m.styles.empty());
        // The skipped style resolves to the default record, whose font is null.
        EXPECT_EQ(m.resolve("s").font, nullptr);
    }
    XCloseDisplay(other);
    XSetFontPath(display_, saved_list.data(), static_cast<int>(saved_list.size()));
    XFreeFontPath(saved);
    XSync(display_, False);
    // Loads directly, since a cached "fixed" would succeed even if the server's path were still
    // empty.
    XFontStruct* fixed = XLoadQueryFont(display_, "fixed");
    EXPECT_NE(fixed, nullptr);
    if (fixed) XFreeFont(display_, fixed);
}
#endif

TEST_F(StyleX, ColourComponentsUseLowEightBits) {
    const int scr = VXXDefaultScreen(display_);
    const unsigned long want = xf::alloc_color_cached(display_, scr, 0, 255, 255);
    EXPECT_EQ(want, 0x00FFFFu);
    // Masked with 0xFF, 256 becomes 0, and 511 and -1 become 255, which is the colour above.
    EXPECT_EQ(xf::alloc_color_cached(display_, scr, 256, 511, -1), want);
    xf::no_cache() = 1;  // the request itself must be masked too, not only the key
    EXPECT_EQ(xf::alloc_color_cached(display_, scr, 256, 511, -1), want);
    EXPECT_EQ(xf::alloc_color_cached(display_, scr, 0x1FF, 0x100, 0x180), 0xFF0080u);
}

TEST_F(StyleX, WidthCacheKeysCarryTheFont) {
    XFontStruct* a = xf::load_font_cached(display_, kFont);
    XFontStruct* b = xf::load_font_cached(display_, "-misc-fixed-medium-r-normal--20-*");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::string text = "same text, two fonts";
    const std::size_t before = xf::text_width_cache_size();
    const int wa = xf::text_width_cached(a, text);
    const int wb = xf::text_width_cached(b, text);
    // One text measured in two fonts takes two entries. With the text alone as key, the second
    // font would get the first one's width.
    EXPECT_EQ(xf::text_width_cache_size(), before + 2);
    EXPECT_EQ(wa, XTextWidth(a, text.data(), static_cast<int>(text.size())));
    EXPECT_EQ(wb, XTextWidth(b, text.data(), static_cast<int>(text.size())));
    EXPECT_NE(wa, wb);
    EXPECT_EQ(xf::text_width_cached(a, text), wa);  // a hit adds nothing
    EXPECT_EQ(xf::text_width_cache_size(), before + 2);
    // Embedded NUL bytes are part of the text.
    EXPECT_EQ(xf::text_width_cached(a, std::string("x\0y", 3)), XTextWidth(a, "x\0y", 3));
}

TEST_F(StyleX, WidthCacheEmptiesAboveLimit) {
    XFontStruct* f = xf::load_font_cached(display_, kFont);
    ASSERT_NE(f, nullptr);
    int n = 0;
    while (xf::text_width_cache_size() < 8193) xf::text_width_cached(f, "fill" + std::to_string(n++));
    EXPECT_EQ(xf::text_width_cache_size(), 8193u);
    xf::text_width_cached(f, "fill0");  // a hit never empties
    EXPECT_EQ(xf::text_width_cache_size(), 8193u);
    // The size is tested on a miss, before the new entry goes in: 8192 may still grow to 8193, but
    // at 8193 the cache is emptied and then holds just this text.
    xf::text_width_cached(f, "one more");
    EXPECT_EQ(xf::text_width_cache_size(), 1u);
}

TEST_F(StyleX, NoCacheSwitch) {
    struct Case { const char* value; bool off; };
    const Case cases[] = {{"1", true}, {"on", true}, {"ON", false}, {"true", false},
                          {"0", false}, {"", false}, {nullptr, false}};
    int n = 0;
    for (const Case& c : cases) {
        if (c.value) vxtest::set_env("VENTRIX_NO_CACHE", c.value);
        else vxtest::unset_env("VENTRIX_NO_CACHE");
        // Makes the next load read the variable again; otherwise the first round would decide for
        // all.
        xf::no_cache() = -1;
        XFontStruct* f1 = xf::load_font_cached(display_, kFont);
        EXPECT_EQ(xf::no_cache(), c.off ? 1 : 0) << (c.value ? c.value : "unset");
        XFontStruct* f2 = xf::load_font_cached(display_, kFont);
        ASSERT_NE(f1, nullptr);
        EXPECT_EQ(f1 != f2, c.off) << (c.value ? c.value : "unset");
        const std::size_t before = xf::text_width_cache_size();
        // A fresh text each round guarantees a miss, so with caching on the size must grow by
        // exactly one.
        const std::string text = "switch" + std::to_string(n++);
        EXPECT_EQ(xf::text_width_cached(f1, text), XTextWidth(f1, text.data(), static_cast<int>(text.size())));
        EXPECT_EQ(xf::text_width_cache_size(), c.off ? before : before + 1) << (c.value ? c.value : "unset");
        // The decision holds for the rest of the run, whatever the variable says later.
        vxtest::set_env("VENTRIX_NO_CACHE", c.off ? "0" : "1");
        XFontStruct* f3 = xf::load_font_cached(display_, kFont);
        EXPECT_EQ(f3 == f2, !c.off);
        // With caching on, the three pointers are one font that the cache still holds, so freeing
        // it would leave a dangling entry.
        if (c.off) {  // uncached loads belong to the caller
            XFreeFont(display_, f1);
            XFreeFont(display_, f2);
            XFreeFont(display_, f3);
        }
    }
}

TEST_F(StyleX, EmptyFontNameLoadsNothing) {
    // Null comes back even with a working display, so callers have to check the pointer.
    EXPECT_EQ(xf::load_font_cached(display_, ""), nullptr);
}

}  // namespace

// Colours: packing of 16-bit components, the reverse, and the named table.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

// Checks the colour calls without a display: packing 16-bit components into a 0xRRGGBB pixel,
// widening them back, and looking up names. Each call gets a null display and colormap 1, so the
// results rest on the arguments alone. Packing keeps the high byte of each component: 0x8080,
// 0x00FF, 0xFFFF becomes 0x8000FF.
TEST(Color, AllocPacksTheHighBytes) {
    struct Case {
        unsigned short r, g, b;
        unsigned long pixel;
    } cases[] = {
        {0x8080, 0x00FF, 0xFFFF, 0x8000FF},
        {0x1212, 0x3434, 0x5656, 0x123456},
        {0, 0, 0, 0},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        XColor col{};
        col.red = c.r;
        col.green = c.g;
        col.blue = c.b;
        col.flags = 0;  // not consulted
        EXPECT_EQ(XAllocColor(nullptr, 1, &col), 1);
        EXPECT_EQ(col.pixel, c.pixel);
        EXPECT_EQ(col.red, c.r);  // components are left alone
    }
    EXPECT_EQ(XAllocColor(nullptr, 1, nullptr), 0);
}

// Each byte is repeated in both halves of the component, 0x12 becoming 0x1212, so a full 0xFF
// reaches 0xFFFF.
TEST(Color, QueryWidensEachChannel) {
    XColor col{};
    col.pixel = 0x123456;
    col.flags = 7;
    EXPECT_EQ(XQueryColor(nullptr, 1, &col), 1);
    EXPECT_EQ(col.red, 0x1212);
    EXPECT_EQ(col.green, 0x3434);
    EXPECT_EQ(col.blue, 0x5656);
    EXPECT_EQ(col.flags, 7);
    EXPECT_EQ(XQueryColor(nullptr, 1, nullptr), 0);
}

TEST(Color, NamedColoursAreExactAndCaseSensitive) {
    struct Case {
        const char* name;
        int found;
        unsigned long pixel;
    } cases[] = {
        {"black", 1, 0x000000},  {"white", 1, 0xFFFFFF},  {"red", 1, 0xFF0000},
        {"green", 1, 0x00FF00},  {"blue", 1, 0x0000FF},   {"yellow", 1, 0xFFFF00},
        {"cyan", 1, 0x00FFFF},   {"magenta", 1, 0xFF00FF}, {"gray", 1, 0x808080},
        {"grey", 1, 0x808080},   {"orange", 1, 0xFFA500}, {"purple", 1, 0x800080},
        {"Red", 0, 0},           {"#ff0000", 0, 0},       {"", 0, 0},
        {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        XColor screen, exact;
        // The 99s show that a failed lookup also writes both structs: an unknown name must leave
        // zeros, not the old values.
        screen.pixel = exact.pixel = 99;
        screen.red = exact.blue = 99;
        EXPECT_EQ(XAllocNamedColor(nullptr, 1, c.name, &screen, &exact), c.found)
            << (c.name ? c.name : "(null)");
        EXPECT_EQ(screen.pixel, c.pixel);
        EXPECT_EQ(exact.pixel, c.pixel);
        // Multiplying by 257 repeats the byte: orange has red 0xFF, and 255 * 257 is 65535.
        EXPECT_EQ(screen.red, ((c.pixel >> 16) & 0xFF) * 257);
        EXPECT_EQ(exact.blue, (c.pixel & 0xFF) * 257);
    }
    EXPECT_EQ(XAllocNamedColor(nullptr, 1, "orange", nullptr, nullptr), 1);
}

}  // namespace

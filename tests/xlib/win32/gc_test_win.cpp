// GCs: defaults, the XChangeGC mask table, the setters, freeing, pixmaps,
// and what apply_gc puts in force (clip rectangles, clip masks, raster
// operations) as seen in the pixels.
#include "xw_canvas.h"
#include "xwin32_gc_internal.h"

#include <functional>

// White-box tests: the layer's private names unqualified.
using namespace xw;

namespace {

using Gc = XwCanvas;

TEST_F(Gc, NewGcHasTheDocumentedDefaults) {
    const _XGC& g = *gc;
    EXPECT_EQ(g.background, 0xFFFFFFu);
    EXPECT_EQ(g.line_width, 1);
    EXPECT_EQ(g.line_style, LineSolid);
    EXPECT_EQ(g.cap_style, CapButt);
    EXPECT_EQ(g.join_style, JoinMiter);
    EXPECT_EQ(g.function, GXcopy);
    EXPECT_EQ(g.arc_mode, ArcPieSlice);
    EXPECT_EQ(g.font, 0u);
    EXPECT_EQ(g.clip_mask, 0u);
    EXPECT_EQ(g.clip_x_origin, 0);
    EXPECT_EQ(g.clip_y_origin, 0);
    EXPECT_TRUE(g.clip_rects.empty());
    EXPECT_FALSE(g.has_clip_rects);
}

// Each mask bit copies exactly its member; bits outside the table do nothing.
TEST_F(Gc, ChangeGcCopiesOnlyTheMaskedMember) {
    XGCValues v{};
    v.function = GXxor;
    v.foreground = 0x112233;
    v.background = 0x445566;
    v.line_width = 7;
    v.line_style = LineOnOffDash;
    v.cap_style = CapRound;
    v.join_style = JoinBevel;
    v.font = 42;
    v.clip_x_origin = 5;
    v.clip_y_origin = 6;
    v.clip_mask = 9;
    v.arc_mode = ArcChord;
    v.plane_mask = 0;
    v.fill_style = FillTiled;

    struct Case {
        unsigned long mask;
        std::function<bool(const _XGC&)> changed;
    } cases[] = {
        {GCFunction, [](const _XGC& g) { return g.function == GXxor; }},
        {GCForeground, [](const _XGC& g) { return g.foreground == 0x112233; }},
        {GCBackground, [](const _XGC& g) { return g.background == 0x445566; }},
        {GCLineWidth, [](const _XGC& g) { return g.line_width == 7; }},
        {GCLineStyle, [](const _XGC& g) { return g.line_style == LineOnOffDash; }},
        {GCCapStyle, [](const _XGC& g) { return g.cap_style == CapRound; }},
        {GCJoinStyle, [](const _XGC& g) { return g.join_style == JoinBevel; }},
        {GCFont, [](const _XGC& g) { return g.font == 42u; }},
        {GCClipXOrigin, [](const _XGC& g) { return g.clip_x_origin == 5; }},
        {GCClipYOrigin, [](const _XGC& g) { return g.clip_y_origin == 6; }},
        {GCClipMask, [](const _XGC& g) { return g.clip_mask == 9u; }},
        {GCArcMode, [](const _XGC& g) { return g.arc_mode == ArcChord; }},
    };
    for (const Case& c : cases) {
        GC g = XCreateGC(dpy, pm, 0, nullptr);
        _XGC before = *g;
        EXPECT_EQ(XChangeGC(dpy, g, c.mask, &v), 1);
        EXPECT_TRUE(c.changed(*g)) << "mask " << std::hex << c.mask;
        int changed = (g->function != before.function) + (g->foreground != before.foreground) +
                      (g->background != before.background) + (g->line_width != before.line_width) +
                      (g->line_style != before.line_style) + (g->cap_style != before.cap_style) +
                      (g->join_style != before.join_style) + (g->font != before.font) +
                      (g->clip_x_origin != before.clip_x_origin) +
                      (g->clip_y_origin != before.clip_y_origin) +
                      (g->clip_mask != before.clip_mask) + (g->arc_mode != before.arc_mode);
        EXPECT_EQ(changed, 1) << "mask " << std::hex << c.mask;
        XFreeGC(dpy, g);
    }

    // Plane mask, fill style, tile, stipple, dashes and the like are ignored.
    GC g = XCreateGC(dpy, pm, 0, nullptr);
    _XGC before = *g;
    XChangeGC(dpy, g,
              GCPlaneMask | GCFillStyle | GCFillRule | GCTile | GCStipple | GCTileStipXOrigin |
                  GCTileStipYOrigin | GCSubwindowMode | GCGraphicsExposures | GCDashOffset |
                  GCDashList,
              &v);
    EXPECT_EQ(g->function, before.function);
    EXPECT_EQ(g->foreground, before.foreground);
    EXPECT_EQ(g->line_width, before.line_width);
    XFreeGC(dpy, g);

    EXPECT_EQ(XChangeGC(dpy, nullptr, GCForeground, &v), 0);
    EXPECT_EQ(XChangeGC(dpy, gc, GCForeground, nullptr), 0);
}

TEST_F(Gc, CreateGcAppliesValuesAndSettersSetTheirFields) {
    XGCValues v{};
    v.foreground = 0xABCDEF;
    v.line_width = 3;
    GC g = XCreateGC(dpy, pm, GCForeground | GCLineWidth, &v);
    EXPECT_EQ(g->foreground, 0xABCDEFu);
    EXPECT_EQ(g->line_width, 3);

    XSetBackground(dpy, g, 0x010203);
    XSetFunction(dpy, g, GXinvert);
    XSetFont(dpy, g, 17);
    XSetLineAttributes(dpy, g, 4, LineDoubleDash, CapProjecting, JoinRound);
    XSetClipOrigin(dpy, g, -2, 3);
    EXPECT_EQ(g->background, 0x010203u);
    EXPECT_EQ(g->function, GXinvert);
    EXPECT_EQ(g->font, 17u);
    EXPECT_EQ(g->line_width, 4);
    EXPECT_EQ(g->line_style, LineDoubleDash);
    EXPECT_EQ(g->cap_style, CapProjecting);
    EXPECT_EQ(g->join_style, JoinRound);
    EXPECT_EQ(g->clip_x_origin, -2);
    EXPECT_EQ(g->clip_y_origin, 3);

    XRectangle r[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    XSetClipMask(dpy, g, pm);
    XSetClipRectangles(dpy, g, 9, 10, r, 2, Unsorted);
    EXPECT_EQ(g->clip_mask, 0u);
    EXPECT_TRUE(g->has_clip_rects);
    ASSERT_EQ(g->clip_rects.size(), 2u);
    EXPECT_EQ(g->clip_rects[1].width, 7);
    EXPECT_EQ(g->clip_x_origin, 9);
    // A clip mask, by setter or by XChangeGC, drops the rectangles.
    XSetClipMask(dpy, g, pm);
    EXPECT_FALSE(g->has_clip_rects);
    XSetClipRectangles(dpy, g, 0, 0, r, 2, Unsorted);
    v.clip_mask = 0;
    XChangeGC(dpy, g, GCClipMask, &v);
    EXPECT_FALSE(g->has_clip_rects);
    EXPECT_TRUE(g->clip_rects.empty());

    // A null GC is ignored.
    EXPECT_EQ(XSetForeground(dpy, nullptr, 1), 1);
    EXPECT_EQ(XSetClipRectangles(dpy, nullptr, 0, 0, r, 2, Unsorted), 1);
    EXPECT_EQ(XFreeGC(dpy, g), 1);
    EXPECT_EQ(XFreeGC(dpy, g), 0);
}

TEST_F(Gc, EmptyClipListDrawsNothingAndClipMaskNoneRestores) {
    XSetClipRectangles(dpy, gc, 0, 0, nullptr, 0, Unsorted);
    EXPECT_EQ(XFillRectangle(dpy, pm, gc, 0, 0, W, H), 1);
    XDrawLine(dpy, pm, gc, 0, 0, 10, 10);
    XDrawPoint(dpy, pm, gc, 3, 3);
    EXPECT_EQ(ink_count(), 0);

    XSetClipMask(dpy, gc, None);
    XFillRectangle(dpy, pm, gc, 0, 0, W, H);
    EXPECT_EQ(ink_count(), W * H);
}

TEST_F(Gc, ClipRectanglesAreMovedByTheOrigin) {
    XRectangle r[2] = {{0, 0, 2, 1}, {3, 2, 1, 2}};
    XSetClipRectangles(dpy, gc, 1, 1, r, 2, Unsorted);
    XFillRectangle(dpy, pm, gc, 0, 0, W, H);
    EXPECT_EQ(picture(6, 5), rows({"......",
                                   ".##...",
                                   "......",
                                   "....#.",
                                   "....#."}));
    // The clip is the GC's: a second GC on the same DC draws everywhere.
    GC other = XCreateGC(dpy, pm, 0, nullptr);
    XFillRectangle(dpy, pm, other, 0, 0, W, H);
    EXPECT_EQ(ink_count(), W * H);
    XFreeGC(dpy, other);
}

TEST_F(Gc, BitmapClipMaskClipsToItsSetBitsAtTheOrigin) {
    // Row 0: bits 0 and 2; row 1: bits 0, 6 and 7 (least significant first).
    const char data[2] = {0x05, static_cast<char>(0xC1)};
    Pixmap mask = XCreateBitmapFromData(dpy, pm, data, 8, 2);
    ASSERT_NE(mask, 0u);
    XImage* img = XGetImage(dpy, mask, 0, 0, 8, 2, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    const uint32_t* w = reinterpret_cast<const uint32_t*>(img->data);
    EXPECT_EQ(std::vector<uint32_t>(w, w + 16),
              (std::vector<uint32_t>{1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1}));
    XDestroyImage(img);

    XSetClipMask(dpy, gc, mask);
    XSetClipOrigin(dpy, gc, 2, 1);
    XFillRectangle(dpy, pm, gc, 0, 0, W, H);
    EXPECT_EQ(picture(11, 4), rows({"...........",
                                    "..#.#......",
                                    "..#.....##.",
                                    "..........."}));
    EXPECT_EQ(ink_count(), 5);

    // A mask naming no pixels (freed) means no clipping.
    XFreePixmap(dpy, mask);
    XFillRectangle(dpy, pm, gc, 0, 0, W, H);
    EXPECT_EQ(ink_count(), W * H);
}

TEST_F(Gc, XorAppliesToOutlinesButNotToFills) {
    paint(0x00FF00);
    XSetForeground(dpy, gc, 0xFF0000);
    XSetFunction(dpy, gc, GXxor);
    std::vector<uint32_t> before = pixels();
    XDrawRectangle(dpy, pm, gc, 2, 2, 10, 6);
    EXPECT_EQ(at(2, 2), 0xFFFF00u);  // xor of red onto green
    XDrawRectangle(dpy, pm, gc, 2, 2, 10, 6);
    EXPECT_EQ(pixels(), before);

    XFillRectangle(dpy, pm, gc, 0, 0, 4, 4);
    EXPECT_EQ(at(1, 1), 0xFF0000u);
}

TEST_F(Gc, RasterOperationsOfLines) {
    struct Case {
        int function;
        uint32_t expect;
    } cases[] = {
        {GXcopy, 0x123456}, {GXclear, 0x000000}, {GXset, 0xFFFFFF},
        {GXnoop, 0x808080}, {GXinvert, 0x7F7F7F}, {GXand, 0x123456},  // others copy
    };
    for (const Case& c : cases) {
        paint(0x808080);
        XSetForeground(dpy, gc, 0x123456);
        XSetFunction(dpy, gc, c.function);
        XDrawLine(dpy, pm, gc, 0, 5, 20, 5);
        EXPECT_EQ(at(10, 5), c.expect) << "function " << c.function;
    }
}

TEST_F(Gc, PixmapsFreedKeepTheirSlot) {
    Pixmap p = XCreatePixmap(dpy, 1, 4, 3, 24);
    ASSERT_NE(p, 0u);
    unsigned w = 0, h = 0, depth = 0;
    Window root;
    int x, y;
    unsigned bw;
    ASSERT_TRUE(XGetGeometry(dpy, p, &root, &x, &y, &w, &h, &bw, &depth));
    EXPECT_EQ(w, 4u);
    EXPECT_EQ(h, 3u);
    EXPECT_EQ(depth, 24u);
    XImage* img = XGetImage(dpy, p, 0, 0, 4, 3, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(reinterpret_cast<uint32_t*>(img->data)[i], 0u);
    XDestroyImage(img);

    EXPECT_EQ(XFreePixmap(dpy, p), 1);
    EXPECT_EQ(XFreePixmap(dpy, p), 1);
    EXPECT_EQ(XFillRectangle(dpy, p, gc, 0, 0, 2, 2), 0);
    EXPECT_EQ(XDrawLine(dpy, p, gc, 0, 0, 2, 2), 0);
    EXPECT_EQ(XGetImage(dpy, p, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    Pixmap next = XCreatePixmap(dpy, 1, 2, 2, 32);
    EXPECT_EQ(next, p + 1);  // identifiers are not reused

    EXPECT_EQ(XFreePixmap(dpy, 1), 0);  // the root
    EXPECT_EQ(XFreePixmap(dpy, 0), 0);
    EXPECT_EQ(XFreePixmap(dpy, 100000), 0);
    EXPECT_EQ(XCreatePixmap(dpy, 1, 0, 5, 32), 0u);
    XFreePixmap(dpy, next);
}

TEST_F(Gc, WindowsAreNotPixmaps) {
    Window win = XCreateSimpleWindow(dpy, 1, 0, 0, 30, 20, 1, 0, 0xFFFFFF);
    ASSERT_NE(win, 0u);
    EXPECT_EQ(XFreePixmap(dpy, win), 0);
    EXPECT_EQ(XFillRectangle(dpy, win, gc, 0, 0, 5, 5), 1);
    XDestroyWindow(dpy, win);
}

// Freeing the default GC leaves null-GC calls with nothing to draw with;
// the display's close releases every GC and a reopen makes a new default.
TEST_F(Gc, DefaultGcFreedAndRecreatedWithTheDisplay) {
    GC def = VXXDefaultGC(dpy, 0);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(XFillRectangle(dpy, pm, nullptr, 0, 0, 2, 2), 1);
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(XFreeGC(dpy, def), 1);
    EXPECT_EQ(VXXDefaultGC(dpy, 0), nullptr);
    EXPECT_EQ(XFillRectangle(dpy, pm, nullptr, 0, 0, 2, 2), 0);

    size_t before = g_gcs().size();
    EXPECT_GE(before, 1u);
    XCloseDisplay(dpy);
    EXPECT_TRUE(g_gcs().empty());
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    EXPECT_NE(VXXDefaultGC(dpy, 0), nullptr);
    EXPECT_EQ(g_gcs().size(), 1u);
    // The fixture's GC and pixmap went with the old display.
    pm = XCreatePixmap(dpy, 1, W, H, 32);
    gc = XCreateGC(dpy, pm, 0, nullptr);
}

}  // namespace

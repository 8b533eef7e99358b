// The pixel rules of the drawing calls, checked on a pixmap's backing.
#include "xw_canvas.h"

namespace {

using Draw = XwCanvas;

// A line covers the larger of its two distances plus one pixel: 0 to 10 gives 11, and the diagonal
// from 0 to 5 gives 6. GDI's LineTo leaves out the last point, so the end pixel has to be drawn as
// well. A line of no length is still one pixel.
TEST_F(Draw, LinesIncludeBothEndPoints) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> set;  // every pixel that must be ink
        int count;                             // and how many there are
    } cases[] = {
        {0, 0, 10, 0, {{0, 0}, {5, 0}, {10, 0}}, 11},
        {10, 0, 0, 0, {{0, 0}, {10, 0}}, 11},
        {3, 2, 3, 8, {{3, 2}, {3, 8}}, 7},
        {0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 6},
        {4, 4, 4, 4, {{4, 4}}, 1},
    };
    for (const Case& c : cases) {
        // Each row starts on fresh paper, since ink_count covers the whole pixmap.
        paint(kPaper);
        EXPECT_EQ(XDrawLine(dpy, pm, gc, c.x1, c.y1, c.x2, c.y2), 1);
        for (auto [x, y] : c.set) EXPECT_EQ(at(x, y), kInk) << c.x1 << "," << c.y1 << " " << x << "," << y;
        EXPECT_EQ(ink_count(), c.count) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

// An outline of width 5 and height 2 at (1, 1) reaches columns 1 to 6 and rows 1 to 3, while a
// fill stops one pixel earlier on the right and at the bottom.
TEST_F(Draw, RectangleOutlineCoversOneMoreThanFill) {
    XDrawRectangle(dpy, pm, gc, 1, 1, 5, 2);
    EXPECT_EQ(picture(8, 5), rows({"........",
                                   ".######.",
                                   ".#....#.",
                                   ".######.",
                                   "........"}));
    paint(kPaper);
    XDrawRectangle(dpy, pm, gc, 5, 5, 10, 4);
    // Columns 5 to 15 give two rows of 11, and the three rows between them add two side pixels
    // each: 28 in all.
    EXPECT_EQ(ink_count(), 2 * 11 + 2 * 3);
    EXPECT_EQ(at(15, 9), kInk);
    EXPECT_EQ(at(16, 9), kPaper);
    EXPECT_EQ(at(10, 7), kPaper);  // interior untouched

    paint(kPaper);
    XFillRectangle(dpy, pm, gc, 5, 5, 10, 4);
    // The fill has exactly 10 * 4 pixels, columns 5 to 14 and rows 5 to 8.
    EXPECT_EQ(ink_count(), 40);
    EXPECT_EQ(at(5, 5), kInk);
    EXPECT_EQ(at(14, 8), kInk);
    EXPECT_EQ(at(15, 8), kPaper);
    EXPECT_EQ(at(14, 9), kPaper);

    // 15 x 15 touches a 16 x 16 square.
    paint(kPaper);
    XDrawRectangle(dpy, pm, gc, 0, 0, 15, 15);
    EXPECT_EQ(at(15, 15), kInk);
    EXPECT_EQ(at(16, 15), kPaper);
    // Each side is 16 pixels long and the corners are shared, so the outline has 60 pixels, not
    // 64.
    EXPECT_EQ(ink_count(), 4 * 15);
}

TEST_F(Draw, ListFormsDrawEachElement) {
    XRectangle r[2] = {{0, 0, 2, 2}, {10, 10, 3, 1}};
    EXPECT_EQ(XFillRectangles(dpy, pm, gc, r, 2), 1);
    EXPECT_EQ(ink_count(), 4 + 3);
    paint(kPaper);
    EXPECT_EQ(XDrawRectangles(dpy, pm, gc, r, 2), 1);
    // The 2 x 2 outline is a ring of 8 in a 3 x 3 square. The 3 x 1 outline covers all of a 4 x 2
    // block, also 8.
    EXPECT_EQ(ink_count(), 8 + 8);

    paint(kPaper);
    // Each point after the first is an offset from the one before, so the pixels are (1, 1), (3,
    // 1) and (3, 4).
    XPoint pts[3] = {{1, 1}, {2, 0}, {0, 3}};
    EXPECT_EQ(XDrawPoints(dpy, pm, gc, pts, 3, CoordModePrevious), 1);
    EXPECT_EQ(picture(4, 5), rows({"....",
                                   ".#.#",
                                   "....",
                                   "....",
                                   "...#"}));
    paint(kPaper);
    XPoint path[3] = {{0, 0}, {4, 0}, {0, 2}};  // relative: right 4, then down 2
    EXPECT_EQ(XDrawLines(dpy, pm, gc, path, 3, CoordModePrevious), 1);
    EXPECT_EQ(picture(6, 4), rows({"#####.",
                                   "....#.",
                                   "....#.",
                                   "......"}));
    // One point makes no line and two make no polygon, so both calls return 0.
    EXPECT_EQ(XDrawLines(dpy, pm, gc, path, 1, CoordModeOrigin), 0);
    EXPECT_EQ(XFillPolygon(dpy, pm, gc, path, 2, 0, CoordModeOrigin), 0);
}

// Angles are in 64ths of a degree, counterclockwise from 3 o'clock. 5760 is 90 degrees, so the arc
// starts at the top, (10, 0), and ends at the left, (0, 10).
TEST_F(Draw, UpperLeftQuarterArcRunsFromTopToLeft) {
    XDrawArc(dpy, pm, gc, 0, 0, 20, 20, 5760, 5760);
    EXPECT_EQ(at(10, 0), kInk);
    EXPECT_EQ(at(0, 10), kInk);
    std::vector<uint32_t> px = pixels();
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (px[y * W + x] == kInk) {
                ++n;
                EXPECT_TRUE(x <= 10 && y <= 10) << x << "," << y;
            }
    EXPECT_GT(n, 10);
    EXPECT_EQ(at(5, 5), kPaper);  // outline only
}

// Were the sign ignored, the arc would run up to (10, 0); the checks near the top and the left
// catch that.
TEST_F(Draw, NegativeSweepGoesClockwise) {
    XDrawArc(dpy, pm, gc, 0, 0, 20, 20, 0, -5760);  // 3 o'clock down to 6 o'clock
    EXPECT_EQ(at(20, 10), kInk);
    EXPECT_EQ(at(10, 20), kInk);
    EXPECT_EQ(ink_near(10, 0), 0);
    EXPECT_EQ(ink_near(0, 10), 0);
}

// A sweep too small to move the rounded end point must not turn into a
// whole ellipse, and no sweep draws nothing.
TEST_F(Draw, TinySweepIsNotAFullEllipse) {
    // Sweeps whose rounded end points coincide, all around the ellipse.
    for (int angle1 : {0, 5760, 11520, 17280, 2880, 8640}) {
        // Ten units are about 0.16 degrees, some 0.03 pixels along a radius of 10, so both ends
        // round to the same point. GDI's arc calls take equal ends as a complete ellipse, which is
        // the case to be avoided in both directions.
        for (int sweep : {10, -10}) {
            paint(kPaper);
            XDrawArc(dpy, pm, gc, 0, 0, 20, 20, angle1, sweep);
            EXPECT_LE(ink_count(), 4) << angle1 << " " << sweep;
            paint(kPaper);
            XFillArc(dpy, pm, gc, 0, 0, 20, 20, angle1, sweep);
            // The two points lie on opposite sides of the centre, so a thin slice can reach one of
            // them at most; both inked would mean a full ellipse.
            EXPECT_EQ(at(3, 10) == kInk && at(17, 10) == kInk, false) << angle1 << " " << sweep;
            // A slice this thin is hardly more than one radius, 11 pixels from centre to rim, so
            // 12 is the limit.
            EXPECT_LE(ink_count(), 12) << angle1 << " " << sweep;
        }
    }
    paint(kPaper);
    XDrawArc(dpy, pm, gc, 0, 0, 20, 20, 5760, 0);
    XFillArc(dpy, pm, gc, 0, 0, 20, 20, 5760, 0);
    EXPECT_EQ(ink_count(), 0);
}

TEST_F(Draw, FullCircleArcsAreEllipses) {
    // 23040 is 360 degrees. Larger sweeps, such as 30000, and negative full turns must give the
    // same complete ellipse.
    for (int sweep : {23040, -23040, 30000}) {
        paint(kPaper);
        EXPECT_EQ(XFillArc(dpy, pm, gc, 0, 0, 20, 20, 0, sweep), 1);
        for (auto [x, y] : {std::pair{10, 10}, {10, 0}, {0, 10}, {20, 10}, {10, 20}, {3, 10}})
            EXPECT_EQ(at(x, y), kInk) << sweep << " " << x << "," << y;
        EXPECT_EQ(at(1, 1), kPaper);
        EXPECT_EQ(at(19, 19), kPaper);
        EXPECT_EQ(at(21, 10), kPaper);
    }
    paint(kPaper);
    // A full outline must close wherever it starts; here it begins at the top and is checked at
    // the right and the bottom.
    XDrawArc(dpy, pm, gc, 0, 0, 20, 20, 5760, 23040);
    EXPECT_EQ(at(20, 10), kInk);
    EXPECT_EQ(at(10, 20), kInk);
    EXPECT_EQ(at(10, 10), kPaper);
}

TEST_F(Draw, FilledArcIsPieUnlessChordMode) {
    // Upper-right quarter; (12, 8) lies between the chord and the centre,
    // (17, 3) between the chord and the rim.
    XFillArc(dpy, pm, gc, 0, 0, 20, 20, 0, 5760);
    // The chord runs from (20, 10) to (10, 0), along x - y = 10. Here x - y is 4, on the centre's
    // side, so only a pie fills this pixel; at (17, 3) it is 14, so both modes do.
    EXPECT_EQ(at(12, 8), kInk);
    EXPECT_EQ(at(17, 3), kInk);
    EXPECT_EQ(at(6, 14), kPaper);
    EXPECT_EQ(at(6, 6), kPaper);

    paint(kPaper);
    XGCValues v{};
    v.arc_mode = ArcChord;
    // The mask names the one field to take from v; the zeros in its other fields are not applied.
    XChangeGC(dpy, gc, GCArcMode, &v);
    XFillArc(dpy, pm, gc, 0, 0, 20, 20, 0, 5760);
    EXPECT_EQ(at(12, 8), kPaper);
    EXPECT_EQ(at(17, 3), kInk);
}

TEST_F(Draw, LineWidthZeroIsOnePixelAndWiderPensSpread) {
    XGCValues v{};
    v.line_width = 0;
    XChangeGC(dpy, gc, GCLineWidth, &v);
    XDrawLine(dpy, pm, gc, 2, 5, 20, 5);
    // Columns 2 to 20, both ends included, make 19 pixels.
    EXPECT_EQ(ink_count(), 19);

    paint(kPaper);
    v.line_width = 3;
    XChangeGC(dpy, gc, GCLineWidth, &v);
    XDrawLine(dpy, pm, gc, 2, 5, 20, 5);
    // A pen of width 3 centred on row 5 covers rows 4 to 6.
    EXPECT_EQ(at(10, 4), kInk);
    EXPECT_EQ(at(10, 6), kInk);
    EXPECT_EQ(at(10, 8), kPaper);
    EXPECT_EQ(at(10, 2), kPaper);
}

TEST_F(Draw, FilledPolygonAndPointsUseTheForeground) {
    XSetForeground(dpy, gc, 0x3366CC);
    XPoint tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(XFillPolygon(dpy, pm, gc, tri, 3, 0, CoordModeOrigin), 1);
    // The slanted edge is x + y = 10, so (2, 2) lies inside and (9, 9) well outside.
    EXPECT_EQ(at(2, 2), 0x3366CCu);
    EXPECT_EQ(at(0, 0), 0x3366CCu);  // outlined by the pen as well
    EXPECT_EQ(at(9, 9), kPaper);
    XDrawPoint(dpy, pm, gc, 30, 20);
    EXPECT_EQ(at(30, 20), 0x3366CCu);
    // Off the backing: clipped, not a failure.
    EXPECT_EQ(XDrawPoint(dpy, pm, gc, -5, 100), 1);
}

TEST_F(Draw, CopyAreaIsAPlainCopyClippedByTheGc) {
    Pixmap src = XCreatePixmap(dpy, 1, 8, 8, 32);
    GC g = XCreateGC(dpy, src, 0, nullptr);
    XSetForeground(dpy, g, 0xFF00FF);
    XFillRectangle(dpy, src, g, 0, 0, 8, 8);
    XSetForeground(dpy, g, 0x00FF00);
    // One green pixel at (2, 2) marks the source, so the copy shows whether the source offset was
    // used.
    XFillRectangle(dpy, src, g, 2, 2, 1, 1);

    XSetFunction(dpy, gc, GXxor);  // ignored by copies
    EXPECT_EQ(XCopyArea(dpy, src, pm, gc, 2, 2, 3, 3, 10, 10), 1);
    // Source (2, 2) lands on (10, 10). The 3 x 3 block ends at (12, 12), so (13, 13) stays paper.
    EXPECT_EQ(at(10, 10), 0x00FF00u);
    EXPECT_EQ(at(12, 12), 0xFF00FFu);
    EXPECT_EQ(at(13, 13), kPaper);

    XRectangle r{20, 20, 1, 1};
    XSetClipRectangles(dpy, gc, 0, 0, &r, 1, Unsorted);
    // The copy would cover 19 to 26 in both directions, but the clip lets only (20, 20) through.
    XCopyArea(dpy, src, pm, gc, 0, 0, 8, 8, 19, 19);
    EXPECT_EQ(at(20, 20), 0xFF00FFu);
    EXPECT_EQ(at(19, 19), kPaper);
    EXPECT_EQ(at(21, 21), kPaper);

    EXPECT_EQ(XCopyArea(dpy, 0, pm, gc, 0, 0, 1, 1, 0, 0), 0);
    XFreePixmap(dpy, src);
    // A freed pixmap id behaves like 0: nothing is copied and the result is 0.
    EXPECT_EQ(XCopyArea(dpy, src, pm, gc, 0, 0, 1, 1, 0, 0), 0);
    XFreeGC(dpy, g);
}

TEST_F(Draw, InvalidTargetsDrawNothing) {
    for (Drawable d : {Drawable(0), Drawable(99999)}) {
        EXPECT_EQ(XDrawPoint(dpy, d, gc, 0, 0), 0);
        EXPECT_EQ(XDrawLine(dpy, d, gc, 0, 0, 1, 1), 0);
        EXPECT_EQ(XDrawRectangle(dpy, d, gc, 0, 0, 1, 1), 0);
        EXPECT_EQ(XFillRectangle(dpy, d, gc, 0, 0, 1, 1), 0);
        EXPECT_EQ(XDrawArc(dpy, d, gc, 0, 0, 9, 9, 0, 5760), 0);
        EXPECT_EQ(XFillArc(dpy, d, gc, 0, 0, 9, 9, 0, 5760), 0);
        // An empty list has no element that could fail, so this returns 1 even for these targets.
        EXPECT_EQ(XFillRectangles(dpy, d, gc, nullptr, 0), 1);
    }
}

// Drawing into a real window lands in its backing, shown or not.
TEST_F(Draw, WindowBackingTakesTheDrawing) {
    Window win = XCreateSimpleWindow(dpy, 1, 0, 0, 50, 40, 1, 0, 0x0000FF);
    ASSERT_NE(win, 0u);
    XDrawLine(dpy, win, gc, 0, 0, 10, 0);
    XImage* img = XGetImage(dpy, win, 0, 0, 12, 1, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(XGetPixel(img, x, 0), kInk) << x;
    // The line ends at x = 10, so the next pixel still shows the window's background colour.
    EXPECT_EQ(XGetPixel(img, 11, 0), 0x0000FFu);
    XDestroyImage(img);
    XDestroyWindow(dpy, win);
}

}  // namespace

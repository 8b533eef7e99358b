// X drawing calls as GDI work on a drawable's memory DC. Each call applies
// the GC, draws, and leaves the DC as it found it.
#include "xwin32_gc_internal.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace xw;

namespace {

const int kFullCircle = 23040;  // 360 degrees in 1/64 degree

// The drawable and GC a call draws with, or false when it cannot draw.
bool target(Drawable id, GC gc, DrawableImpl*& d, _XGC*& g) {
    d = find_drawable(id);
    if (!d || !d->mem_dc) return false;
    g = resolve_gc(gc);
    return g != nullptr;
}

// Points as absolute coordinates; CoordModePrevious makes each point after
// the first relative to the one before.
std::vector<POINT> absolute_points(const XPoint* points, int n, int mode) {
    std::vector<POINT> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[i].x = points[i].x;
        out[i].y = points[i].y;
        if (mode == CoordModePrevious && i > 0) {
            out[i].x += out[i - 1].x;
            out[i].y += out[i - 1].y;
        }
    }
    return out;
}

struct ArcEnds {
    POINT start, end;
    bool degenerate;  // both ends round to one point
};

// Cosine and sine of an angle in 64ths of a degree. Not the math library:
// its sincos is the x87 instruction here, whose last bits differ between
// CPU makes, so the same arc could end a pixel apart on two machines. The
// quadrant is taken in whole numbers (the right angles come out exact) and
// the rest is at most 45 degrees, where these series are exact to double
// precision with + - * / alone.
void cos_sin_64ths(long long angle, double& c, double& s) {
    constexpr long long kQuarter = 90 * 64;
    long long a = angle % (4 * kQuarter);
    if (a < 0) a += 4 * kQuarter;
    const int quadrant = static_cast<int>(a / kQuarter);
    long long rest = a % kQuarter;
    const bool swapped = rest > kQuarter / 2;
    if (swapped) rest = kQuarter - rest;
    const double t = static_cast<double>(rest) * (3.14159265358979323846 / (180.0 * 64.0));
    const double t2 = t * t;
    double sn = 0, cs = 0, term_s = t, term_c = 1;
    for (int k = 1; k <= 11; ++k) {
        sn += term_s;
        cs += term_c;
        term_s *= -t2 / ((2.0 * k) * (2.0 * k + 1));
        term_c *= -t2 / ((2.0 * k - 1) * (2.0 * k));
    }
    if (swapped) std::swap(sn, cs);
    switch (quadrant) {
    case 0: c = cs, s = sn; break;
    case 1: c = -sn, s = cs; break;
    case 2: c = -cs, s = -sn; break;
    default: c = sn, s = -cs; break;
    }
}

// Start and end of an arc on the ellipse inscribed in (x, y, w, h).
ArcEnds arc_points(int x, int y, unsigned w, unsigned h, int angle1, int angle2) {
    double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    double c1 = 0, s1 = 0, c2 = 0, s2 = 0;
    cos_sin_64ths(angle1, c1, s1);
    cos_sin_64ths(static_cast<long long>(angle1) + angle2, c2, s2);
    ArcEnds e;
    e.start.x = std::lround(cx + rx * c1);
    e.start.y = std::lround(cy - ry * s1);
    e.end.x = std::lround(cx + rx * c2);
    e.end.y = std::lround(cy - ry * s2);
    e.degenerate = e.start.x == e.end.x && e.start.y == e.end.y;
    if (angle2 < 0) std::swap(e.start, e.end);  // GDI goes counter-clockwise only
    return e;
}

int draw_arc(Drawable id, GC gc, int x, int y, unsigned w, unsigned h, int angle1, int angle2,
             bool fill) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!target(id, gc, d, g)) return 0;
    Applied a = apply_gc(*d, *g, !fill);
    int right = x + static_cast<int>(w) + 1, bottom = y + static_cast<int>(h) + 1;
    if (std::abs(static_cast<long long>(angle2)) >= kFullCircle) {
        Ellipse(a.hdc, x, y, right, bottom);
        return 1;
    }
    ArcEnds e = arc_points(x, y, w, h, angle1, angle2);
    // GDI reads equal end points as a whole ellipse (and so does wine for
    // ends a pixel apart), so a sweep below a pixel is drawn here: nothing
    // for no sweep, else the one pixel, or its radius for a pie.
    if (angle2 == 0) return 1;
    if (e.degenerate) {
        if (fill && g->arc_mode != ArcChord)
            MoveToEx(a.hdc, x + static_cast<int>(w / 2), y + static_cast<int>(h / 2), nullptr);
        else
            MoveToEx(a.hdc, e.start.x, e.start.y, nullptr);
        LineTo(a.hdc, e.start.x, e.start.y);
        SetPixelV(a.hdc, e.start.x, e.start.y, to_colorref(g->foreground));
        return 1;
    }
    if (!fill) {
        Arc(a.hdc, x, y, right, bottom, e.start.x, e.start.y, e.end.x, e.end.y);
        // GDI (wine's at least) may stop a pixel or two short of an end,
        // which leaves a hole where a rounded corner meets its straight
        // edge; X draws the arc up to both end points. So the last two
        // pixels of arc at each end are drawn again as short lines; with
        // the copy function redrawing what GDI did draw changes nothing.
        if (g->function == GXcopy) {
            double r = std::max(1.0, std::min(w, h) / 2.0);
            int step = static_cast<int>(std::lround(64.0 * 180.0 / 3.14159265358979 * 2.0 / r));
            step = std::min(step, std::abs(angle2) / 2);
            if (angle2 < 0) step = -step;
            ArcEnds in = arc_points(x, y, w, h, angle1 + step, angle2 - 2 * step);
            // arc_points put the ends in GDI's order; pair each with its own.
            POINT ends[2] = {e.start, e.end}, inner[2] = {in.start, in.end};
            COLORREF c = to_colorref(g->foreground);
            for (int i = 0; i < 2; ++i) {
                MoveToEx(a.hdc, inner[i].x, inner[i].y, nullptr);
                LineTo(a.hdc, ends[i].x, ends[i].y);
                SetPixelV(a.hdc, ends[i].x, ends[i].y, c);
            }
        }
    } else if (g->arc_mode != ArcChord)
        Pie(a.hdc, x, y, right, bottom, e.start.x, e.start.y, e.end.x, e.end.y);
    else
        Chord(a.hdc, x, y, right, bottom, e.start.x, e.start.y, e.end.x, e.end.y);
    return 1;
}

}  // namespace

extern "C" {

int XDrawPoint(Display*, Drawable d_id, GC gc, int x, int y) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!target(d_id, gc, d, g)) return 0;
    Applied a = apply_gc(*d, *g, true);
    SetPixelV(a.hdc, x, y, to_colorref(g->foreground));
    return 1;
}

int XDrawPoints(Display* display, Drawable d, GC gc, XPoint* points, int npoints, int mode) {
    if (!points || npoints <= 0) return 1;
    std::vector<POINT> abs = absolute_points(points, npoints, mode);
    for (const POINT& p : abs) XDrawPoint(display, d, gc, p.x, p.y);
    return 1;
}

int XDrawLine(Display*, Drawable d_id, GC gc, int x1, int y1, int x2, int y2) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!target(d_id, gc, d, g)) return 0;
    Applied a = apply_gc(*d, *g, true);
    MoveToEx(a.hdc, x1, y1, nullptr);
    LineTo(a.hdc, x2, y2);
    // LineTo stops short of its end point; X draws it.
    SetPixelV(a.hdc, x2, y2, to_colorref(g->foreground));
    return 1;
}

int XDrawLines(Display*, Drawable d_id, GC gc, XPoint* points, int npoints, int mode) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!points || npoints < 2 || !target(d_id, gc, d, g)) return 0;
    std::vector<POINT> abs = absolute_points(points, npoints, mode);
    Applied a = apply_gc(*d, *g, true);
    Polyline(a.hdc, abs.data(), npoints);
    SetPixelV(a.hdc, abs.back().x, abs.back().y, to_colorref(g->foreground));
    return 1;
}

int XDrawRectangle(Display*, Drawable d_id, GC gc, int x, int y, unsigned int width,
                   unsigned int height) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!target(d_id, gc, d, g)) return 0;
    Applied a = apply_gc(*d, *g, true);
    Rectangle(a.hdc, x, y, x + static_cast<int>(width) + 1, y + static_cast<int>(height) + 1);
    return 1;
}

int XDrawRectangles(Display* display, Drawable d, GC gc, XRectangle* rectangles,
                    int nrectangles) {
    if (!rectangles) return 1;
    for (int i = 0; i < nrectangles; ++i) {
        const XRectangle& r = rectangles[i];
        XDrawRectangle(display, d, gc, r.x, r.y, r.width, r.height);
    }
    return 1;
}

int XFillRectangle(Display*, Drawable d_id, GC gc, int x, int y, unsigned int width,
                   unsigned int height) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!target(d_id, gc, d, g)) return 0;
    Applied a = apply_gc(*d, *g, false);
    RECT r{x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
    FillRect(a.hdc, &r, a.brush);
    return 1;
}

int XFillRectangles(Display* display, Drawable d, GC gc, XRectangle* rectangles,
                    int nrectangles) {
    if (!rectangles) return 1;
    for (int i = 0; i < nrectangles; ++i) {
        const XRectangle& r = rectangles[i];
        XFillRectangle(display, d, gc, r.x, r.y, r.width, r.height);
    }
    return 1;
}

int XDrawArc(Display*, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height,
             int angle1, int angle2) {
    return draw_arc(d, gc, x, y, width, height, angle1, angle2, false);
}

int XFillArc(Display*, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height,
             int angle1, int angle2) {
    return draw_arc(d, gc, x, y, width, height, angle1, angle2, true);
}

int XFillPolygon(Display*, Drawable d_id, GC gc, XPoint* points, int npoints, int, int mode) {
    XLock lock(g_mu);
    DrawableImpl* d;
    _XGC* g;
    if (!points || npoints < 3 || !target(d_id, gc, d, g)) return 0;
    std::vector<POINT> abs = absolute_points(points, npoints, mode);
    Applied a = apply_gc(*d, *g, false);
    Polygon(a.hdc, abs.data(), npoints);
    return 1;
}

int XCopyArea(Display*, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y) {
    XLock lock(g_mu);
    DrawableImpl* s = find_drawable(src);
    DrawableImpl* d;
    _XGC* g;
    if (!s || !s->mem_dc || !target(dest, gc, d, g)) return 0;
    Applied a = apply_gc(*d, *g, true);  // for the destination's clip
    BitBlt(a.hdc, dest_x, dest_y, static_cast<int>(width), static_cast<int>(height), s->mem_dc,
           src_x, src_y, SRCCOPY);
    return 1;
}

}  // extern "C"

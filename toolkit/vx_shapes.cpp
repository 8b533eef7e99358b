#include "vx_shapes.h"

#include "vx_cards.h"
#include "vx_theme.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace xf {

namespace {

// Halves towards negative infinity: -3 gives -2, where plain integer division would give -1.
int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// The far corner is exclusive. x1 and y1 must not lie below x0 and y0, as a negative difference
// would become a huge unsigned size.
void fill_plain(Display* display, Drawable d, GC gc, int x0, int y0, int x1, int y1) {
    XFillRectangle(display, d, gc, x0, y0, static_cast<unsigned>(x1 - x0),
                   static_cast<unsigned>(y1 - y0));
}

}  // namespace

RoundedFill& rounded_fill_rect() {
    static RoundedFill record;
    return record;
}

bool& shell_rounded_flag() {
    static bool flag = false;
    return flag;
}

int style_font_height(const SStyle& style) {
    if (style.face_px > 0) return style.face_px;
    return style.font ? style.font->ascent + style.font->descent : 0;
}

int grown_with_face(int v, const SStyle& style) {
    const int fh = style_font_height(style);
    return fh > 13 ? static_cast<int>(std::lround(v * fh / 13.0)) : v;
}

int radius_for(int width, int height, int min_radius) {
    const Design& d = design_ref();
    // The base radius is raised to min_radius, capped at 40, scaled, then held to half the shorter
    // side so that corners cannot overlap. A base of 10 with a minimum of 13 and scale 1.0 gives
    // 13, but a box 20 high cuts it to 10.
    int k = std::min(std::max(d.base_radius, min_radius), 40);
    // Either dimension alone selects the large scale, so a box 300 wide and 20 high uses it.
    const double scale = (height >= 90 || width >= 300) ? d.radius_scale_large : d.radius_scale;
    int r = static_cast<int>(std::lround(k * scale));
    r = std::min(r, std::min(width, height) / 2);
    return std::max(r, 0);
}

bool rounded_contains(int px, int py, int x0, int y0, int x1, int y1, int r) {
    if (px < x0 || px > x1 || py < y0 || py > y1) return false;
    if (!rounded_enabled() || r <= 0) return true;
    const int q = std::min(r, floor_half(std::min(x1 - x0, y1 - y0)));
    // The nearest point of the rectangle inset by q acts as the corner centre. In a box from 0,0
    // to 20,20 with r = 5, the point 0,0 is measured from 5,5: 50 exceeds 25, so it is outside,
    // while 2,2 gives 18 and is inside.
    const int cx = std::min(std::max(px, x0 + q), x1 - q);
    const int cy = std::min(std::max(py, y0 + q), y1 - q);
    const long dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= static_cast<long>(q) * q;
}

void fill_rounded_rect(Display* display, Drawable drawable, GC gc, const SStyle& style,
                       int x0, int y0, int x1, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    RoundedFill& rec = rounded_fill_rect();
    if (rounded_enabled() && style.has_rgb) {
        const int radius = radius_for(w, h, style_font_height(style));
        if (draw_card(display, drawable, gc, x0, y0, x1, y1, radius, lighten_rgb(style.bg_rgb),
                      darken_rgb(style.bg_rgb), style.border_rgb, 0.5, nullptr)) {
            rec = RoundedFill{1, x0, y0, x1, y1};
            return;
        }
    }
    // A zero here makes the following outline draw its own border. This path also runs when
    // draw_card returns false.
    rec = RoundedFill{0, x0, y0, x1, y1};
    const int r = style.radius;
    XSetForeground(display, gc, style.bg_pixel);
    // The arcs need a straight stretch between them: with r = 6, a side of 12 or less gets a
    // square box. Otherwise two crossing bars leave four r by r corners for the quarter discs.
    if (r > 0 && 2 * r < std::min(w, h)) {
        const unsigned d = static_cast<unsigned>(2 * r);
        XFillRectangle(display, drawable, gc, x0 + r, y0, static_cast<unsigned>(w - 2 * r),
                       static_cast<unsigned>(h));
        XFillRectangle(display, drawable, gc, x0, y0 + r, static_cast<unsigned>(w),
                       static_cast<unsigned>(h - 2 * r));
        // X counts angles in 1/64 degree, anticlockwise from three o'clock. 5760 is therefore 90
        // degrees, both as the sweep of each arc and as the start of the top left one.
        XFillArc(display, drawable, gc, x0, y0, d, d, 5760, 5760);
        XFillArc(display, drawable, gc, x1 - 2 * r, y0, d, d, 0, 5760);
        XFillArc(display, drawable, gc, x1 - 2 * r, y1 - 2 * r, d, d, 17280, 5760);
        XFillArc(display, drawable, gc, x0, y1 - 2 * r, d, d, 11520, 5760);
    } else {
        fill_plain(display, drawable, gc, x0, y0, x1, y1);
    }
}

void draw_rounded_outline(Display* display, Drawable drawable, GC gc, const SStyle& style,
                          int x0, int y0, int x1, int y1) {
    RoundedFill& rec = rounded_fill_rect();
    const bool after_card = rec.valid && rec.x0 == x0 && rec.y0 == y0 && rec.x1 == x1 && rec.y1 == y1;
    // Cleared even when the corners differ, so one card can suppress at most one outline.
    rec.valid = 0;
    // A card brings its own border band; only a wider outline goes on top.
    if (after_card && style.line_width < 2) return;

    XSetForeground(display, gc, style.border_pixel);
    XGCValues values;
    std::memset(&values, 0, sizeof values);
    values.line_width = style.line_width;
    // The GC keeps this line width and foreground after the return, so later drawing with it must
    // set its own.
    XChangeGC(display, gc, GCLineWidth, &values);

    const int r = style.radius;
    if (r <= 0) {
        // An outline includes x1 and y1 themselves, one pixel further than a fill of the same
        // numbers.
        XDrawRectangle(display, drawable, gc, x0, y0, static_cast<unsigned>(x1 - x0),
                       static_cast<unsigned>(y1 - y0));
        return;
    }
    const unsigned d = static_cast<unsigned>(2 * r);
    XDrawLine(display, drawable, gc, x0 + r, y0, x1 - r, y0);
    XDrawLine(display, drawable, gc, x1, y0 + r, x1, y1 - r);
    XDrawLine(display, drawable, gc, x0, y0 + r, x0, y1 - r);
    XDrawLine(display, drawable, gc, x0 + r, y1, x1 - r, y1);
    XDrawArc(display, drawable, gc, x0, y0, d, d, 5760, 5760);
    XDrawArc(display, drawable, gc, x1 - 2 * r, y0, d, d, 0, 5760);
    XDrawArc(display, drawable, gc, x1 - 2 * r, y1 - 2 * r, d, d, 17280, 5760);
    XDrawArc(display, drawable, gc, x0, y1 - 2 * r, d, d, 11520, 5760);
}

void draw_polished_control(Display* display, Drawable drawable, GC gc, const SStyle& style,
                           int x0, int y0, int x1, int y1) {
    if (rounded_enabled() && style.has_rgb) {
        const Design& d = design_ref();
        const int w = x1 - x0, h = y1 - y0;
        const int k = std::min(std::max(d.base_radius, style_font_height(style)), 40);
        // Uses radius_scale at every size, where radius_for would switch to the large scale for
        // big boxes.
        int radius = static_cast<int>(std::lround(k * d.radius_scale));
        radius = std::max(std::min(radius, std::min(w, h) / 2), 0);
        if (draw_card(display, drawable, gc, x0, y0, x1, y1, radius, lighten_rgb(style.bg_rgb),
                      darken_rgb(style.bg_rgb), style.border_rgb, 1.0, nullptr))
            return;
    }
    fill_rounded_rect(display, drawable, gc, style, x0, y0, x1, y1);
    draw_rounded_outline(display, drawable, gc, style, x0, y0, x1, y1);
}

void draw_shell(Display* display, Drawable drawable, GC gc, const SStyle& style, Srgb fill,
                bool card, double shadow, int x0, int y0, int x1, int y1, bool adopt_face) {
    // Reset first, so each path that ends in a plain fill reports no card.
    shell_rounded_flag() = false;
    const bool applied = design_ref().applied;
    const bool flat = rounded_forced_off();
    if (adopt_face) {
        if (!applied) {
            // The plain fills in this function use the foreground already set in gc; the fill
            // argument only colours the card.
            fill_plain(display, drawable, gc, x0, y0, x1, y1);
            return;
        }
        // Only an exactly white fill gives way to the style's background; 254, 255, 255 would be
        // kept.
        if (!flat && card && style.has_rgb && fill.r == 255 && fill.g == 255 && fill.b == 255)
            fill = style.bg_rgb;
    }
    if (applied) {
        if (flat) {
            fill_plain(display, drawable, gc, x0, y0, x1, y1);
            return;
        }
        if (card) {
            Srgb border = style.border_rgb;
            if (!style.has_rgb) {
                // Without style colours the border is the fill darkened by 22 percent: a channel
                // of 200 becomes 156.
                border.r = static_cast<int>(std::lround(fill.r - 0.22 * fill.r));
                border.g = static_cast<int>(std::lround(fill.g - 0.22 * fill.g));
                border.b = static_cast<int>(std::lround(fill.b - 0.22 * fill.b));
            }
            const int radius = radius_for(x1 - x0, y1 - y0, style_font_height(style));
            if (draw_card(display, drawable, gc, x0, y0, x1, y1, radius, lighten_rgb(fill),
                          darken_rgb(fill), border, shadow, nullptr)) {
                shell_rounded_flag() = true;
                return;
            }
        }
    }
    fill_plain(display, drawable, gc, x0, y0, x1, y1);
}

}  // namespace xf

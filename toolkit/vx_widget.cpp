#include "vx_widget.h"

#include "vx_shapes.h"
#include "vx_theme.h"

#include <algorithm>

bool vx_widget_hit(const GtkWidgetBase& w, int x, int y) {
    return xf::rounded_contains(x, y, w.x1, w.y1, w.x2, w.y2, xf::radius_for(w.w(), w.h(), 0));
}

Srgb vx_focus_colour() {
    const VxTheme* t = vx_theme_active_ref();
    return t ? vx_srgb(t->accent) : Srgb{60, 120, 200};
}

int vx_ring_width(const SStyle& s) { return std::max(1, (xf::style_font_height(s) + 6) / 13); }

Srgb vx_hover_face(Srgb face, Srgb accent) {
    auto mix = [](int a, int b) { return a + (b - a) / 6; };
    return Srgb{mix(face.r, accent.r), mix(face.g, accent.g), mix(face.b, accent.b)};
}

void GtkWidgetBase::draw_popup_box(Srgb fill, Srgb border) const {
    const unsigned w = static_cast<unsigned>(x2 - x1), h = static_cast<unsigned>(y2 - y1);
    XSetForeground(display, gc, pixel_of(fill));
    XFillRectangle(display, window, gc, x1, y1, w, h);
    XSetForeground(display, gc, pixel_of(border));
    XDrawRectangle(display, window, gc, x1, y1, w, h);
}

void GtkWidgetBase::draw_field_frame(const SStyle& s, Srgb fill, Srgb focus_border) const {
    SStyle face = s;
    face.bg_pixel = pixel_of(fill);
    face.bg_rgb = fill;
    face.has_rgb = true;
    xf::fill_rounded_rect(display, window, gc, face, x1, y1, x2, y2);
    if (has_focus) {
        SStyle ring = s;
        ring.border_pixel = pixel_of(focus_border);
        ring.border_rgb = focus_border;
        ring.has_rgb = true;
        ring.line_width = 2 * vx_ring_width(s);
        xf::draw_rounded_outline(display, window, gc, ring, x1, y1, x2, y2);
    } else {
        xf::draw_rounded_outline(display, window, gc, s, x1, y1, x2, y2);
    }
}

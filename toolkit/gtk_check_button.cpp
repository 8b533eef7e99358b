/*
 * Keeps a check box's state and paints it. A button-1 press inside arms `pressed`, and a release
 * inside or an accepted key goes through toggle, the one place here that flips `active` and runs
 * the callbacks. The event methods do not paint, so the caller has to call draw when they return
 * true. draw takes its proportions from box_size, so box, mark and caption offset grow together
 * with the font.
 */
#include "gtk_check_button.h"

#include "vx_cards.h"
#include "vx_shapes.h"
#include "vx_theme.h"

#include <algorithm>

GtkCheckButton::GtkCheckButton() {
    type_name = "GtkCheckButton";
    text = "Check me";
    focus_ring = vx_focus_colour();
}

bool GtkCheckButton::on_button_press(int x, int y, int button) {
    if (!visible || !vx_widget_hit(*this, x, y) || !enabled || button != 1) return false;
    has_focus = true;
    pressed = true;
    return true;
}

bool GtkCheckButton::on_button_release(int x, int y, int button) {
    // Another button leaves the press pending.
    if (!pressed || button != 1) return false;
    // A release outside disarms without toggling, yet still counts as used.
    pressed = false;
    if (visible && vx_widget_hit(*this, x, y)) toggle();
    return true;
}

bool GtkCheckButton::on_key(KeySym keysym, const char*, unsigned) {
    if (!has_focus || !enabled) return false;
    if (keysym != XK_Return && keysym != XK_space) return false;
    toggle();
    return true;
}

void GtkCheckButton::toggle() {
    // All state is final before the callbacks run, so they may read it. A dash is not a third
    // step: with `active` true, a toggle goes straight from the dash to unchecked.
    inconsistent = false;
    active = !active;
    if (on_toggled) on_toggled(active);
    if (on_clicked) on_clicked();
}

namespace {

// The width stays in the GC for later drawing, so draw sets it back to 1 after each thick mark.
void set_line_width(Display* display, GC gc, int width) {
    XGCValues v;
    v.line_width = width;
    XChangeGC(display, gc, GCLineWidth, &v);
}

}  // namespace

int GtkCheckButton::box_size() const {
    // 15 pixels beside the 13-pixel face, growing with larger faces.
    const int fh = xf::style_font_height(resolve_style());
    // Integer scaling with a floor: a 13-pixel face gives 15, a 26-pixel face 30, and smaller
    // faces stay at 15.
    return std::max(15, fh * 15 / 13);
}

bool GtkCheckButton::on_motion(int x, int y) {
    const bool over = visible && enabled && vx_widget_hit(*this, x, y);
    if (over == hover) return false;
    hover = over;
    return true;
}

void GtkCheckButton::draw() {
    if (!visible) return;
    SStyle s = resolve_text_style(disabled_fg);
    const int h = this->h();
    const int bs = box_size();
    const int by = y1 + (h - bs) / 2;
    const int bx = box_right == 1 ? x2 - bs - 2 : x1 + 2;
    // With the box at the left, the caption starts 6 pixels after it: 2 of margin, bs of box, 6 of
    // gap.
    const int caption_x = box_right == 1 ? x1 + 2 : x1 + bs + 8;
    // Under the pointer the box's edge takes the focus colour.
    const Srgb edge = hover ? focus_ring : (s.has_rgb ? s.border_rgb : Srgb{60, 60, 60});
    const unsigned long edge_px = hover ? pixel_of(focus_ring) : s.border_pixel;

    // A square with slightly rounded corners in every look: a circle reads
    // as a radio button.
    bool card = false;
    if (xf::rounded_enabled() && s.has_rgb) {
        const int radius = std::max(2, bs / 5);
        // A false result leaves the box unpainted, and the plain square below takes over.
        card = xf::draw_card(display, window, gc, bx, by, bx + bs, by + bs, radius, xf::lighten_rgb(box_fill),
                             box_fill, edge, 0.0, nullptr);
    }
    if (!card) {
        XSetForeground(display, gc, pixel_of(box_fill));
        XFillRectangle(display, window, gc, bx, by, static_cast<unsigned>(bs), static_cast<unsigned>(bs));
        XSetForeground(display, gc, edge_px);
        set_line_width(display, gc, 1);
        XDrawRectangle(display, window, gc, bx, by, static_cast<unsigned>(bs), static_cast<unsigned>(bs));
    }

    const int my = (2 * by + bs) / 2;
    const int k = bs * 10 / 15;  // the mark's span: 10 pixels in the 15-pixel box
    // The stroke is 2 pixels in a 15-pixel box and 4 in a 30-pixel one.
    const int lw = std::max(2, bs / 7);
    if (inconsistent) {
        XSetForeground(display, gc, s.fg_pixel);
        set_line_width(display, gc, lw);
        // The dash leaves a fifth of the box free at each end, 3 pixels of 15.
        XDrawLine(display, window, gc, bx + bs / 5, my, bx + bs - bs / 5, my);
        set_line_width(display, gc, 1);
    } else if (active) {
        XSetForeground(display, gc, s.fg_pixel);
        set_line_width(display, gc, lw);
        const int cx = (2 * bx + bs) / 2;
        // With bs 15 and k 10 the tick runs from (cx - 5, my) down to (cx - 1, my + 5), then up to
        // (cx + 5, my - 5).
        XDrawLine(display, window, gc, cx - k / 2, my, cx - k / 10, my + k / 2);
        XDrawLine(display, window, gc, cx - k / 10, my + k / 2, cx + k / 2, my - k / 2);
        set_line_width(display, gc, 1);
    }

    if (s.font && !text.empty()) {
        XSetFont(display, gc, s.font->fid);
        XSetForeground(display, gc, s.fg_pixel);
        XDrawString(display, window, gc, caption_x, y1 + (h + s.font->ascent - s.font->descent) / 2,
                    text.data(), static_cast<int>(text.size()));
    }

    if (has_focus) {
        // A copy of the style with its border recoloured in both forms, pixel and RGB, so the
        // outline has the focus colour whichever is used.
        SStyle ring = s;
        ring.border_pixel = pixel_of(focus_ring);
        ring.border_rgb = focus_ring;
        ring.has_rgb = true;
        ring.line_width = vx_ring_width(s);
        XSetForeground(display, gc, ring.border_pixel);
        xf::draw_rounded_outline(display, window, gc, ring, x1, y1, x2, y2);
    }
    XFlush(display);
}

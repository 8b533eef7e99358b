/*
 * Flips a two-state value on a click or key and paints the box, its mark and the caption. Presses
 * arm the widget, and a release inside it or a key goes through toggle(), which changes the state
 * before it runs the callbacks. As the event methods do not repaint, draw() must follow for the
 * new state to show.
 */
#include "gtk_check_button.h"

#include "vx_shapes.h"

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
    pressed = false;
    // The whole widget counts as the target, so a release over the caption toggles too.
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
    // A toggle from the dash flips the underlying value as well: inconsistent with active true
    // becomes plainly unchecked.
    inconsistent = false;
    active = !active;
    if (on_toggled) on_toggled(active);
    if (on_clicked) on_clicked();
}

namespace {

void set_line_width(Display* display, GC gc, int width) {
    XGCValues v;
    // Just the field named in the GCLineWidth mask is read; the rest of v stays unset.
    v.line_width = width;
    XChangeGC(display, gc, GCLineWidth, &v);
}

}  // namespace

void GtkCheckButton::draw() {
    if (!visible) return;
    SStyle s = resolve_text_style(disabled_fg);
    const int h = this->h();
    const int by = y1 + (h - 15) / 2;
    // On the right the box spans x2 - 17 to x2 - 2, on the left x1 + 2 to x1 + 17, which leaves 6
    // pixels before a caption at x1 + 23.
    const int bx = box_right == 1 ? x2 - 17 : x1 + 2;
    const int caption_x = box_right == 1 ? x1 + 2 : x1 + 23;

    if (styles)
        XSetForeground(display, gc,
                       xf::alloc_color_cached(styles->display, styles->screen, box_fill.r,
                                              box_fill.g, box_fill.b));
    xf::draw_shell(display, window, gc, s, box_fill, true, 0.0, bx, by, bx + 15, by + 15, true);

    XSetForeground(display, gc, s.border_pixel);
    set_line_width(display, gc, 1);
    // A card box already carries its own rounded outline.
    if (xf::shell_rounded_flag())
        xf::shell_rounded_flag() = false;
    else
        XDrawRectangle(display, window, gc, bx, by, 15, 15);

    // The middle of the box: with by 3 this is 21 / 2 = 10.
    const int my = (2 * by + 15) / 2;
    // The dash wins over the tick, whatever active holds.
    if (inconsistent) {
        XSetForeground(display, gc, s.fg_pixel);
        set_line_width(display, gc, 2);
        XDrawLine(display, window, gc, bx + 3, my, bx + 12, my);
        // The GC is used again for later drawing, so the width goes back to 1 after each mark.
        set_line_width(display, gc, 1);
    } else if (active) {
        XSetForeground(display, gc, s.fg_pixel);
        set_line_width(display, gc, 2);
        const int cx = (2 * bx + 15) / 2;
        // A short stroke down to the low point, then a longer one up to the right, both meeting at
        // cx - 1, my + 5.
        XDrawLine(display, window, gc, cx - 5, my, cx - 1, my + 5);
        XDrawLine(display, window, gc, cx - 1, my + 5, cx + 5, my - 5);
        set_line_width(display, gc, 1);
    }

    if (s.font && !text.empty()) {
        XSetFont(display, gc, s.font->fid);
        XSetForeground(display, gc, s.fg_pixel);
        XDrawString(display, window, gc, caption_x, y1 + (h + s.font->ascent - s.font->descent) / 2,
                    text.data(), static_cast<int>(text.size()));
    }

    if (has_focus) {
        SStyle ring = s;
        ring.border_pixel = pixel_of(focus_ring);
        ring.border_rgb = focus_ring;
        ring.has_rgb = true;
        XSetForeground(display, gc, ring.border_pixel);
        xf::draw_rounded_outline(display, window, gc, ring, x1, y1, x2, y2);
    }
    XFlush(display);
}

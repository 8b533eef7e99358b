/*
 * Turns presses, releases, motion and keys into clicks of a push button, and paints it. A button-1
 * press inside arms `pressed`; the matching release disarms it and runs on_click if the pointer is
 * still inside, while a key runs on_click at once. The event methods only change state and never
 * paint, so the caller has to call draw afterwards. draw works on a local copy of the style and
 * lays face, inner frame, caption and focus ring over one another in that order.
 */
#include "gtk_button.h"

#include "vx_shapes.h"
#include "vx_theme.h"

#include <algorithm>
#include <cmath>

GtkButton::GtkButton() {
    type_name = "GtkButton";
    text = "Button";
    focus_ring = vx_focus_colour();
}

bool GtkButton::on_button_press(int x, int y, int button) {
    if (!visible) return false;
    if (!vx_widget_hit(*this, x, y)) return false;
    if (!enabled || button != 1) return false;
    // Nothing in these methods clears has_focus again; that is left to the code that moves the
    // focus.
    has_focus = true;
    pressed = true;
    return true;
}

bool GtkButton::on_button_release(int x, int y, int button) {
    if (!pressed || button != 1) return false;
    // Disarmed before on_click runs, so the callback sees the button at rest.
    pressed = false;
    // A release outside still disarms the button, so it is used, but it
    // is not a click.
    if (!visible || !vx_widget_hit(*this, x, y)) return true;
    if (on_click) on_click();
    return true;
}

bool GtkButton::on_motion(int x, int y) {
    // A hidden or disabled button counts as not under the pointer, so its hover ends with the next
    // motion.
    const bool over = visible && enabled && vx_widget_hit(*this, x, y);
    if (over == hover) return false;
    hover = over;
    return true;
}

bool GtkButton::on_key(KeySym keysym, const char*, unsigned) {
    if (!has_focus || !enabled) return false;
    if (keysym != XK_Return && keysym != XK_space) return false;
    if (on_click) on_click();
    return true;
}

namespace {

// Caption inset: grows with the design's radius while the rounded look is
// on, so the text clears the larger corners.
int caption_pad(const SStyle& s) {
    if (!xf::rounded_enabled()) return 2;
    const xf::Design& d = xf::design_ref();
    const int fh = xf::style_font_height(s);
    // The larger of radius and font height, at most 40. Radius 8 with a 13-pixel font gives 13,
    // which a pad_scale of 0.5 turns into 7.
    const double k = std::min(40, std::max(d.base_radius, fh));
    return std::max(2, static_cast<int>(std::lround(k * d.pad_scale)));
}

}  // namespace

void GtkButton::draw() {
    if (!visible) return;
    SStyle s = resolve_text_style(disabled_fg);
    if (pressed) {
        // Pixel and RGB forms of the face must change together, since the style carries both.
        std::swap(s.bg_pixel, s.pressed_pixel);
        s.bg_rgb = s.pressed_rgb;
    } else if (hover && s.has_rgb) {
        // Under the pointer the face leans a little toward the focus colour.
        s.bg_rgb = vx_hover_face(s.bg_rgb, focus_ring);
        s.bg_pixel = pixel_of(s.bg_rgb);
    }
    const int w = this->w();
    const int h = this->h();
    xf::draw_polished_control(display, window, gc, s, x1, y1, x2, y2);

    if (inner_frame) {
        // The sizes are held at 0 because a negative int cast to unsigned would be huge.
        XSetForeground(display, gc, s.border_pixel);
        XDrawRectangle(display, window, gc, x1 + 1, y1 + 1,
                       static_cast<unsigned>(std::max(w - 2, 0)),
                       static_cast<unsigned>(std::max(h - 2, 0)));
    }

    if (s.font && !text.empty()) {
        const int t = caption_pad(s);
        const std::string f = xf::fit_text(s, text, w - 2 * t);
        if (!f.empty()) {
            XSetFont(display, gc, s.font->fid);
            XSetForeground(display, gc, s.fg_pixel);
            const int tw = xf::text_width_cached(s.font, f);
            // Centred, but never nearer to the left edge than the inset: w 100, tw 60 and t 8 give
            // 20.
            const int x = x1 + std::max(t, (w - tw) >> 1);
            const int y = y1 + ((h + s.font->ascent - s.font->descent) >> 1);
            XDrawString(display, window, gc, x, y, f.data(), static_cast<int>(f.size()));
        }
    }

    if (has_focus) {
        XSetForeground(display, gc, pixel_of(focus_ring));
        // Each further ring lies one pixel inside the last, so its sides are two pixels shorter.
        for (int k = 0; k < vx_ring_width(s); ++k)
            XDrawRectangle(display, window, gc, x1 + 3 + k, y1 + 3 + k, static_cast<unsigned>(std::max(w - 6 - 2 * k, 0)),
                           static_cast<unsigned>(std::max(h - 6 - 2 * k, 0)));
    }
    XFlush(display);
}

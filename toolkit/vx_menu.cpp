/*
 * Shows a pop-up list of commands and reports the row chosen. popup() measures the rows, fits the
 * box into the window and sets the highlight; keys and pointer motion then move that one
 * highlight, skipping disabled rows, and choose() closes the menu before it calls back. Drawing
 * and hit testing repeat the same row arithmetic, so a change to one must be made in the other.
 */
#include "vx_menu.h"

#include <algorithm>

#include "vx_text.h"
#include "vx_theme.h"

namespace {

constexpr int kPadX = 10;
constexpr int kGapX = 24;  // between a label and its shortcut

}  // namespace

VxMenu::VxMenu() {
    type_name = "VxMenu";
    const VxTheme* t = vx_theme_active_ref();
    bg = t ? vx_srgb(t->surface) : Srgb{245, 245, 245};
    border = t ? vx_srgb(t->border) : Srgb{60, 60, 60};
    hot_bg = t ? vx_srgb(t->selection) : Srgb{160, 190, 230};
    disabled_fg = t ? vx_srgb(t->muted) : Srgb{140, 140, 140};
}

int VxMenu::row_height() const {
    const SStyle s = resolve_style();
    return s.font ? s.font->ascent + s.font->descent + 8 : 21;
}

// The widest label and the widest shortcut may come from different rows, so the two columns never
// overlap: 60 and 40 pixels give 10 + 60 + 24 + 40 + 10 = 144.
int VxMenu::width() const {
    const SStyle s = resolve_style();
    int label = 0, shortcut = 0;
    for (const VxMenuItem& i : items) {
        label = std::max(label, xf::utf8_width(display, s.font, i.label));
        shortcut = std::max(shortcut, xf::utf8_width(display, s.font, i.shortcut));
    }
    return kPadX + label + kGapX + shortcut + kPadX;
}

void VxMenu::popup(int x, int y, int window_w, int window_h) {
    const int w = width(), h = row_height() * static_cast<int>(items.size()) + 2;
    // Clamped to the far edge first and to 0 last, so a menu too big for the window keeps its top
    // left corner in view. With w 144 in a 300-pixel window, x 200 becomes 155.
    x1 = std::max(0, std::min(x, window_w - w - 1));
    y1 = std::max(0, std::min(y, window_h - h - 1));
    x2 = x1 + w;
    y2 = y1 + h;
    open = true;
    hot = -1;
    move(1);
}

int VxMenu::row_at(int x, int y) const {
    if (!open || x < x1 || x > x2 || y <= y1 || y >= y2) return -1;
    const int row = (y - y1 - 1) / row_height();
    // The last pixel line above the bottom border divides to items.size(), hence the upper check.
    return row >= 0 && row < static_cast<int>(items.size()) ? row : -1;
}

void VxMenu::move(int delta) {
    const int n = static_cast<int>(items.size());
    for (int step = 1; step <= n; ++step) {
        // Adding 2 * n keeps the sum from going negative, and % wraps it: going up from row 0 of
        // 3, (0 - 1 + 6) % 3 = 2. The last step comes back to the starting row, so a lone enabled
        // row stays highlighted.
        const int row = ((hot < 0 ? (delta > 0 ? -1 : n) : hot) + delta * step + 2 * n) % n;
        if (items[static_cast<size_t>(row)].enabled) {
            hot = row;
            return;
        }
    }
}

void VxMenu::choose(int row) {
    open = false;
    if (row >= 0 && row < static_cast<int>(items.size()) && items[static_cast<size_t>(row)].enabled && on_choose)
        on_choose(row);
}

bool VxMenu::on_key(KeySym keysym, unsigned) {
    if (!open) return false;
    if (keysym == XK_Escape) {
        open = false;
    } else if (keysym == XK_Up || keysym == XK_KP_Up) {
        move(-1);
    } else if (keysym == XK_Down || keysym == XK_KP_Down) {
        move(1);
    } else if (keysym == XK_Return || keysym == XK_KP_Enter || keysym == XK_space) {
        choose(hot);
    }
    return true;
}

bool VxMenu::on_button_press(int x, int y, int) {
    if (!open) return false;
    if (row_at(x, y) < 0 && !contains(x, y)) open = false;
    return true;
}

bool VxMenu::on_button_release(int x, int y, int) {
    if (!open) return false;
    const int row = row_at(x, y);
    if (row >= 0 && items[static_cast<size_t>(row)].enabled) choose(row);
    return true;
}

bool VxMenu::on_motion(int x, int y) {
    if (!open) return false;
    const int row = row_at(x, y);
    // While the menu is open, true means the highlight moved, unlike in the other handlers, so a
    // caller can redraw just then.
    if (row < 0 || row == hot || !items[static_cast<size_t>(row)].enabled) return false;
    hot = row;
    return true;
}

void VxMenu::draw() {
    if (!open || !styles) return;
    const SStyle s = resolve_style();
    const int w = x2 - x1, h = y2 - y1, rh = row_height();
    XSetForeground(display, gc, pixel_of(bg));
    XFillRectangle(display, window, gc, x1, y1, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSetForeground(display, gc, pixel_of(border));
    XDrawRectangle(display, window, gc, x1, y1, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (s.font) XSetFont(display, gc, s.font->fid);
    for (size_t i = 0; i < items.size(); ++i) {
        const int top = y1 + 1 + static_cast<int>(i) * rh;
        if (static_cast<int>(i) == hot) {
            XSetForeground(display, gc, pixel_of(hot_bg));
            XFillRectangle(display, window, gc, x1 + 1, top, static_cast<unsigned>(w - 1), static_cast<unsigned>(rh));
        }
        if (!s.font) continue;
        XSetForeground(display, gc, items[i].enabled ? s.fg_pixel : pixel_of(disabled_fg));
        const int base = top + 4 + s.font->ascent;
        xf::draw_utf8(display, window, gc, s.font, x1 + kPadX, base, items[i].label);
        const int sw = xf::utf8_width(display, s.font, items[i].shortcut);
        xf::draw_utf8(display, window, gc, s.font, x2 - kPadX - sw, base, items[i].shortcut);
    }
    XFlush(display);
}

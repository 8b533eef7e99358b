/*
 * Puts a pop-up list under a choice button and turns presses, motion and keys into a pick. The
 * mouse and the keyboard share one marked row, `highlight`, which becomes the chosen `index` only
 * through pick(). Drawing and hit testing both take their places from list_rect() and row_rect(),
 * so what is seen and what can be clicked agree. While the list is open it gets events before the
 * button does.
 */
#include "vx_dropdown.h"

#include "vx_shapes.h"
#include "vx_text.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"

#include <algorithm>

VxDropdown::VxDropdown() { type_name = "VxDropdown"; }

// Ten pixels of air around the text; without a usable font height 13 is assumed, which gives rows
// of 23.
int VxDropdown::row_height() const {
    const int fh = xf::style_font_height(resolve_style());
    return (fh > 0 ? fh : 13) + 10;
}

VxDropdownRect VxDropdown::list_rect() const {
    const int n = static_cast<int>(items.size());
    return VxDropdownRect{x1, y2 + 2, x2, y2 + 2 + n * row_height() + 3};
}

// Rows touch each other and leave the frame and one more pixel free on each side. With y2 = 40,
// three items and rows of 23 the list spans 42 to 114, and the rows are 44 to 66, 67 to 89 and 90
// to 112.
VxDropdownRect VxDropdown::row_rect(int i) const {
    const VxDropdownRect l = list_rect();
    const int rh = row_height();
    return VxDropdownRect{l.x1 + 2, l.y1 + 2 + i * rh, l.x2 - 2, l.y1 + 1 + (i + 1) * rh};
}

void VxDropdown::open_list() {
    open = true;
    // Starting on the chosen item means that Return without a move picks the same item, which
    // changes nothing.
    highlight = index;
    hover_row = -1;
}

void VxDropdown::close_list() {
    open = false;
    hover_row = -1;
}

void VxDropdown::pick(int i) {
    // Closed first, so on_changed already finds the list shut, also when the pick changes nothing.
    close_list();
    if (i == index || items.empty()) return;
    select(i);
    if (on_changed) on_changed(index);
}

bool VxDropdown::on_button_press(int x, int y, int button) {
    if (!visible || !enabled) return false;
    // Comes before the hit test of the button, because the rows lie outside the button's own
    // rectangle.
    if (open) {
        // Every press goes to the open list: on a row it picks at release,
        // on the button it closes, elsewhere it closes and is used up.
        if (button != 1) return true;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (row_rect(i).contains(x, y)) {
                highlight = i;
                pressed = true;
                press_opened_ = false;
                return true;
            }
        close_list();
        pressed = false;
        return true;
    }
    if (!vx_widget_hit(*this, x, y) || button != 1) return false;
    has_focus = true;
    pressed = true;
    // Marks the release of this same click as one that must not pick, or a plain click would open
    // the list and go on to use it.
    press_opened_ = true;
    open_list();
    return true;
}

bool VxDropdown::on_button_release(int x, int y, int button) {
    if (!pressed || button != 1) return false;
    pressed = false;
    if (press_opened_) return true;  // the press opened it: the list stays
    // Motion moves the highlight along with the pointer, so a drag to another row picks that one.
    // Released off the rows, nothing is picked and the list stays open.
    if (open && row_rect(highlight).contains(x, y)) pick(highlight);
    return true;
}

bool VxDropdown::on_motion(int x, int y) {
    bool changed = GtkButton::on_motion(x, y);
    if (!open) return changed;
    int row = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (row_rect(i).contains(x, y)) row = i;
    // Only a change of row moves the highlight, so small movements within one row do not undo a
    // move made with the arrow keys. Leaving the rows keeps the last highlight.
    if (row != hover_row) {
        hover_row = row;
        if (row >= 0) highlight = row;
        changed = true;
    }
    return changed;
}

bool VxDropdown::on_key(KeySym keysym, const char*, unsigned) {
    // An open list takes keys even without the focus.
    if (!enabled || (!has_focus && !open)) return false;
    const int n = static_cast<int>(items.size());
    if (!open) {
        if (keysym == XK_space || keysym == XK_Return || keysym == XK_KP_Enter || keysym == XK_Down) {
            open_list();
            return true;
        }
        return false;
    }
    switch (keysym) {
    case XK_Up: highlight = std::max(0, highlight - 1); return true;
    case XK_Down: highlight = std::min(n - 1, highlight + 1); return true;
    case XK_Home: highlight = 0; return true;
    case XK_End: highlight = n - 1; return true;
    case XK_Return: case XK_KP_Enter: case XK_space: pick(highlight); return true;
    case XK_Escape: close_list(); return true;
    case XK_Tab: case XK_ISO_Left_Tab: close_list(); return false;  // the focus moves on
    default: return true;  // the open list keeps every other key
    }
}

void VxDropdown::draw() {
    if (!visible) return;
    GtkButton::draw();
    // The arrow: a small triangle pointing down at the right end, row by
    // row, so that every platform fills the same pixels.
    const SStyle s = resolve_text_style(disabled_fg);
    const int fh = std::max(13, xf::style_font_height(s));
    // A font height of 13 gives half = 3, so the rows of the arrow are 7, 5, 3 and 1 pixels wide.
    const int half = std::max(3, fh / 4);
    const int cx = x2 - 8 - half, top = (y1 + y2) / 2 - half / 2;
    XSetForeground(display, gc, s.fg_pixel);
    for (int r = 0; r <= half; ++r)
        XFillRectangle(display, window, gc, cx - half + r, top + r, static_cast<unsigned>(2 * (half - r) + 1), 1);
    XFlush(display);
}

void VxDropdown::draw_list() {
    if (!visible || !open) return;
    const SStyle s = resolve_style();
    const VxTheme* t = vx_theme_active_ref();
    const Srgb panel = t ? vx_srgb(t->surface) : Srgb{255, 255, 255};
    const Srgb fg = vx_legible(s.has_rgb ? s.fg_rgb : Srgb{20, 20, 20}, panel, kVxTextContrast);
    const Srgb border = t ? vx_srgb(t->border) : Srgb{60, 60, 60};
    const Srgb accent = vx_focus_colour();
    // The marked row: the accent behind text in whichever of the theme's
    // two text colours reads on it.
    const Srgb on_accent = vx_contrast(fg, accent) >= vx_contrast(panel, accent) ? fg : panel;
    const VxDropdownRect l = list_rect();
    XSetForeground(display, gc, pixel_of(panel));
    // The corners are inclusive, so a fill needs the + 1; XDrawRectangle covers one pixel more
    // than its width and height and must go without it.
    XFillRectangle(display, window, gc, l.x1, l.y1, static_cast<unsigned>(l.x2 - l.x1 + 1),
                   static_cast<unsigned>(l.y2 - l.y1 + 1));
    XSetForeground(display, gc, pixel_of(border));
    XDrawRectangle(display, window, gc, l.x1, l.y1, static_cast<unsigned>(l.x2 - l.x1),
                   static_cast<unsigned>(l.y2 - l.y1));
    if (s.font) XSetFont(display, gc, s.font->fid);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const VxDropdownRect r = row_rect(i);
        const bool marked = i == highlight;
        if (marked) {
            XSetForeground(display, gc, pixel_of(accent));
            XFillRectangle(display, window, gc, r.x1, r.y1, static_cast<unsigned>(r.x2 - r.x1 + 1),
                           static_cast<unsigned>(r.y2 - r.y1 + 1));
        }
        if (!s.font) continue;
        const std::string& item = items[static_cast<size_t>(i)];
        XSetForeground(display, gc, pixel_of(marked ? on_accent : fg));
        // Centres the text in the row: with 23 pixels, ascent 10 and descent 3 the baseline lies
        // 15 below the top, which leaves 5 pixels above and 5 below.
        const int base = r.y1 + (r.y2 - r.y1 + 1 + s.font->ascent - s.font->descent) / 2;
        XDrawString(display, window, gc, r.x1 + 8, base, item.data(), static_cast<int>(item.size()));
        if (i == index) {
            // The chosen item keeps a mark while another is highlighted.
            XFillRectangle(display, window, gc, r.x2 - 10, (r.y1 + r.y2) / 2 - 2, 5, 5);
        }
    }
    XFlush(display);
}

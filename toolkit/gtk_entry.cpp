#include "gtk_entry.h"

#include "vx_shapes.h"
#include "vx_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

GtkEntry::GtkEntry() {
    type_name = "GtkEntry";
    text = "Sample text";
    cursor = anchor = static_cast<int>(text.size());
    const VxTheme* t = vx_theme_active_ref();
    bg = t ? vx_srgb(t->surface) : Srgb{255, 255, 255};
    disabled_bg = t ? vx_srgb(t->surface) : Srgb{235, 235, 235};
    focus_border = t ? vx_srgb(t->accent) : Srgb{60, 120, 200};
    selection_bg = t ? vx_srgb(t->selection) : Srgb{180, 205, 245};
    placeholder_fg = t ? vx_srgb(t->muted) : Srgb{150, 150, 150};
    disabled_fg = t ? vx_srgb(t->muted) : Srgb{140, 140, 140};
    cursor_fg = t ? vx_srgb(t->fg) : Srgb{20, 20, 20};
}

namespace {

bool printable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

char apply_case(int mode, char c) {
    if (mode == 1 && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (mode == 2 && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

}  // namespace

int GtkEntry::pad() const {
    if (!xf::rounded_enabled()) return 8;
    const xf::Design& d = xf::design_ref();
    const double k = std::min(40, std::max(0, d.base_radius));
    return static_cast<int>(std::lround(k * d.pad_scale));
}

int GtkEntry::char_x(int i) const {
    if (i <= 0) return 0;
    XFontStruct* font = resolve_style().font;
    if (i >= static_cast<int>(text.size())) return xf::text_width_cached(font, text);
    return xf::text_width_cached(font, text.substr(0, static_cast<std::size_t>(i)));
}

std::vector<int> GtkEntry::prefix_widths(XFontStruct* font) const {
    std::vector<int> xs(text.size() + 1, 0);
    for (std::size_t i = 1; i < text.size(); ++i)
        xs[i] = xf::text_width_cached(font, text.substr(0, i));
    if (!text.empty()) xs[text.size()] = xf::text_width_cached(font, text);
    return xs;
}

int GtkEntry::text_origin() const {
    const int x0 = x1 + pad();
    if (align <= 0 || text.empty()) return x0;
    const int vw = inner_width();
    const int tw = char_x(static_cast<int>(text.size()));
    if (tw >= vw) return x0;
    return align == 1 ? x0 + ((vw - tw) >> 1) : x0 + (vw - tw);
}

void GtkEntry::set_text(const std::string& t) {
    std::string out;
    out.reserve(t.size());
    for (char c : t) {
        if (digits_only && !is_digit(static_cast<unsigned char>(c))) continue;
        out.push_back(apply_case(case_mode, c));
    }
    if (max_length > 0 && static_cast<int>(out.size()) > max_length)
        out.resize(static_cast<std::size_t>(max_length));
    text.swap(out);
    cursor = anchor = static_cast<int>(text.size());
    scroll_x = 0;
    ensure_cursor_visible();
}

void GtkEntry::ensure_cursor_visible() {
    const int cx = char_x(cursor);
    const int vw = inner_width();
    if (cx - scroll_x > vw) scroll_x = cx - vw;
    if (cx < scroll_x) scroll_x = cx;
    if (scroll_x < 0) scroll_x = 0;
}

// The application may assign `text` directly; positions left over from
// a longer text must not index past its end.
void GtkEntry::clamp_positions() {
    const int len = static_cast<int>(text.size());
    cursor = std::max(0, std::min(cursor, len));
    anchor = std::max(0, std::min(anchor, len));
}

void GtkEntry::delete_selection() {
    const int a = std::min(anchor, cursor);
    const int b = std::max(anchor, cursor);
    text.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    cursor = anchor = a;
}

bool GtkEntry::on_key(KeySym keysym, const char* typed) {
    if (!has_focus || !enabled) return false;
    clamp_positions();
    const int len = static_cast<int>(text.size());
    switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
        if (on_activate) on_activate();
        return true;
    case XK_Home:
        cursor = anchor = 0;
        ensure_cursor_visible();
        return true;
    case XK_Left:
        if (has_selection())
            cursor = std::min(cursor, anchor);
        else if (cursor > 0)
            --cursor;
        anchor = cursor;
        ensure_cursor_visible();
        return true;
    case XK_Right:
        if (has_selection())
            cursor = std::max(cursor, anchor);
        else if (cursor < len)
            ++cursor;
        anchor = cursor;
        ensure_cursor_visible();
        return true;
    case XK_End:
        cursor = anchor = len;
        ensure_cursor_visible();
        return true;
    default:
        break;
    }
    if (!editable) return false;

    if (keysym == XK_BackSpace) {
        if (has_selection()) {
            delete_selection();
        } else {
            if (cursor == 0) return true;
            text.erase(static_cast<std::size_t>(cursor - 1), 1);
            anchor = --cursor;
        }
    } else if (keysym == XK_Delete) {
        if (has_selection()) {
            delete_selection();
        } else {
            if (cursor == len) return true;
            text.erase(static_cast<std::size_t>(cursor), 1);
            anchor = cursor;
        }
    } else {
        if (!typed || !printable(static_cast<unsigned char>(typed[0]))) return false;
        if (has_selection()) delete_selection();
        for (const char* p = typed; *p; ++p) {
            if (max_length > 0 && static_cast<int>(text.size()) >= max_length) break;
            const unsigned char c = static_cast<unsigned char>(*p);
            if (!printable(c)) continue;
            if (digits_only && !is_digit(c)) continue;
            text.insert(static_cast<std::size_t>(cursor), 1, apply_case(case_mode, *p));
            ++cursor;
        }
        anchor = cursor;
    }
    ensure_cursor_visible();
    if (on_change) on_change();
    return true;
}

int GtkEntry::nearest_position(int x) const {
    const std::vector<int> xs = prefix_widths(resolve_style().font);
    const int px = x - text_origin() + scroll_x;
    int best = 0;
    int best_d = std::abs(px);
    for (int i = 1; i < static_cast<int>(xs.size()); ++i) {
        const int d = std::abs(xs[static_cast<std::size_t>(i)] - px);
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

bool GtkEntry::on_button_press(int x, int y, int button) {
    if (!visible || !vx_widget_hit(*this, x, y) || !enabled || button != 1) return false;
    has_focus = true;
    const int pos = nearest_position(x);
    if (select_on_click) {
        anchor = 0;
        cursor = static_cast<int>(text.size());
    } else {
        cursor = anchor = pos;
    }
    dragging = true;
    ensure_cursor_visible();
    return true;
}

bool GtkEntry::on_motion(int x, int) {
    if (!dragging) return false;
    clamp_positions();
    cursor = nearest_position(x);
    ensure_cursor_visible();
    return true;
}

void GtkEntry::draw() {
    if (!visible) return;
    clamp_positions();
    const SStyle s = resolve_style();
    const int h = this->h();

    draw_field_frame(s, enabled ? bg : disabled_bg, focus_border);

    const std::vector<int> xs = prefix_widths(s.font);
    const int x0 = text_origin();
    const auto at = [&](int i) { return xs[static_cast<std::size_t>(i)]; };

    if (anchor != cursor && (has_focus || !hide_selection)) {
        const int a = std::min(anchor, cursor);
        const int b = std::max(anchor, cursor);
        const int bw = at(b) - at(a);
        if (bw > 0 && h > 8) {
            XSetForeground(display, gc, pixel_of(selection_bg));
            XFillRectangle(display, window, gc, x0 + at(a) - scroll_x, y1 + 4,
                           static_cast<unsigned>(bw), static_cast<unsigned>(h - 8));
        }
    }

    if (s.font) {
        const int baseline = y1 + (h + s.font->ascent - s.font->descent) / 2;
        const unsigned long fg = enabled ? s.fg_pixel : pixel_of(disabled_fg);
        XSetFont(display, gc, s.font->fid);
        if (!text.empty()) {
            XSetForeground(display, gc, fg);
            const bool mask = password && !reveal;
            for (int i = 0; i < static_cast<int>(text.size()); ++i) {
                const int cx = x0 + at(i) - scroll_x;
                const int cw = at(i + 1) - at(i);
                // Bytes partly inside are drawn whole; the field does not clip.
                if (cx + cw > x1 + 3 && cx < x2 - 3) {
                    const char glyph = mask ? '*' : text[static_cast<std::size_t>(i)];
                    XDrawString(display, window, gc, cx, baseline, &glyph, 1);
                }
            }
        } else if (!placeholder.empty()) {
            XSetForeground(display, gc, pixel_of(placeholder_fg));
            XDrawString(display, window, gc, x1 + pad(), baseline, placeholder.data(),
                        static_cast<int>(placeholder.size()));
        }
    }

    if (has_focus && enabled) {
        const int cx = x0 + at(cursor) - scroll_x;
        XSetForeground(display, gc, pixel_of(cursor_fg));
        XDrawLine(display, window, gc, cx, y1 + 5, cx, y2 - 5);
    }
    XFlush(display);
}

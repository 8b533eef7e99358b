/*
 * Edits and paints a one-line UTF-8 text field. `cursor` and `anchor` are byte offsets into `text`
 * that must lie on code point boundaries, and the selection is the span between them. The event
 * methods bring these offsets into range, change them or the text, and then scroll the caret into
 * view through scroll_x; painting is left to a later draw. Clipboard work goes out through
 * callbacks, and text comes back in through paste. Hit testing and drawing share prefix_widths and
 * text_origin, so a click lands where the glyphs were painted.
 */
#include "gtk_entry.h"

#include "vx_cards.h"
#include "vx_script.h"
#include "vx_shapes.h"
#include "vx_text.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"
#include "vx_utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

GtkEntry::GtkEntry() {
    type_name = "GtkEntry";
    text = "Sample text";
    cursor = anchor = static_cast<int>(text.size());
    // Without an active theme the fixed colours stand.
    const VxTheme* t = vx_theme_active_ref();
    bg = t ? vx_srgb(t->surface) : Srgb{255, 255, 255};
    disabled_bg = t ? vx_srgb(t->surface) : Srgb{235, 235, 235};
    focus_border = t ? vx_srgb(t->accent) : Srgb{60, 120, 200};
    selection_bg = Srgb{180, 205, 245};
    placeholder_fg = Srgb{150, 150, 150};
    // selection_fg is set only from a theme; draw takes a negative red in it as "no colour of its
    // own".
    if (t) {
        const VxReadable r = vx_theme_readable(*t);
        selection_bg = r.band;
        placeholder_fg = r.placeholder;
        selection_fg = r.band_text;
    }
    disabled_fg = t ? vx_srgb(t->muted) : Srgb{140, 140, 140};
    cursor_fg = t ? vx_srgb(t->fg) : Srgb{20, 20, 20};
}

namespace {

bool is_digit(unsigned c) { return c >= '0' && c <= '9'; }

// Mode 1 gives capitals and mode 2 small letters, for ASCII only; other code points pass
// unchanged. In mode 1 'b' becomes 98 - 97 + 65 = 66, 'B'.
unsigned apply_case(int mode, unsigned c) {
    if (mode == 1 && c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (mode == 2 && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    return c;
}

constexpr int kPlaceholderGap = 3;

// The padding, the caret's inset and width and the placeholder's gap grow
// with the face, as the other controls do.
int grown(int v, const SStyle& s) { return xf::grown_with_face(v, s); }

// The C0 controls, DEL and the C1 controls.
bool is_control(unsigned cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

bool has_rtl(const std::string& s) {
    for (unsigned cp : vx::utf8_decode(s))
        if (vx::cp_rtl(cp)) return true;
    return false;
}

// max_length limits code points, so the byte size of the text cannot be compared with it.
int count_cps(const std::string& s) {
    int n = 0;
    for (int i = 0; i < static_cast<int>(s.size()); i = vx::utf8_next(s, i)) ++n;
    return n;
}

}  // namespace

// The space between the field's edge and its text. In the rounded look it follows the corner
// radius, held to 0..40, times pad_scale; otherwise it is 8. Either is then grown with the face.
int GtkEntry::pad() const {
    const SStyle s = resolve_style();
    if (!xf::rounded_enabled()) return grown(8, s);
    const xf::Design& d = xf::design_ref();
    const double k = std::min(40, std::max(0, d.base_radius));
    return grown(static_cast<int>(std::lround(k * d.pad_scale)), s);
}

// Pixel distance from the start of the text to byte offset `i`, without origin or scroll. An
// offset inside a sequence is moved back to its start, so a code point is never measured in part.
int GtkEntry::char_x(int i) const {
    if (i <= 0) return 0;
    XFontStruct* font = resolve_style().font;
    if (i >= static_cast<int>(text.size())) return xf::utf8_width(display, font, text);
    i = vx::utf8_floor(text, i);
    return xf::utf8_width(display, font, text.substr(0, static_cast<std::size_t>(i)));
}

// Gives the x of every byte offset, size() + 1 entries with 0 first. Offsets inside a sequence
// repeat the x of its first byte, so any offset can be used as an index. For a one-byte letter
// followed by a two-byte one, entries 1 and 2 are both the first letter's width and entry 3 is the
// whole width.
std::vector<int> GtkEntry::prefix_widths(XFontStruct* font) const {
    const int n = static_cast<int>(text.size());
    std::vector<int> xs(text.size() + 1, 0);
    if (vx::utf8_is_ascii(text)) {  // every byte a boundary, the 8-bit path
        for (std::size_t i = 1; i < text.size(); ++i)
            xs[i] = xf::text_width_cached(font, text.substr(0, i));
        if (!text.empty()) xs[text.size()] = xf::text_width_cached(font, text);
        return xs;
    }
    int prev = 0;
    // An empty text skips the loop; otherwise the break ends it once the entry for the full length
    // is filled.
    for (int i = vx::utf8_next(text, 0); n > 0; i = vx::utf8_next(text, i)) {
        // Each prefix is measured whole rather than by adding up single widths, so the entries
        // agree with what char_x returns.
        const int w = i >= n ? xf::utf8_width(display, font, text)
                             : xf::utf8_width(display, font, text.substr(0, static_cast<std::size_t>(i)));
        for (int k = prev + 1; k < i; ++k) xs[static_cast<std::size_t>(k)] = xs[static_cast<std::size_t>(prev)];
        xs[static_cast<std::size_t>(i)] = w;
        prev = i;
        if (i >= n) break;
    }
    return xs;
}

// The x where unscrolled text begins. Alignment applies only while the text fits: with 200 pixels
// of room and 60 of text, centring adds 70 and right alignment 140. Wider text starts at the left,
// as scrolling expects.
int GtkEntry::text_origin() const {
    const int x0 = x1 + pad();
    if (align <= 0 || text.empty()) return x0;
    const int vw = inner_width();
    const int tw = char_x(static_cast<int>(text.size()));
    if (tw >= vw) return x0;
    return align == 1 ? x0 + ((vw - tw) >> 1) : x0 + (vw - tw);
}

// Replaces the text under the same length, digit and case rules as typing, puts the caret at the
// end and does not run on_change.
void GtkEntry::set_text(const std::string& t) {
    std::string out;
    out.reserve(t.size());
    int cps = 0;
    for (int i = 0; i < static_cast<int>(t.size());) {
        const int len = vx::utf8_seq_len(t, i);
        if (len == 0) {  // a stray byte cannot be shown or edited as text
            ++i;
            continue;
        }
        const unsigned c = static_cast<unsigned char>(t[static_cast<std::size_t>(i)]);
        // A max_length of 0 or less means no limit.
        if (max_length > 0 && cps >= max_length) break;
        // For a longer sequence `c` is just its lead byte, which is never an ASCII digit, so the
        // whole sequence is skipped.
        if (digits_only && !is_digit(c)) {
            i += len;
            continue;
        }
        if (len == 1)
            out.push_back(static_cast<char>(apply_case(case_mode, c)));
        else
            out.append(t, static_cast<std::size_t>(i), static_cast<std::size_t>(len));
        ++cps;
        i += len;
    }
    text.swap(out);
    cursor = anchor = static_cast<int>(text.size());
    scroll_x = 0;
    ensure_cursor_visible();
}

// Scrolls by the least that brings the caret inside. With 100 pixels of room, a caret at 130 moves
// scroll_x from 0 to 30; a caret then at 20 moves it back to 20.
void GtkEntry::ensure_cursor_visible() {
    const int cx = char_x(cursor);
    const int vw = inner_width();
    if (cx - scroll_x > vw) scroll_x = cx - vw;
    if (cx < scroll_x) scroll_x = cx;
    if (scroll_x < 0) scroll_x = 0;
}

// The application may assign `text` directly; positions left over from
// a longer text must not index past its end or into a sequence.
void GtkEntry::clamp_positions() {
    const int len = static_cast<int>(text.size());
    cursor = vx::utf8_floor(text, std::max(0, std::min(cursor, len)));
    anchor = vx::utf8_floor(text, std::max(0, std::min(anchor, len)));
}

// Takes the ends in either order. They must be code point boundaries within the text; caret and
// anchor both end up where the gap closed.
void GtkEntry::delete_range(int a, int b) {
    if (a > b) std::swap(a, b);
    text.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    cursor = anchor = a;
}

void GtkEntry::delete_selection() { delete_range(anchor, cursor); }

// Clamps by itself, because a const method cannot call clamp_positions.
std::string GtkEntry::selected_text() const {
    const int len = static_cast<int>(text.size());
    const int a = std::max(0, std::min(std::min(anchor, cursor), len));
    const int b = std::max(0, std::min(std::max(anchor, cursor), len));
    return text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
}

void GtkEntry::select_all() {
    anchor = 0;
    cursor = static_cast<int>(text.size());
    ensure_cursor_visible();
}

// Inserts at the caret whatever the field's rules let through, and returns whether anything went
// in. Callers remove the selection first; they also do the scrolling and run on_change.
bool GtkEntry::insert_filtered(const std::string& s) {
    int cps = max_length > 0 ? count_cps(text) : 0;
    bool any = false;
    for (int i = 0; i < static_cast<int>(s.size());) {
        const int len = vx::utf8_seq_len(s, i);
        if (len == 0) {
            ++i;
            continue;
        }
        // The limit cuts the input short instead of refusing it: with max_length 5 and four
        // characters present, "abc" adds only the "a".
        if (max_length > 0 && cps >= max_length) break;
        const std::vector<unsigned> cp =
            vx::utf8_decode(s.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(len)));
        const unsigned c = cp[0];
        i += len;
        // U+2028 and U+2029 are the line and paragraph separators, which have no place in a single
        // line.
        if (is_control(c) || c == 0x2028 || c == 0x2029) continue;
        if (digits_only && !is_digit(c)) continue;
        const std::string bytes = vx::utf8_encode(apply_case(case_mode, c));
        // The caret moves by the bytes written, so the next code point follows this one and the
        // input keeps its order.
        text.insert(static_cast<std::size_t>(cursor), bytes);
        cursor += static_cast<int>(bytes.size());
        ++cps;
        any = true;
    }
    anchor = cursor;
    return any;
}

bool GtkEntry::paste(const std::string& utf8) {
    if (!editable || !enabled) return false;
    clamp_positions();
    const std::string clean = vx::utf8_clean_line(utf8);
    if (clean.empty()) return false;
    const bool had = has_selection();
    // Removed before inserting, so the characters it held no longer count toward max_length.
    if (had) delete_selection();
    const bool any = insert_filtered(clean);
    ensure_cursor_visible();
    // Losing the selection is a change as well, even if the filter then lets nothing in. The
    // return value speaks only of inserted text.
    if ((any || had) && on_change) on_change();
    return any;
}

// Removes the selection and returns it, running on_change but not on_copy; the caller passes the
// text on.
std::string GtkEntry::cut_selection() {
    if (!editable || !has_selection()) return std::string();
    clamp_positions();
    std::string s = selected_text();
    delete_selection();
    ensure_cursor_visible();
    if (on_change) on_change();
    return s;
}

// Works in stages: moving and selecting, then the clipboard, then editing. The test for `editable`
// stands between copying and cutting, so a read-only field can still be walked through and copied
// from. True means the key was used, even if nothing changed, as with BackSpace at the start;
// on_change runs only on the paths that edit.
bool GtkEntry::on_key(KeySym keysym, const char* typed, unsigned state) {
    if (!has_focus || !enabled) return false;
    clamp_positions();
    const int len = static_cast<int>(text.size());
    const bool shift = (state & ShiftMask) != 0;
    const bool ctrl = (state & ControlMask) != 0;
    // A move key: with Shift the anchor stays; without, a selection
    // collapses (Left/Right to its own end).
    // A selection made by the keys is the PRIMARY selection too.
    const auto move_to = [&](int pos) {
        cursor = pos;
        if (!shift) anchor = cursor;
        ensure_cursor_visible();
        if (shift && has_selection() && on_select) on_select(selected_text());
        return true;
    };
    switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
        if (on_activate) on_activate();
        return true;
    case XK_Home:
    case XK_KP_Home:
        return move_to(0);
    case XK_End:
    case XK_KP_End:
        return move_to(len);
    case XK_Left:
    case XK_KP_Left:
        // With Ctrl the caret goes by words from where it stands, even if there is a selection.
        if (ctrl) return move_to(vx::utf8_word_left(text, cursor));
        if (has_selection() && !shift) return move_to(std::min(cursor, anchor));
        return move_to(vx::utf8_prev(text, cursor));
    case XK_Right:
    case XK_KP_Right:
        if (ctrl) return move_to(vx::utf8_word_right(text, cursor));
        if (has_selection() && !shift) return move_to(std::max(cursor, anchor));
        return move_to(vx::utf8_next(text, cursor));
    default:
        break;
    }
    if (ctrl && (keysym == XK_a || keysym == XK_A)) {
        select_all();
        if (has_selection() && on_select) on_select(selected_text());
        return true;
    }
    const bool copy_key = (ctrl && (keysym == XK_c || keysym == XK_C)) ||
                          (ctrl && !shift && keysym == XK_Insert);
    const bool cut_key = (ctrl && (keysym == XK_x || keysym == XK_X)) ||
                         (shift && !ctrl && keysym == XK_Delete);
    const bool paste_key = (ctrl && (keysym == XK_v || keysym == XK_V)) ||
                           (shift && !ctrl && keysym == XK_Insert);
    // In a read-only field a cut key only copies.
    if (copy_key || (cut_key && !editable)) {
        if (has_selection() && on_copy) on_copy(selected_text());
        return true;
    }
    if (!editable) return false;
    if (cut_key) {
        // The key ends here, so Shift+Delete without a selection does not go on to delete the next
        // character.
        if (!has_selection()) return true;
        // Copied first, because cut_selection empties the selection. It also runs on_change, hence
        // the return before the shared call at the end.
        if (on_copy) on_copy(selected_text());
        cut_selection();
        return true;
    }
    if (paste_key) {
        // Only asks for the text; paste is the method that inserts it.
        if (on_paste_request) on_paste_request();
        return true;
    }

    if (keysym == XK_BackSpace) {
        if (has_selection()) {
            delete_selection();
        } else {
            if (cursor == 0) return true;
            // Removes from the previous word or code point boundary up to the caret.
            delete_range(ctrl ? vx::utf8_word_left(text, cursor) : vx::utf8_prev(text, cursor),
                         cursor);
        }
    } else if (keysym == XK_Delete || keysym == XK_KP_Delete) {
        if (has_selection()) {
            delete_selection();
        } else {
            if (cursor == len) return true;
            delete_range(cursor,
                         ctrl ? vx::utf8_word_right(text, cursor) : vx::utf8_next(text, cursor));
        }
    } else {
        // Control chords type nothing (Ctrl+letter gives a control byte).
        if (ctrl || !typed) return false;
        const std::string t(typed);
        // Four bytes hold the longest UTF-8 sequence, and only the first code point is needed. If
        // that is a control character, as from Tab or Escape, the key is left to the caller.
        const std::vector<unsigned> first = vx::utf8_decode(t.substr(0, 4));
        if (t.empty() || first.empty() || is_control(first[0])) return false;
        if (has_selection()) delete_selection();
        insert_filtered(t);
    }
    ensure_cursor_visible();
    if (on_change) on_change();
    return true;
}

// Turns a pointer x into the nearest code point boundary, as a byte offset. The origin is taken
// off and the scroll added back to get text coordinates. A tie keeps the earlier boundary: between
// 0 and 10, a pointer at 5 gives the first and at 6 the second.
int GtkEntry::nearest_position(int x) const {
    const std::vector<int> xs = prefix_widths(resolve_style().font);
    const int px = x - text_origin() + scroll_x;
    int best = 0;
    int best_d = std::abs(px);
    const int n = static_cast<int>(text.size());
    for (int i = vx::utf8_next(text, 0); n > 0; i = vx::utf8_next(text, i)) {
        const int d = std::abs(xs[static_cast<std::size_t>(i)] - px);
        if (d < best_d) {
            best = i;
            best_d = d;
        }
        if (i >= n) break;
    }
    return best;
}

bool GtkEntry::on_button_press(int x, int y, int button, unsigned long time) {
    if (!visible || !vx_widget_hit(*this, x, y) || !enabled) return false;
    if (button == 2) {
        // Without a handler the press is reported as unused.
        if (!editable || !on_primary_paste_request) return false;
        clamp_positions();
        // The caret moves to the pointer before the request, so the pasted text goes in there.
        // This button does not take the focus.
        cursor = anchor = nearest_position(x);
        ensure_cursor_visible();
        on_primary_paste_request();
        return true;
    }
    if (button != 1) return false;
    has_focus = true;
    clamp_positions();
    const int pos = nearest_position(x);
    // A second press in place soon after selects the word, a third the
    // whole line; a fourth starts over.
    const bool again = time != 0 && last_click_time != 0 && time - last_click_time <= kDoubleClickMs &&
                       std::abs(x - last_click_x) <= 3;
    // A press with time 0 has no usable time and counts as a single click.
    click_count = again && click_count < 3 ? click_count + 1 : 1;
    last_click_time = time;
    last_click_x = x;
    mouse_selected = false;
    // Comes before the word and line cases. mouse_selected stays false, so on_select does not run
    // on release unless the pointer moved in between.
    if (select_on_click) {
        anchor = 0;
        cursor = static_cast<int>(text.size());
    } else if (click_count == 2) {
        const std::pair<int, int> w = vx::utf8_word_at(text, pos);
        anchor = w.first;
        cursor = w.second;
        mouse_selected = true;
    } else if (click_count == 3) {
        anchor = 0;
        cursor = static_cast<int>(text.size());
        mouse_selected = true;
    } else {
        cursor = anchor = pos;
    }
    // Only the first click of a series starts a drag; otherwise a slight motion would spoil the
    // word or line just selected.
    dragging = click_count == 1;
    ensure_cursor_visible();
    return true;
}

bool GtkEntry::on_button_release(int, int, int button) {
    if (button != 1 || (!dragging && !mouse_selected)) return false;
    dragging = false;
    // Reported once, on release, rather than at every step of the drag.
    if (mouse_selected && has_selection() && on_select) on_select(selected_text());
    mouse_selected = false;
    return true;
}

// There is no hit test, so a drag may leave the field; the caret then goes beyond the visible part
// and the text scrolls after it.
bool GtkEntry::on_motion(int x, int) {
    if (!dragging) return false;
    clamp_positions();
    cursor = nearest_position(x);
    if (cursor != anchor) mouse_selected = true;
    ensure_cursor_visible();
    return true;
}

void GtkEntry::draw() {
    if (!visible) return;
    // Needed before anything is painted, because caret and anchor index the table of widths below.
    clamp_positions();
    const SStyle s = resolve_style();
    const int h = this->h();

    draw_field_frame(s, enabled ? bg : disabled_bg, focus_border);

    // Measured once, so that band, glyphs and caret agree on every position.
    const std::vector<int> xs = prefix_widths(s.font);
    const int x0 = text_origin();
    const auto at = [&](int i) { return xs[static_cast<std::size_t>(i)]; };

    const int sa = std::min(anchor, cursor);
    const int sb = std::max(anchor, cursor);
    // An unfocused field still shows its selection unless hide_selection is set.
    const bool band = anchor != cursor && (has_focus || !hide_selection);
    if (band) {
        const int bw = at(sb) - at(sa);
        if (bw > 0 && h > 8) {
            XSetForeground(display, gc, pixel_of(selection_bg));
            XFillRectangle(display, window, gc, x0 + at(sa) - scroll_x, y1 + grown(4, s),
                           static_cast<unsigned>(bw), static_cast<unsigned>(h - 2 * grown(4, s)));
        }
    }

    // Text stays inside the frame: a glyph scrolled half out is cut at the
    // padding, not drawn over the rounded border.
    XRectangle inside;
    // The clip starts 2 pixels before the padding and ends 3 beyond it on the right, which leaves
    // room for glyphs that overhang their advance.
    inside.x = static_cast<short>(x1 + pad() - 2);
    inside.y = static_cast<short>(y1 + 2);
    inside.width = static_cast<unsigned short>(std::max(0, w() - 2 * pad() + 5));
    inside.height = static_cast<unsigned short>(std::max(0, h - 3));
    // The clip stays in the GC until XSetClipMask removes it below, before the caret is drawn.
    XSetClipRectangles(display, gc, 0, 0, &inside, 1, Unsorted);
    if (s.font) {
        const int baseline = y1 + (h + s.font->ascent - s.font->descent) / 2;
        const unsigned long fg = enabled ? s.fg_pixel : pixel_of(disabled_fg);
        const bool own_band_fg = band && enabled && selection_fg.r >= 0;
        // Without a selection colour of its own, selected text keeps the field's.
        const unsigned long band_fg = own_band_fg ? pixel_of(selection_fg) : fg;
        XSetFont(display, gc, s.font->fid);
        if (!text.empty()) {
            XSetForeground(display, gc, fg);
            unsigned long current = fg;
            const bool mask = password && !reveal;
            const int n = static_cast<int>(text.size());
            const bool ascii = vx::utf8_is_ascii(text);
            // Right-to-left text is joined and reversed across its letters:
            // drawn a piece at a time (before, in and after the selection),
            // not a code point at a time. The clip keeps it inside.
            const bool rtl = !ascii && !mask && has_rtl(text);
            for (int from = 0; rtl && from < n;) {
                // The piece ends at the next selection edge or at the end of the text. A selection
                // of 4..10 in 20 bytes gives 0..4, 4..10 and 10..20.
                const int to = from < sa ? sa : from < sb ? sb : n;
                if (to > from) {
                    XSetForeground(display, gc, (own_band_fg && from >= sa && from < sb) ? band_fg : fg);
                    xf::draw_utf8(display, window, gc, s.font, x0 + at(from) - scroll_x, baseline,
                                  vx::utf8_sanitize(text.substr(static_cast<std::size_t>(from),
                                                                static_cast<std::size_t>(to - from))));
                }
                from = std::max(to, from + 1);
            }
            for (int i = 0, next = 0; !rtl && i < n; i = next) {
                next = ascii ? i + 1 : vx::utf8_next(text, i);
                const int cx = x0 + at(i) - scroll_x;
                const int cw = at(next) - at(i);
                // Code points wholly outside the clip are skipped, which spares requests for a
                // long scrolled text.
                if (cx + cw > inside.x && cx < inside.x + inside.width) {
                    const unsigned long want = (own_band_fg && i >= sa && i < sb) ? band_fg : fg;
                    if (want != current) {
                        XSetForeground(display, gc, want);
                        current = want;
                    }
                    // Each star stands at the hidden character's own position, so caret and clicks
                    // still fit the table of widths.
                    if (mask) {
                        XDrawString(display, window, gc, cx, baseline, "*", 1);
                    } else if (next - i == 1) {
                        // `text` can be assigned directly, so it may hold a byte that begins no
                        // valid sequence; that byte is shown as a question mark.
                        const char glyph =
                            ascii || vx::utf8_seq_len(text, i) ? text[static_cast<std::size_t>(i)] : '?';
                        XDrawString(display, window, gc, cx, baseline, &glyph, 1);
                    } else {
                        xf::draw_utf8(display, window, gc, s.font, cx, baseline,
                                      text.substr(static_cast<std::size_t>(i),
                                                  static_cast<std::size_t>(next - i)));
                    }
                }
            }
        } else if (!placeholder.empty()) {
            // A few pixels right of the caret, which stands at the text's start.
            // Legible over the field's face, which the rounded look shades.
            const Srgb face = enabled ? bg : disabled_bg;
            // The rounded look shades the face between a lighter and a darker tone, so the colour
            // must be readable on all three; the flat look needs only the first.
            const Srgb grounds[] = {face, xf::lighten_rgb(face), xf::darken_rgb(face)};
            const int n = xf::rounded_enabled() ? 3 : 1;
            XSetForeground(display, gc, pixel_of(vx_legible(placeholder_fg, grounds, n, kVxTextContrast)));
            xf::draw_utf8(display, window, gc, s.font, x1 + pad() + grown(kPlaceholderGap, s), baseline, placeholder);
        }
    }
    XSetClipMask(display, gc, None);

    if (has_focus && enabled) {
        const int cx = x0 + at(cursor) - scroll_x;
        XSetForeground(display, gc, pixel_of(cursor_fg));
        // As wide as the focus ring around it, its inset grown with the face.
        XGCValues line;
        line.line_width = 2 * vx_ring_width(s);
        // Flat ends keep the wide line from reaching past its inset.
        line.cap_style = CapButt;
        XChangeGC(display, gc, GCLineWidth | GCCapStyle, &line);
        const int inset = grown(5, s);
        XDrawLine(display, window, gc, cx, y1 + inset, cx, y2 - inset);
    }
    XFlush(display);
}

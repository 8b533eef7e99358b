// The text view's pointer and keys: clicks and drags that place the cursor
// and the selection, the wheel and the scroll bar, and the editing keys.
#include "gtk_text_view.h"

#include "vx_utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool is_control(unsigned cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

}  // namespace

bool GtkTextView::on_button_press(int x, int y, int button, unsigned long time) {
    if (!visible || !vx_widget_hit(*this, x, y) || !enabled) return false;
    if (button == 4 || button == 5) {
        scroll_to(top_row + (button == 4 ? -kWheelRows : kWheelRows));
        return true;
    }
    if (button != 1) return false;
    has_focus = true;
    const Bar bar = scroll_bar();
    if (bar.shown && x >= bar.x0 - 1 && x <= bar.x1 + 1) {
        const int v = visible_rows();
        thumb_grab = kPagePress;
        if (y < bar.thumb_y0)
            scroll_to(top_row - v);
        else if (y > bar.thumb_y1)
            scroll_to(top_row + v);
        else
            thumb_grab = y - bar.thumb_y0;
        return true;
    }
    // Positions before the first visible row clamp to it, as before.
    const int pos = position_at(x, std::max(y, y1 + pad_px()));
    // A second press at the same place soon after selects the word, a
    // third the line; a fourth starts over.
    const bool again = time != 0 && last_click_time_ != 0 && time - last_click_time_ <= kDoubleClickMs &&
                       std::abs(x - last_click_x_) <= 3 && std::abs(y - last_click_y_) <= 3;
    clicks_ = again && clicks_ < 3 ? clicks_ + 1 : 1;
    last_click_time_ = time;
    last_click_x_ = x;
    last_click_y_ = y;
    mouse_selected = false;
    if (clicks_ == 1) {
        cursor = anchor = pos;
        selecting = true;
        return true;
    }
    selecting = false;
    if (clicks_ == 2) {
        const std::pair<int, int> w = vx::utf8_word_at(text, pos);
        anchor = w.first;
        cursor = w.second;
    } else {
        const std::size_t p = static_cast<std::size_t>(pos);
        const std::size_t nl = p > 0 ? text.rfind('\n', p - 1) : std::string::npos;
        const std::size_t end = text.find('\n', p);
        anchor = nl == std::string::npos ? 0 : static_cast<int>(nl + 1);
        cursor = end == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(end);
    }
    if (anchor != cursor && on_select) on_select(selected_text());
    return true;
}

bool GtkTextView::on_motion(int x, int y) {
    if (thumb_grab >= 0) {
        const Bar bar = scroll_bar();
        if (!bar.shown) return false;
        const int track = bar.track_y1 - bar.track_y0 + 1;
        const int thumb = bar.thumb_y1 - bar.thumb_y0 + 1;
        const int room = std::max(1, track - thumb);
        const int y0 = y - thumb_grab - bar.track_y0;
        const int max_top = max_top_row();
        scroll_to(static_cast<int>(std::lround(static_cast<double>(y0) * max_top / room)));
        return true;
    }
    if (!selecting) return false;
    // Past the top or bottom edge the view follows the drag.
    if (y < y1 + pad_px()) scroll_to(top_row - 1);
    const int rh = row_height(resolve_style());
    const int bottom = y1 + pad_px() + visible_rows() * rh;
    if (y >= bottom) scroll_to(top_row + 1);
    const int yy = std::max(y1 + pad_px(), std::min(y, bottom - 1));
    cursor = position_at(x, yy);
    if (cursor != anchor) mouse_selected = true;
    return true;
}

bool GtkTextView::on_button_release(int, int, int button) {
    if (button != 1) return false;
    if (thumb_grab != kNoGrab) {
        thumb_grab = kNoGrab;
        return true;
    }
    if (!selecting) return false;
    selecting = false;
    if (mouse_selected && anchor != cursor && on_select) on_select(selected_text());
    mouse_selected = false;
    return true;
}

void GtkTextView::move_line(int delta) {
    const std::size_t cur = static_cast<std::size_t>(cursor);
    std::size_t line_start = 0;
    if (cur > 0) {
        const std::size_t nl = text.rfind('\n', cur - 1);
        if (nl != std::string::npos) line_start = nl + 1;
    }
    const std::size_t col = cur - line_start;
    std::size_t target_start;
    std::size_t target_end;
    if (delta < 0) {
        if (line_start == 0) return;  // first line
        target_end = line_start - 1;   // the newline ending the line above
        target_start = 0;
        if (target_end > 0) {
            const std::size_t nl = text.rfind('\n', target_end - 1);
            if (nl != std::string::npos) target_start = nl + 1;
        }
    } else {
        const std::size_t nl = text.find('\n', cur);
        if (nl == std::string::npos) return;  // last line
        target_start = nl + 1;
        const std::size_t next = text.find('\n', target_start);
        target_end = next == std::string::npos ? text.size() : next;
    }
    cursor = vx::utf8_floor(text, static_cast<int>(std::min(target_start + col, target_end)));
    ensure_cursor_visible();
}

// Page keys move the cursor by display rows along with the view, so the
// view and the cursor never disagree about where the reader is.
void GtkTextView::move_rows(int delta) {
    std::vector<Row> rows;
    build_lines(rows);
    const int n = static_cast<int>(rows.size());
    const int c = cursor_row(rows);
    const Row& from = rows[static_cast<std::size_t>(c)];
    const int col = cursor - from.first;
    const int t = std::max(0, std::min(c + delta, n - 1));
    const Row& to = rows[static_cast<std::size_t>(t)];
    cursor = to.first + vx::utf8_floor(text, to.first + std::min(col, to.second)) - to.first;
    if (delta > 0 && t == c) cursor = to.first + to.second;  // last page: to the end
    if (delta < 0 && t == c) cursor = to.first;              // first page: to the start
    scroll_to(top_row + delta);
    ensure_cursor_visible();
}

void GtkTextView::edited(bool scroll) {
    // A deletion can leave fewer rows than the view was scrolled past; the
    // view then shows the last full page, not blank rows.
    if (top_row > 0) scroll_to(top_row);
    if (scroll) ensure_cursor_visible();
    if (on_change) on_change();
}

bool GtkTextView::on_key(KeySym keysym, const char* typed, unsigned state) {
    if (!has_focus || !enabled) return false;
    const int len = static_cast<int>(text.size());
    const bool shift = (state & ShiftMask) != 0;
    const bool ctrl = (state & ControlMask) != 0;
    // Keeps positions left over from a longer text inside this one.
    cursor = vx::utf8_floor(text, std::max(0, std::min(cursor, len)));
    anchor = vx::utf8_floor(text, std::max(0, std::min(anchor, len)));
    const std::size_t cur = static_cast<std::size_t>(cursor);
    // Every move key ends here: Shift keeps the anchor, else it follows.
    // A selection made by the keys is the PRIMARY selection too.
    const auto moved = [&] {
        if (!shift) anchor = cursor;
        if (shift && anchor != cursor && on_select) on_select(selected_text());
        return true;
    };
    switch (keysym) {
    case XK_Left:
        cursor = vx::utf8_prev(text, cursor);
        ensure_cursor_visible();
        return moved();
    case XK_Right:
        cursor = vx::utf8_next(text, cursor);
        ensure_cursor_visible();
        return moved();
    case XK_Home: {
        const std::size_t nl = cur > 0 ? text.rfind('\n', cur - 1) : std::string::npos;
        cursor = ctrl ? 0 : nl == std::string::npos ? 0 : static_cast<int>(nl + 1);
        ensure_cursor_visible();
        return moved();
    }
    case XK_End: {
        const std::size_t nl = text.find('\n', cur);
        cursor = ctrl || nl == std::string::npos ? len : static_cast<int>(nl);
        ensure_cursor_visible();
        return moved();
    }
    case XK_Up:
        move_line(-1);
        return moved();
    case XK_Down:
        move_line(1);
        return moved();
    case XK_Page_Up:
        move_rows(-visible_rows());
        return moved();
    case XK_Page_Down:
        move_rows(visible_rows());
        return moved();
    default:
        break;
    }
    if (ctrl && (keysym == XK_a || keysym == XK_A)) {
        select_all();
        if (anchor != cursor && on_select) on_select(selected_text());
        return true;
    }
    if (ctrl && (keysym == XK_c || keysym == XK_C || keysym == XK_Insert)) {
        if (anchor != cursor && on_copy) on_copy(selected_text());
        return true;
    }
    if (!editable) return false;
    if (ctrl) return false;  // control chords type nothing

    anchor = cursor;
    const bool full = max_length > 0 && len >= max_length;
    switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
    case XK_Tab: {
        const bool is_tab = keysym == XK_Tab;
        if (!(is_tab ? accept_tab : accept_return)) return false;
        if (full) return true;
        text.insert(cur, 1, is_tab ? '\t' : '\n');
        anchor = ++cursor;
        edited(true);
        return true;
    }
    case XK_BackSpace: {
        if (cursor == 0) return true;
        const int p = vx::utf8_prev(text, cursor);
        text.erase(static_cast<std::size_t>(p), static_cast<std::size_t>(cursor - p));
        // Stray bytes either side may now join into one sequence.
        anchor = cursor = vx::utf8_floor(text, p);
        edited(true);
        return true;
    }
    case XK_Delete:
        if (cursor == len) return true;
        text.erase(cur, static_cast<std::size_t>(vx::utf8_next(text, cursor) - cursor));
        anchor = cursor = vx::utf8_floor(text, cursor);
        edited(false);
        return true;
    default:
        break;
    }
    if (!typed || !*typed) return false;
    const std::string t(typed);
    const std::vector<unsigned> cps = vx::utf8_decode(t);
    if (is_control(cps[0])) return false;
    for (int i = 0; i < static_cast<int>(t.size());) {
        const int n = std::max(1, vx::utf8_seq_len(t, i));
        const bool stray = vx::utf8_seq_len(t, i) == 0;
        const unsigned cp = vx::utf8_decode(t.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(n)))[0];
        const std::size_t at = static_cast<std::size_t>(i);
        i += n;
        if (stray || is_control(cp)) continue;
        if (max_length > 0 && static_cast<int>(text.size()) + n > max_length) break;
        text.insert(static_cast<std::size_t>(cursor), t, at, static_cast<std::size_t>(n));
        cursor += n;
    }
    anchor = cursor;
    edited(true);
    return true;
}

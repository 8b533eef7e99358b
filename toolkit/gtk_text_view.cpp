#include "gtk_text_view.h"

#include "vx_shapes.h"
#include "vx_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

GtkTextView::GtkTextView() {
    type_name = "GtkTextView";
    const VxTheme* t = vx_theme_active_ref();
    bg = t ? vx_srgb(t->surface) : Srgb{255, 255, 255};
    disabled_bg = t ? vx_srgb(t->surface) : Srgb{235, 235, 235};
    focus_border = t ? vx_srgb(t->accent) : Srgb{60, 120, 200};
    disabled_fg = t ? vx_srgb(t->muted) : Srgb{140, 140, 140};
    cursor_fg = t ? vx_srgb(t->fg) : Srgb{20, 20, 20};
}

namespace {

bool printable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// Rest lengths up to this are measured whole first, as the plain rule does;
// longer rests are probed from the row start so that a long paragraph never
// measures (or caches) far more than one row's worth of bytes.
constexpr int kMeasureWholeRest = 256;

constexpr std::size_t kAllRows = static_cast<std::size_t>(-1);

// Measures text[start, start + len) through the width cache, reusing one
// scratch string for the copies.
struct RangeMeasure {
    const std::string& text;
    XFontStruct* font;
    std::string scratch;
    int operator()(int start, int len) {
        scratch.assign(text, static_cast<std::size_t>(start), static_cast<std::size_t>(len));
        return xf::text_width_cached(font, scratch);
    }
};

}  // namespace

int GtkTextView::pad_px() const {
    if (!xf::rounded_enabled()) return min_pad;
    const xf::Design& d = xf::design_ref();
    const double k = std::min(40, std::max(0, d.base_radius));
    return std::max(min_pad, static_cast<int>(std::lround(k * d.pad_scale)));
}

int GtkTextView::row_height(const SStyle& s) const {
    return s.font ? s.font->ascent + s.font->descent + 4 : 16;
}

int GtkTextView::visible_rows() const {
    const int rh = row_height(resolve_style());
    return std::max(1, (h() - 2 * pad_px()) / rh);
}

void GtkTextView::build_lines(std::vector<Row>& rows) const {
    build_lines(rows, resolve_style().font, kAllRows, -1);
}

// Rows as if each row grew one byte at a time until it no longer fits,
// breaking after the last space seen. Prefix widths never shrink as bytes
// are added, so the first prefix that does not fit can be searched for
// instead: from a guess by the bytes' average width (exact for a fixed-width
// font), widening by doubling, then halving. A row then costs a few
// measurements instead of one per byte.
void GtkTextView::build_lines(std::vector<Row>& rows, XFontStruct* font, std::size_t max_rows,
                              int stop_at) const {
    rows.clear();
    // Appends a row; true once the rows asked for are complete.
    const auto emit = [&](int start, int len) {
        rows.emplace_back(start, len);
        return rows.size() >= max_rows || (stop_at >= 0 && start <= stop_at && stop_at <= start + len);
    };
    const int a = w() - 2 * pad_px() - 4;
    const bool narrow = a <= 10;
    const int n = static_cast<int>(text.size());
    RangeMeasure width{text, font, std::string()};

    int pstart = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', static_cast<std::size_t>(pstart));
        const int pend = nl == std::string::npos ? n : static_cast<int>(nl);
        if (!wrap || narrow) {
            if (emit(pstart, pend - pstart)) return;
        } else {
            int start = pstart;
            double per_byte = 0.0;  // average width seen in this paragraph
            for (;;) {
                const int rest = pend - start;
                int guess = 0;
                if (rest <= kMeasureWholeRest) {
                    const int wr = width(start, rest);
                    if (wr <= a) {
                        if (emit(start, rest)) return;
                        break;
                    }
                    per_byte = static_cast<double>(wr) / rest;
                }
                if (per_byte > 0.0)
                    guess = std::max(1, static_cast<int>(std::min<double>(rest, a / per_byte)));
                // Invariant once both are known: lo fits (0 always does), hi does not.
                int lo = 0;
                int wlo = 0;
                int hi = -1;
                if (guess > 0) {
                    const int wg = width(start, guess);
                    if (wg > a) {
                        hi = guess;
                    } else {
                        lo = guess;
                        wlo = wg;
                    }
                }
                if (hi < 0) {
                    for (int step = 1;; step *= 2) {
                        const int probe = std::min(lo + step, rest);
                        if (probe == lo) break;  // lo == rest: the whole rest fits
                        const int wp = width(start, probe);
                        if (wp > a) {
                            hi = probe;
                            break;
                        }
                        lo = probe;
                        wlo = wp;
                    }
                } else {
                    for (int step = 1; lo == 0;) {
                        const int probe = hi - step;
                        if (probe <= 0) break;
                        const int wp = width(start, probe);
                        if (wp <= a) {
                            lo = probe;
                            wlo = wp;
                            break;
                        }
                        hi = probe;
                        step *= 2;
                    }
                }
                if (hi < 0) {  // a long rest that fits after all
                    if (emit(start, rest)) return;
                    break;
                }
                while (hi - lo > 1) {
                    const int mid = lo + (hi - lo) / 2;
                    const int wm = width(start, mid);
                    if (wm > a) {
                        hi = mid;
                    } else {
                        lo = mid;
                        wlo = wm;
                    }
                }
                if (lo > 0) per_byte = static_cast<double>(wlo) / lo;
                // Only bytes of prefixes that fit count as break points.
                int len = 0;
                for (int j = hi - 2; j >= 0; --j) {
                    if (text[static_cast<std::size_t>(start + j)] == ' ') {
                        len = j + 1;
                        break;
                    }
                }
                if (len == 0) len = std::max(1, hi - 1);
                if (emit(start, len)) return;
                start += len;
                if (start >= pend) break;
            }
        }
        if (pend >= n) break;
        pstart = pend + 1;
    }
    if (rows.empty()) rows.emplace_back(0, 0);
}

int GtkTextView::cursor_row(const std::vector<Row>& rows) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first <= cursor && cursor <= rows[i].first + rows[i].second)
            return static_cast<int>(i);
    return static_cast<int>(rows.size()) - 1;
}

void GtkTextView::ensure_cursor_visible() {
    // Rows after the cursor's cannot change which row holds it.
    std::vector<Row> rows;
    build_lines(rows, resolve_style().font, kAllRows, cursor);
    const int c = cursor_row(rows);
    if (c < top_row) top_row = c;
    const int v = visible_rows();
    if (c >= top_row + v) top_row = c - v + 1;
}

void GtkTextView::set_text(const std::string& t) {
    text = t;
    if (max_length > 0 && static_cast<int>(text.size()) > max_length)
        text.resize(static_cast<std::size_t>(max_length));
    cursor = 0;
    top_row = 0;
}

int GtkTextView::row_x(const SStyle& s, const Row& row) const {
    const int rx = x1 + pad_px();
    if (align == 0) return rx;
    const int rw = xf::text_width_cached(s.font, text.substr(static_cast<std::size_t>(row.first),
                                                             static_cast<std::size_t>(row.second)));
    const int f = w() - 2 * pad_px() - rw;
    if (f < 1) return rx;
    return align == 1 ? rx + (f >> 1) : rx + f;
}

bool GtkTextView::on_button_press(int x, int y, int button) {
    if (!visible || !vx_widget_hit(*this, x, y) || !enabled || button != 1) return false;
    has_focus = true;
    const SStyle s = resolve_style();
    int r = (y - y1 - pad_px()) / row_height(s) + top_row;
    // Rows after the one clicked cannot change it.
    std::vector<Row> rows;
    build_lines(rows, s.font, static_cast<std::size_t>(std::max(r, 0)) + 1, -1);
    r = std::min(r, static_cast<int>(rows.size()) - 1);
    if (r <= 0) r = 0;
    const Row& row = rows[static_cast<std::size_t>(r)];
    const int rx = row_x(s, row);
    RangeMeasure width{text, s.font, std::string()};
    int best = 0;
    int best_d = std::abs(rx - x);
    for (int i = 1; i <= row.second; ++i) {
        const int d = std::abs(rx + width(row.first, i) - x);
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    cursor = row.first + best;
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
    cursor = static_cast<int>(std::min(target_start + col, target_end));
    ensure_cursor_visible();
}

void GtkTextView::edited(bool scroll) {
    if (scroll) ensure_cursor_visible();
    if (on_change) on_change();
}

bool GtkTextView::on_key(KeySym keysym, const char* typed) {
    if (!has_focus || !enabled) return false;
    const int len = static_cast<int>(text.size());
    // Keeps a cursor left over from a longer text inside this one.
    cursor = std::max(0, std::min(cursor, len));
    const std::size_t cur = static_cast<std::size_t>(cursor);
    switch (keysym) {
    case XK_Left:
        if (cursor > 0) --cursor;
        ensure_cursor_visible();
        return true;
    case XK_Right:
        if (cursor < len) ++cursor;
        ensure_cursor_visible();
        return true;
    case XK_Home: {
        const std::size_t nl = cur > 0 ? text.rfind('\n', cur - 1) : std::string::npos;
        cursor = nl == std::string::npos ? 0 : static_cast<int>(nl + 1);
        ensure_cursor_visible();
        return true;
    }
    case XK_End: {
        const std::size_t nl = text.find('\n', cur);
        cursor = nl == std::string::npos ? len : static_cast<int>(nl);
        ensure_cursor_visible();
        return true;
    }
    case XK_Up:
        move_line(-1);
        return true;
    case XK_Down:
        move_line(1);
        return true;
    case XK_Page_Up:
        top_row = std::max(0, top_row - visible_rows());
        return true;
    case XK_Page_Down: {
        std::vector<Row> rows;
        build_lines(rows);
        const int v = visible_rows();
        top_row = std::min(top_row + v, std::max(0, static_cast<int>(rows.size()) - v));
        return true;
    }
    default:
        break;
    }
    if (!editable) return false;

    const bool full = max_length > 0 && len >= max_length;
    switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
    case XK_Tab: {
        const bool is_tab = keysym == XK_Tab;
        if (!(is_tab ? accept_tab : accept_return)) return false;
        if (full) return true;
        text.insert(cur, 1, is_tab ? '\t' : '\n');
        ++cursor;
        edited(true);
        return true;
    }
    case XK_BackSpace:
        if (cursor == 0) return true;
        text.erase(cur - 1, 1);
        --cursor;
        edited(true);
        return true;
    case XK_Delete:
        if (cursor == len) return true;
        text.erase(cur, 1);
        edited(false);
        return true;
    default:
        break;
    }
    if (!typed || !printable(static_cast<unsigned char>(typed[0]))) return false;
    for (const char* p = typed; *p; ++p) {
        if (max_length > 0 && static_cast<int>(text.size()) >= max_length) break;
        if (!printable(static_cast<unsigned char>(*p))) continue;
        text.insert(static_cast<std::size_t>(cursor), 1, *p);
        ++cursor;
    }
    edited(true);
    return true;
}

void GtkTextView::draw() {
    if (!visible) return;
    const SStyle s = resolve_style();
    const int len = static_cast<int>(text.size());
    cursor = std::max(0, std::min(cursor, len));

    draw_field_frame(s, enabled ? bg : disabled_bg, focus_border);

    // Rows below the last visible one are neither drawn nor can they hold a
    // drawn cursor, so the rows stop there.
    const int v = visible_rows();
    std::vector<Row> rows;
    build_lines(rows, s.font, static_cast<std::size_t>(std::max(top_row + v, 1)), -1);
    const int rh = row_height(s);
    const int pad = pad_px();
    const int nrows = static_cast<int>(rows.size());

    if (s.font) {
        const unsigned long fg = enabled ? s.fg_pixel : pixel_of(disabled_fg);
        XSetFont(display, gc, s.font->fid);
        XSetForeground(display, gc, fg);
        for (int k = 0; k < v; ++k) {
            const int r = top_row + k;
            if (r < 0) continue;
            if (r >= nrows) break;
            const Row& row = rows[static_cast<std::size_t>(r)];
            if (row.second == 0) continue;
            XDrawString(display, window, gc, row_x(s, row), y1 + pad + k * rh + s.font->ascent,
                        text.data() + row.first, row.second);
        }
    }

    if (show_cursor && has_focus && enabled) {
        // When the rows stop early, a cursor past them is below the view
        // rather than in the last row built.
        const Row& last = rows.back();
        const bool cut_short = last.first + last.second < len;
        int c = cursor_row(rows);
        if (cut_short && cursor > last.first + last.second) c = -1;
        const int d = c - top_row;
        if (c >= 0 && d >= 0 && d < v) {
            const Row& row = rows[static_cast<std::size_t>(c)];
            const int cx = row_x(s, row) +
                           xf::text_width_cached(
                               s.font, text.substr(static_cast<std::size_t>(row.first),
                                                   static_cast<std::size_t>(cursor - row.first)));
            const int y0 = y1 + pad + d * rh;
            XSetForeground(display, gc, pixel_of(cursor_fg));
            XDrawLine(display, window, gc, cx, y0 + 1, cx, y0 + rh - 3);
        }
    }
    XFlush(display);
}

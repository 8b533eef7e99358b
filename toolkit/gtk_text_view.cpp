// The text view's rows, scrolling and drawing; its pointer and keys are in
// gtk_text_view_input.cpp.
#include "gtk_text_view.h"

#include "vx_shapes.h"
#include "vx_text.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"
#include "vx_utf8.h"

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
    selection_bg = Srgb{180, 205, 245};
    bar_track = Srgb{235, 235, 235};
    bar_thumb = Srgb{160, 160, 160};
    if (t) {
        const VxReadable r = vx_theme_readable(*t);
        selection_bg = r.band;
        selection_fg = r.band_text;
        bar_track = vx_mix(vx_srgb(t->surface), vx_srgb(t->border), 0.5);
        bar_thumb = vx_srgb(t->muted);
    }
}

namespace {

// Rest lengths up to this are measured whole first, as the plain rule does;
// longer rests are probed from the row start so that a long paragraph never
// measures (or caches) far more than one row's worth of bytes.
constexpr int kMeasureWholeRest = 256;

constexpr std::size_t kAllRows = static_cast<std::size_t>(-1);

// Measures text[start, start + len) through the width caches, reusing one
// scratch string for the copies. The end is taken back to a code point
// boundary, so widths never decrease as len grows.
struct RangeMeasure {
    Display* display;
    const std::string& text;
    XFontStruct* font;
    std::string scratch;
    int operator()(int start, int len) {
        // An ASCII range (the usual report) takes the 8-bit path directly.
        if (vx::utf8_is_ascii(text.data() + start, static_cast<std::size_t>(len))) {
            scratch.assign(text, static_cast<std::size_t>(start), static_cast<std::size_t>(len));
            return xf::text_width_cached(font, scratch);
        }
        // A length that ends inside a sequence is measured as if it stopped before it. For a
        // two-byte character at start, len 1 measures nothing and len 2 the whole character, which
        // lets build_lines probe any byte count.
        const int end = vx::utf8_floor(text, start + len);
        scratch.assign(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        return xf::utf8_width(display, font, scratch);
    }
};

}  // namespace

// The padding grows with the face, as the fields' does.
int GtkTextView::pad_px() const {
    const SStyle s = resolve_style();
    if (!xf::rounded_enabled()) return xf::grown_with_face(min_pad, s);
    const xf::Design& d = xf::design_ref();
    const double k = std::min(40, std::max(0, d.base_radius));
    return xf::grown_with_face(std::max(min_pad, static_cast<int>(std::lround(k * d.pad_scale))), s);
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
        // Both ends of the row count as inside, the same test cursor_row uses, so the row that
        // stops the build is the one cursor_row will return.
        return rows.size() >= max_rows || (stop_at >= 0 && start <= stop_at && stop_at <= start + len);
    };
    const int a = w() - 2 * pad_px() - 4;
    const bool narrow = a <= 10;
    const int n = static_cast<int>(text.size());
    RangeMeasure width{display, text, font, std::string()};

    int pstart = 0;
    for (;;) {
        // A newline belongs to no row: "ab\ncd" gives (0, 2) and (3, 2). Text ending in a newline
        // gets an empty last row, where the cursor can stand after Return.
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
                // The guess is the number of average bytes that fill the row. With a = 200 and 100
                // bytes measuring 600, per_byte is 6 and the guess 33; if 33 bytes take 198 and 34
                // take 204, one more probe settles the row.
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
                    // With no guess yet, the probes reach 1, 3, 7, 15 and so on from the row
                    // start. If 33 bytes fit, 31 passes and 63 fails, which leaves a gap of 32 for
                    // the halving below.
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
                // The prefix of hi - 1 bytes is the longest that fits, so its last byte is at
                // index hi - 2. The space stays at the end of its row: with hi 34 and the last
                // space at 28, the row takes 29 bytes and the next begins with the following word.
                for (int j = hi - 2; j >= 0; --j) {
                    if (text[static_cast<std::size_t>(start + j)] == ' ') {
                        len = j + 1;
                        break;
                    }
                }
                // Without a space the word is split where it stops fitting. The minimum of 1 keeps
                // the loop moving when even the first byte is too wide.
                if (len == 0) len = std::max(1, hi - 1);
                // A row never ends inside a sequence.
                const int cut = vx::utf8_floor(text, start + len);
                // When the cut falls back to the row start, a whole character is taken although it
                // does not fit. A three-byte character with len 1 makes a row of 3 bytes; a length
                // of 0 would repeat the same row forever.
                len = cut > start ? cut - start : vx::utf8_next(text, start) - start;
                if (emit(start, len)) return;
                start += len;
                // A row can end exactly at the paragraph's end, as when a single byte is left and
                // is too wide; another turn would add an empty row.
                if (start >= pend) break;
            }
        }
        if (pend >= n) break;
        pstart = pend + 1;
    }
    if (rows.empty()) rows.emplace_back(0, 0);
}

// The first match wins, so at a wrap point the cursor belongs to the end of the upper row: with
// rows (0, 10) and (10, 8), cursor 10 is in row 0. A cursor beyond the rows given falls to the
// last one, which callers with a partial build must allow for.
int GtkTextView::cursor_row(const std::vector<Row>& rows) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first <= cursor && cursor <= rows[i].first + rows[i].second)
            return static_cast<int>(i);
    return static_cast<int>(rows.size()) - 1;
}

// scroll_bar and max_top_row ask for this count again and again, so the rows are rebuilt only when
// the text, width, font or wrap mode differs from the last build. The whole text is compared, so
// edits need no flag to invalidate the count.
int GtkTextView::total_rows() const {
    XFontStruct* font = resolve_style().font;
    const int width = w();
    if (rows_width != width || rows_font != font || rows_wrap != wrap || rows_text != text) {
        std::vector<Row> rows;
        build_lines(rows, font, kAllRows, -1);
        rows_text = text;
        rows_width = width;
        rows_font = font;
        rows_wrap = wrap;
        rows_total = static_cast<int>(rows.size());
    }
    return rows_total;
}

int GtkTextView::max_top_row() const { return std::max(0, total_rows() - visible_rows()); }

void GtkTextView::scroll_to(int row) { top_row = std::max(0, std::min(row, max_top_row())); }

void GtkTextView::ensure_cursor_visible() {
    // Rows after the cursor's cannot change which row holds it.
    std::vector<Row> rows;
    build_lines(rows, resolve_style().font, kAllRows, cursor);
    const int c = cursor_row(rows);
    // The view moves by the least that shows the cursor. With top_row 4 and 10 visible rows, a
    // cursor in row 15 gives top_row 6, so it becomes the bottom row.
    if (c < top_row) top_row = c;
    const int v = visible_rows();
    if (c >= top_row + v) top_row = c - v + 1;
}

// max_length counts bytes here, and the cut goes back to a code point boundary: with a limit of 4,
// three ASCII letters and a two-byte character keep just the letters. The share marks hold offsets
// into the old text, so they go with it, and a drag in progress ends. on_change does not run.
void GtkTextView::set_text(const std::string& t) {
    text = t;
    if (max_length > 0 && static_cast<int>(text.size()) > max_length)
        text.resize(static_cast<std::size_t>(vx::utf8_floor(text, max_length)));
    cursor = anchor = 0;
    top_row = 0;
    share_marks.clear();
    selecting = mouse_selected = false;
    thumb_grab = kNoGrab;
}

std::string GtkTextView::selected_text() const {
    const int len = static_cast<int>(text.size());
    const int a = std::max(0, std::min(std::min(anchor, cursor), len));
    const int b = std::max(0, std::min(std::max(anchor, cursor), len));
    return text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
}

// The reader keeps their place: the view does not jump to the end.
void GtkTextView::select_all() {
    anchor = 0;
    cursor = static_cast<int>(text.size());
}

// Left-aligned rows return before any measuring. Otherwise the spare width is put before the row:
// with 100 pixels inside and a row of 40, centring shifts by 30 and right alignment by 60. A row
// with no spare width starts at the left inset.
int GtkTextView::row_x(const SStyle& s, const Row& row) const {
    const int rx = x1 + pad_px();
    if (align == 0) return rx;
    const int rw = xf::utf8_width(display, s.font,
                                  text.substr(static_cast<std::size_t>(row.first),
                                              static_cast<std::size_t>(row.second)));
    const int f = w() - 2 * pad_px() - rw;
    if (f < 1) return rx;
    return align == 1 ? rx + (f >> 1) : rx + f;
}

GtkTextView::Bar GtkTextView::scroll_bar() const {
    Bar b;
    const int total = total_rows();
    const int v = visible_rows();
    if (total <= v) return b;
    b.shown = true;
    b.x1 = x2 - 3;
    b.x0 = b.x1 - kBarWidth + 1;
    // Under the rounded look the track keeps clear of the corners.
    const int inset = xf::rounded_enabled() ? std::max(3, xf::radius_for(w(), h(), 0)) : 3;
    b.track_y0 = y1 + inset;
    b.track_y1 = y2 - inset;
    const int track = b.track_y1 - b.track_y0 + 1;
    // The thumb takes the visible share of the track, but at least 16 pixels where the track has
    // room, so it can be grabbed. With a track of 200, 10 of 50 rows visible and top_row 20, it is
    // 40 long and starts 160 * 20 / 40 = 80 pixels down. Since total exceeds v here, max_top is at
    // least 1 and the division holds.
    const int thumb = std::min(track, std::max(16, track * v / total));
    const int max_top = total - v;
    const int top = std::max(0, std::min(top_row, max_top));
    b.thumb_y0 = b.track_y0 + static_cast<int>(static_cast<long long>(track - thumb) * top / max_top);
    b.thumb_y1 = b.thumb_y0 + thumb - 1;
    return b;
}

int GtkTextView::position_at(int x, int y) const {
    const SStyle s = resolve_style();
    int r = (y - y1 - pad_px()) / row_height(s) + top_row;
    // Rows after the one clicked cannot change it.
    std::vector<Row> rows;
    build_lines(rows, s.font, static_cast<std::size_t>(std::max(r, 0)) + 1, -1);
    r = std::min(r, static_cast<int>(rows.size()) - 1);
    if (r <= 0) r = 0;
    const Row& row = rows[static_cast<std::size_t>(r)];
    const int rx = row_x(s, row);
    RangeMeasure width{display, text, s.font, std::string()};
    // The code point boundaries of the row are tried in turn and the nearest to x wins, the
    // earlier one on a tie. With boundaries at 0, 8 and 16 pixels, x at 11 gives the second. A
    // click beside the text thus lands at the row's near end.
    int best = 0;
    int best_d = std::abs(rx - x);
    const int end = row.first + row.second;
    for (int i = vx::utf8_next(text, row.first); row.second > 0; i = vx::utf8_next(text, i)) {
        const int d = std::abs(rx + width(row.first, i - row.first) - x);
        if (d < best_d) {
            best = i - row.first;
            best_d = d;
        }
        if (i >= end) break;
    }
    return row.first + best;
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
    const int sa = std::max(0, std::min(std::min(anchor, cursor), len));
    const int sb = std::max(0, std::min(std::max(anchor, cursor), len));
    RangeMeasure width{display, text, s.font, std::string()};

    if (s.font) {
        const unsigned long fg = enabled ? s.fg_pixel : pixel_of(disabled_fg);
        const unsigned long band_fg =
            enabled && selection_fg.r >= 0 ? pixel_of(selection_fg) : fg;
        XSetFont(display, gc, s.font->fid);
        XSetForeground(display, gc, fg);
        for (int k = 0; k < v; ++k) {
            const int r = top_row + k;
            if (r < 0) continue;
            if (r >= nrows) break;
            const Row& row = rows[static_cast<std::size_t>(r)];
            if (row.second == 0) continue;
            const int rx = row_x(s, row);
            const int base = y1 + pad + k * rh + s.font->ascent;
            const int end = row.first + row.second;
            if (!share_marks.empty()) {
                // The binary search needs share_marks sorted by at. A mark must sit exactly on a
                // row start, so one placed at the start of a wrapped line shows on that line's
                // first row only.
                const auto m = std::lower_bound(
                    share_marks.begin(), share_marks.end(), row.first,
                    [](const ShareMark& mk, int at) { return mk.at < at; });
                if (m != share_marks.end() && m->at == row.first && m->len > 0) {
                    // In the gap below the glyphs: the text stays as it is.
                    const int full = width(row.first, std::min(m->len, row.second));
                    // The bar is right-aligned under the marked bytes and at least 1 pixel wide.
                    // With full 40 and share 0.25 it is 10 wide and starts 30 pixels in. Its two
                    // pixels of height fit in the 4 that row_height adds to the font height.
                    const int bw = static_cast<int>(std::lround(std::max(0.0, std::min(1.0, m->share)) * full));
                    XSetForeground(display, gc, pixel_of(share_colour));
                    // Under the end of the field: a right-aligned count's digits.
                    XFillRectangle(display, window, gc, rx + full - std::max(1, bw),
                                   y1 + pad + k * rh + s.font->ascent + s.font->descent + 1,
                                   static_cast<unsigned>(std::max(1, bw)), 2);
                    XSetForeground(display, gc, fg);
                }
            }
            const int a = std::max(sa, row.first);
            const int b = std::min(sb, end);
            const auto piece = [&](int from, int to) {
                return vx::utf8_sanitize(text.substr(static_cast<std::size_t>(from),
                                                     static_cast<std::size_t>(to - from)));
            };
            if (a >= b) {
                xf::draw_utf8(display, window, gc, s.font, rx, base, piece(row.first, end));
                continue;
            }
            // A selected stretch: band, then the three pieces in their colours.
            const int xa = rx + width(row.first, a - row.first);
            const int xb = rx + width(row.first, b - row.first);
            XSetForeground(display, gc, pixel_of(selection_bg));
            XFillRectangle(display, window, gc, xa, y1 + pad + k * rh,
                           static_cast<unsigned>(std::max(1, xb - xa)), static_cast<unsigned>(rh));
            XSetForeground(display, gc, fg);
            if (a > row.first) xf::draw_utf8(display, window, gc, s.font, rx, base, piece(row.first, a));
            if (b < end) xf::draw_utf8(display, window, gc, s.font, xb, base, piece(b, end));
            XSetForeground(display, gc, band_fg);
            xf::draw_utf8(display, window, gc, s.font, xa, base, piece(a, b));
            XSetForeground(display, gc, fg);
        }
    }

    const Bar bar = scroll_bar();
    if (bar.shown) {
        XSetForeground(display, gc, pixel_of(bar_track));
        XFillRectangle(display, window, gc, bar.x0, bar.track_y0,
                       static_cast<unsigned>(bar.x1 - bar.x0 + 1),
                       static_cast<unsigned>(bar.track_y1 - bar.track_y0 + 1));
        XSetForeground(display, gc, pixel_of(bar_thumb));
        XFillRectangle(display, window, gc, bar.x0, bar.thumb_y0,
                       static_cast<unsigned>(bar.x1 - bar.x0 + 1),
                       static_cast<unsigned>(bar.thumb_y1 - bar.thumb_y0 + 1));
    }

    if (show_cursor && has_focus && enabled) {
        // When the rows stop early, a cursor past them is below the view
        // rather than in the last row built.
        const Row& last = rows.back();
        const bool cut_short = last.first + last.second < len;
        int c = cursor_row(rows);
        if (cut_short && cursor > last.first + last.second) c = -1;
        const int d = c - top_row;
        // The caret is drawn only when its row is among the v on screen; d is that row's place
        // counted from the top.
        if (c >= 0 && d >= 0 && d < v) {
            const Row& row = rows[static_cast<std::size_t>(c)];
            const int cx = row_x(s, row) + width(row.first, cursor - row.first);
            const int y0 = y1 + pad + d * rh;
            XSetForeground(display, gc, pixel_of(cursor_fg));
            XDrawLine(display, window, gc, cx, y0 + 1, cx, y0 + rh - 3);
        }
    }
    XFlush(display);
}

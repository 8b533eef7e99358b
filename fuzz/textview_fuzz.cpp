// The text view with random text (tabs, long words, stray bytes) and random
// keys, wheel turns, clicks, drags and scroll-bar drags, without a display
// (no font: every byte is 8 pixels, every row 16). After every step the rows
// cover the text in order, split only at newlines or wrap points, never
// inside a sequence; cursor and anchor lie inside the text on code point
// boundaries; the first shown row lies within the scroll range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_utf8.h"
#include "gtk_text_view.h"
#include "fuzz_reader.h"

#include <X11/keysym.h>

namespace {

// The failing line goes to the log before the abort libFuzzer reports.
void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

const KeySym kKeys[] = {XK_Left,   XK_Right,     XK_Up,     XK_Down,      XK_Home,   XK_End,
                        XK_Page_Up, XK_Page_Down, XK_a,      XK_c,         XK_Insert, XK_Return,
                        XK_Tab,    XK_BackSpace,  XK_Delete, XK_KP_Enter,  XK_Shift_L};

void check_rows(const GtkTextView& v) {
    const std::string& t = v.text;
    const int len = static_cast<int>(t.size());
    std::vector<GtkTextView::Row> rows;
    v.build_lines(rows);
    check(!rows.empty());
    check(rows.front().first == 0);
    int end = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GtkTextView::Row& r = rows[i];
        if (i > 0) {
            // The next row starts where this one ended, or after its newline.
            check(r.first == end || (r.first == end + 1 && t[static_cast<std::size_t>(end)] == '\n'));
            // A wrap (no newline between) leaves no empty row behind.
            if (r.first == end) check(rows[i - 1].second > 0);
        }
        check(r.second >= 0 && r.first + r.second <= len);
        check(on_boundary(t, r.first) && on_boundary(t, r.first + r.second));
        for (int k = r.first; k < r.first + r.second; ++k) check(t[static_cast<std::size_t>(k)] != '\n');
        end = r.first + r.second;
        // A row ends at the text's end, before a newline or at a wrap point.
        if (i + 1 == rows.size()) check(end == len);
    }
    check(v.total_rows() == static_cast<int>(rows.size()));
    const int c = v.cursor_row(rows);
    check(c >= 0 && c < static_cast<int>(rows.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    Reader in{data, size};
    GtkTextView v;
    v.x1 = 10;
    v.y1 = 20;
    v.x2 = v.x1 + 8 + in.byte();            // from narrower than one byte to wide
    v.y2 = v.y1 + 12 + 4 * (in.byte() % 32);  // from no full row to many
    const uint8_t cfg = in.byte();
    v.wrap = cfg & 1;
    v.editable = cfg & 2;
    v.align = (cfg >> 2) % 3;
    v.accept_tab = cfg & 16;
    v.accept_return = cfg & 32;
    v.max_length = cfg & 64 ? in.byte() : 0;
    std::string copied;
    v.on_copy = [&](const std::string& s) { copied = s; };
    v.on_select = [&](const std::string& s) { check(!s.empty()); };
    v.set_text(in.chunk(255));
    check(v.max_length == 0 || static_cast<int>(v.text.size()) <= v.max_length);
    v.has_focus = true;

    while (in.n > 0) {
        const uint8_t op = in.byte();
        const GtkTextView::Bar bar = v.scroll_bar();
        switch (op % 8) {
        case 0:
        case 1:
        case 2: {
            const KeySym k = kKeys[in.byte() % (sizeof kKeys / sizeof kKeys[0])];
            const unsigned state = (op & 0x10 ? ShiftMask : 0) | (op & 0x20 ? ControlMask : 0);
            const std::string t = (state & ControlMask) && k >= XK_a && k <= XK_z
                                      ? std::string(1, static_cast<char>(k - XK_a + 1))
                                      : std::string();
            v.on_key(k, t.c_str(), state);
            break;
        }
        case 3: {  // typed text, any bytes
            const std::string t = v.text.size() < 2048 ? in.chunk(8) : std::string();
            v.on_key(t.size() == 1 ? static_cast<unsigned char>(t[0]) : 0, t.c_str());
            break;
        }
        case 4:  // the wheel
            v.on_button_press(v.x1 + in.byte() % (v.w() + 1), v.y1 + 5, op & 0x10 ? 4 : 5);
            break;
        case 5: {  // a press in the text, a drag (maybe past the edges), a release
            const int x = v.x1 + in.byte() - 32, y = v.y1 + in.byte() - 32;
            v.on_button_press(x, y, 1);
            for (int m = op >> 5; m > 0; --m) v.on_motion(x + in.byte() - 128, y + 2 * (in.byte() - 128));
            v.on_button_release(x, y, 1);
            break;
        }
        case 6: {  // the scroll bar: press on the thumb or the track, drag anywhere
            if (!bar.shown) break;
            const int x = (bar.x0 + bar.x1) / 2;
            const int span = bar.track_y1 - bar.track_y0 + 1;
            const int y = bar.track_y0 + in.byte() % (span + 2) - 1;
            v.on_button_press(x, y, 1);
            for (int m = op >> 5; m > 0; --m) v.on_motion(x, y + 4 * (in.byte() - 128));
            v.on_button_release(x, y, 1);
            break;
        }
        case 7:
            if (op & 0x10) v.select_all();
            else v.set_text(in.chunk(64));
            break;
        }
        check(on_boundary(v.text, v.cursor) && on_boundary(v.text, v.anchor));
        check(v.top_row >= 0 && v.top_row <= v.max_top_row());
        check(v.max_top_row() <= v.total_rows());
        check(v.selected_text().size() <= v.text.size());
        check(v.max_length == 0 || static_cast<int>(v.text.size()) <= v.max_length);
        check_rows(v);
    }
    return 0;
}

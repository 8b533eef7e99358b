// Multi-line text area holding UTF-8: rows at newlines and, with `wrap`, at
// spaces; it scrolls by whole rows and keeps the cursor's row in view. Rows
// are rebuilt from the text whenever they are needed; only `top_row` is kept
// (and the total row count, cached for the scroll bar).
//
// What the application wires:
//   on_key(keysym, text, state)  state is the event's modifier mask. Arrows,
//       Home/End (Ctrl: the whole text), Page Up/Down move the cursor and
//       keep its row in view; Shift extends the selection; Ctrl+A selects
//       all; Ctrl+C and Ctrl+Insert call on_copy with the selection. Edits
//       (when editable) collapse the selection first.
//   on_button_press(x, y, button)  button 1 focuses and places the cursor
//       (a drag then selects) or works the scroll bar: the thumb drags,
//       a press above or below it pages. Buttons 4 and 5 (the wheel) scroll
//       kWheelRows rows and never take the focus.
//       A second press in place selects the word, a third the line.
//   on_motion / on_button_release  drags; a mouse selection ends in
//       on_select (the PRIMARY selection), as do Shift+moves and Ctrl+A.
//   selected_text(), select_all()  for the clipboard.
//   share_marks  thin bars in the gap below a row's glyphs: a row starting
//       at byte `at` gets one under text[at, at + len), `share` (0..1) of
//       that text's width long and ending where it ends (under a
//       right-aligned count: the report's top-N rows).
//       set_text clears them.
// Stray bytes (not UTF-8) are shown as '?', one per byte.
#ifndef GTK_TEXT_VIEW_H
#define GTK_TEXT_VIEW_H

#include "vx_widget.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct GtkTextView : GtkWidgetBase {
    // A display row: (start, length) in bytes of `text`; never holds a newline.
    using Row = std::pair<int, int>;

    static constexpr int kWheelRows = 3;
    static constexpr int kBarWidth = 6;  // inside the right margin the text never uses

    int cursor = 0;
    int anchor = 0;  // other end of the selection; == cursor when none
    bool show_cursor = true;
    int top_row = 0;
    bool editable = true;
    bool wrap = true;
    int max_length = 0;
    int align = 0;  // 0 left, 1 centre, else right
    bool accept_tab = true;
    bool accept_return = true;
    int min_pad = 6;
    Srgb bg;
    Srgb disabled_bg;
    Srgb focus_border;
    Srgb disabled_fg;
    Srgb cursor_fg;
    Srgb selection_bg;
    Srgb selection_fg{-1, -1, -1};  // r < 0: the style's text colour
    Srgb bar_track;
    Srgb bar_thumb;
    struct ShareMark {
        int at = 0;
        int len = 0;
        double share = 0;
    };
    std::vector<ShareMark> share_marks;  // ascending `at`
    Srgb share_colour{60, 120, 200};
    std::function<void()> on_change;  // after every edit made by a key
    std::function<void(const std::string&)> on_copy;    // Ctrl+C: for CLIPBOARD
    std::function<void(const std::string&)> on_select;  // mouse selection: PRIMARY

    GtkTextView();

    int pad_px() const;
    // Clears `rows` and fills it; never leaves it empty.
    void build_lines(std::vector<Row>& rows) const;
    int visible_rows() const;
    // All rows of the text at the current width (cached).
    int total_rows() const;
    // The largest top_row that still fills the view.
    int max_top_row() const;
    void ensure_cursor_visible();
    // Replaces the text (cut to max_length); cursor, selection and top_row
    // back to 0.
    void set_text(const std::string& t);
    // `time`: the event's, in milliseconds; 0 counts no double clicks.
    bool on_button_press(int x, int y, int button, unsigned long time = 0);
    static constexpr unsigned long kDoubleClickMs = 400;
    bool on_button_release(int x, int y, int button);
    bool on_motion(int x, int y);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    void draw();

    std::string selected_text() const;
    // Selects the whole text without scrolling.
    void select_all();

    // The scroll bar, shown only when the text has more rows than the view.
    struct Bar {
        bool shown = false;
        int x0 = 0, x1 = 0;              // inclusive columns
        int track_y0 = 0, track_y1 = 0;  // inclusive
        int thumb_y0 = 0, thumb_y1 = 0;  // inclusive
    };
    Bar scroll_bar() const;

    // Index in `rows` of the row holding the cursor; at a wrap point the
    // upper row.
    int cursor_row(const std::vector<Row>& rows) const;

private:
    bool selecting = false;    // button 1 held in the text
    unsigned long last_click_time_ = 0;
    int last_click_x_ = -1000, last_click_y_ = -1000, clicks_ = 0;
    bool mouse_selected = false;
    // Pointer offset into the thumb while dragging it, or one of these.
    static constexpr int kNoGrab = -1;
    static constexpr int kPagePress = -2;  // a press on the track, until released
    int thumb_grab = kNoGrab;
    mutable std::string rows_text;
    mutable int rows_width = -1;
    mutable XFontStruct* rows_font = nullptr;
    mutable bool rows_wrap = false;
    mutable int rows_total = 0;

    // Rows depend only on the text before them, so building may stop once
    // `max_rows` rows exist or (stop_at >= 0) once the row holding byte
    // stop_at has been added.
    void build_lines(std::vector<Row>& rows, XFontStruct* font, std::size_t max_rows,
                     int stop_at) const;
    int row_height(const SStyle& s) const;
    int row_x(const SStyle& s, const Row& row) const;
    int position_at(int x, int y) const;
    void move_line(int delta);
    void move_rows(int delta);
    void edited(bool scroll);
    void scroll_to(int row);
};

#endif

// Multi-line text area: rows at newlines and, with `wrap`, at spaces; it
// scrolls by whole rows and keeps the cursor's row in view. Rows are rebuilt
// from the text whenever they are needed; only `top_row` is kept.
#ifndef GTK_TEXT_VIEW_H
#define GTK_TEXT_VIEW_H

#include "vx_widget.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

struct GtkTextView : GtkWidgetBase {
    // A display row: (start, length) in bytes of `text`; never holds a newline.
    using Row = std::pair<int, int>;

    int cursor = 0;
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
    std::function<void()> on_change;  // after every edit made by a key

    GtkTextView();

    int pad_px() const;
    // Clears `rows` and fills it; never leaves it empty.
    void build_lines(std::vector<Row>& rows) const;
    int visible_rows() const;
    void ensure_cursor_visible();
    // Replaces the text (cut to max_length); cursor and top_row back to 0.
    void set_text(const std::string& t);
    bool on_button_press(int x, int y, int button);
    bool on_key(KeySym keysym, const char* text);
    void draw();

    // Index in `rows` of the row holding the cursor; at a wrap point the
    // upper row.
    int cursor_row(const std::vector<Row>& rows) const;

private:
    // Rows depend only on the text before them, so building may stop once
    // `max_rows` rows exist or (stop_at >= 0) once the row holding byte
    // stop_at has been added.
    void build_lines(std::vector<Row>& rows, XFontStruct* font, std::size_t max_rows,
                     int stop_at) const;
    int row_height(const SStyle& s) const;
    int row_x(const SStyle& s, const Row& row) const;
    void move_line(int delta);
    void edited(bool scroll);
};

#endif

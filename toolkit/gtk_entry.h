// One-line text field with a byte cursor, a selection anchor, horizontal
// scrolling, typing filters, a password mask and a placeholder.
#ifndef GTK_ENTRY_H
#define GTK_ENTRY_H

#include "vx_widget.h"

#include <functional>
#include <string>
#include <vector>


struct GtkEntry : GtkWidgetBase {
    std::string placeholder = "Type here...";
    int cursor = 0;    // byte index, 0..length
    int anchor = 0;    // other end of the selection; == cursor when none
    int scroll_x = 0;  // pixels scrolled out at the left
    int max_length = 0;
    bool editable = true;
    bool password = false;
    bool reveal = false;
    int align = 0;      // <= 0 left, 1 centre, else right
    int case_mode = 0;  // 1 upper, 2 lower
    bool digits_only = false;
    bool hide_selection = false;
    bool select_on_click = false;
    bool dragging = false;
    Srgb bg;
    Srgb disabled_bg;
    Srgb focus_border;
    Srgb selection_bg;
    Srgb placeholder_fg;
    Srgb disabled_fg;
    Srgb cursor_fg;
    std::function<void()> on_change;    // after every edit made by a key
    std::function<void()> on_activate;  // Return or KP_Enter

    GtkEntry();

    // Filters and cuts the text as typing would; no on_change.
    void set_text(const std::string& t);
    // Width of the first i bytes of the text.
    int char_x(int i) const;
    void ensure_cursor_visible();
    bool on_key(KeySym keysym, const char* text);
    bool on_button_press(int x, int y, int button);
    bool on_motion(int x, int y);
    void draw();

    // Text inset and inner width; both follow the design at every call.
    int pad() const;
    int inner_width() const { return w() - 2 * pad(); }
    // Left end of the text on screen, with the alignment shift.
    int text_origin() const;

private:
    void clamp_positions();
    bool has_selection() const { return anchor != cursor; }
    void delete_selection();
    int nearest_position(int x) const;
    // char_x for every position 0..length, with one style lookup.
    std::vector<int> prefix_widths(XFontStruct* font) const;
};

#endif

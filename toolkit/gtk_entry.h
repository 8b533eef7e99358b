// One-line text field holding UTF-8: a cursor and a selection anchor on code
// point boundaries, horizontal scrolling, typing filters, a password mask
// and a placeholder.
//
// What the application wires (the field never touches the clipboard itself):
//   on_key(keysym, text, state)  text is the UTF-8 the input method gave
//       (Xutf8LookupString), state the event's modifier mask. Keys:
//       Left/Right (Ctrl: by word), Home/End, all of them extending the
//       selection with Shift; Ctrl+A selects all; BackSpace/Delete (Ctrl: a
//       word); Return/KP_Enter run on_activate; Ctrl+C and Ctrl+Insert call
//       on_copy with the selection; Ctrl+X and Shift+Delete call on_copy and
//       delete it; Ctrl+V and Shift+Insert call on_paste_request, after
//       which the application hands the text to paste(). Tab is not used.
//   on_button_press(x, y, button, time)  button 1 focuses and places the
//       cursor, a second press within kDoubleClickMs selects the word;
//       button 2 places the cursor and calls on_primary_paste_request.
//   on_button_release  ends a drag; a non-empty selection made by the mouse
//       goes to on_select (the PRIMARY selection).
//   has_focus  set by the application's focus chain; only then are keys
//       taken and the ring and caret drawn.
#ifndef GTK_ENTRY_H
#define GTK_ENTRY_H

#include "vx_widget.h"

#include <functional>
#include <string>
#include <vector>


struct GtkEntry : GtkWidgetBase {
    static constexpr unsigned long kDoubleClickMs = 400;

    std::string placeholder = "Type here...";
    int cursor = 0;    // byte index, 0..length, on a code point boundary
    int anchor = 0;    // other end of the selection; == cursor when none
    int scroll_x = 0;  // pixels scrolled out at the left
    int max_length = 0;  // in code points; 0 means no limit
    bool editable = true;
    bool password = false;
    bool reveal = false;
    int align = 0;      // <= 0 left, 1 centre, else right
    int case_mode = 0;  // 1 upper, 2 lower (ASCII letters)
    bool digits_only = false;
    bool hide_selection = false;
    bool select_on_click = false;
    bool dragging = false;
    Srgb bg;
    Srgb disabled_bg;
    Srgb focus_border;
    Srgb selection_bg;
    // Text over the selection band; r < 0 means the style's text colour.
    Srgb selection_fg{-1, -1, -1};
    Srgb placeholder_fg;
    Srgb disabled_fg;
    Srgb cursor_fg;
    std::function<void()> on_change;    // after every edit made by a key or paste
    std::function<void()> on_activate;  // Return or KP_Enter
    std::function<void(const std::string&)> on_copy;   // Ctrl+C/X: for CLIPBOARD
    std::function<void()> on_paste_request;            // Ctrl+V, Shift+Insert
    std::function<void(const std::string&)> on_select;  // mouse selection: PRIMARY
    std::function<void()> on_primary_paste_request;    // middle click

    GtkEntry();

    // Filters and cuts the text as typing would; no on_change.
    void set_text(const std::string& t);
    // Width of the first i bytes of the text.
    int char_x(int i) const;
    void ensure_cursor_visible();
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    bool on_button_press(int x, int y, int button, unsigned long time = 0);
    bool on_button_release(int x, int y, int button);
    bool on_motion(int x, int y);
    void draw();

    // The selected bytes (empty when none; the mask hides nothing here, so
    // the application should not copy out of a password field).
    std::string selected_text() const;
    void select_all();
    // Inserts pasted text at the cursor in place of the selection: control
    // characters and line breaks dropped, filters and max_length applied.
    // Runs on_change when the text changed; false when nothing was inserted.
    bool paste(const std::string& utf8);
    // Removes the selection and returns it (nothing when not editable).
    std::string cut_selection();

    // Text inset and inner width; both follow the design at every call.
    int pad() const;
    int inner_width() const { return w() - 2 * pad(); }
    // Left end of the text on screen, with the alignment shift.
    int text_origin() const;

private:
    unsigned long last_click_time = 0;
    int last_click_x = -1000;
    int click_count = 0;  // presses in a row at one place: 1, 2 (word), 3 (line)
    bool mouse_selected = false;

    void clamp_positions();
    bool has_selection() const { return anchor != cursor; }
    void delete_selection();
    void delete_range(int a, int b);
    // Inserts filtered code points of `s` at the cursor; true if any.
    bool insert_filtered(const std::string& s);
    int nearest_position(int x) const;
    // char_x for every byte position 0..length, with one style lookup; a
    // position inside a sequence gets its sequence's start.
    std::vector<int> prefix_widths(XFontStruct* font) const;
};

#endif

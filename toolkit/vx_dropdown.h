// A drop-down list: a button whose caption is `label` and the chosen item
// ("Since: 7 days") with a down arrow. A click, or Space, Return or Down
// while it has the focus, opens the list of the items under it; Up and
// Down move the highlight, Return, Space or a click on an item picks it,
// Escape, Tab or a click elsewhere closes the list. on_changed runs once
// per pick of another item, never while the highlight moves.
//
// For the application (besides GtkChoice's use):
//   VxDropdown* d = new_widget<VxDropdown>(ctx, r.x1, r.y1, r.x2, r.y2);
//   ... offer presses, releases, motion and keys to it first while
//   d->open (its list lies over other widgets), and draw it last then:
//   d->draw(); ... other widgets ...; if (d->open) d->draw_list();
#ifndef VX_DROPDOWN_H
#define VX_DROPDOWN_H

#include "gtk_choice.h"

struct VxDropdownRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct VxDropdown : GtkChoice {
    bool open = false;
    int highlight = 0;  // the list's marked row while open
    int hover_row = -1;  // the row under the pointer, -1 none

    VxDropdown();

    // The list's place and each item's row, below the button.
    VxDropdownRect list_rect() const;
    VxDropdownRect row_rect(int i) const;
    int row_height() const;

    void open_list();
    void close_list();

    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_motion(int x, int y);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    void draw();       // the button with its arrow
    void draw_list();  // the open list, over whatever lies under it

private:
    void pick(int i);
    bool press_opened_ = false;  // the armed press opened the list
};

#endif

// A pop-up menu drawn over the window at the pointer: rows of a label and
// its shortcut, a disabled row greyed. While it is open it takes every key
// and button: Up/Down move the highlight over the enabled rows, Return or
// Space choose, Escape or a press outside close it; the pointer highlights
// the row under it and a release there chooses it.
//   menu.items = {{"Cut", "Ctrl+X"}, {"Copy", "Ctrl+C"}};
//   menu.on_choose = [](int row) { ... };
//   menu.popup(x, y, window_width, window_height);
#ifndef VX_MENU_H
#define VX_MENU_H

#include <functional>
#include <string>
#include <vector>

#include "vx_widget.h"

struct VxMenuItem {
    std::string label;
    std::string shortcut;
    bool enabled = true;
};

struct VxMenu : GtkWidgetBase {
    std::vector<VxMenuItem> items;
    bool open = false;
    int hot = -1;  // the highlighted row, -1 none
    std::function<void(int row)> on_choose;
    Srgb bg, border, hot_bg, disabled_fg;

    VxMenu();

    // Opens at (x, y), moved left or up as far as it must to stay inside a
    // window of that size; the first enabled row is highlighted.
    void popup(int x, int y, int window_w, int window_h);
    void close() { open = false; }

    // Row and size in pixels, from the style's font.
    int row_height() const;
    int width() const;
    int row_at(int x, int y) const;

    bool on_key(KeySym keysym, unsigned state = 0);
    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_motion(int x, int y);
    void draw();

private:
    void move(int delta);
    void choose(int row);
};

#endif

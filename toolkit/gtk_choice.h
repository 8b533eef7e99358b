// A choice among a few fixed items shown as a button whose caption is
// `label` followed by the chosen item ("Since: 7 days"). A click with
// button 1, or Return, space, Right or Down while it has the focus, moves to
// the next item (after the last: the first); button 3, Left or Up to the
// previous one. Each move runs on_changed with the new index.
//
// For the application:
//   GtkChoice* c = new_widget<GtkChoice>(ctx, r.x1, r.y1, r.x2, r.y2);
//   c->label = "Since: ";
//   c->set_items({"all", "today", "7 days", "30 days", "a year"}, 0);
//   c->on_changed = [](int i) { ... rescan with that window ... };
// It takes presses, releases and keys as a GtkButton does, and draws as one.
#ifndef GTK_CHOICE_H
#define GTK_CHOICE_H

#include "gtk_button.h"

#include <functional>
#include <string>
#include <vector>

struct GtkChoice : GtkButton {
    std::string label;
    std::vector<std::string> items;
    int index = 0;
    std::function<void(int)> on_changed;

    GtkChoice();

    // Sets the items and the chosen one (clamped), without on_changed.
    void set_items(const std::vector<std::string>& list, int chosen);
    // Chooses item `i` (clamped) without on_changed.
    void select(int i);

    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    void draw() { GtkButton::draw(); }

private:
    bool back_ = false;  // the armed press was button 3
    void step(int delta);
};

#endif

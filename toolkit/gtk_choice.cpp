/*
 * Steps through a short list and keeps the button caption in line with the chosen item. A press
 * records its direction in back_, and the matching release or a key calls step(), which wraps
 * round, goes through select() and then runs on_changed. Assigning label, items or index directly
 * leaves the caption as it was until select() runs.
 */
#include "gtk_choice.h"

#include "vx_shapes.h"

#include <algorithm>

GtkChoice::GtkChoice() {
    type_name = "GtkChoice";
    text.clear();
}

void GtkChoice::set_items(const std::vector<std::string>& list, int chosen) {
    items = list;
    select(chosen);
}

void GtkChoice::select(int i) {
    // With five items 9 becomes 4 and -3 becomes 0. An empty list gives index 0 and a caption of
    // just the label.
    index = items.empty() ? 0 : std::max(0, std::min(i, static_cast<int>(items.size()) - 1));
    text = label + (items.empty() ? std::string() : items[static_cast<size_t>(index)]);
}

void GtkChoice::step(int delta) {
    if (items.empty()) return;
    const int n = static_cast<int>(items.size());
    // The remainder of a negative number is negative in C++, hence the second step: from 0 back by
    // one with n 5 gives -1, then 4.
    select(((index + delta) % n + n) % n);
    if (on_changed) on_changed(index);
}

bool GtkChoice::on_button_press(int x, int y, int button) {
    if (!visible || !vx_widget_hit(*this, x, y)) return false;
    if (!enabled || (button != 1 && button != 3)) return false;
    has_focus = true;
    pressed = true;
    back_ = button == 3;
    return true;
}

bool GtkChoice::on_button_release(int x, int y, int button) {
    // The release must come from the button that armed the press; another one leaves it pending.
    if (!pressed || button != (back_ ? 3 : 1)) return false;
    pressed = false;
    // As a button: a release outside disarms without choosing.
    if (visible && vx_widget_hit(*this, x, y)) step(back_ ? -1 : 1);
    return true;
}

bool GtkChoice::on_key(KeySym keysym, const char*, unsigned) {
    if (!has_focus || !enabled) return false;
    switch (keysym) {
    case XK_Return: case XK_space: case XK_Right: case XK_Down: step(1); return true;
    case XK_Left: case XK_Up: step(-1); return true;
    default: return false;
    }
}

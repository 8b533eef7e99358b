// The cycling choice: clicks, keys, wrap-around and its caption.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "gtk_choice.h"

#include <string>
#include <vector>

namespace {

// The callback captures this, so a Since must stay where it was built; a copy's callback would
// record into the old object.
struct Since {
    GtkChoice c;
    std::vector<int> changes;
    Since() {
        c.x1 = 490, c.y1 = 52, c.x2 = 640, c.y2 = 84;
        c.label = "Since: ";
        c.set_items({"all", "today", "7 days", "30 days", "a year"}, 0);
        c.on_changed = [this](int i) { changes.push_back(i); };
    }
};

// A click also gives the focus, so the cases where keys work begin with one; "keys need the focus"
// leaves it out and records nothing. With five items, going back from index 0 gives 4, and going
// forward from 4 gives 0.
TEST(GtkChoice, ClicksAndKeysCycle) {
    struct Step {
        char kind;  // 'c' click at (x, y) with `arg` as the button, 'k' key `arg`, 'o' press, 'r' release
        int arg, x = 0, y = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> changes;
        std::string caption;
    } cases[] = {
        {"a click moves on", {{'c', 1, 500, 60}}, {1}, "Since: today"},
        {"button 3 goes back and wraps", {{'c', 3, 500, 60}}, {4}, "Since: a year"},
        {"wraps forward", {{'c', 1, 500, 60}, {'k', XK_Down}, {'k', XK_space}, {'k', XK_Return}, {'k', XK_Right}},
         {1, 2, 3, 4, 0}, "Since: all"},
        {"keys need the focus", {{'k', XK_Return}}, {}, "Since: all"},
        {"left and up go back", {{'c', 1, 500, 60}, {'k', XK_Left}, {'k', XK_Up}}, {1, 0, 4}, "Since: a year"},
        {"release outside chooses nothing", {{'o', 1, 500, 60}, {'r', 1, 900, 60}}, {}, "Since: all"},
        {"press outside", {{'c', 1, 489, 60}}, {}, "Since: all"},
        {"button 2 is not a choice", {{'c', 2, 500, 60}}, {}, "Since: all"},
        {"other keys pass", {{'c', 1, 500, 60}, {'k', XK_a}}, {1}, "Since: today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Since s;
        EXPECT_EQ(s.c.text, "Since: all");
        for (const Step& st : c.steps) {
            // Kind 'c' matches both tests, so it presses and releases at one point; 'o' and 'r'
            // split the pair so that the release can land elsewhere, as at x = 900.
            if (st.kind == 'c' || st.kind == 'o') s.c.on_button_press(st.x, st.y, st.arg);
            if (st.kind == 'c' || st.kind == 'r') s.c.on_button_release(st.x, st.y, st.arg);
            if (st.kind == 'k') s.c.on_key(static_cast<KeySym>(st.arg), "");
        }
        EXPECT_EQ(s.changes, c.changes);
        EXPECT_EQ(s.c.text, c.caption);
        // No press may stay pending after a sequence, even one that was refused or released
        // outside.
        EXPECT_FALSE(s.c.pressed);
    }
}

// Out-of-range indexes clamp to the ends of the five items: 9 gives 4, -2 gives 0. With no items
// the caption is the bare label and Return reports nothing.
TEST(GtkChoice, SelectClampsWithoutCallback) {
    Since s;
    s.c.select(9);
    EXPECT_EQ(s.c.index, 4);
    s.c.select(-2);
    EXPECT_EQ(s.c.index, 0);
    s.c.set_items({}, 3);
    EXPECT_EQ(s.c.text, "Since: ");
    s.c.has_focus = true;
    s.c.on_key(XK_Return, "");
    EXPECT_TRUE(s.changes.empty());
    s.c.enabled = false;
    EXPECT_FALSE(s.c.on_button_press(500, 60, 1));
}

}  // namespace

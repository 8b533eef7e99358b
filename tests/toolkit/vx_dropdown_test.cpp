// The drop-down list: opening by click or key, moving the highlight,
// picking by Return, Space or a click, closing by Escape, Tab or a click
// elsewhere; one on_changed per pick of another item, none while moving.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_dropdown.h"

#include <string>
#include <vector>

namespace {

struct Since {
    VxDropdown d;
    std::vector<int> changes;
    Since() {
        d.x1 = 490, d.y1 = 52, d.x2 = 620, d.y2 = 84;
        d.label = "Since: ";
        d.set_items({"all", "today", "7 days", "30 days", "a year"}, 0);
        d.on_changed = [this](int i) { changes.push_back(i); };
    }
    void click(int x, int y) {
        d.on_button_press(x, y, 1);
        d.on_button_release(x, y, 1);
    }
    void click_row(int i) {
        const VxDropdownRect r = d.row_rect(i);
        click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    }
};

TEST(VxDropdown, PicksByClickAndKeysOneChangeEach) {
    struct Step {
        char kind;  // 'b' click the button, 'r' click row `arg`, 'o' click outside, 'k' key `arg`, 'f' focus
        long arg = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> changes;
        int index;
        bool open;
    } cases[] = {
        {"click opens, the list stays", {{'b'}}, {}, 0, true},
        {"click a row picks it", {{'b'}, {'r', 4}}, {4}, 4, false},
        {"the chosen row again: no change", {{'b'}, {'r', 0}}, {}, 0, false},
        {"click the button again closes", {{'b'}, {'b'}}, {}, 0, false},
        {"click outside closes", {{'b'}, {'o'}}, {}, 0, false},
        {"space opens, down down, return picks", {{'f'}, {'k', XK_space}, {'k', XK_Down}, {'k', XK_Down}, {'k', XK_Return}},
         {2}, 2, false},
        {"down opens on the chosen, up stops at the first",
         {{'f'}, {'k', XK_Down}, {'k', XK_Up}, {'k', XK_Up}, {'k', XK_space}}, {}, 0, false},
        {"end and space", {{'f'}, {'k', XK_Return}, {'k', XK_End}, {'k', XK_space}}, {4}, 4, false},
        {"escape closes without a pick", {{'f'}, {'k', XK_space}, {'k', XK_Down}, {'k', XK_Escape}}, {}, 0, false},
        {"tab closes and is not used", {{'f'}, {'k', XK_space}, {'k', XK_Down}, {'k', XK_Tab}}, {}, 0, false},
        {"keys need the focus", {{'k', XK_space}}, {}, 0, false},
        {"arrows on the closed list do not cycle", {{'f'}, {'k', XK_Right}, {'k', XK_Up}}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Since s;
        for (const Step& st : c.steps) {
            switch (st.kind) {
            case 'b': s.click(500, 60); break;
            case 'r': s.click_row(static_cast<int>(st.arg)); break;
            case 'o': s.click(100, 400); break;
            case 'f': s.d.has_focus = true; break;
            case 'k': s.d.on_key(static_cast<KeySym>(st.arg), ""); break;
            }
        }
        EXPECT_EQ(s.changes, c.changes);
        EXPECT_EQ(s.d.index, c.index);
        EXPECT_EQ(s.d.open, c.open);
        EXPECT_EQ(s.d.text, "Since: " + s.d.items[static_cast<size_t>(c.index)]);
    }
}

TEST(VxDropdown, ListLiesBelowTheButtonAndFollowsThePointer) {
    Since s;
    s.click(500, 60);
    const VxDropdownRect l = s.d.list_rect();
    EXPECT_GT(l.y1, s.d.y2);
    EXPECT_EQ(l.x1, s.d.x1);
    EXPECT_EQ(l.x2, s.d.x2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const VxDropdownRect r = s.d.row_rect(i);
        EXPECT_GE(r.y1, l.y1);
        EXPECT_LE(r.y2, l.y2);
        if (i > 0) {
            EXPECT_EQ(r.y1, s.d.row_rect(i - 1).y2 + 1);
        }
        EXPECT_TRUE(s.d.on_motion((r.x1 + r.x2) / 2, r.y1 + 1));
        EXPECT_EQ(s.d.highlight, i);
    }
    // A press and release on one row, the pointer moved off it between: no pick.
    const VxDropdownRect r1 = s.d.row_rect(1), r3 = s.d.row_rect(3);
    s.d.on_button_press(r1.x1 + 4, r1.y1 + 2, 1);
    s.d.on_button_release(r3.x1 + 4, r3.y1 + 2, 1);
    EXPECT_TRUE(s.changes.empty());
    // Other buttons on the open list are used up and pick nothing.
    EXPECT_TRUE(s.d.on_button_press(r1.x1 + 4, r1.y1 + 2, 3));
    EXPECT_TRUE(s.changes.empty());
}

}  // namespace

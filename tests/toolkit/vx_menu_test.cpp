// The pop-up menu's behaviour without a display: where it opens, how the
// keys and the pointer move over its rows, what chooses and what closes.
#include <gtest/gtest.h>

#include <vector>

#include "vx_menu.h"

namespace {

struct Fixture {
    VxMenu m;
    std::vector<int> chosen;
    Fixture() {
        m.items = {{"Cut", "Ctrl+X", false}, {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V", false}, {"Select all", "Ctrl+A"}};
        m.on_choose = [this](int row) { chosen.push_back(row); };
    }
};

TEST(VxMenu, OpensInsideTheWindowOnTheFirstEnabledRow) {
    Fixture f;
    f.m.popup(10, 20, 800, 600);
    EXPECT_TRUE(f.m.open);
    EXPECT_EQ(f.m.x1, 10);
    EXPECT_EQ(f.m.y1, 20);
    EXPECT_EQ(f.m.hot, 1);
    const int h = f.m.y2 - f.m.y1;
    EXPECT_EQ(h, 4 * f.m.row_height() + 2);
    // Near the bottom right corner it moves up and left.
    f.m.popup(790, 590, 800, 600);
    EXPECT_EQ(f.m.x2, 799);
    EXPECT_EQ(f.m.y2, 599);
}

TEST(VxMenu, KeysSkipDisabledRowsAndChoose) {
    Fixture f;
    f.m.popup(0, 0, 800, 600);
    struct Step {
        KeySym key;
        int hot;
    };
    for (const Step& s : std::vector<Step>{{XK_Down, 3}, {XK_Down, 1}, {XK_Up, 3}, {XK_Up, 1}}) {
        EXPECT_TRUE(f.m.on_key(s.key));
        EXPECT_EQ(f.m.hot, s.hot);
    }
    // Any other key is taken and does nothing while it is open.
    EXPECT_TRUE(f.m.on_key(XK_a));
    EXPECT_TRUE(f.m.open);
    EXPECT_TRUE(f.m.on_key(XK_Return));
    EXPECT_FALSE(f.m.open);
    EXPECT_EQ(f.chosen, std::vector<int>{1});
    EXPECT_FALSE(f.m.on_key(XK_Return));  // closed: not taken

    f.m.popup(0, 0, 800, 600);
    EXPECT_TRUE(f.m.on_key(XK_Escape));
    EXPECT_FALSE(f.m.open);
    EXPECT_EQ(f.chosen, std::vector<int>{1});
}

TEST(VxMenu, PointerHighlightsAndReleaseChoosesAnEnabledRow) {
    Fixture f;
    f.m.popup(100, 100, 800, 600);
    const int rh = f.m.row_height();
    auto row_y = [&](int row) { return 100 + 1 + row * rh + rh / 2; };
    EXPECT_TRUE(f.m.on_motion(110, row_y(3)));
    EXPECT_EQ(f.m.hot, 3);
    EXPECT_FALSE(f.m.on_motion(110, row_y(2)));  // disabled: the highlight stays
    EXPECT_EQ(f.m.hot, 3);
    EXPECT_TRUE(f.m.on_button_press(110, row_y(2), 1));
    EXPECT_TRUE(f.m.on_button_release(110, row_y(2), 1));
    EXPECT_TRUE(f.m.open);  // a disabled row is not chosen
    EXPECT_TRUE(f.m.on_button_release(110, row_y(3), 1));
    EXPECT_FALSE(f.m.open);
    EXPECT_EQ(f.chosen, std::vector<int>{3});

    // A press outside closes it without a choice.
    f.m.popup(100, 100, 800, 600);
    EXPECT_TRUE(f.m.on_button_press(20, 20, 1));
    EXPECT_FALSE(f.m.open);
    EXPECT_EQ(f.chosen, std::vector<int>{3});
}

}  // namespace

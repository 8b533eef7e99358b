// Button and check button input, driven through the handlers directly.
// gtest first: Xlib defines macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "gtk_button.h"
#include "gtk_check_button.h"
#include "vx_shapes.h"

#include "vx_theme.h"

#include <string>
#include <vector>

namespace {

// Turns the design on for one scope. The member initializer saves the old design before the
// constructor body changes it, and the destructor puts it back so that later tests in the process
// are unaffected.
struct DesignOn {
    xf::Design saved = xf::design_ref();
    DesignOn() { xf::design_ref().applied = true; }
    ~DesignOn() { xf::design_ref() = saved; }
};

// A button where the application puts its Scan button, on no window.
GtkButton* scan_button() {
    // The caller owns the widget and deletes it. The edges make x 20 to 140 and y 124 to 158 the
    // area the tests click in.
    GtkButton* b = new_widget<GtkButton>(VxWindowContext{}, 20, 124, 140, 158);
    b->text = "Scan";
    return b;
}

TEST(GtkButton, NewWidgetTakesTheEdgesAndTheContext) {
    GtkButton* b = new_widget<GtkButton>(VxWindowContext{}, 20, 124, 140, 158);
    EXPECT_EQ(b->x1, 20);
    EXPECT_EQ(b->y1, 124);
    EXPECT_EQ(b->x2, 140);
    EXPECT_EQ(b->y2, 158);
    EXPECT_EQ(b->display, nullptr);
    EXPECT_EQ(b->screen, 0);
    EXPECT_EQ(b->styles, nullptr);
    EXPECT_EQ(b->text, "Button");
    EXPECT_EQ(b->type_name, "GtkButton");
    EXPECT_FALSE(b->on_click);
    delete b;
    // A default-constructed button must carry the same caption as one made by new_widget.
    GtkButton d;
    EXPECT_EQ(d.text, "Button");
    EXPECT_EQ(d.disabled_fg.r, 140);
}

// Runs each sequence on a new button. The handler's result says whether the event was used, which
// is separate from clicking: a release at x = 300 after a press at 50 returns true, yet gives no
// click and clears the armed state. A release of button 3 returns false and leaves the press by
// button 1 armed.
TEST(GtkButton, PressReleaseSequences) {
    struct Step {
        bool press;  // else release
        int x, y, button;
        bool result;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
        bool focus, armed;
    };
    const std::vector<Case> cases = {
        {"click", {{true, 50, 140, 1, true}, {false, 50, 140, 1, true}}, 1, true, false},
        {"release outside disarms", {{true, 50, 140, 1, true}, {false, 300, 140, 1, true}}, 0, true, false},
        {"release without press", {{false, 50, 140, 1, false}}, 0, false, false},
        {"button 3 press", {{true, 50, 140, 3, false}, {false, 50, 140, 3, false}}, 0, false, false},
        {"other button release keeps it armed",
         {{true, 50, 140, 1, true}, {false, 50, 140, 3, false}}, 0, true, true},
        {"then button 1 clicks",
         {{true, 50, 140, 1, true}, {false, 50, 140, 3, false}, {false, 51, 141, 1, true}}, 1, true, false},
        {"press outside", {{true, 19, 140, 1, false}}, 0, false, false},
        {"inclusive edges", {{true, 140, 158, 1, true}, {false, 20, 124, 1, true}}, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtkButton* b = scan_button();
        int clicks = 0;
        b->on_click = [&] { ++clicks; };
        for (const Step& s : c.steps)
            EXPECT_EQ(s.press ? b->on_button_press(s.x, s.y, s.button)
                              : b->on_button_release(s.x, s.y, s.button),
                      s.result);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(b->has_focus, c.focus);
        EXPECT_EQ(b->pressed, c.armed);
        delete b;
    }
}

// Either flag alone blocks a press: the first call has enabled false, the second restores it and
// hides the button. A refused press must not take the focus either.
TEST(GtkButton, DisabledOrHiddenTakesNoPress) {
    GtkButton b;
    b.x1 = 0, b.y1 = 0, b.x2 = 100, b.y2 = 30;
    b.enabled = false;
    EXPECT_FALSE(b.on_button_press(10, 10, 1));
    b.enabled = true;
    b.visible = false;
    EXPECT_FALSE(b.on_button_press(10, 10, 1));
    EXPECT_FALSE(b.has_focus);
    // Armed, then hidden: the release is used but does not click.
    b.visible = true;
    ASSERT_TRUE(b.on_button_press(10, 10, 1));
    b.visible = false;
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    EXPECT_TRUE(b.on_button_release(10, 10, 1));
    EXPECT_EQ(clicks, 0);
}

// Return and space each click once, giving the total of 2; keypad Enter, a letter, and Return
// without focus or while disabled are refused.
TEST(GtkButton, KeysActivateOnlyWithFocus) {
    GtkButton b;
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    EXPECT_FALSE(b.on_key(XK_Return, "\r"));
    b.has_focus = true;
    EXPECT_TRUE(b.on_key(XK_Return, "\r"));
    EXPECT_TRUE(b.on_key(XK_space, " "));
    EXPECT_FALSE(b.on_key(XK_KP_Enter, "\r"));
    EXPECT_FALSE(b.on_key('a', "a"));
    b.enabled = false;
    EXPECT_FALSE(b.on_key(XK_Return, "\r"));
    EXPECT_EQ(clicks, 2);
    GtkButton empty;
    empty.has_focus = true;
    // With no on_click set, the key still counts as used, and the empty callback must not be
    // invoked.
    EXPECT_TRUE(empty.on_key(XK_space, " "));
}

TEST(GtkButton, RoundedHitTestCutsCorners) {
    GtkButton* b = scan_button();
    {
        DesignOn on;
        ASSERT_TRUE(xf::rounded_enabled());
        // With a radius of 8, (20, 124) lies in the cut corner, while (28, 124), 8 pixels along
        // the top edge, is where the straight part begins.
        EXPECT_EQ(xf::radius_for(b->w(), b->h(), 0), 8);
        EXPECT_FALSE(b->on_button_press(20, 124, 1));
        EXPECT_FALSE(b->on_button_press(140, 158, 1));
        EXPECT_TRUE(b->on_button_press(28, 124, 1));
    }
    // The accepted press left the button armed; clearing it lets the flat case start unpressed. By
    // now DesignOn has put the earlier design back.
    b->pressed = false;
    EXPECT_TRUE(b->on_button_press(20, 124, 1));  // flat: the corner counts
    delete b;
}

// The box starts active, so the three activations (release, space, Return) report 0, 1, 0. For
// each, on_toggled runs before on_clicked, and the first also clears inconsistent.
TEST(GtkCheckButton, TogglesInOrder) {
    GtkCheckButton c;
    c.x1 = 345, c.y1 = 52, c.x2 = 475, c.y2 = 84;
    EXPECT_EQ(c.text, "Check me");
    EXPECT_TRUE(c.active);
    c.inconsistent = true;
    std::vector<std::string> log;
    c.on_toggled = [&](bool v) { log.push_back(v ? "toggled 1" : "toggled 0"); };
    c.on_clicked = [&] { log.push_back("clicked"); };
    ASSERT_TRUE(c.on_button_press(400, 60, 1));
    EXPECT_TRUE(c.on_button_release(400, 60, 1));
    EXPECT_FALSE(c.active);
    EXPECT_FALSE(c.inconsistent);
    c.has_focus = true;
    EXPECT_TRUE(c.on_key(XK_space, " "));
    EXPECT_TRUE(c.on_key(XK_Return, "\r"));
    EXPECT_FALSE(c.on_key(XK_KP_Enter, "\r"));
    EXPECT_EQ(log, (std::vector<std::string>{"toggled 0", "clicked", "toggled 1", "clicked",
                                             "toggled 0", "clicked"}));
}

TEST(GtkCheckButton, ReleaseRules) {
    GtkCheckButton c;
    c.x1 = 0, c.y1 = 0, c.x2 = 100, c.y2 = 30;
    EXPECT_FALSE(c.on_button_release(10, 10, 1));  // nothing pending
    EXPECT_FALSE(c.on_button_press(10, 10, 3));
    ASSERT_TRUE(c.on_button_press(10, 10, 1));
    EXPECT_FALSE(c.on_button_release(10, 10, 3));  // press stays pending
    EXPECT_TRUE(c.pressed);
    EXPECT_TRUE(c.on_button_release(200, 10, 1));  // outside: used, no toggle
    EXPECT_FALSE(c.pressed);
    EXPECT_TRUE(c.active);
    GtkCheckButton off;
    off.enabled = false;
    off.x2 = 100, off.y2 = 30;
    EXPECT_FALSE(off.on_button_press(10, 10, 1));
    // Focus is given by hand so that the disabled state alone is what refuses the key.
    off.has_focus = true;
    EXPECT_FALSE(off.on_key(XK_space, " "));
    EXPECT_TRUE(off.active);
}

}  // namespace

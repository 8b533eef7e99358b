// The focus chain: one focused widget, Tab order, clicks.
#include <gtest/gtest.h>

#include "vx_focus.h"

#include <string>
#include <vector>

namespace {

struct Three {
    GtkWidgetBase a, b, c;
    VxFocusChain chain;
    std::vector<std::string> log;
    Three() {
        a.x1 = 0, a.x2 = 10, b.x1 = 20, b.x2 = 30, c.x1 = 40, c.x2 = 50;
        for (GtkWidgetBase* w : {&a, &b, &c}) {
            w->y2 = 10;
            chain.add(w);
        }
        chain.add(&a);  // no second entry
        chain.on_change = [this](GtkWidgetBase* o, GtkWidgetBase* n) {
            log.push_back(name(o) + ">" + name(n));
        };
    }
    std::string name(GtkWidgetBase* w) const {
        return w == &a ? "a" : w == &b ? "b" : w == &c ? "c" : "-";
    }
    std::string flags() const {
        return std::string(a.has_focus ? "A" : "a") + (b.has_focus ? "B" : "b") + (c.has_focus ? "C" : "c");
    }
};

TEST(VxFocusChain, TabOrderIsCyclicAndSkipsWhatCannotTakeFocus) {
    Three t;
    EXPECT_EQ(t.chain.members().size(), 3u);
    EXPECT_EQ(t.chain.current(), nullptr);
    EXPECT_EQ(t.chain.next(), &t.a);  // nothing focused: the first
    EXPECT_EQ(t.flags(), "Abc");
    t.b.enabled = false;
    EXPECT_EQ(t.chain.next(), &t.c);
    EXPECT_EQ(t.flags(), "abC");
    EXPECT_EQ(t.chain.next(), &t.a);
    t.c.visible = false;
    EXPECT_EQ(t.chain.previous(), &t.a);  // alone: stays
    t.b.enabled = true;
    EXPECT_EQ(t.chain.previous(), &t.b);
    EXPECT_EQ(t.log, (std::vector<std::string>{"->a", "a>c", "c>a", "a>b"}));
    EXPECT_FALSE(t.chain.set(&t.c));  // hidden
    GtkWidgetBase stranger;
    EXPECT_FALSE(t.chain.set(&stranger));
    EXPECT_TRUE(t.chain.set(nullptr));
    EXPECT_EQ(t.flags(), "abc");
}

TEST(VxFocusChain, ClicksAndAdoption) {
    Three t;
    t.chain.set(&t.a);
    EXPECT_FALSE(t.chain.click(25, 5, 4));  // the wheel never moves the focus
    EXPECT_FALSE(t.chain.click(25, 5, 2));
    EXPECT_TRUE(t.chain.click(25, 5, 1));
    EXPECT_EQ(t.flags(), "aBc");
    EXPECT_FALSE(t.chain.click(25, 5, 1));  // already there
    EXPECT_FALSE(t.chain.click(35, 5, 1));  // between widgets: unchanged
    EXPECT_EQ(t.flags(), "aBc");
    // A widget that set its own flag on a press is adopted; the old ring goes.
    t.c.has_focus = true;
    EXPECT_TRUE(t.chain.adopt());
    EXPECT_EQ(t.flags(), "abC");
    EXPECT_EQ(t.chain.current(), &t.c);
    EXPECT_FALSE(t.chain.adopt());
}

}  // namespace

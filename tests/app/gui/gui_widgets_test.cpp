// The window's widget makers: each widget lands where the window's layout
// puts it, on the context the window was built with.
// gtest first: Xlib defines macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "gtk_button.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gui_widgets.h"

#include <memory>
#include <string>

namespace {

struct Edges {
    int x1, y1, x2, y2;
};

void expect_on_window(const GtkWidgetBase& w, Edges e, const SStyle_Manager* styles) {
    EXPECT_EQ(w.x1, e.x1);
    EXPECT_EQ(w.y1, e.y1);
    EXPECT_EQ(w.x2, e.x2);
    EXPECT_EQ(w.y2, e.y2);
    EXPECT_EQ(w.display, nullptr);
    EXPECT_EQ(w.window, 42u);
    EXPECT_EQ(w.styles, styles);
}

TEST(GuiWidgets, MakersPlaceEachWidgetOnTheWindowsContext) {
    SStyle_Manager styles;
    g_window = 42;
    g_styles = &styles;

    std::unique_ptr<GtkLabel> label(make_label("History file:", 20, 17, 115, 22));
    expect_on_window(*label, {20, 17, 135, 39}, &styles);
    EXPECT_EQ(label->text, "History file:");

    std::unique_ptr<GtkEntry> top(make_entry("15", 145, 52, 180, "15"));
    expect_on_window(*top, {145, 52, 325, 84}, &styles);  // entries are 32 pixels high
    EXPECT_EQ(top->placeholder, "15");
    EXPECT_EQ(top->text, "15");

    std::unique_ptr<GtkEntry> file(make_entry("history file", 145, 12, 595, ""));
    expect_on_window(*file, {145, 12, 740, 44}, &styles);
    EXPECT_EQ(file->text, "");

    // Every button sits in the row y 124..158, whatever its x and width.
    for (int x : {20, 150, 310}) {
        SCOPED_TRACE(x);
        std::unique_ptr<GtkButton> b(make_button("Scan", x, 120));
        expect_on_window(*b, {x, 124, x + 120, 158}, &styles);
        EXPECT_EQ(b->text, "Scan");
        EXPECT_FALSE(b->on_click);
    }

    g_window = 0;
    g_styles = nullptr;
}

}  // namespace

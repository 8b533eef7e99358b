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

    // At the first screen's places.
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Hidden);
    std::unique_ptr<GtkLabel> label(make_label("History file:", l.file_label));
    expect_on_window(*label, {20, 17, 135, 39}, &styles);
    EXPECT_EQ(label->text, "History file:");

    std::unique_ptr<GtkEntry> top(make_entry("15", l.top_entry, "15"));
    expect_on_window(*top, {145, 52, 325, 84}, &styles);  // entries are 32 pixels high
    EXPECT_EQ(top->placeholder, "15");
    EXPECT_EQ(top->text, "15");

    std::unique_ptr<GtkEntry> file(make_entry("history file", l.file_entry, ""));
    expect_on_window(*file, {145, 12, 740, 44}, &styles);
    EXPECT_EQ(file->text, "");

    // Every button sits in the row y 124..158.
    const struct {
        const GuiRect& at;
        Edges want;
    } buttons[] = {{l.scan_button, {20, 124, 140, 158}},
                   {l.selftest_button, {150, 124, 300, 158}},
                   {l.mock_button, {310, 124, 440, 158}}};
    for (const auto& c : buttons) {
        SCOPED_TRACE(c.want.x1);
        std::unique_ptr<GtkButton> b(make_button("Scan", c.at));
        expect_on_window(*b, c.want, &styles);
        EXPECT_EQ(b->text, "Scan");
        EXPECT_FALSE(b->on_click);
    }

    g_window = 0;
    g_styles = nullptr;
}

}  // namespace

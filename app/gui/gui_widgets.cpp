// The window's widgets, their makers and the full redraw.
#include "gui_widgets.h"

#include <array>
#include <initializer_list>

#include "gtk_button.h"
#include "gtk_check_button.h"
#include "vx_dropdown.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "gui_answer_bar.h"
#include "vx_chart.h"
#include "vx_retained.h"

Display* g_display = nullptr;
Window g_window = 0;
GC g_gc = nullptr;
SStyle_Manager* g_styles = nullptr;
GtkLabel* g_file_label = nullptr;
GtkLabel* g_top_label = nullptr;
GtkLabel* g_hint_label = nullptr;
GtkLabel* g_status_label = nullptr;
GtkLabel* g_summary_label = nullptr;
GtkEntry* g_file_entry = nullptr;
GtkEntry* g_top_entry = nullptr;
GtkEntry* g_focused_entry = nullptr;
GtkCheckButton* g_hour_check = nullptr;
GtkButton* g_scan_button = nullptr;
GtkButton* g_selftest_button = nullptr;
GtkButton* g_mock_button = nullptr;
GtkTextView* g_view = nullptr;
VxDropdown* g_since = nullptr;
VxChart* g_chart = nullptr;
GtkLabel* g_ignore_label = nullptr;
GtkEntry* g_ignore_entry = nullptr;
VxDropdown* g_answer = nullptr;
GtkCheckButton* g_smart_check = nullptr;
GuiFrame g_frame;

VxWindowContext gui_context() {
    VxWindowContext ctx;
    ctx.display = g_display;
    ctx.window = g_window;
    ctx.gc = g_gc;
    ctx.styles = g_styles;
    return ctx;
}

template <class W>
W* made_at(const GuiRect& r) {
    return new_widget<W>(gui_context(), r.x1, r.y1, r.x2, r.y2);
}

GtkLabel* make_label(const std::string& text, const GuiRect& r) {
    GtkLabel* l = made_at<GtkLabel>(r);
    l->text = text;
    return l;
}

GtkEntry* make_entry(const std::string& placeholder, const GuiRect& r, const std::string& text) {
    GtkEntry* e = made_at<GtkEntry>(r);
    e->placeholder = placeholder;
    e->set_text(text);
    return e;
}

GtkButton* make_button(const std::string& text, const GuiRect& r) {
    GtkButton* b = made_at<GtkButton>(r);
    b->text = text;
    return b;
}

namespace {

template <class W>
void draw_widget(GtkWidgetBase* w) {
    static_cast<W*>(w)->draw();
}

// A widget of the window, its place in the layout and how it draws.
struct Placed {
    GtkWidgetBase* widget;
    GuiRect GuiLayout::*rect;
    void (*draw)(GtkWidgetBase*);
    bool band;  // a label band: cleared before its text is drawn over the old one
};

template <class W>
Placed placed(W* w, GuiRect GuiLayout::*rect, bool band = false) {
    return Placed{w, rect, &draw_widget<W>, band};
}

// Every widget of the window, in the order they are drawn: the one list
// the layout's places and the redraw both go by.
std::array<Placed, kGuiRectCount> window_widgets() {
    return {{
        placed(g_file_label, &GuiLayout::file_label),
        placed(g_top_label, &GuiLayout::top_label),
        placed(g_hint_label, &GuiLayout::hint_label),
        // The answer bar before the buttons below it: their faces lie over
        // the bar's shadows.
        placed(g_answer, &GuiLayout::answer_choice),
        placed(g_smart_check, &GuiLayout::smart_check),
        placed(g_ignore_label, &GuiLayout::ignore_label),
        placed(g_ignore_entry, &GuiLayout::ignore_entry),
        placed(g_file_entry, &GuiLayout::file_entry),
        placed(g_top_entry, &GuiLayout::top_entry),
        placed(g_hour_check, &GuiLayout::hour_check),
        placed(g_scan_button, &GuiLayout::scan_button),
        placed(g_selftest_button, &GuiLayout::selftest_button),
        placed(g_mock_button, &GuiLayout::mock_button),
        placed(g_since, &GuiLayout::since_choice),
        placed(g_status_label, &GuiLayout::status_label, true),
        placed(g_view, &GuiLayout::view),
        placed(g_chart, &GuiLayout::chart),
        placed(g_summary_label, &GuiLayout::summary_label, true),
    }};
}

}  // namespace

void gui_relayout() {
    GuiFrame& f = g_frame;
    f.layout = gui_layout(f.width, f.height, f.scale, f.chart, gui_answer_bar_shown());
    const GuiLayout& l = f.layout;
    // The answer bar takes the hint's row once shown.
    g_hint_label->visible = !l.hint_label.empty();
    const bool bar = !l.answer_choice.empty();
    for (GtkWidgetBase* w : std::initializer_list<GtkWidgetBase*>{g_answer, g_smart_check, g_ignore_label, g_ignore_entry}) {
        w->visible = bar;
        if (!bar) w->has_focus = false;
    }
    // A hidden chart keeps its last place.
    for (const Placed& p : window_widgets())
        if (!(l.*p.rect).empty()) gui_place(*p.widget, l.*p.rect);
    // Hidden, the panel takes no focus; showing one line, it has no tabs.
    g_chart->visible = f.chart != GuiChart::Hidden;
    g_chart->enabled = f.chart == GuiChart::Full;
    if (!g_chart->enabled) g_chart->has_focus = false;
    // The view keeps its cursor row in sight at its new height.
    if (g_view->top_row > g_view->max_top_row()) g_view->top_row = g_view->max_top_row();
}

void (*g_draw_over)() = nullptr;

void draw_all() {
    XClearWindow(g_display, g_window);
    for (const Placed& p : window_widgets()) {
        if (!p.widget->visible) continue;  // the chart panel while hidden
        if (p.band) {
            const GuiRect& r = g_frame.layout.*p.rect;
            XClearArea(g_display, g_window, r.x1, r.y1, static_cast<unsigned>(r.width() - 1),
                       static_cast<unsigned>(r.height() - 1), False);
        }
        p.draw(p.widget);
    }
    // The Since list, when open, lies over the widgets below it.
    if (g_since->open) g_since->draw_list();
    if (g_answer->open) g_answer->draw_list();
    // Pop-ups (menus, tips, the chooser) lie over everything.
    if (g_draw_over) g_draw_over();
    XFlush(g_display);
    xf::retained_capture(g_display, g_window);
}

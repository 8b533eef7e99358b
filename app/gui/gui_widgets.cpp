// The window's widgets, their makers and the full redraw.
#include "gui_widgets.h"

#include "gtk_button.h"
#include "gtk_check_button.h"
#include "gtk_choice.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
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
GtkChoice* g_since = nullptr;
VxChart* g_chart = nullptr;
GuiFrame g_frame;

VxWindowContext gui_context() {
    VxWindowContext ctx;
    ctx.display = g_display;
    ctx.window = g_window;
    ctx.gc = g_gc;
    ctx.styles = g_styles;
    return ctx;
}

GtkLabel* make_label(const std::string& text, int x, int y, int width, int height) {
    GtkLabel* l = new_widget<GtkLabel>(gui_context(), x, y, x + width, y + height);
    l->text = text;
    return l;
}

GtkEntry* make_entry(const std::string& placeholder, int x, int y, int width,
                     const std::string& text) {
    GtkEntry* e = new_widget<GtkEntry>(gui_context(), x, y, x + width, y + 32);
    e->placeholder = placeholder;
    e->set_text(text);
    return e;
}

GtkButton* make_button(const std::string& text, int x, int width) {
    GtkButton* b = new_widget<GtkButton>(gui_context(), x, 124, x + width, 158);
    b->text = text;
    return b;
}

void gui_relayout() {
    GuiFrame& f = g_frame;
    f.layout = gui_layout(f.width, f.height, f.scale, f.chart);
    const GuiLayout& l = f.layout;
    gui_place(*g_file_label, l.file_label);
    gui_place(*g_top_label, l.top_label);
    gui_place(*g_hint_label, l.hint_label);
    gui_place(*g_status_label, l.status_label);
    gui_place(*g_summary_label, l.summary_label);
    gui_place(*g_file_entry, l.file_entry);
    gui_place(*g_top_entry, l.top_entry);
    gui_place(*g_hour_check, l.hour_check);
    gui_place(*g_since, l.since_choice);
    gui_place(*g_scan_button, l.scan_button);
    gui_place(*g_selftest_button, l.selftest_button);
    gui_place(*g_mock_button, l.mock_button);
    gui_place(*g_view, l.view);
    if (!l.chart.empty()) gui_place(*g_chart, l.chart);
    // Hidden, the panel takes no focus; showing one line, it has no tabs.
    g_chart->visible = f.chart != GuiChart::Hidden;
    g_chart->enabled = f.chart == GuiChart::Full;
    // The view keeps its cursor row in sight at its new height.
    if (g_view->top_row > g_view->max_top_row()) g_view->top_row = g_view->max_top_row();
}

namespace {

// A label band is cleared before its text is drawn over the old one.
void clear_band(const GuiRect& r) {
    XClearArea(g_display, g_window, r.x1, r.y1, static_cast<unsigned>(r.width() - 1),
               static_cast<unsigned>(r.height() - 1), False);
}

}  // namespace

void draw_all() {
    XClearWindow(g_display, g_window);
    g_file_label->draw();
    g_top_label->draw();
    g_hint_label->draw();
    g_file_entry->draw();
    g_top_entry->draw();
    g_hour_check->draw();
    g_scan_button->draw();
    g_selftest_button->draw();
    g_mock_button->draw();
    g_since->draw();
    clear_band(g_frame.layout.status_label);
    g_status_label->draw();
    g_view->draw();
    if (g_frame.chart != GuiChart::Hidden) g_chart->draw();
    clear_band(g_frame.layout.summary_label);
    g_summary_label->draw();
    XFlush(g_display);
    xf::retained_capture(g_display, g_window);
}

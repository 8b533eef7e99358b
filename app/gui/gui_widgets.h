// The window's widgets and the context they draw on: made by gui_window,
// written by the actions, redrawn as a whole by draw_all.
#ifndef CMDLENS_GUI_WIDGETS_H
#define CMDLENS_GUI_WIDGETS_H

#include <string>

#include "gui_layout.h"
#include "vx_widget.h"

struct GtkLabel;
struct GtkEntry;
struct GtkCheckButton;
struct GtkButton;
struct GtkTextView;
struct VxDropdown;
struct VxChart;

// The window and its widgets, set once by gui_build.
extern Display* g_display;
extern Window g_window;
extern GC g_gc;
extern SStyle_Manager* g_styles;
extern GtkLabel* g_file_label;
extern GtkLabel* g_top_label;
extern GtkLabel* g_hint_label;
extern GtkLabel* g_status_label;
extern GtkLabel* g_summary_label;
extern GtkEntry* g_file_entry;
extern GtkEntry* g_top_entry;
extern GtkEntry* g_focused_entry;  // the field that had the focus last; never null once built
extern GtkCheckButton* g_hour_check;
extern GtkButton* g_scan_button;
extern GtkButton* g_selftest_button;
extern GtkButton* g_mock_button;
extern GtkTextView* g_view;
extern VxDropdown* g_since;
extern VxChart* g_chart;
// The ignore list (the console's --ignore), the Answer choice and the
// smart keys check box (--keys smart).
extern GtkLabel* g_ignore_label;
extern GtkEntry* g_ignore_entry;
extern VxDropdown* g_answer;
extern GtkCheckButton* g_smart_check;

// The layout in force: the window's size and scale, what the chart panel
// shows, and the rects gui_relayout last placed the widgets at.
struct GuiFrame {
    int width = 760, height = 560;
    double scale = 1.0;
    GuiChart chart = GuiChart::Hidden;
    GuiLayout layout;
};
extern GuiFrame g_frame;

// Recomputes the layout for g_frame's size, scale and chart state and
// moves every widget there (no drawing).
void gui_relayout();

// The context every widget of the window is made with.
VxWindowContext gui_context();

// The window's widget makers, each at its rect of the layout.
GtkLabel* make_label(const std::string& text, const GuiRect& r);
GtkEntry* make_entry(const std::string& placeholder, const GuiRect& r, const std::string& text);
GtkButton* make_button(const std::string& text, const GuiRect& r);

// Redraws the whole window: the chart panel unless it is hidden.
void draw_all();

// Drawn last by draw_all, over the widgets: pop-ups and the buttons that
// live outside the layout. Null draws nothing.
extern void (*g_draw_over)();

#endif

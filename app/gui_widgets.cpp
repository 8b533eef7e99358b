// The window's widgets, their makers and the full redraw.
#include "gui_widgets.h"

#include "gtk_button.h"
#include "gtk_check_button.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "vx_retained.h"

// Keeps the window's handles and widget pointers as globals, makes labels, entries and buttons,
// and repaints the window. The makers pass the handles on through gui_context, so display, window,
// GC and style manager have to be set before the first widget is made. draw_all dereferences every
// widget pointer here except g_focused_entry, so it may run only after all of them are set.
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

VxWindowContext gui_context() {
    VxWindowContext ctx;
    ctx.display = g_display;
    ctx.window = g_window;
    ctx.gc = g_gc;
    ctx.styles = g_styles;
    return ctx;
}

GtkLabel* make_label(const std::string& text, int x, int y, int width, int height) {
    // The constructor takes two corners, not a size: x = 20 with width 115 gives a right edge of
    // 135.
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
    XClearArea(g_display, g_window, 20, 168, 720, 22, False);
    g_status_label->draw();
    g_view->draw();
    XClearArea(g_display, g_window, 20, 520, 720, 22, False);
    g_summary_label->draw();
    XFlush(g_display);
    // Comes after all drawing, since gui_handle_event answers an Expose through retained_present
    // first and calls draw_all only when that returns false.
    xf::retained_capture(g_display, g_window);
}

// The GUI window of cmdlens: built on an open display, run until the window
// manager asks it to close.
#ifndef CMDLENS_GUI_WINDOW_H
#define CMDLENS_GUI_WINDOW_H

#include "vx_xlib.h"

struct VxTheme;
struct SStyle_Manager;
struct GtkLabel;
struct GtkEntry;
struct GtkCheckButton;
struct GtkButton;
struct GtkTextView;

// The theme chosen by the common options (null for the plain look).
extern const VxTheme* g_theme;

// The window and its widgets, set once by gui_build. The first four are
// also what the toolkit's make_* helpers read.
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
extern GtkEntry* g_focused_entry;  // gets key presses first; never null once built
extern GtkCheckButton* g_hour_check;
extern GtkButton* g_scan_button;
extern GtkButton* g_selftest_button;
extern GtkButton* g_mock_button;
extern GtkTextView* g_view;

// Builds the window and its widgets on `display` and runs the event loop;
// returns the process exit status.
int gui_run(Display* display);

// The pieces of gui_run, for tools that drive the window themselves:
// gui_build creates, maps and draws the launch screen; gui_handle_event
// routes one event and returns false once the window was closed (the
// display is closed then); gui_loop blocks on events until that happens.
void gui_build(Display* display);
bool gui_handle_event(XEvent& event);
int gui_loop();

// Redraws the whole window.
void draw_all();

#endif

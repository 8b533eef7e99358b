// The GUI window of cmdlens: built on an open display, run until the window
// manager asks it to close or Ctrl+Q is pressed.
#ifndef CMDLENS_GUI_WINDOW_H
#define CMDLENS_GUI_WINDOW_H

#include "vx_xlib.h"

struct VxTheme;

// The theme chosen by the common options (null for the plain look).
extern const VxTheme* g_theme;

// Builds the window and its widgets on `display` and runs the event loop;
// returns the process exit status. With `remember` the window starts from
// the state the last run left and leaves its own when it closes.
int gui_run(Display* display, bool remember = false);

// The pieces of gui_run, for tools that drive the window themselves:
// gui_build creates, maps and draws the launch screen; gui_handle_event
// routes one event and returns false once the window was closed (the
// display is closed then); gui_loop waits on events (and on a scan the
// worker thread runs) until that happens.
void gui_build(Display* display);
bool gui_handle_event(XEvent& event);
int gui_loop();

#endif

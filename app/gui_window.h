// The GUI window of cmdlens: built on an open display, run until the window
// manager asks it to close.
#ifndef CMDLENS_GUI_WINDOW_H
#define CMDLENS_GUI_WINDOW_H

#include "vx_xlib.h"

struct VxTheme;

// The theme chosen by the common options (null for the plain look).
extern const VxTheme* g_theme;

// Builds the window and its widgets on `display` and runs the event loop;
// returns the process exit status.
int gui_run(Display* display);

#endif

// Full screen and back. On X11 the window manager is asked through EWMH's
// _NET_WM_STATE_FULLSCREEN (the property before the window maps, a client
// message to the root window after); the window is also given the screen's
// size itself, which is all there is where no manager answers (a bare X
// server) and on Windows, where the monitor rectangle is the full screen.
#ifndef CMDLENS_GUI_FULLSCREEN_H
#define CMDLENS_GUI_FULLSCREEN_H

#include "vx_xlib.h"

struct GuiFullscreen {
    bool on = false;
    int x = 20, y = 20, width = 760, height = 560;  // the place to come back to
};

// Before XMapWindow: marks the window to start at full screen.
void gui_fullscreen_at_start(Display* display, Window window, GuiFullscreen& state);

// F11: to full screen from the window's place `x, y, width, height`, or back.
void gui_fullscreen_toggle(Display* display, Window window, GuiFullscreen& state, int x, int y, int width,
                           int height);

#endif

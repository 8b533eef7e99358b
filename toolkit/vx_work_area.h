// The part of the screen a window may take: the window manager's work
// area (_NET_WORKAREA of the root window, its first desktop) where it
// publishes one, else the whole screen.
#ifndef VX_WORK_AREA_H
#define VX_WORK_AREA_H

#include "vx_xlib.h"

struct VxWorkArea {
    int width = 0, height = 0;
};

VxWorkArea vx_work_area(Display* display, int screen);

#endif

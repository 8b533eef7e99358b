// The retained scene: a copy of the window as it looked at the end of the
// last full frame, used to answer expose events without redrawing.
#ifndef VX_RETAINED_H
#define VX_RETAINED_H

#include "vx_xlib.h"

namespace xf {

struct RetainedScene {
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;
    bool valid = false;      // pixmap holds a complete frame of window at its size
    bool presented = false;  // retained_present has run at least once
    Window window = 0;
};

RetainedScene& retained_scene();

// Last step of a full frame, after the flush.
void retained_capture(Display* display, Window window);
// Repairs an exposed rectangle from the scene; false means redraw the frame.
bool retained_present(Display* display, Window window, int x, int y, int width, int height);

}  // namespace xf

#endif

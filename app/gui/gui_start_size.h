// The window's first size and the minimum it asks the window manager for,
// from the size asked (--geometry, 0: none), the scale and the screen's
// work area. Neither the default nor the minimum is larger than the work
// area; a size asked below the minimum starts at the minimum, with a note
// for the standard error stream.
#ifndef CMDLENS_GUI_START_SIZE_H
#define CMDLENS_GUI_START_SIZE_H

#include <string>

#include "gui_layout.h"

struct GuiStartSize {
    GuiSize size;  // the window's first size
    GuiSize min;   // WM_NORMAL_HINTS' minimum
    std::string note;  // one line when the asked size was raised; else empty
};

// `work` is the screen's work area (0 in either: unknown, no bound).
GuiStartSize gui_start_size(int asked_w, int asked_h, double scale, GuiSize work);

#endif

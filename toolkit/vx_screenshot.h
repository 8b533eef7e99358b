// Captures a window's pixels and writes them as a PNG file.
#ifndef VX_SCREENSHOT_H
#define VX_SCREENSHOT_H

#include <string>

#include "vx_xlib.h"

// Reads `window` back (up to three tries, 300 ms after a sync each, until
// the picture is not solid black) and writes it to `path` as PNG. `width`
// and `height` are used only when the window's attributes cannot be read.
// The caller holds the display lock when other threads use the display.
bool vx_screenshot_window(Display* display, Window window, int width, int height,
                          const std::string& path, std::string& error);

#endif

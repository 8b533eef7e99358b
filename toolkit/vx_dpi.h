// The display's DPI, for scaling drawings: the "Xft.dpi" resource, which
// Linux desktops set for their scale and the Win32 layer fills in with the
// monitor's DPI, so one reading serves both platforms.
#ifndef VX_DPI_H
#define VX_DPI_H

#include "vx_xlib.h"

// The Xft.dpi value in an X resource string, rounded; 0 when there is
// none or it is not a plausible DPI (1..9600).
int vx_dpi_from_resources(const char* resources);

// The display's DPI; 96, the unscaled one, when it names none.
int vx_display_dpi(Display* display);

#endif

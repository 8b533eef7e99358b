// The toolkit's one way into Xlib. It pulls in the Xlib-shaped headers
// (the system's on Linux, our own Win32 layer's on Windows) and declares the
// VXX* accessors that stand in for Xlib's screen macros, so toolkit code
// reads the same on both platforms.
#ifndef VX_XLIB_H
#define VX_XLIB_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

int VXXDefaultScreen(Display* display);
Window VXXRootWindow(Display* display, int screen);
unsigned long VXXBlackPixel(Display* display, int screen);
unsigned long VXXWhitePixel(Display* display, int screen);
int VXXDefaultDepth(Display* display, int screen);
Visual* VXXDefaultVisual(Display* display, int screen);
GC VXXDefaultGC(Display* display, int screen);
Colormap VXXDefaultColormap(Display* display, int screen);
int VXXDisplayWidth(Display* display, int screen);
int VXXDisplayHeight(Display* display, int screen);

#endif

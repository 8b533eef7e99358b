// The VXX* accessors over the system libX11: each is the Xlib macro it names.
#include "vx_xlib.h"

int VXXDefaultScreen(Display* d) { return DefaultScreen(d); }
Window VXXRootWindow(Display* d, int s) { return RootWindow(d, s); }
unsigned long VXXBlackPixel(Display* d, int s) { return BlackPixel(d, s); }
unsigned long VXXWhitePixel(Display* d, int s) { return WhitePixel(d, s); }
int VXXDefaultDepth(Display* d, int s) { return DefaultDepth(d, s); }
Visual* VXXDefaultVisual(Display* d, int s) { return DefaultVisual(d, s); }
GC VXXDefaultGC(Display* d, int s) { return d ? DefaultGC(d, s) : nullptr; }
Colormap VXXDefaultColormap(Display* d, int s) { return DefaultColormap(d, s); }
int VXXDisplayWidth(Display* d, int s) { return DisplayWidth(d, s); }
int VXXDisplayHeight(Display* d, int s) { return DisplayHeight(d, s); }

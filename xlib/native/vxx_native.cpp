// The Xlib boundary over the system libX11: each screen accessor is the Xlib
// macro it names; the tolerant read-back swallows the server's refusal.
#include "vx_xlib.h"

#include <X11/Xproto.h>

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
int VXXDisplayWidthMM(Display* d, int s) { return DisplayWidthMM(d, s); }

namespace {

// XGetImage waits for its reply, so its error has reached the handler by the
// time it returns; the handler is ours only for that call.
XErrorHandler g_prev_handler = nullptr;
bool g_get_image_failed = false;

int get_image_error_handler(Display* display, XErrorEvent* ev) {
    if (ev->request_code == X_GetImage) {
        g_get_image_failed = true;
        return 0;
    }
    return g_prev_handler ? g_prev_handler(display, ev) : 0;
}

}  // namespace

XImage* VXXGetImageTolerant(Display* display, Drawable d, int x, int y, unsigned int w,
                            unsigned int h, unsigned long plane_mask, int format) {
    g_get_image_failed = false;
    g_prev_handler = XSetErrorHandler(get_image_error_handler);
    XImage* img = XGetImage(display, d, x, y, w, h, plane_mask, format);
    XSetErrorHandler(g_prev_handler);
    g_prev_handler = nullptr;
    if (g_get_image_failed && img) {
        XDestroyImage(img);
        img = nullptr;
    }
    return img;
}

bool VXXRequestsRoundTrip() { return true; }

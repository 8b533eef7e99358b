// The toolkit's one way into Xlib. It pulls in the Xlib-shaped headers
// (the system's on Linux, our own Win32 layer's on Windows) and declares the
// few calls that stand in for what differs between an X server and our
// layer, so toolkit code reads the same on both platforms. Each platform
// implements these once: xlib/native/ over libX11, xlib/win32/ over Win32.
#ifndef VX_XLIB_H
#define VX_XLIB_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

// Stand-ins for Xlib's screen macros.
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
// The screen's width in millimetres as the platform reports it (0 unknown).
int VXXDisplayWidthMM(Display* display, int screen);

// XGetImage for a read-back that is allowed to fail: null where the server
// refuses the read (a real X server raises BadMatch for a drawable that is
// not fully viewable or a rectangle past its edges, which the default error
// handler turns into process exit). Other errors go to the handler in force.
XImage* VXXGetImageTolerant(Display* display, Drawable drawable, int x, int y, unsigned int width,
                            unsigned int height, unsigned long plane_mask, int format);

// True when every request with a reply waits on a server (libX11): callers
// then weigh a read-back or a geometry query as a round trip. False over our
// layer, where a request is a call.
bool VXXRequestsRoundTrip();

// The ISO 10646 face drawing non-ASCII text of `px` pixels whose cells are
// avg_tenths / 10 pixels wide, as a name XLoadQueryFont takes; empty when
// the platform has no real face of that size (never a scaled bitmap).
std::string VXXUnicodeFace(int px, int avg_tenths);
// Faces that may carry the glyphs a text's own font lacks, best first, as
// names XLoadQueryFont takes, for text of `px` pixels: X core fonts of
// Debian's packages on X servers, the system's font families on Windows.
std::vector<std::string> VXXFallbackFaces(int px);
// True when `font` has a glyph of its own for code point `cp`, not its
// default one. 16-bit text is UTF-16 to a font that has a glyph past U+FFFF
// (Windows); X core fonts index 16 bits and have none there.
bool VXXFontHasGlyph(XFontStruct* font, unsigned cp);

#endif

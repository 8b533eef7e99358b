// The screen's physical width, for the toolkit's DPI rule when no Xft.dpi
// is known (the layer's resource string normally gives one).
#include "xwin32_internal.h"

int VXXDisplayWidthMM(Display*, int) {
    HDC screen = GetDC(nullptr);
    const int mm = screen ? GetDeviceCaps(screen, HORZSIZE) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return mm > 0 ? mm : 0;
}

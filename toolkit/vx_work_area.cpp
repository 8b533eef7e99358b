#include "vx_work_area.h"

VxWorkArea vx_work_area(Display* display, int screen) {
    VxWorkArea a;
    a.width = VXXDisplayWidth(display, screen);
    a.height = VXXDisplayHeight(display, screen);
    const Atom prop = XInternAtom(display, "_NET_WORKAREA", True);
    if (prop == 0) return a;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, VXXRootWindow(display, screen), prop, 0, 4, False,
                                      AnyPropertyType, &type, &format, &n, &after, &data);
    if (rc == Success && data && format == 32 && n >= 4) {
        // Format-32 items come as longs, whatever their size on the wire.
        const long* v = reinterpret_cast<const long*>(data);
        if (v[2] > 0 && v[3] > 0 && v[2] <= a.width && v[3] <= a.height) {
            a.width = static_cast<int>(v[2]);
            a.height = static_cast<int>(v[3]);
        }
    }
    if (data) XFree(data);
    return a;
}

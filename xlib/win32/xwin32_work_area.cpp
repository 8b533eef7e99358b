// The root window's _NET_WORKAREA, as an X window manager publishes it:
// the primary monitor's work area (SPI_GETWORKAREA: the screen less the
// taskbar and docked bars), less the frame Windows puts around a client of
// the layer's window style, so that a client of that size fits with its
// title bar and borders. Read afresh each time it is asked for.
#include "xwin32_internal.h"

#include <algorithm>

using namespace xw;

namespace {

constexpr const char* kName = "_NET_WORKAREA";
// The frame of the layer's windows (kWindowStyle, xwin32_display.cpp).
constexpr DWORD kFramed = WS_OVERLAPPEDWINDOW;

}  // namespace

void xw::publish_work_area() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, kFramed, FALSE);
    const long fw = frame.right - frame.left, fh = frame.bottom - frame.top;
    const long v[4] = {work.left, work.top, std::max<long>(1, work.right - work.left - fw),
                       std::max<long>(1, work.bottom - work.top - fh)};
    PropertyValue value;
    value.type = XA_CARDINAL;
    value.format = 32;
    const auto* bytes = reinterpret_cast<const unsigned char*>(v);
    value.data.assign(bytes, bytes + sizeof v);
    store_property(1, XInternAtom(g_display, kName, False), std::move(value));
}

bool xw::is_work_area(Window w, Atom property) {
    return w == 1 && property != None && property == XInternAtom(g_display, kName, True);
}

// The root's _NET_WORKAREA over Win32: the system's work area less the
// frame of the layer's windows, as the toolkit reads it for the window's
// default and minimum sizes.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "vx_work_area.h"
#include "xwin32_internal.h"

using namespace xw;

namespace {

TEST(WorkArea, RootPublishesTheSystemWorkAreaLessTheFrame) {
    XCloseDisplay(g_display);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const Atom atom = XInternAtom(d, "_NET_WORKAREA", True);
    ASSERT_NE(atom, static_cast<Atom>(None)) << "published at open, before any client asks";
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(d, VXXRootWindow(d, 0), atom, 0, 4, False, AnyPropertyType, &type, &format, &n,
                                 &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(type, static_cast<Atom>(XA_CARDINAL));
    EXPECT_EQ(format, 32);
    ASSERT_EQ(n, 4u);
    const long* v = reinterpret_cast<const long*>(data);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(v[0], work.left);
    EXPECT_EQ(v[1], work.top);
    EXPECT_EQ(v[2], work.right - work.left - (frame.right - frame.left));
    EXPECT_EQ(v[3], work.bottom - work.top - (frame.bottom - frame.top));
    // The toolkit's reading of it: within the screen, the frame left out.
    const VxWorkArea a = vx_work_area(d, 0);
    EXPECT_EQ(a.width, v[2]);
    EXPECT_EQ(a.height, v[3]);
    EXPECT_LT(a.height, VXXDisplayHeight(d, 0));
    XFree(data);
    // A window of the work area's size, framed, lies inside the work area.
    const Window w = XCreateSimpleWindow(d, 1, work.left, work.top, static_cast<unsigned>(a.width),
                                         static_cast<unsigned>(a.height), 0, 0, 0);
    ASSERT_NE(w, 0u);
    RECT outer{};
    GetWindowRect(find_window(w)->hwnd, &outer);
    EXPECT_LE(outer.right - outer.left, work.right - work.left);
    EXPECT_LE(outer.bottom - outer.top, work.bottom - work.top);
    XCloseDisplay(d);
}

}  // namespace

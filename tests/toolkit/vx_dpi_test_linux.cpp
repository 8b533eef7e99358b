// The DPI a Linux desktop sets (the RESOURCE_MANAGER property, as xrdb
// writes it) reaches the toolkit the way the Win32 layer's does.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include <X11/Xatom.h>

#include <cstring>

#include "vx_dpi.h"
#include "vxtest.h"

namespace {

void set_resources(Display* d, const char* text) {
    Atom rm = XInternAtom(d, "RESOURCE_MANAGER", False);
    XChangeProperty(d, DefaultRootWindow(d), rm, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    XSync(d, False);
}

TEST(VxDpiX, ResourceOnTheRootWindow) {
    ASSERT_FALSE(vxtest::xvfb_display().empty());
    Display* setter = XOpenDisplay(nullptr);
    ASSERT_NE(setter, nullptr);
    struct Case {
        const char* resources;
        int dpi;
    } cases[] = {{"Xft.dpi:\t192\nXft.antialias:\t1\n", 192}, {"Xcursor.size:\t24\n", 96}};
    for (const Case& c : cases) {
        set_resources(setter, c.resources);
        // Xlib reads the property when a connection opens.
        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(vx_display_dpi(d), c.dpi) << c.resources;
        XCloseDisplay(d);
    }
    XDeleteProperty(setter, DefaultRootWindow(setter), XInternAtom(setter, "RESOURCE_MANAGER", False));
    Display* d = XOpenDisplay(nullptr);
    EXPECT_EQ(vx_display_dpi(d), 96);
    XCloseDisplay(d);
    XCloseDisplay(setter);
}

}  // namespace

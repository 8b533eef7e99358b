// The scale from a real X server: the Xft.dpi a desktop publishes on the
// root window (as xrdb does), else the server's screen size; and every face
// the scale rule picks exists in xfonts-base.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include <X11/Xatom.h>

#include <cstring>

#include "vx_scale.h"
#include "vxtest.h"
#include "vxtest_env.h"

namespace {

void set_resources(Display* d, const char* text) {
    Atom rm = XInternAtom(d, "RESOURCE_MANAGER", False);
    if (text)
        XChangeProperty(d, DefaultRootWindow(d), rm, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    else
        XDeleteProperty(d, DefaultRootWindow(d), rm);
    XSync(d, False);
}

TEST(VxScaleX, FromTheServer) {
    ASSERT_FALSE(vxtest::xvfb_display().empty());
    vxtest::put_env("VENTRIX_SCALE", nullptr);
    Display* setter = XOpenDisplay(nullptr);
    ASSERT_NE(setter, nullptr);
    const int scr = DefaultScreen(setter);
    const double by_size =
        vx_scale_from_dpi(vx_dpi_from_size(DisplayWidth(setter, scr), DisplayWidthMM(setter, scr)));
    struct Case {
        const char* resources;
        double scale;
    } cases[] = {{"Xft.dpi:\t192\n", 2.0}, {"Xft.dpi:\t144\nXft.rgba:\trgb\n", 1.5}, {nullptr, by_size}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "(none)");
        set_resources(setter, c.resources);
        // Xlib reads the property when a connection opens.
        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_DOUBLE_EQ(vx_scale_resolve(d, 0), c.scale);
        EXPECT_DOUBLE_EQ(vx_scale_resolve(d, 1.25), 1.25);
        XCloseDisplay(d);
    }
    XCloseDisplay(setter);
}

TEST(VxScaleX, EveryChosenFaceLoads) {
    ASSERT_FALSE(vxtest::xvfb_display().empty());
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (double s = 0.5; s <= 4.0; s += 0.25) {
        SCOPED_TRACE(s);
        XFontStruct* f = XLoadQueryFont(d, vx_scaled_font_name(s).c_str());
        ASSERT_NE(f, nullptr);
        // A bitmap face of that pixel size, not a scaled one.
        EXPECT_EQ(f->ascent + f->descent, vx_scaled_font_px(s));
        XFreeFont(d, f);
    }
    XCloseDisplay(d);
}

}  // namespace

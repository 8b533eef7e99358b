// Reading the DPI from the X resource string, and the display's own: the
// Win32 layer reports its monitor's; a Linux display without the resource
// counts as 96.
#include <gtest/gtest.h>

#include "vx_dpi.h"

namespace {

TEST(VxDpi, FromResources) {
    struct Case {
        const char* text;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t96\n", 96},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"  Xft.dpi :  120", 120},
        {"Xft.dpi:\t95.6\n", 96},
        {"Xft.dpiX:\t120\n", 0},
        {"*dpi:\t120\n", 0},
        {"Xft.dpi:\n", 0},
        {"Xft.dpi:\t0\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"Xft.dpi:\t1e9\n", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(vx_dpi_from_resources(c.text), c.dpi) << (c.text ? c.text : "(null)");
}

TEST(VxDpi, NoDisplayIsUnscaled) { EXPECT_EQ(vx_display_dpi(nullptr), 96); }

#ifdef _WIN32
TEST(VxDpi, Win32LayerReportsTheMonitor) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const char* res = XResourceManagerString(d);
    ASSERT_NE(res, nullptr);
    int dpi = vx_dpi_from_resources(res);
    EXPECT_GE(dpi, 96) << res;
    EXPECT_EQ(vx_display_dpi(d), dpi);
    XCloseDisplay(d);
}
#endif

}  // namespace

#include "vxtest_pixels.h"

namespace vxtest {

Display* test_display() {
    // xvfb_display() points DISPLAY at the server it names.
    static Display* d = xvfb_display().empty() ? nullptr : XOpenDisplay(nullptr);
    return d;
}

}  // namespace vxtest

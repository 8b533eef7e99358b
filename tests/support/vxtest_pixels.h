// Drawing helpers for tests and benchmarks: the test X display, a pixmap of
// known size and pixel read-back. Test files include <gtest/gtest.h> first:
// Xlib's macros clash with it.
#ifndef VXTEST_PIXELS_H
#define VXTEST_PIXELS_H

#include "vx_xlib.h"
#include "vxtest.h"

#include <cstdint>
#include <vector>

namespace vxtest {

// One connection per process to the display of xvfb_display(); null when
// there is none.
Display* test_display();

// An off-screen canvas of known size, filled with one colour.
struct Canvas {
    Display* display = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    int width = 0;
    int height = 0;

    bool open(Display* d, int w, int h) {
        display = d;
        width = w;
        height = h;
        const int scr = VXXDefaultScreen(d);
        pixmap = XCreatePixmap(d, VXXRootWindow(d, scr), static_cast<unsigned>(w),
                               static_cast<unsigned>(h), static_cast<unsigned>(VXXDefaultDepth(d, scr)));
        gc = XCreateGC(d, pixmap, 0, nullptr);
        return pixmap != 0 && gc != nullptr;
    }
    void close() {
        if (gc) XFreeGC(display, gc);
        if (pixmap) XFreePixmap(display, pixmap);
        gc = nullptr;
        pixmap = 0;
    }
    void fill(std::uint32_t rgb) {
        XSetForeground(display, gc, rgb);
        XFillRectangle(display, pixmap, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    // All pixels as 0x00RRGGBB, row-major.
    std::vector<std::uint32_t> read() const { return read_drawable(display, pixmap, width, height); }

    static std::vector<std::uint32_t> read_drawable(Display* d, Drawable dr, int w, int h) {
        std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, 0);
        XImage* img = XGetImage(d, dr, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (!img) return {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu;
        XDestroyImage(img);
        return px;
    }
};

inline std::uint32_t pixel_at(const std::vector<std::uint32_t>& px, int width, int x, int y) {
    return px[static_cast<size_t>(y) * width + x];
}

}  // namespace vxtest

#endif

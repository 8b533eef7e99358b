// Timings of image transfers on the Win32 layer: XGetImage and XPutImage
// (direct and clipped) of a 720x316 rectangle of a window's backing, the
// size the card renderer and the retained scene move. Run by hand under
// wine; prints microseconds per call (median of the runs).
#include "vx_xlib.h"
#include "win_clock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median_us(int runs, const std::function<void()>& fn) {
    std::vector<double> us;
    for (int i = 0; i < runs; ++i) {
        const double t0 = vx_clock_us();
        fn();
        us.push_back(vx_clock_us() - t0);
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

}  // namespace

int main() {
    const int w = 720, h = 316, runs = 200;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    Window win = XCreateSimpleWindow(dpy, 1, 0, 0, 760, 560, 1, 0, 0xFFFFFF);
    std::vector<unsigned> buf(static_cast<size_t>(w) * h, 0x336699);
    XImage* img = XCreateImage(dpy, VXXDefaultVisual(dpy, 0), 32, ZPixmap, 0,
                               reinterpret_cast<char*>(buf.data()), w, h, 32, 0);
    GC clipped = XCreateGC(dpy, win, 0, nullptr);
    XRectangle r{20, 20, static_cast<unsigned short>(w), static_cast<unsigned short>(h)};
    XSetClipRectangles(dpy, clipped, 0, 0, &r, 1, Unsorted);

    double get = median_us(runs, [&] { XDestroyImage(XGetImage(dpy, win, 20, 20, w, h, AllPlanes, ZPixmap)); });
    double put = median_us(runs, [&] { XPutImage(dpy, win, nullptr, img, 0, 0, 20, 20, w, h); });
    double put_clip = median_us(runs, [&] { XPutImage(dpy, win, clipped, img, 0, 0, 20, 20, w, h); });
    std::printf("XGetImage 720x316:           %8.1f us\n", get);
    std::printf("XPutImage 720x316 direct:    %8.1f us\n", put);
    std::printf("XPutImage 720x316 clipped:   %8.1f us\n", put_clip);

    img->data = nullptr;
    XDestroyImage(img);
    XCloseDisplay(dpy);
    return 0;
}

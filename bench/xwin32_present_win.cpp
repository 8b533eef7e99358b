// Timings of the Win32 layer's presentation and clears on a 760x560 window,
// the application's size. Google Benchmark is not built for mingw, so this
// is a plain program: each case runs in batches and reports the median and
// the best batch in microseconds per call. Run it under wine on an X server.
#include "xwin32_internal.h"
#include "win_clock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double now_us() { return vx_clock_us(); }

void run(const char* name, int calls_per_batch, const std::function<void()>& body) {
    const int batches = 15;
    for (int i = 0; i < calls_per_batch; ++i) body();  // warm up
    std::vector<double> per_call;
    for (int b = 0; b < batches; ++b) {
        double start = now_us();
        for (int i = 0; i < calls_per_batch; ++i) body();
        per_call.push_back((now_us() - start) / calls_per_batch);
    }
    std::sort(per_call.begin(), per_call.end());
    std::printf("%-34s median %9.1f us   best %9.1f us   (%d x %d calls)\n", name,
                per_call[batches / 2], per_call[0], batches, calls_per_batch);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "error: XOpenDisplay failed\n");
        return 1;
    }
    Window w = XCreateSimpleWindow(display, VXXRootWindow(display, 0), 20, 20, 760, 560, 1, 0,
                                   0xFFFFFF);
    if (!w) {
        std::fprintf(stderr, "error: XCreateSimpleWindow failed\n");
        return 1;
    }
    XSelectInput(display, w,
                 KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     ExposureMask | StructureNotifyMask);
    XMapWindow(display, w);
    XSync(display, True);

    unsigned long pixel = 0;
    run("XFlush (760x560 mapped)", 200, [&] { XFlush(display); });
    run("XClearWindow (760x560)", 200, [&] {
        XSetWindowBackground(display, w, pixel++ & 0xFFFFFF);
        XClearWindow(display, w);
    });
    run("XClearArea band 720x22", 2000, [&] { XClearArea(display, w, 20, 168, 720, 22, False); });
    run("XClearWindow + XFlush (a frame)", 200, [&] {
        XClearWindow(display, w);
        XFlush(display);
    });
    run("XPending (empty queue)", 2000, [&] { XPending(display); });
    HWND hwnd;
    {
        xw::XLock lock(xw::g_mu);
        hwnd = xw::find_drawable(w)->hwnd;
    }
    run("posted motion -> XNextEvent", 2000, [&] {
        PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        XEvent ev;
        XNextEvent(display, &ev);
    });
    XCloseDisplay(display);
    return 0;
}

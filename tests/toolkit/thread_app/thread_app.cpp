// A minimal Ventrix application for the background-thread tests: one window
// with four solid quadrants, the common options, and log columns cpu,mem.
//   --exit-after=S   return from main after S seconds (a normal exit)
//   --raise-after=S  raise SIGINT in-process after S seconds
//   --black          black window, nothing drawn
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vx_common_thread.h"
#include "vx_options.h"
#include "vx_xlib.h"

namespace {

// Paired by index with the rectangles in draw(): top-left, top-right, bottom-left, bottom-right.
// The order must match the sample points in expect_quadrants().
const unsigned long kQuadrants[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// The right column and bottom row take what is left after halving, so odd sizes leave no gap:
// width 321 gives columns of 160 and 161.
void draw(Display* d, Window w, int width, int height) {
    GC gc = VXXDefaultGC(d, VXXDefaultScreen(d));
    int hw = width / 2, hh = height / 2;
    const int xs[4] = {0, hw, 0, hw}, ys[4] = {0, 0, hh, hh};
    const int ws[4] = {hw, width - hw, hw, width - hw}, hs[4] = {hh, hh, height - hh, height - hh};
    for (int i = 0; i < 4; ++i) {
        XSetForeground(d, gc, kQuadrants[i]);
        XFillRectangle(d, w, gc, xs[i], ys[i], unsigned(ws[i]), unsigned(hs[i]));
    }
    XFlush(d);
}

// Without a number after the '=', atof gives 0, so "--exit-after=" asks for an immediate exit.
double value_of(const std::string& arg) { return std::atof(arg.c_str() + arg.find('=') + 1); }

}  // namespace

int main(int argc, char** argv) {
    // Has to come before any other Xlib call, so that the display can be locked when several
    // threads use it.
    XInitThreads();
    const std::vector<std::string> columns = {"cpu", "mem"};
    int r = vx_options_parse(argc, argv, "thread_app", "0.1", nullptr,
                             {"--exit-after=", "--raise-after=", "--black"}, columns, g_opts);
    if (r == 1) return 0;
    if (r == 2) return 2;
    // A negative value means "not requested", which keeps 0 usable as a real delay. A repeated
    // option overrides the earlier one.
    double exit_after = -1, raise_after = -1;
    bool black = false;
    for (const auto& a : g_opts.rest) {
        if (a.rfind("--exit-after=", 0) == 0) exit_after = value_of(a);
        if (a.rfind("--raise-after=", 0) == 0) raise_after = value_of(a);
        if (a == "--black") black = true;
    }

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "thread_app: cannot open display\n");
        return 1;
    }
    int scr = VXXDefaultScreen(d);
    // A size of 0 selects the default 320x200, the size expect_quadrants() requires.
    int width = g_opts.width ? g_opts.width : 320, height = g_opts.height ? g_opts.height : 200;
    Window w = XCreateSimpleWindow(d, VXXRootWindow(d, scr), 20, 20, unsigned(width),
                                   unsigned(height), 1, VXXBlackPixel(d, scr),
                                   black ? VXXBlackPixel(d, scr) : VXXWhitePixel(d, scr));
    if (!g_opts.screenshot.empty() || !g_opts.log_file.empty()) {
        vx_set_app_identity("thread_app", columns);
        vx_start_common(d, w);
    }
    XStoreName(d, w, "thread_app");
    // Selected before mapping, otherwise the first Expose could be missed and the quadrants would
    // stay undrawn.
    XSelectInput(d, w, ExposureMask | StructureNotifyMask);
    XMapWindow(d, w);
    if (raise_after >= 0) {
        // The delay is captured by value because the detached thread is never joined. On POSIX,
        // raise() signals the calling thread, so a handler would run here and not on the main
        // thread.
        std::thread([raise_after] {
            std::this_thread::sleep_for(std::chrono::duration<double>(raise_after));
            std::raise(SIGINT);
        }).detach();
    }

    auto t0 = std::chrono::steady_clock::now();
    for (;;) {
        if (exit_after >= 0) {
            // Poll so the run can end on its own, the way closing the window would.
            std::chrono::duration<double> g = std::chrono::steady_clock::now() - t0;
            if (g.count() >= exit_after) break;
            // XNextEvent blocks while the queue is empty, which would hold up the deadline check.
            // Sleeping 10 ms instead keeps the overrun small.
            if (!XPending(d)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
        }
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == Expose && !black) draw(d, w, width, height);
    }
    XCloseDisplay(d);
    return 0;
}

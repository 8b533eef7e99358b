// draw_all() of the real cmdlens window on the Win32 layer, run by hand
// under wine (the bench directory is Linux-only, so it is built with the
// Windows tests):
//   wine gui_draw_bench.exe [--theme NAME] [--render-mode MODE] [RUNS]
// Builds the window as the program does, draws it once to warm the caches
// (cards rendered and cached), then times RUNS redraws, each ended by
// XSync so the frame has reached the window. Prints the first-frame time
// and the median, mean and worst redraw in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui_widgets.h"
#include "gui_window.h"
#include "vx_options.h"
#include "vx_theme.h"
#include "vx_xlib.h"
#include "win_clock.h"

namespace {

double now_ms() { return vx_clock_us() / 1000.0; }

void drain(Display* d) {
    while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        gui_handle_event(ev);
    }
}

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    if (vx_options_parse(argc, argv, "gui_draw_bench", "1.0.0", "[RUNS]", {}, {}, g_opts) != 0) return 2;
    g_theme = g_opts.theme;
    int runs = 200;
    if (!g_opts.rest.empty()) runs = std::max(1, std::atoi(g_opts.rest[0].c_str()));

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "gui_draw_bench: cannot open display\n");
        return 1;
    }
    // The launch report is echoed to standard output; keep the figures apart.
    std::fflush(stdout);
    double t0 = now_ms();
    gui_build(d);
    XSync(d, False);
    double first = now_ms() - t0;
    drain(d);

    draw_all();
    XSync(d, False);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        double a = now_ms();
        draw_all();
        XSync(d, False);
        ms.push_back(now_ms() - a);
        drain(d);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::fprintf(stderr, "look %s, %d runs: first frame %.2f ms; draw_all median %.3f ms, mean %.3f ms, max %.3f ms\n",
                 g_theme ? g_theme->name : "flat", runs, first, ms[ms.size() / 2], sum / ms.size(), ms.back());
    return 0;
}

// draw_all() of the real cmdlens window on the Win32 layer, timed by hand
// under wine: the launch screen is built, one warm-up redraw renders and
// caches the cards, then each timed redraw ends with XSync so the
// presentation is included. Prints the median in milliseconds.
//   xwin32_drawall_bench.exe                 the flat look
//   VENTRIX_THEME=nord xwin32_drawall_bench  the rounded look, cards cached
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui_window.h"
#include "vx_options.h"
#include "vx_xlib.h"

int main() {
    XInitThreads();
    const char* opt_argv[] = {"xwin32_drawall_bench"};
    if (vx_options_parse(1, opt_argv, "xwin32_drawall_bench", "1.0.0", "", {}, {}, g_opts) != 0) return 2;
    g_theme = g_opts.theme;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    gui_build(d);
    XSync(d, False);
    draw_all();
    XSync(d, False);

    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    std::vector<double> ms;
    for (int i = 0; i < 100; ++i) {
        QueryPerformanceCounter(&t0);
        draw_all();
        XSync(d, False);
        QueryPerformanceCounter(&t1);
        ms.push_back(1e3 * static_cast<double>(t1.QuadPart - t0.QuadPart) / freq.QuadPart);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("draw_all + XSync (%s): median %.2f ms, min %.2f ms, max %.2f ms\n",
                g_theme ? "themed" : "flat", ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}

// Card rendering, cached card compositing and text-width caching.
// Draws on $DISPLAY, or on a private Xvfb started here when it is unset.
#include <benchmark/benchmark.h>

#include "vx_cards.h"
#include "vx_style.h"
#include "vx_theme.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t g_xvfb = 0;

void stop_xvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
    }
}

Display* bench_display() {
    static Display* d = [] {
        if (!std::getenv("DISPLAY")) {
            int fds[2];
            if (pipe(fds) != 0) return static_cast<Display*>(nullptr);
            g_xvfb = fork();
            if (g_xvfb == 0) {
                close(fds[0]);
                const std::string fd = std::to_string(fds[1]);
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                       "-nolisten", "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            close(fds[1]);
            char buf[32] = {0};
            ssize_t n = read(fds[0], buf, sizeof buf - 1);
            close(fds[0]);
            if (n <= 0) return static_cast<Display*>(nullptr);
            std::atexit(stop_xvfb);
            setenv("DISPLAY", (":" + std::to_string(std::atoi(buf))).c_str(), 1);
        }
        return XOpenDisplay(nullptr);
    }();
    return d;
}

xf::CardParams params(int w, int h) {
    const xf::Design d;
    xf::CardParams s;
    s.width = w;
    s.height = h;
    s.radius = h >= 90 || w >= 300 ? 18 : 8;
    s.border_width = d.border_width;
    s.shadow_dy = d.shadow_dy;
    s.shadow_blur = d.shadow_blur;
    s.shadow_alpha = d.shadow_strength;
    s.top = {60, 66, 78};
    s.bottom = {21, 26, 33};
    s.border = {48, 54, 61};
    s.background = d.background;
    return s;
}

// An 800x400 pixmap filled with a dark background, the cards' canvas.
struct Canvas {
    Display* d = bench_display();
    Pixmap pm = 0;
    GC gc = nullptr;
    Canvas() {
        if (!d) return;
        const int scr = VXXDefaultScreen(d);
        pm = XCreatePixmap(d, VXXRootWindow(d, scr), 800, 400, static_cast<unsigned>(VXXDefaultDepth(d, scr)));
        gc = XCreateGC(d, pm, 0, nullptr);
        XSetForeground(d, gc, 0x0d1117);
        XFillRectangle(d, pm, gc, 0, 0, 800, 400);
    }
    ~Canvas() {
        if (!d) return;
        XFreeGC(d, gc);
        XFreePixmap(d, pm);
    }
};

void BM_RenderCardRgba(benchmark::State& st) {
    const xf::CardParams s = params(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    int w = 0, h = 0;
    for (auto _ : st) benchmark::DoNotOptimize(xf::render_card_rgba(s, w, h));
    st.SetItemsProcessed(st.iterations() * w * h);
}
BENCHMARK(BM_RenderCardRgba)->Args({120, 34})->Args({720, 316})->Unit(benchmark::kMicrosecond);

void BM_RenderCardOpaque(benchmark::State& st) {
    const xf::CardParams s = params(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    int w = 0, h = 0;
    for (auto _ : st) benchmark::DoNotOptimize(xf::render_card(s, w, h));
}
BENCHMARK(BM_RenderCardOpaque)->Args({120, 34})->Args({720, 316})->Unit(benchmark::kMicrosecond);

// A cache hit: read back the rim, composite, put; XSync so the server's work counts.
void BM_DrawCardHit(benchmark::State& st) {
    Canvas c;
    if (!c.d) {
        st.SkipWithError("no X display");
        return;
    }
    Display* d = c.d;
    Pixmap pm = c.pm;
    GC gc = c.gc;
    const int w = static_cast<int>(st.range(0)), h = static_cast<int>(st.range(1));
    const xf::CardParams s = params(w, h);
    auto draw = [&] {
        return xf::draw_card(d, pm, gc, 30, 30, 30 + w, 30 + h, s.radius, s.top, s.bottom, s.border, 1.0, nullptr);
    };
    draw();  // the miss
    for (auto _ : st) {
        benchmark::DoNotOptimize(draw());
        XSync(d, False);
    }
}
BENCHMARK(BM_DrawCardHit)->Args({120, 34})->Args({595, 32})->Args({720, 316})->Unit(benchmark::kMicrosecond);

// A hit on a card crossing the drawable's right edge: the read past the
// edge fails and the clipped path asks the drawable's size.
void BM_DrawCardHitClipped(benchmark::State& st) {
    Canvas c;
    if (!c.d) {
        st.SkipWithError("no X display");
        return;
    }
    Display* d = c.d;
    Pixmap pm = c.pm;
    GC gc = c.gc;
    const int w = static_cast<int>(st.range(0)), h = static_cast<int>(st.range(1));
    const xf::CardParams s = params(w, h);
    const int x0 = 800 - w / 2;
    auto draw = [&] {
        return xf::draw_card(d, pm, gc, x0, 30, x0 + w, 30 + h, s.radius, s.top, s.bottom, s.border, 1.0, nullptr);
    };
    draw();
    for (auto _ : st) {
        benchmark::DoNotOptimize(draw());
        XSync(d, False);
    }
}
BENCHMARK(BM_DrawCardHitClipped)->Args({120, 34})->Args({720, 316})->Unit(benchmark::kMicrosecond);

XFontStruct* bench_font() {
    Display* d = bench_display();
    return d ? xf::load_font_cached(d, "-misc-fixed-medium-r-normal--13-*") : nullptr;
}

void BM_TextWidthHit(benchmark::State& st) {
    XFontStruct* f = bench_font();
    if (!f) {
        st.SkipWithError("no font");
        return;
    }
    const std::string text = "Run selftest";
    xf::text_width_cached(f, text);
    for (auto _ : st) benchmark::DoNotOptimize(xf::text_width_cached(f, text));
}
BENCHMARK(BM_TextWidthHit);

void BM_TextWidthMiss(benchmark::State& st) {
    XFontStruct* f = bench_font();
    if (!f) {
        st.SkipWithError("no font");
        return;
    }
    std::string text = "Run selftest 000000000";
    unsigned long n = 0;
    for (auto _ : st) {
        // A text never measured before: a distinct tail per iteration.
        std::snprintf(&text[13], 10, "%09lu", ++n);
        benchmark::DoNotOptimize(xf::text_width_cached(f, text));
    }
}
BENCHMARK(BM_TextWidthMiss);

void BM_TextWidthUncached(benchmark::State& st) {
    XFontStruct* f = bench_font();
    if (!f) {
        st.SkipWithError("no font");
        return;
    }
    const std::string text = "Run selftest";
    for (auto _ : st) benchmark::DoNotOptimize(XTextWidth(f, text.data(), static_cast<int>(text.size())));
}
BENCHMARK(BM_TextWidthUncached);

}  // namespace

BENCHMARK_MAIN();

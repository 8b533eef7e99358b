// Card rendering, cached card compositing and text-width caching.
// Draws on a private Xvfb, started the way the tests start theirs.
#include <benchmark/benchmark.h>

#include "vx_cards.h"
#include "vx_style.h"
#include "vx_theme.h"
#include "vxtest_pixels.h"

namespace {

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

// Repeated cache hits of one card whose left edge is at x0 (a function of
// its width) on an 800x400 pixmap with a dark background; XSync so the
// server's work counts. The first draw is the miss.
void draw_card_hits(benchmark::State& st, int (*left)(int w)) {
    Display* d = vxtest::test_display();
    vxtest::Canvas c;
    if (!d || !c.open(d, 800, 400)) {
        st.SkipWithError("no X display");
        return;
    }
    c.fill(0x0d1117);
    const int w = static_cast<int>(st.range(0)), h = static_cast<int>(st.range(1));
    const xf::CardParams s = params(w, h);
    const int x0 = left(w);
    auto draw = [&] {
        return xf::draw_card(d, c.pixmap, c.gc, x0, 30, x0 + w, 30 + h, s.radius, s.top, s.bottom, s.border, 1.0,
                             nullptr);
    };
    draw();
    for (auto _ : st) {
        benchmark::DoNotOptimize(draw());
        XSync(d, False);
    }
    c.close();
}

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

// A cache hit: read back the rim, composite, put.
void BM_DrawCardHit(benchmark::State& st) {
    draw_card_hits(st, [](int) { return 30; });
}
BENCHMARK(BM_DrawCardHit)->Args({120, 34})->Args({595, 32})->Args({720, 316})->Unit(benchmark::kMicrosecond);

// A hit on a card crossing the drawable's right edge: the read past the
// edge fails and the clipped path asks the drawable's size.
void BM_DrawCardHitClipped(benchmark::State& st) {
    draw_card_hits(st, [](int w) { return 800 - w / 2; });
}
BENCHMARK(BM_DrawCardHitClipped)->Args({120, 34})->Args({720, 316})->Unit(benchmark::kMicrosecond);

XFontStruct* bench_font() {
    Display* d = vxtest::test_display();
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

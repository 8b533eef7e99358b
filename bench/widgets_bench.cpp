// Text view rows and redraws, and an entry redraw, with the fixed font on the
// private Xvfb the tests start too; without one only the font-less row
// benchmarks run.
#include "gtk_entry.h"
#include "gtk_text_view.h"
#include "report_calendar.h"
#include "vx_chart.h"
#include "vx_theme.h"
#include "vxtest_pixels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Times row building and redraws of a text view, an entry and a chart, all drawn into one 800 x
// 560 off-screen pixmap. ctx() opens the display on its first call, and the benchmarks share its
// pixmap, GC and styles. A null display means there is no server, which need_display() turns into
// a skipped benchmark. report_view() ties this context to one of three fixed texts. The drawing
// benchmarks draw once and sync before timing, so they measure redraws with warm caches.
struct Context {
    Display* display = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    SStyle_Manager styles;
    SStyle_Manager bare;  // no styles: no font
};

Context& ctx() {
    static Context c = [] {
        Context c;
        c.display = vxtest::test_display();
        // Without a server the handles keep their null defaults, which is all the font-less row
        // benchmarks use.
        if (c.display) {
            const int scr = VXXDefaultScreen(c.display);
            c.pixmap = XCreatePixmap(c.display, VXXRootWindow(c.display, scr), 800, 560,
                                     VXXDefaultDepth(c.display, scr));
            c.gc = XCreateGC(c.display, c.pixmap, 0, nullptr);
            c.styles.display = c.display;
            c.styles.window = c.pixmap;
            c.styles.screen = scr;
            c.styles.gc = c.gc;
            c.styles.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60},
                                  {20, 20, 20}, 6, 1, "-misc-fixed-medium-r-normal--13-*");
            c.bare.display = c.display;
        }
        return c;
    }();
    return c;
}

// Shaped like the application's report: a header, 15 commands, 24 hours.
std::string report_text() {
    std::string t = "cmdlens report: 1843 commands, 212 distinct\n\n";
    const char* cmds[] = {"git status", "ls", "cd", "git commit", "vim", "docker ps", "make",
                          "sudo apt", "grep", "cat", "kubectl get", "ssh", "npm run", "python3",
                          "cargo build"};
    for (int i = 0; i < 15; ++i)
        t += "  " + std::to_string(400 - 20 * i) + "  " + cmds[i] + "\n";
    t += "\nby hour:\n";
    for (int h = 0; h < 5; ++h) t += "  " + std::to_string(h) + "  " + std::string(h * 9 + 3, '#') + "\n";
    // Drops the final newline, since a text that ends in one gets an extra empty row.
    t.pop_back();
    return t;
}

// 5,000 lines of 20 to 160 bytes, so that about a third of them wrap.
std::string long_text() {
    std::string t;
    unsigned seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The shift skips the generator's weak low bits; % 141 gives 0 to 140, so len runs from 20
        // to 160.
        const int len = 20 + static_cast<int>((seed >> 8) % 141);
        std::string line = std::to_string(i) + ":";
        while (static_cast<int>(line.size()) < len) line += " word" + std::to_string(line.size() % 97);
        // The last word can overshoot len, so the line is cut back to exactly len bytes.
        t += line.substr(0, len) + "\n";
    }
    return t;
}

// One paragraph of 20,000 bytes: the case where row-by-row growth would be
// quadratic in the row length.
std::string paragraph_text() {
    std::string t;
    // No newline is ever added, so the whole text wraps as a single paragraph.
    for (int i = 0; t.size() < 20000; ++i) t += "lorem" + std::to_string(i % 13) + " ";
    return t;
}

// A report of keys in other scripts: CJK, kana, hangul, Arabic and emoji,
// each drawn with the faces that carry them.
std::string scripts_text() {
    const char* keys[] = {"\xE4\xB8\xAD\xE6\x96\x87", "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB",
                          "\xED\x95\x9C\xEA\xB5\xAD", "\xD8\xA8\xD8\xAD\xD8\xAB", "\xE2\x98\xBA",
                          "\xF0\x9F\x98\x80", "gr\xC3\xBC\xC3\x9F" "e"};
    std::string t;
    for (int i = 0; i < 40; ++i) t += "  " + std::to_string(100 - i) + "  git " + keys[i % 7] + " " + keys[(i + 3) % 7] + "\n";
    return t;
}

const std::string& text_for(int which) {
    static const std::string texts[] = {report_text(), long_text(), paragraph_text(), scripts_text()};
    return texts[which];
}

// The view holds a pointer into the shared context, which lasts until exit. With font false it
// gets the manager without styles, so rows are built with no font to measure.
GtkTextView report_view(bool font, int which) {
    Context& c = ctx();
    GtkTextView v;
    v.display = c.display;
    v.window = c.pixmap;
    v.gc = c.gc;
    v.styles = font ? &c.styles : &c.bare;
    v.x1 = 20, v.y1 = 196, v.x2 = 740, v.y2 = 512;
    v.editable = false;
    v.set_text(text_for(which));
    return v;
}

// SkipWithError only marks the state and does not leave the benchmark, so a caller must return at
// once on false, before it uses the display.
bool need_display(benchmark::State& state) {
    if (ctx().display) return true;
    state.SkipWithError("no X display (is Xvfb installed?)");
    return false;
}

void BM_ViewBuildLines(benchmark::State& state) {
    const bool font = state.range(1) != 0;
    // Only the cases with a font need the server; the others go on without one.
    if (font && !need_display(state)) return;
    GtkTextView v = report_view(font, static_cast<int>(state.range(0)));
    std::vector<GtkTextView::Row> rows;
    for (auto _ : state) {
        v.build_lines(rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ViewBuildLines)
    ->ArgNames({"text", "font"})
    ->Args({0, 1})->Args({1, 1})->Args({2, 1})->Args({0, 0})->Args({1, 0})->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

// The same rows grown a byte at a time, as a reference for the cost of the
// plain rule on the long paragraph.
void BM_ViewBuildLinesByteAtATime(benchmark::State& state) {
    if (!need_display(state)) return;
    GtkTextView v = report_view(true, static_cast<int>(state.range(0)));
    XFontStruct* font = ctx().styles.styles[0].font;
    const std::string& t = v.text;
    // The width left for text, after the padding on both sides and 4 pixels more. It has to agree
    // with what build_lines uses, or the two benchmarks compare different rows.
    const int a = v.w() - 2 * v.pad_px() - 4;
    std::vector<GtkTextView::Row> rows;
    for (auto _ : state) {
        rows.clear();
        int p = 0;
        const int n = static_cast<int>(t.size());
        for (;;) {
            int e = p;
            while (e < n && t[e] != '\n') ++e;
            int s = p;
            for (;;) {
                // The rest of the paragraph fits in one row. An empty line ends here too, as a row
                // of length 0.
                if (xf::text_width_cached(font, t.substr(s, e - s)) <= a) {
                    rows.emplace_back(s, e - s);
                    break;
                }
                int i = 1, space = 0;
                // Needs no end test: the whole rest was too wide, so the width check breaks at i =
                // e - s at the latest.
                for (;; ++i) {
                    if (xf::text_width_cached(font, t.substr(s, i)) > a) break;
                    if (t[s + i - 1] == ' ') space = i;
                }
                // Breaks after the last space that fitted, else before the byte that was too wide.
                // If i stops at 8 and byte 6 is a space, the row takes 6 bytes; with no space it
                // takes 7. The minimum of 1 keeps the loop moving when even one byte is too wide.
                const int len = space ? space : std::max(1, i - 1);
                rows.emplace_back(s, len);
                s += len;
                // Reached when the paragraph's last byte alone is wider than the row; going on
                // would add an empty row.
                if (s >= e) break;
            }
            if (e >= n) break;
            p = e + 1;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ViewBuildLinesByteAtATime)->ArgName("text")->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// at_end: scrolled to the last page, so every row has to be built.
void BM_ViewDraw(benchmark::State& state) {
    if (!need_display(state)) return;
    GtkTextView v = report_view(true, static_cast<int>(state.range(0)));
    v.has_focus = true;
    if (state.range(1)) {
        std::vector<GtkTextView::Row> rows;
        v.build_lines(rows);
        v.top_row = std::max(0, static_cast<int>(rows.size()) - v.visible_rows());
        v.cursor = static_cast<int>(v.text.size());
    }
    v.draw();  // warms the width cache
    XSync(ctx().display, False);
    for (auto _ : state) v.draw();
    XSync(ctx().display, False);
}
BENCHMARK(BM_ViewDraw)
    ->ArgNames({"text", "at_end"})
    ->Args({0, 0})->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})->Args({3, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_EntryDraw(benchmark::State& state) {
    if (!need_display(state)) return;
    Context& c = ctx();
    GtkEntry e;
    e.display = c.display;
    e.window = c.pixmap;
    e.gc = c.gc;
    e.styles = &c.styles;
    e.x1 = 145, e.y1 = 12, e.x2 = 740, e.y2 = 44;
    std::string t;
    while (t.size() < 500) t += "/home/user/.bash_history ";
    t.resize(500);
    e.set_text(t);
    e.has_focus = true;
    e.draw();
    XSync(c.display, False);
    for (auto _ : state) e.draw();
    XSync(c.display, False);
}
BENCHMARK(BM_EntryDraw)->Unit(benchmark::kMicrosecond);

// The chart panel over the report's area, plain (theme 0) or themed, on its
// hour tab (mode 0) or its weekday and calendar tab. Each redraw waits for
// the server, as a frame would.
void BM_ChartDraw(benchmark::State& state) {
    if (!need_display(state)) return;
    Context& c = ctx();
    const bool themed = state.range(0) != 0;
    vx_theme_active_ref() = themed ? vx_theme_by_name("github-dark") : nullptr;
    vx_apply_design(vx_theme_active_ref());
    VxChart chart;
    chart.display = c.display;
    chart.window = c.pixmap;
    chart.gc = c.gc;
    chart.styles = &c.styles;
    chart.x1 = 20, chart.y1 = 196, chart.x2 = 740, chart.y2 = 512;
    VxChartData d;
    for (int h = 0; h < 24; ++h) d.hours[h] = 10 + (h * 37) % 90;
    for (int i = 0; i < 7; ++i) d.weekdays[i] = 100 + (i * 53) % 70;
    // Every other day of the 53 weeks up to 2026-12-22, as the window
    // lays them out.
    std::map<long long, long long> days;
    for (int k = 0; k < 371; k += 2) days[20809 - k] = 1 + k % 9;
    DayRange range;
    range.last = 20809;
    range.first = 20809 - weekday_of_day(20809) - 7 * 52;
    for (const CalendarDay& day : calendar_days(days, range)) d.calendar.push_back({day.count, day.level, "Tue"});
    chart.set_data(d);
    chart.mode = state.range(1) ? VxChartMode::Week : VxChartMode::Hours;
    chart.draw();  // warms the card and width caches
    XSync(c.display, False);
    for (auto _ : state) {
        chart.draw();
        XSync(c.display, False);
    }
    vx_theme_active_ref() = nullptr;
    vx_apply_design(nullptr);
}
BENCHMARK(BM_ChartDraw)
    ->ArgNames({"themed", "week"})
    ->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

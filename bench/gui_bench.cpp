// The window's costs on a real X server: building it up to the first
// complete frame, one full redraw (with the chart panel hidden and shown,
// side by side), a resize to full screen and back with its relayouts and
// redraws, a key press in an entry with its redraw, and a Scan of a
// 100 MB history up to the redrawn report and chart.
//
//   gui_bench                        the flat look
//   VENTRIX_THEME=nord gui_bench     the rounded, shadowed look (cards cached
//                                    after the first frame)
// Draws on a private Xvfb, started the way the tests start theirs. Every
// measured step ends with XSync, so the server's drawing is part of the
// figure.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "gtk_entry.h"
#include "gtk_label.h"
#include "gui_actions.h"
#include "gui_answer_bar.h"
#include "gui_widgets.h"
#include "gui_window.h"
#include "vx_chart.h"
#include "vx_options.h"
#include "vx_xlib.h"
#include "vxtest.h"

namespace {

Display* g_bench_display = nullptr;
double g_first_frame_s = 0;

// Builds the window once: the first frame is the time from an open display
// to the launch screen drawn and synced.
bool ensure_window() {
    if (g_bench_display) return true;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    auto t0 = std::chrono::steady_clock::now();
    gui_build(d);
    XSync(d, False);
    g_first_frame_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    g_bench_display = d;
    return true;
}

void drain_events() {
    while (XPending(g_bench_display)) {
        XEvent ev;
        XNextEvent(g_bench_display, &ev);
        gui_handle_event(ev);
    }
}

void BM_FirstFrame(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) state.SetIterationTime(g_first_frame_s);
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawAll(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    drain_events();
    draw_all();  // warm: cards rendered and cached
    XSync(g_bench_display, False);
    for (auto _ : state) {
        draw_all();
        XSync(g_bench_display, False);
    }
}
BENCHMARK(BM_DrawAll)->Unit(benchmark::kMillisecond);

// The chart's numbers of a busy history, shown as a scan shows them.
void show_chart(GuiChart state) {
    VxChartData d;
    const long long hours[24] = {3, 0, 0, 0, 0, 1, 4, 9, 20, 35, 50, 42, 30, 45, 100, 64, 58, 40, 22, 18, 30, 26, 12, 7};
    for (int i = 0; i < 24; ++i) d.hours[i] = hours[i] * 100;
    g_chart->set_data(d);
    g_frame.chart = state;
    gui_relayout();
}

// draw_all at 760x560 with the panel hidden (0) and shown (1): the
// difference is the chart's cost in a redraw.
void BM_DrawAllChart(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    drain_events();
    show_chart(state.range(0) ? GuiChart::Full : GuiChart::Hidden);
    draw_all();  // warm
    XSync(g_bench_display, False);
    for (auto _ : state) {
        draw_all();
        XSync(g_bench_display, False);
    }
    show_chart(GuiChart::Hidden);
}
BENCHMARK(BM_DrawAllChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window resized to the screen and back, each step handled as the
// ConfigureNotify it causes (relayout, full redraw) and synced; the figure
// is both steps together, the chart shown.
// One resize step as the window manager would deliver it.
void resize_window(int w, int h) {
    XResizeWindow(g_bench_display, g_window, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XEvent ev{};
    ev.type = ConfigureNotify;
    ev.xconfigure.display = g_bench_display;
    ev.xconfigure.window = g_window;
    ev.xconfigure.width = w;
    ev.xconfigure.height = h;
    gui_handle_event(ev);
    XSync(g_bench_display, False);
}

void BM_ResizeFullAndBack(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    drain_events();
    show_chart(GuiChart::Full);
    const int screen = VXXDefaultScreen(g_bench_display);
    const int fw = VXXDisplayWidth(g_bench_display, screen) - 2, fh = VXXDisplayHeight(g_bench_display, screen) - 2;
    for (auto _ : state) {
        resize_window(fw, fh);
        resize_window(760, 560);
    }
    drain_events();
    show_chart(GuiChart::Hidden);
}
BENCHMARK(BM_ResizeFullAndBack)->Unit(benchmark::kMillisecond);

// A typed byte and a BackSpace in turn, each routed like a real key press
// and redrawn; the text stays the same length on average.
void BM_KeyRedraw(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    drain_events();
    g_file_entry->has_focus = true;
    g_focused_entry = g_file_entry;
    g_file_entry->set_text("/home/user/.bash_history");
    XEvent ev{};
    ev.xkey.type = KeyPress;
    ev.xkey.display = g_bench_display;
    ev.xkey.window = g_window;
    KeyCode a = XKeysymToKeycode(g_bench_display, XK_a);
    KeyCode bs = XKeysymToKeycode(g_bench_display, XK_BackSpace);
    bool type = true;
    for (auto _ : state) {
        ev.xkey.keycode = type ? a : bs;
        type = !type;
        gui_handle_event(ev);
        XSync(g_bench_display, False);
    }
}
BENCHMARK(BM_KeyRedraw)->Unit(benchmark::kMillisecond);

const std::string& big_history() {
    static std::string path;
    if (!path.empty()) return path;
    char tmpl[] = "/tmp/cmdlens-bench-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0) return path;
    close(fd);
    static const char* cmds[] = {"ls -la", "git status", "git commit -m wip", "cd ..", "make -j8",
                                 "sudo apt update", "docker ps", "kubectl get pods", "vim notes.txt",
                                 "cargo build --release", "npm test", "systemctl status ssh",
                                 "grep -rn TODO src", "python3 tool.py", "ssh host", "cat log"};
    std::ofstream f(tmpl, std::ios::binary);
    for (long i = 0; f.tellp() < 100000000; ++i) {
        if (i % 4 == 0)
            f << '#' << (1700000000L + i * 37) << '\n';
        else
            f << cmds[(i * 7 + i / 13) % 16] << ' ' << (i % 97) << '\n';
    }
    path = tmpl;
    return path;
}

// Scan of a 100 MB history (7 million lines) from the key press to its
// report and chart drawn: the scan, then what the window does with its
// result (the chart's figures, the report's text) and a full redraw.
void BM_Scan100MB(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string& hist = big_history();
    if (hist.empty()) {
        state.SkipWithError("cannot write the history");
        return;
    }
    drain_events();
    g_file_entry->set_text(hist);
    g_top_entry->set_text("15");
    int rc = -1;
    for (auto _ : state) {
        const GuiScanPlan plan = prepare_scan();
        const GuiRun run = scan_run(plan.query, CancelToken::never());
        rc = run.result.rc;
        g_chart->set_data(run.figures.chart);
        g_frame.chart = chart_state(run.result.rc, run.figures.with_ts);
        gui_relayout();
        show_result(run.result, "scan: rc " + std::to_string(run.result.rc), &run);
        draw_all();
        XSync(g_bench_display, False);
    }
    if (rc != 0 || g_frame.chart != GuiChart::Full) state.SkipWithError("the scan showed no chart");
}
BENCHMARK(BM_Scan100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The answer bar shown over a scanned report of 15 rows: a
// redraw with the bar and the chart, and a resize to the screen and back
// that gives the report its wide columns and takes them away again.
void show_bar_and_report() {
    static std::string path;
    if (path.empty()) {
        char tmpl[] = "/tmp/cmdlens-bench-bar-XXXXXX";
        const int fd = mkstemp(tmpl);
        if (fd >= 0) close(fd);
        std::ofstream f(tmpl, std::ios::binary);
        for (long i = 0; i < 4000; ++i) f << '#' << (1700000000L + i * 3607) << "\ncmd" << (i * 7 % 40) << " x\n";
        path = tmpl;
    }
    g_file_entry->set_text(path);
    g_top_entry->set_text("15");
    gui_answer_bar_show();
    const GuiScanPlan plan = prepare_scan();
    GuiRun run = scan_run(plan.query, CancelToken::never(), g_frame.width, g_frame.scale);
    g_chart->set_data(run.figures.chart);
    g_frame.chart = chart_state(run.result.rc, run.figures.with_ts);
    gui_relayout();
    show_result(run.result, "scan: rc 0", &run, false);
    gui_report_keep(run, gui_report_columns(g_frame.width, g_frame.scale, run.figures.with_ts));
}

void BM_DrawAllAnswerBar(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    drain_events();
    show_bar_and_report();
    draw_all();  // warm
    XSync(g_bench_display, False);
    for (auto _ : state) {
        draw_all();
        XSync(g_bench_display, False);
    }
}
BENCHMARK(BM_DrawAllAnswerBar)->Unit(benchmark::kMillisecond);

void BM_ResizeFullAndBackWithColumns(benchmark::State& state) {
    if (!ensure_window()) {
        state.SkipWithError("no display");
        return;
    }
    drain_events();
    show_bar_and_report();
    const int screen = VXXDefaultScreen(g_bench_display);
    const int fw = VXXDisplayWidth(g_bench_display, screen) - 2, fh = VXXDisplayHeight(g_bench_display, screen) - 2;
    for (auto _ : state) {
        resize_window(fw, fh);
        resize_window(760, 560);
    }
    drain_events();
}
BENCHMARK(BM_ResizeFullAndBackWithColumns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    if (vxtest::xvfb_display().empty()) {
        std::fprintf(stderr, "gui_bench: no X display (is Xvfb installed?)\n");
        return 1;
    }
    // The common options settle the theme (VENTRIX_THEME) and render mode.
    const char* opt_argv[] = {"gui_bench"};
    if (vx_options_parse(1, opt_argv, "gui_bench", "1.0.0", "", {}, {}, g_opts) != 0) return 2;
    g_theme = g_opts.theme;

    // The actions echo every report, as the program does; keep that off
    // the benchmark's own output.
    int report_fd = dup(1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::ofstream report("/proc/self/fd/" + std::to_string(report_fd));

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&report);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!big_history().empty()) std::remove(big_history().c_str());
    return 0;
}

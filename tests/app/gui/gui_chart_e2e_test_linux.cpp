// The chart panel, the growing layout and the scale in the real window on a
// private Xvfb: the first screen against the pictures taken before the
// chart existed, the bars against the counts, the relayout on a resize, the
// minimum size, the Since choice and the scale read from a fake Xft.dpi.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "gui_actions.h"
#include "gui_expect.h"
#include "gui_harness.h"
#include "gui_layout.h"
#include "gui_start_size.h"
#include "gui_open.h"
#include "logic.h"
#include "mock_report.h"
#include "vx_chart.h"
#include "vx_dropdown.h"
#include "vx_scale.h"
#include "vx_style.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"
#include "vxtest.h"
#include "vxtest_gtest.h"
#include "vxtest_png.h"
#include "vxtest_look.h"

namespace {

using gui::App;
using gui::Image;

int distance(unsigned a, Srgb b) {
    return std::abs(static_cast<int>((a >> 16) & 255) - b.r) + std::abs(static_cast<int>((a >> 8) & 255) - b.g) +
           std::abs(static_cast<int>(a & 255) - b.b);
}

unsigned packed(Srgb c) { return static_cast<unsigned>((c.r << 16) | (c.g << 8) | c.b); }

using vxtest::Look;

// Hours (UTC) and how many commands each gets: 09 is the busiest.
const int kHours[][2] = {{2, 3}, {9, 12}, {14, 6}, {20, 1}};

std::string timed_history() {
    std::string h;
    const long long day = 1766361600;  // 2025-12-22 00:00 UTC, a Monday
    for (const auto& hc : kHours)
        for (int i = 0; i < hc[1]; ++i)
            h += "#" + std::to_string(day + hc[0] * 3600 + i * 60) + "\ncmd" + std::to_string(i % 3) + "\n";
    return h;
}

class GuiChartE2E : public vxtest::DisplayTest {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        ASSERT_NE(display_, nullptr);
        setenv("TZ", "UTC", 1);
        for (const char* v : {"VENTRIX_THEME", "VENTRIX_RENDER_MODE", "VENTRIX_ROUNDED", "VENTRIX_NO_CACHE",
                              "VENTRIX_SCALE", "CMDLENS_SCAN_AT_START"})
            unsetenv(v);
    }

    std::unique_ptr<App> launch(const std::vector<std::string>& args = {},
                                std::map<std::string, std::string> env = {}) {
        env.emplace("HOME", dir_.path());
        env.emplace("TZ", "UTC");
        auto app = std::make_unique<App>(vxtest::cmdlens_bin(), args, dir_.path(), env, dir_.path());
        EXPECT_NE(app->find_window(), 0u) << "no window; stderr: " << app->err();
        return app;
    }

    Image area(const App& app, const GuiRect& r) {
        XSync(display_, False);
        return gui::grab(display_, app.window(), r.x1, r.y1, r.width(), r.height());
    }

    XWindowAttributes attributes(const App& app) {
        XWindowAttributes wa{};
        XSync(display_, False);
        XGetWindowAttributes(display_, app.window(), &wa);
        return wa;
    }

    // Types a file into the field and starts the scan with Return; waits
    // until the program has echoed the report the console makes of it.
    void scan(App& app, const std::string& file, const std::string& want_out) {
        ASSERT_TRUE(app.click(300, 28));
        ASSERT_TRUE(app.type(file));
        ASSERT_TRUE(app.key("Return"));
        const std::string out = mock_result().out + want_out;
        EXPECT_TRUE(gui::wait_until([&] { return app.out() == out; }, 15)) << app.out();
        app.wait_idle(5);
    }

    void close_ok(App& app) {
        ASSERT_TRUE(gui::send_wm_delete(display_, app.window()));
        EXPECT_EQ(app.wait_exit(10), 0) << "stderr: " << app.err();
    }

    // A chart made here like the window's: same rect, font and data, for
    // the geometry the window drew with.
    VxChartGeometry chart_geometry(const GuiRect& r, const VxChartData& d) {
        styles_ = std::make_unique<SStyle_Manager>();
        styles_->display = display_;
        styles_->window = VXXRootWindow(display_, VXXDefaultScreen(display_));
        styles_->screen = VXXDefaultScreen(display_);
        styles_->gc = VXXDefaultGC(display_, styles_->screen);
        styles_->add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1,
                              gui::kFont);
        chart_ = std::make_unique<VxChart>();
        chart_->display = display_;
        chart_->window = styles_->window;
        chart_->gc = styles_->gc;
        chart_->styles = styles_.get();
        gui_place(*chart_, r);
        chart_->set_data(d);
        return chart_->geometry();
    }

    vxtest::TempDir dir_;
    std::unique_ptr<SStyle_Manager> styles_;
    std::unique_ptr<VxChart> chart_;
};

// Before a scan the launch screen at 760x560 is the one of the pictures,
// pixel for pixel, in the plain and a themed look.
TEST_F(GuiChartE2E, FirstScreenIsThePictures) {
    struct Case { const char* fixture; std::vector<std::string> args; } cases[] = {
        {"launch-flat-760x560.png", {}},
        {"launch-nord-760x560.png", {"--theme", "nord"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string png = dir_.path() + "/shot.png";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--screenshot", png});
        App app(vxtest::cmdlens_bin(), args, dir_.path(), {{"HOME", dir_.path()}, {"TZ", "UTC"}}, dir_.path());
        ASSERT_EQ(app.wait_exit(30), 0) << app.err();
        const vxtest::Picture got = vxtest::decode_png(vxtest::read_file(png));
        const vxtest::Picture want =
            vxtest::decode_png(vxtest::read_file(vxtest::source_dir() + "/tests/fixtures/gui/" + c.fixture));
        ASSERT_EQ(got.w, 760);
        ASSERT_EQ(got.h, 560);
        ASSERT_EQ(want.w, 760);
        ASSERT_EQ(want.h, 560);
        int differ = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < 560; ++y)
            for (int x = 0; x < 760; ++x) {
                if (got.at(x, y) == want.at(x, y)) continue;
                if (differ++ == 0) {
                    first_x = x;
                    first_y = y;
                }
            }
        EXPECT_EQ(differ, 0) << "first at " << first_x << "," << first_y;
        std::remove(png.c_str());
    }
}

// After a scan of a timed history the panel is above the report at 760x560:
// bar heights follow the counts, the busiest bar has its colour, every hour
// has its label; the report's first row moved below the panel.
TEST_F(GuiChartE2E, ChartOfAScanInBothLooks) {
    const std::string hist = dir_.write("h.txt", timed_history());
    const Result want = logic_run({"-f", hist, "-n", "15"});
    VxChartData d;
    for (const auto& hc : kHours) d.hours[hc[0]] = hc[1];
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Full);
    ASSERT_FALSE(l.chart.empty());
    for (const char* theme : {static_cast<const char*>(nullptr), "nord"}) {
        SCOPED_TRACE(theme ? theme : "flat");
        Look look(theme);
        const VxTheme* t = vx_theme_active_ref();
        auto app = launch(theme ? std::vector<std::string>{"--theme", theme} : std::vector<std::string>{});
        ASSERT_NE(app->window(), 0u);
        scan(*app, hist, want.out);
        const VxChartGeometry g = chart_geometry(l.chart, d);
        const Image shot = area(*app, l.chart);
        auto at = [&](int x, int y) { return shot.at(x - l.chart.x1, y - l.chart.y1); };
        const Srgb panel = t ? vx_srgb(t->surface) : Srgb{225, 225, 225};
        const int plot_h = g.plot.y2 - g.plot.y1 + 1;
        ASSERT_GT(plot_h, 30);
        for (int h = 0; h < 24; ++h) {
            SCOPED_TRACE(h);
            const VxChartRect& b = g.bars[static_cast<size_t>(h)];
            const int cx = (b.x1 + b.x2 + 1) / 2;
            int drawn = 0;
            for (int y = g.plot.y2; y >= g.plot.y1; --y)
                if (distance(at(cx, y), panel) > 24) drawn = g.plot.y2 - y + 1;
            const long long c = d.hours[h];
            const int height = c ? std::max(1, static_cast<int>((c * plot_h + 6) / 12)) : 0;
            EXPECT_NEAR(drawn, height, t ? 2 : 0);
            if (c >= 3) {
                const unsigned mid = at(cx, g.plot.y2 - 1);
                const Srgb colour = h == 9 ? chart_->busiest_colour() : chart_->bar_colour();
                if (t)
                    EXPECT_LT(distance(mid, colour), 40);
                else
                    EXPECT_EQ(mid, packed(colour));
            }
            // Its label under the plot, where the labels are not thinned out.
            int ink = 0;
            for (int y = g.label_y - 10; y <= g.label_y + 1; ++y)
                for (int x = b.x1 - 2; x <= b.x2 + 2; ++x) ink += distance(at(x, y), panel) > 60;
            if (h % 2 == 0) EXPECT_GT(ink, 6);
        }
        EXPECT_EQ(chart_->readout_text(), "busiest 09:00  12");
        // The pointer over hour 9: a frame over its column and the read-out
        // of its count.
        const VxChartRect& b9 = g.bars[9];
        const int cx9 = (b9.x1 + b9.x2 + 1) / 2;
        const GuiRect ro{g.readout.x1, g.readout.y1, g.readout.x2, g.readout.y2};
        const Image before = area(*app, ro);
        ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", std::to_string(cx9), std::to_string(g.plot.y2 - 2)}));
        const Srgb fg = t ? vx_srgb(t->fg) : Srgb{20, 20, 20};
        EXPECT_TRUE(gui::wait_until([&] {
            return area(*app, GuiRect{cx9, g.plot.y1 - 1, cx9, g.plot.y1 - 1}).at(0, 0) == packed(fg);
        }, 10));
        EXPECT_NE(gui::count_diff(area(*app, ro), before), 0) << "the read-out changed";
        ASSERT_TRUE(chart_->on_motion(cx9, g.plot.y2 - 2));
        EXPECT_EQ(chart_->readout_text(), "09:00-09:59  12");
        ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "700", "540"}));
        // The table (8 cmd0, 7 cmd1, 7 cmd2) has share bars under its count
        // fields: the first spans the field, the next 7/8 of it (flat look:
        // 6 pixels of padding).
        XFontStruct* font = XLoadQueryFont(display_, gui::kFont);
        ASSERT_NE(font, nullptr);
        const int cw = XTextWidth(font, "0", 1), rh = font->ascent + font->descent + 4;
        if (!t) {
            const int pad = 6;
            for (int k : {2, 3}) {
                SCOPED_TRACE(k);
                const GuiRect under{l.view.x1 + pad, l.view.y1 + pad + k * rh + font->ascent + font->descent + 1,
                                    l.view.x1 + pad + 7 * cw + 4, 0};
                // The pointer leaving the chart redraws the window; wait for
                // that frame rather than read one half drawn.
                const int want_bar = k == 2 ? 7 * cw : static_cast<int>(std::lround(7.0 / 8 * 7 * cw));
                int bar = 0;
                gui::wait_until([&] {
                    const Image gap = gui::grab(display_, app->window(), under.x1, under.y1, under.width(), 2);
                    bar = 0;
                    for (int x = 0; x < gap.w; ++x)
                        bar += gap.at(x, 0) == packed(vx_focus_colour()) && gap.at(x, 1) == gap.at(x, 0);
                    return bar == want_bar;
                }, 10);
                EXPECT_EQ(bar, want_bar);
            }
        }
        XFreeFont(display_, font);
        // The second tab: every command fell on a Monday, so one weekday
        // bar fills the plot in the busiest colour and the others are empty.
        ASSERT_TRUE(app->click((g.tabs[1].x1 + g.tabs[1].x2) / 2, (g.tabs[1].y1 + g.tabs[1].y2) / 2));
        d.weekdays[0] = 22;
        chart_->set_data(d);
        chart_->mode = VxChartMode::Week;
        const VxChartGeometry wg = chart_->geometry();
        ASSERT_EQ(wg.bars.size(), 7u);
        auto weekday_mid = [&](int i) {
            const VxChartRect& b = wg.bars[static_cast<size_t>(i)];
            return area(*app, GuiRect{(b.x1 + b.x2) / 2, wg.plot.y2 - 1, (b.x1 + b.x2) / 2, wg.plot.y2 - 1}).at(0, 0);
        };
        EXPECT_TRUE(gui::wait_until([&] { return distance(weekday_mid(0), chart_->busiest_colour()) < 40; }, 10));
        for (int i = 1; i < 7; ++i) EXPECT_LT(distance(weekday_mid(i), panel), 25) << i;
        // The report view starts below the panel.
        EXPECT_GT(l.view.y1, l.chart.y2);
        if (!t) {
            const unsigned view_bg = area(*app, l.view).at(l.view.width() - 10, l.view.height() - 10);
            EXPECT_EQ(view_bg, gui::rgb(255, 255, 255));
        }
        close_ok(*app);
    }
}

// A history without timestamps: in place of the chart, one line telling
// how to get them; the report starts right below it.
TEST_F(GuiChartE2E, NoTimestampsShowsTheHowToLine) {
    const std::string hist = dir_.write("u.txt", "ls\nmake\nls\n");
    const Result want = logic_run({"-f", hist, "-n", "15"});
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Line);
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    scan(*app, hist, want.out);
    const Image line = area(*app, l.chart);
    int ink = 0;
    for (unsigned p : line.px) ink += distance(p, Srgb{225, 225, 225}) > 60;
    EXPECT_GT(ink, 300) << "the how-to line is drawn";
    // The view's first text row is the report's header, below the line.
    const Image band = gui::grab(display_, app->window(), l.view.x1 + 6, l.view.y1 + 6, 300, 10);
    int text = 0;
    for (unsigned p : band.px) text += p != gui::rgb(255, 255, 255);
    EXPECT_GT(text, 20);
    close_ok(*app);
}

// Since "today" on a history whose stamps are all a year old: the panel's
// line says that no command falls in the window, pixel for pixel, not how
// to record timestamps.
TEST_F(GuiChartE2E, AnEmptyWindowSaysSo) {
    const std::string hist = dir_.write("h.txt", timed_history());
    const Result all = logic_run(gui::console_args(hist, "15", false));
    const Result today = logic_run(gui::console_args(hist, "15", false, since_value(1)));
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    scan(*app, hist, all.out);
    const GuiRect since = gui_layout(760, 560, 1.0, GuiChart::Full).since_choice;
    ASSERT_TRUE(app->click((since.x1 + since.x2) / 2, (since.y1 + since.y2) / 2));
    ASSERT_TRUE(app->key("Down"));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(gui::wait_until([&] { return app->out() == mock_result().out + all.out + today.out; }, 10))
        << app->out();
    // The line as the panel draws it: its muted text, legible on its fill.
    const GuiRect line = gui_layout(760, 560, 1.0, GuiChart::Line).chart;
    const Srgb panel{225, 225, 225};
    const Srgb muted = vx_legible(vx_mix(Srgb{20, 20, 20}, panel, 0.45), panel, kVxTextContrast);
    XFontStruct* f = XLoadQueryFont(display_, gui::kFont);
    ASSERT_NE(f, nullptr);
    const int base = (line.height() - 1 + f->ascent - f->descent) / 2;
    const std::string note = "No commands today: every timestamp is older (Since: today)";
    const int w = XTextWidth(f, note.data(), static_cast<int>(note.size())) + 4;
    XFreeFont(display_, f);
    const GuiRect band{line.x1 + 6, line.y1 + 3, line.x1 + 6 + w, line.y2 - 3};
    const Image want =
        gui::render_expected(display_, band.width(), band.height(), packed(panel), packed(muted),
                             {{line.x1 + 6 + 2 - band.x1, line.y1 + base - band.y1, note}});
    int differ = -1;
    EXPECT_TRUE(gui::wait_until([&] { return (differ = gui::count_diff(area(*app, band), want)) == 0; }, 10))
        << differ << " pixels differ";
    close_ok(*app);
}

// A scan that fails or is stopped takes the last file's chart away with
// it: the report view is back where the panel was, so nothing beside the
// error reads as its data. A good scan brings the panel back; while a long
// one reads, the last report is dimmed.
TEST_F(GuiChartE2E, AFailedOrStoppedScanLeavesNoChart) {
    const std::string hist = dir_.write("h.txt", timed_history());
    const std::string fifo = dir_.path() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir_.write_sparse("big.history", 1ULL << 40);
    const GuiRect c = gui_layout(760, 560, 1.0, GuiChart::Full).chart;
    const GuiRect spot{c.x2 - 12, c.y2 - 3, c.x2 - 12, c.y2 - 3};
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    auto shows = [&](unsigned want_px) {
        return gui::wait_until([&] { return area(*app, spot).at(0, 0) == want_px; }, 10);
    };
    auto retype = [&](const std::string& file) {
        ASSERT_TRUE(app->click(300, 28));
        ASSERT_TRUE(app->key("ctrl+a"));
        ASSERT_TRUE(app->type(file));
        ASSERT_TRUE(app->key("Return"));
    };
    const unsigned panel = gui::rgb(225, 225, 225), view = gui::rgb(255, 255, 255);
    for (const std::string& bad : {dir_.path() + "/missing", fifo, big}) {
        SCOPED_TRACE(bad);
        retype(hist);
        ASSERT_TRUE(shows(panel));
        retype(bad);
        if (bad == big) {
            const long before = app->cpu_ticks();
            ASSERT_TRUE(gui::wait_until([&] { return app->cpu_ticks() - before > 20; }, 20));
            // While it reads, the last report stands dimmed (the view's
            // disabled face) beside its dimmed chart.
            const GuiRect v = gui_layout(760, 560, 1.0, GuiChart::Full).view;
            const GuiRect in{v.x2 - 10, v.y2 - 10, v.x2 - 10, v.y2 - 10};
            EXPECT_TRUE(gui::wait_until([&] { return area(*app, in).at(0, 0) == gui::rgb(235, 235, 235); }, 10))
                << std::hex << area(*app, in).at(0, 0);
            ASSERT_TRUE(app->key("Escape"));
        }
        EXPECT_TRUE(shows(view)) << std::hex << area(*app, spot).at(0, 0);
    }
    app->wait_idle(5);
    close_ok(*app);
}

// A resize moves every widget to the layout of the new size: to full
// screen (the chart beside the report) and back; at the minimum size every
// button still answers a click.
TEST_F(GuiChartE2E, LayoutFollowsResizes) {
    const std::string hist = dir_.write("h.txt", timed_history());
    const Result want = logic_run({"-f", hist, "-n", "15"});
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    scan(*app, hist, want.out);
    const Srgb panel{225, 225, 225};
    struct Size { int w, h; bool beside; } sizes[] = {{1278, 1022, true}, {760, 560, false}, {640, 504, false}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // At the screen's corner: a window's pixels can be read only where
        // they are on the screen.
        ASSERT_TRUE(app->xdo({"windowmove", "%w", "0", "0"}));
        ASSERT_TRUE(app->xdo({"windowsize", "%w", std::to_string(s.w), std::to_string(s.h)}));
        ASSERT_TRUE(gui::wait_until([&] { return attributes(*app).width == s.w && attributes(*app).height == s.h; }, 10));
        const GuiLayout l = gui_layout(s.w, s.h, 1.0, GuiChart::Full);
        EXPECT_EQ(l.chart_beside, s.beside);
        // The panel's colour fills its rect's inner corner, and the summary
        // band carries the report's last line at its new height.
        const GuiRect in{l.chart.x2 - 12, l.chart.y2 - 3, l.chart.x2 - 6, l.chart.y2 - 3};
        EXPECT_TRUE(gui::wait_until([&] { return area(*app, in).at(0, 0) == packed(panel); }, 10))
            << std::hex << area(*app, in).at(0, 0);
        // The summary band is drawn after the panel in the same frame: wait
        // for it too rather than read it before it comes.
        int ink = 0;
        gui::wait_until([&] {
            ink = 0;
            for (unsigned p : area(*app, l.summary_label).px) ink += p != gui::rgb(255, 255, 255);
            return ink > 20;
        }, 10);
        EXPECT_GT(ink, 20);
        // The file field reaches the right margin: its edge is drawn there
        // and the margin beyond it is the window's.
        const int fy = (l.file_entry.y1 + l.file_entry.y2) / 2;
        EXPECT_NE(area(*app, GuiRect{l.file_entry.x2, fy, l.file_entry.x2, fy}).at(0, 0), gui::rgb(255, 255, 255));
        EXPECT_EQ(area(*app, GuiRect{l.file_entry.x2 + 4, fy, l.file_entry.x2 + 4, fy}).at(0, 0),
                  gui::rgb(255, 255, 255));
    }
    // At the minimum size Show mock is still where the layout puts it.
    const GuiRect mock = gui_layout(640, 504, 1.0, GuiChart::Full).mock_button;
    ASSERT_TRUE(app->click((mock.x1 + mock.x2) / 2, (mock.y1 + mock.y2) / 2));
    EXPECT_TRUE(gui::wait_until([&] { return app->out() == mock_result().out + want.out + mock_result().out; }, 10));
    close_ok(*app);
}

// A size asked below the minimum starts at the minimum, which stays in
// the size hints, and says so on the standard error stream.
TEST_F(GuiChartE2E, BelowTheMinimumStartsAtIt) {
    auto app = launch({"--geometry", "200x150"});
    ASSERT_NE(app->window(), 0u);
    const GuiSize m = gui_min_size(1.0);
    EXPECT_TRUE(gui::wait_until([&] { return attributes(*app).width == m.width; }, 5));
    EXPECT_EQ(attributes(*app).height, m.height);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display_, app->window(), &hints, &supplied));
    EXPECT_EQ(hints.min_width, m.width);
    EXPECT_EQ(hints.min_height, m.height);
    const std::string err = app->err();
    EXPECT_NE(err.find("200x150 is below the window's minimum"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    close_ok(*app);
}

// --fullscreen marks the window for the window manager before it maps
// (_NET_WM_STATE_FULLSCREEN) and takes the screen; F11 goes to full screen
// and back to the place it had, with no manager to do it (a bare server).
TEST_F(GuiChartE2E, FullScreenAndF11) {
    const int scr = VXXDefaultScreen(display_);
    const int sw = VXXDisplayWidth(display_, scr) - 2, sh = VXXDisplayHeight(display_, scr) - 2;
    auto state_atoms = [&](Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> out;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_STATE", False), 0, 16, False, XA_ATOM,
                               &type, &format, &n, &after, &data) == Success && data) {
            const long* v = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < n; ++i) out.push_back(static_cast<Atom>(v[i]));
        }
        if (data) XFree(data);
        return out;
    };
    const Atom fs = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    {
        auto app = launch({"--fullscreen"});
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(state_atoms(app->window()), std::vector<Atom>{fs});
        EXPECT_TRUE(gui::wait_until([&] { return attributes(*app).width == sw; }, 5));
        EXPECT_EQ(attributes(*app).height, sh);
        close_ok(*app);
    }
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    EXPECT_TRUE(state_atoms(app->window()).empty());
    ASSERT_TRUE(app->key("F11"));
    EXPECT_TRUE(gui::wait_until([&] { return attributes(*app).width == sw && attributes(*app).height == sh; }, 5));
    // The layout follows: the chart would go beside the report.
    ASSERT_TRUE(app->key("F11"));
    EXPECT_TRUE(gui::wait_until([&] { return attributes(*app).width == 760 && attributes(*app).height == 560; }, 5));
    close_ok(*app);
}

// The Since list: a click opens it, a click on "7 days" picks it, and the
// keyboard picks "a year" (Space, Down twice, Return). Each pick is one
// scan with the console's --since, and nothing scans while the list is
// open or the highlight moves: the output is the console's answers, one
// each.
TEST_F(GuiChartE2E, SinceListScansOncePerPick) {
    const std::string hist = dir_.write("h.txt", timed_history());
    const Result all = logic_run(gui::console_args(hist, "15", false));
    EXPECT_EQ(since_value(0), "");
    EXPECT_EQ(since_value(2), "7d");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    scan(*app, hist, all.out);
    const GuiRect since = gui_layout(760, 560, 1.0, GuiChart::Full).since_choice;
    ASSERT_TRUE(app->click((since.x1 + since.x2) / 2, (since.y1 + since.y2) / 2));
    app->wait_idle(5);
    EXPECT_EQ(app->out(), mock_result().out + all.out) << "opening the list scans nothing";
    // The list's rows as the window's dropdown lays them out with its face.
    VxDropdown d;
    SStyle_Manager styles;
    styles.display = display_;
    styles.screen = VXXDefaultScreen(display_);
    styles.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1, gui::kFont);
    d.styles = &styles;
    gui_place(d, since);
    d.set_items(kGuiSinceItems, 0);
    const VxDropdownRect row = d.row_rect(2);
    // The window line names the minute a window starts: the window's scan
    // falls between the console's report made before the pick and one made
    // after it, so it matches one of them.
    std::string seen = mock_result().out + all.out;
    auto console = [&](const std::string& when) {
        return logic_run(gui::console_args(hist, "15", false, when)).out;
    };
    auto scanned_since = [&](const std::string& when, const std::string& before) {
        return gui::wait_until(
            [&] {
                const std::string o = app->out();
                if (o.size() <= seen.size() || o.compare(0, seen.size(), seen) != 0) return false;
                const std::string tail = o.substr(seen.size());
                if (tail != before && tail != console(when)) return false;
                seen = o;
                return true;
            },
            10);
    };
    std::string before = console(since_value(2));
    ASSERT_TRUE(app->click((row.x1 + row.x2) / 2, (row.y1 + row.y2) / 2));
    EXPECT_TRUE(scanned_since(since_value(2), before)) << app->out();
    // The focus is on the list's button now: the keyboard path.
    ASSERT_TRUE(app->key("space"));
    ASSERT_TRUE(app->key("Down"));
    ASSERT_TRUE(app->key("Down"));
    app->wait_idle(5);
    EXPECT_EQ(app->out(), seen) << "moving the highlight scans nothing";
    before = console(since_value(4));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(scanned_since(since_value(4), before)) << app->out();
    app->wait_idle(5);
    close_ok(*app);
}

// The Since choice's last item shows the console's year in review of the
// current year, in its ASCII form.
TEST_F(GuiChartE2E, SinceChoiceYearReview) {
    const std::string hist = dir_.write("h.txt", timed_history());
    const Result all = logic_run(gui::console_args(hist, "15", false));
    std::vector<std::string> args = gui::console_args(hist, "15", false);
    args.insert(args.end(), {"--year", "--ascii"});
    const Result review = logic_run(args);
    ASSERT_EQ(review.rc, 0);
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    scan(*app, hist, all.out);
    const GuiRect since = gui_layout(760, 560, 1.0, GuiChart::Full).since_choice;
    // The list opened, its last row picked from the keyboard.
    ASSERT_TRUE(app->click((since.x1 + since.x2) / 2, (since.y1 + since.y2) / 2));
    for (int i = 1; i < static_cast<int>(kGuiSinceItems.size()); ++i) ASSERT_TRUE(app->key("Down"));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(gui::wait_until([&] {
        const std::string out = app->out();
        return out.size() >= review.out.size() && out.compare(out.size() - review.out.size(), review.out.size(), review.out) == 0;
    }, 10));
    close_ok(*app);
}

// The scale from a fake Xft.dpi on the server: 192 dpi makes the window
// twice the size with the 20-pixel face; VENTRIX_SCALE and --scale win.
TEST_F(GuiChartE2E, ScaleFromXftDpi) {
    // The fake resource goes away however the test ends.
    struct FakeDpi {
        Display* d;
        Window root;
        explicit FakeDpi(Display* dpy) : d(dpy), root(VXXRootWindow(dpy, VXXDefaultScreen(dpy))) {
            const char res[] = "Xft.dpi:\t192\n";
            XChangeProperty(d, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(res), static_cast<int>(sizeof res - 1));
            XSync(d, False);
        }
        ~FakeDpi() {
            XDeleteProperty(d, root, XA_RESOURCE_MANAGER);
            XSync(d, False);
        }
    } fake(display_);
    struct Case { std::vector<std::string> args; std::map<std::string, std::string> env; double s; } cases[] = {
        {{}, {}, 2.0},
        {{}, {{"VENTRIX_SCALE", "1.5"}}, 1.5},
        {{"--scale", "1"}, {{"VENTRIX_SCALE", "1.5"}}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        auto app = launch(c.args, c.env);
        ASSERT_NE(app->window(), 0u);
        // Within the screen: at 2 the default is larger than this one.
        const int scr = VXXDefaultScreen(display_);
        const GuiStartSize start =
            gui_start_size(0, 0, c.s, GuiSize{VXXDisplayWidth(display_, scr) - 2, VXXDisplayHeight(display_, scr) - 2});
        const GuiSize want = start.size;
        EXPECT_TRUE(gui::wait_until([&] { return attributes(*app).width == want.width; }, 5));
        EXPECT_EQ(attributes(*app).height, want.height);
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(display_, app->window(), &hints, &supplied));
        EXPECT_EQ(hints.min_width, start.min.width);
        EXPECT_EQ(hints.min_height, start.min.height);
        EXPECT_LE(start.min.width, VXXDisplayWidth(display_, scr));
        EXPECT_LE(start.min.height, VXXDisplayHeight(display_, scr));
        // The status band's text is as tall as the face for the scale.
        // Its start only: a window's pixels can be read where they are on
        // the screen.
        GuiRect status = gui_layout(want.width, want.height, c.s, GuiChart::Hidden).status_label;
        status.x2 = status.x1 + 400;
        Image band;
        int top = -1, bottom = -1;
        gui::wait_until([&] {
            band = area(*app, status);
            top = bottom = -1;
            for (int y = 0; y < band.h; ++y)
                for (int x = 0; x < band.w; ++x)
                    if (band.at(x, y) != gui::rgb(255, 255, 255)) {
                        if (top < 0) top = y;
                        bottom = y;
                    }
            return top >= 0;
        }, 10);
        const int px = vx_scaled_font_px(c.s);
        EXPECT_GE(bottom - top + 1, px * 6 / 10) << "face " << px;
        EXPECT_LE(bottom - top + 1, px);
        close_ok(*app);
    }
}

}  // namespace

// The window as a desktop window, on a private Xvfb driven with xdotool:
// the keyboard alone (focus at launch, Tab order, Space/Return, Ctrl+Q), the
// wheel and the scroll bar, the selections read and written with xclip,
// a non-ASCII file name, a FIFO, a long read stopped, and what the window
// tells a window manager.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "gui_actions.h"
#include "gui_harness.h"
#include "gui_layout.h"
#include "logic.h"
#include "mock_report.h"
#include "vx_utf8.h"
#include "vxtest.h"
#include "vxtest_gtest.h"

namespace {

using gui::App;
using gui::Image;
using gui::TextAt;
using vxtest::lines;

const unsigned kWhite = gui::rgb(255, 255, 255);
const unsigned kInk = gui::rgb(20, 20, 20);

class GuiKeys : public vxtest::DisplayTest {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        ASSERT_NE(display_, nullptr);
        setenv("TZ", "UTC", 1);
        unsetenv("VENTRIX_THEME");
        unsetenv("VENTRIX_RENDER_MODE");
        unsetenv("VENTRIX_ROUNDED");
        metrics_ = gui::font_metrics(display_);
        ASSERT_GT(metrics_.ascent, 0);
    }

    // The program with its launch frame drawn and the pointer over its
    // summary band, where a click or the wheel does nothing.
    std::unique_ptr<App> launch() {
        auto app = std::make_unique<App>(
            vxtest::cmdlens_bin(), std::vector<std::string>{}, dir_.path(),
            std::map<std::string, std::string>{{"HOME", dir_.path()}}, dir_.path());
        EXPECT_NE(app->find_window(), 0u) << app->err();
        if (app->window()) {
            EXPECT_TRUE(status_is(*app, "mock data (launch)"));
            app->xdo({"mousemove", "--window", "%w", "700", "540"});
        }
        return app;
    }

    Image area(const App& app, int x, int y, int w, int h) {
        XSync(display_, False);
        return gui::grab(display_, app.window(), x, y, w, h);
    }
    bool matches(const App& app, int x, int y, const Image& want, double timeout = 10) {
        return gui::wait_until(
            [&] { return gui::count_diff(area(app, x, y, want.w, want.h), want) == 0; }, timeout);
    }
    bool status_is(const App& app, const std::string& text) {
        int lh = metrics_.ascent + metrics_.descent + 2;
        int base = static_cast<int>((22 - lh) * 0.5) + metrics_.ascent;
        return matches(app, 20, 168,
                       gui::render_expected(display_, 720, 22, kWhite, kInk, {{2, base, text}}));
    }
    int row_height() const { return metrics_.ascent + metrics_.descent + 4; }
    // Where the report view is: below the chart panel once a scan shows it.
    GuiRect view_rect() const { return gui_layout(760, 560, 1.0, chart_).view; }
    // Each row's glyphs and the pixel row under them; the gap below is the
    // table's share bars'.
    bool view_rows_are(const App& app, const std::vector<std::string>& rows) {
        const int glyphs = metrics_.ascent + metrics_.descent + 1;
        for (size_t k = 0; k < rows.size(); ++k) {
            Image want = gui::render_expected(display_, 700, glyphs, kWhite, kInk, {{0, metrics_.ascent, rows[k]}});
            if (!matches(app, view_rect().x1 + 6, view_rect().y1 + 6 + static_cast<int>(k) * row_height(), want))
                return false;
        }
        return true;
    }
    bool keys(const App& app, std::vector<std::string> names) {
        names.insert(names.begin(), "key");
        return const_cast<App&>(app).xdo(names);
    }
    void quit_ok(App& app) {
        ASSERT_TRUE(app.key("ctrl+q"));
        EXPECT_EQ(app.wait_exit(10), 0) << app.err();
    }
    static std::string xclip_out(const std::string& selection) {
        std::string out;
        gui::run_cmd({"xclip", "-o", "-selection", selection}, &out, 5);
        return out;
    }
    static bool xclip_in(const std::string& selection, const std::string& text,
                         const std::string& dir) {
        std::string f = dir + "/clip.in";
        std::ofstream(f, std::ios::binary) << text;
        return gui::run_cmd({"xclip", "-i", "-selection", selection, f}, nullptr, 5) == 0;
    }

    static gui::Metrics metrics_;
    vxtest::TempDir dir_;
    GuiChart chart_ = GuiChart::Hidden;  // what the window shows now
};
gui::Metrics GuiKeys::metrics_;

// The whole round from the keyboard: the path typed with no click, then
// every widget in Tab order activated by Space or Return, Shift+Tab back.
TEST_F(GuiKeys, TabThroughEveryWidgetAndActivateIt) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls\nls\nmake\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    Result plain = logic_run({"-f", hist});
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    // Top N: replaced by "1"; By hour: on; past Since and the answer bar
    // the scan showed (Answer, Smart keys, Ignore) to Scan.
    ASSERT_TRUE(keys(*app, {"Tab", "ctrl+a", "1", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "Tab", "space"}));
    Result hourly = logic_run({"-f", hist, "-n", "1", "--by-hour"});
    ASSERT_TRUE(app->wait_idle(10));
    // Run selftest with Return, Show mock with Space.
    ASSERT_TRUE(keys(*app, {"Tab", "Return"}));
    EXPECT_TRUE(status_is(*app, "selftest: rc 0"));
    ASSERT_TRUE(keys(*app, {"Tab", "space"}));
    EXPECT_TRUE(status_is(*app, "mock data"));
    // Report view, around to the file field, and back to Run selftest.
    ASSERT_TRUE(keys(*app, {"Tab", "Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return"}));
    EXPECT_TRUE(status_is(*app, "selftest: rc 0"));
    // Escape with nothing running changes nothing.
    ASSERT_TRUE(app->key("Escape"));
    EXPECT_TRUE(status_is(*app, "selftest: rc 0"));
    quit_ok(*app);
    Result self = logic_run({"--selftest"});
    Result mock = mock_result();
    EXPECT_EQ(app->out(), mock.out + plain.out + hourly.out + self.out + mock.out + self.out);
}

// A read that would take minutes (a terabyte of a sparse file's zeros, one
// endless line): Escape stops it and the next scan's report comes at once;
// a scan started while one reads replaces it. Neither stopped read prints.
TEST_F(GuiKeys, EscapeAndANewScanStopALongRead) {
    const std::string big = dir_.write_sparse("big.history", 1ULL << 40);
    const std::string one = dir_.write("one.txt", "ls\nls\nmake\n"), two = dir_.write("two.txt", "git log\n");
    const Result first = logic_run({"-f", one}), second = logic_run({"-f", two});
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    // The read is under way once the program has spent a third of a
    // second of CPU time on it.
    auto reading = [&] {
        const long before = app->cpu_ticks();
        return gui::wait_until([&] { return app->cpu_ticks() - before > 33; }, 20);
    };
    ASSERT_TRUE(app->type(big));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(reading());
    ASSERT_TRUE(app->key("Escape"));
    EXPECT_TRUE(status_is(*app, "scan: cancelled"));
    EXPECT_TRUE(app->wait_idle(10));  // nothing reads on
    ASSERT_TRUE(keys(*app, {"ctrl+a"}));
    ASSERT_TRUE(app->type(one));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    chart_ = GuiChart::Line;  // no timestamps
    EXPECT_TRUE(view_rows_are(*app, lines(first.out)));

    ASSERT_TRUE(keys(*app, {"ctrl+a"}));
    ASSERT_TRUE(app->type(big));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(reading());
    ASSERT_TRUE(keys(*app, {"ctrl+a"}));
    ASSERT_TRUE(app->type(two));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(view_rows_are(*app, lines(second.out)));
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    EXPECT_TRUE(app->wait_idle(10));
    quit_ok(*app);
    EXPECT_EQ(app->out(), mock_result().out + first.out + second.out);
}

// One focus ring at a time, in Tab order and back; a click moves it. Each
// widget is probed on a short row across its left edge, where its ring
// runs (fields and the check box on the edge, buttons 3 pixels inside).
TEST_F(GuiKeys, OneFocusRingFollowsTabAndClicks) {
    struct Probe {
        const char* what;
        int x0, x1, y;
    } probes[] = {
        {"file field", 143, 149, 28}, {"top N", 143, 149, 68},     {"by hour", 343, 349, 68},
        {"since", 490, 496, 68},
        {"scan", 20, 26, 141},        {"selftest", 150, 156, 141}, {"mock", 310, 316, 141},
        {"report", 18, 24, 350},
    };
    const unsigned ring = gui::rgb(60, 120, 200);
    auto ringed = [&](const App& app) {
        std::string on;
        for (const auto& p : probes) {
            Image row = area(app, p.x0, p.y, p.x1 - p.x0 + 1, 1);
            if (std::find(row.px.begin(), row.px.end(), ring) != row.px.end())
                on += std::string(on.empty() ? "" : ",") + p.what;
        }
        return on;
    };
    auto wait_ring = [&](const App& app, const std::string& want) {
        std::string got;
        bool ok = gui::wait_until([&] { return (got = ringed(app)) == want; }, 10);
        EXPECT_TRUE(ok) << "rings on [" << got << "], want [" << want << "]";
    };
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    const size_t n = sizeof probes / sizeof probes[0];
    for (size_t i = 0; i <= n; ++i) {
        wait_ring(*app, probes[i % n].what);
        ASSERT_TRUE(app->key("Tab"));
    }
    // Now on "top N"; back twice: the report, cyclically.
    ASSERT_TRUE(keys(*app, {"shift+Tab", "shift+Tab"}));
    wait_ring(*app, "report");
    ASSERT_TRUE(app->click(375, 141));  // Show mock
    wait_ring(*app, "mock");
    ASSERT_TRUE(app->click(400, 300, 5));  // the wheel takes no focus
    wait_ring(*app, "mock");
    quit_ok(*app);
}

// A report taller than the view: three rows a wheel notch wherever the
// pointer is over it, the scroll bar's thumb dragged to the end.
TEST_F(GuiKeys, WheelAndScrollBar) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "cmd" + std::to_string(100 + i) + "\n";
    std::string hist = dir_.write("h.txt", text);
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(keys(*app, {"Tab", "ctrl+a"}));
    ASSERT_TRUE(app->type("100"));
    ASSERT_TRUE(keys(*app, {"shift+Tab"}));
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    std::vector<std::string> rows = lines(logic_run({"-f", hist, "-n", "100"}).out);
    rows.push_back("");  // the report ends with a newline
    chart_ = GuiChart::Line;  // no timestamps: the how-to line above the view
    ASSERT_TRUE(view_rows_are(*app, {rows[0], rows[1]}));

    ASSERT_TRUE(app->click(400, 300, 5));
    EXPECT_TRUE(view_rows_are(*app, {rows[3], rows[4]}));
    ASSERT_TRUE(app->click(60, 480, 5));
    EXPECT_TRUE(view_rows_are(*app, {rows[6], rows[7]}));
    ASSERT_TRUE(app->click(400, 300, 4));
    EXPECT_TRUE(view_rows_are(*app, {rows[3], rows[4]}));
    // The wheel left the focus in the file field: Return scans again.
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(view_rows_are(*app, {rows[0], rows[1]}));

    // The thumb sits at the top of the track (x 732..737 from 3 pixels
    // below the view's top); dragged past the bottom it shows the last rows.
    const int track = view_rect().y1 + 7;
    int visible = (view_rect().height() - 1 - 12) / row_height();  // h() is y2 - y1
    int max_top = static_cast<int>(rows.size()) - visible;
    ASSERT_GT(max_top, 6);
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "734", std::to_string(track), "mousedown", "1", "mousemove",
                          "--window", "%w", "734", "400", "mousemove", "--window", "%w", "734",
                          "530", "mouseup", "1"}));
    EXPECT_TRUE(view_rows_are(*app, {rows[max_top], rows[max_top + 1]}));
    // A press on the track above the thumb pages up.
    ASSERT_TRUE(app->click(734, track));
    EXPECT_TRUE(view_rows_are(*app, {rows[max_top - visible > 0 ? max_top - visible : 0]}));
    quit_ok(*app);
}

// Ctrl+A, Ctrl+C in the report and a mouse selection reach CLIPBOARD and
// PRIMARY; Ctrl+V, Shift+Insert and a middle click paste into the field.
TEST_F(GuiKeys, ClipboardBothWays) {
    std::string hist = dir_.write("h.txt", "ls\nmake\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    Result mock = mock_result();
    ASSERT_TRUE(app->click(400, 300));  // the report view takes the focus
    ASSERT_TRUE(keys(*app, {"ctrl+a", "ctrl+c"}));
    EXPECT_TRUE(gui::wait_until([&] { return xclip_out("clipboard") == mock.out; }, 10))
        << xclip_out("clipboard");
    // A drag over the start of the first row selects it for PRIMARY.
    XFontStruct* f = XLoadQueryFont(display_, gui::kFont);
    ASSERT_NE(f, nullptr);
    int cw = XTextWidth(f, "a", 1);
    XFreeFont(display_, f);
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "26", "205", "mousedown", "1", "mousemove",
                          "--window", "%w", std::to_string(26 + 4 * cw), "205", "mouseup", "1"}));
    EXPECT_TRUE(gui::wait_until([&] { return xclip_out("primary") == mock.out.substr(0, 4); }, 10))
        << xclip_out("primary");

    // A path with a line break and a control character: both dropped.
    ASSERT_TRUE(xclip_in("clipboard", hist + "\n\x01", dir_.path()));
    ASSERT_TRUE(app->click(300, 28));
    ASSERT_TRUE(keys(*app, {"ctrl+v", "Return"}));
    Result scan = logic_run({"-f", hist});
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    ASSERT_TRUE(app->wait_idle(10));
    // Shift+Insert replaces the selected text; the middle click inserts
    // PRIMARY where it points (at the end here). Ctrl+A made the field's
    // text PRIMARY: another client takes it back after.
    ASSERT_TRUE(xclip_in("clipboard", dir_.path(), dir_.path()));
    ASSERT_TRUE(keys(*app, {"ctrl+a"}));
    EXPECT_TRUE(gui::wait_until([&] { return xclip_out("primary") == hist; }, 10)) << xclip_out("primary");
    ASSERT_TRUE(keys(*app, {"shift+Insert"}));
    ASSERT_TRUE(xclip_in("primary", "/h.txt", dir_.path()));
    ASSERT_TRUE(app->click(735, 28, 2));
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "700", "540"}));
    ASSERT_TRUE(app->wait_idle(10));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(app->wait_idle(10));
    // Ctrl+A, Ctrl+X in the field: the text goes to CLIPBOARD and leaves.
    ASSERT_TRUE(keys(*app, {"ctrl+a", "ctrl+x"}));
    EXPECT_TRUE(gui::wait_until([&] { return xclip_out("clipboard") == hist; }, 10))
        << xclip_out("clipboard");
    quit_ok(*app);
    EXPECT_EQ(app->out(), mock.out + scan.out + scan.out);
}

// Typed names in UTF-8 reach the scanner; a FIFO is refused at once and
// the window stays usable.
TEST_F(GuiKeys, NonAsciiNameAndFifo) {
    std::string hist = dir_.write("verlauf-\xc3\xbc-\xe4\xb8\xad.txt", "ls\nls\n");
    std::string fifo = dir_.path() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(gui::map_spare_keys(display_, {XK_udiaeresis, 0x1004e2d}));
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    ASSERT_TRUE(keys(*app, {"ctrl+a", "BackSpace"}));
    ASSERT_TRUE(app->type(fifo));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(status_is(*app, "scan: not a regular file"));
    ASSERT_TRUE(keys(*app, {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"}));
    EXPECT_TRUE(status_is(*app, "selftest: rc 0"));
    quit_ok(*app);
    EXPECT_EQ(app->out(),
              mock_result().out + logic_run({"-f", hist}).out + logic_run({"--selftest"}).out);
    EXPECT_EQ(app->err(), "cmdlens: not a regular file, nothing read: " + fifo + "\n");
}

std::vector<unsigned long> property(Display* d, Window w, const char* name, Atom* type,
                                    int* format) {
    std::vector<unsigned long> out;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, AnyPropertyType,
                           type, format, &n, &after, &data) != Success ||
        !data)
        return out;
    for (unsigned long i = 0; i < n; ++i) {
        if (*format == 8) out.push_back(data[i]);
        else if (*format == 32)
            out.push_back(reinterpret_cast<unsigned long*>(data)[i] &
                          0xFFFFFFFFul);  // Xlib sign-extends
    }
    XFree(data);
    return out;
}

TEST_F(GuiKeys, WindowManagerProperties) {
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    Window w = app->window();
    XClassHint hint;
    ASSERT_TRUE(XGetClassHint(display_, w, &hint));
    EXPECT_STREQ(hint.res_name, "cmdlens");
    EXPECT_STREQ(hint.res_class, "Cmdlens");
    XFree(hint.res_name);
    XFree(hint.res_class);

    Atom type = 0;
    int format = 0;
    std::vector<unsigned long> name = property(display_, w, "_NET_WM_NAME", &type, &format);
    EXPECT_EQ(type, XInternAtom(display_, "UTF8_STRING", False));
    EXPECT_EQ(std::string(name.begin(), name.end()), gui::kTitle);
    std::vector<unsigned long> pid = property(display_, w, "_NET_WM_PID", &type, &format);
    ASSERT_EQ(pid.size(), 1u);
    EXPECT_EQ(pid[0], static_cast<unsigned long>(app->pid()));

    XSizeHints hints;
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display_, w, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    // The layout's minimum: every control still inside.
    EXPECT_EQ(hints.min_width, gui_min_size(1.0).width);
    EXPECT_EQ(hints.min_height, gui_min_size(1.0).height);

    // Three sizes, each width, height and then its pixels; corners clear,
    // the middle opaque.
    std::vector<unsigned long> icon = property(display_, w, "_NET_WM_ICON", &type, &format);
    EXPECT_EQ(type, XInternAtom(display_, "CARDINAL", False));
    size_t at = 0;
    for (unsigned long size : {16ul, 32ul, 48ul}) {
        ASSERT_GE(icon.size(), at + 2 + size * size);
        EXPECT_EQ(icon[at], size);
        EXPECT_EQ(icon[at + 1], size);
        const unsigned long* px = &icon[at + 2];
        EXPECT_EQ(px[0] >> 24, 0u);
        EXPECT_EQ(px[size / 2 * size + size / 2] >> 24, 255u);
        at += 2 + size * size;
    }
    EXPECT_EQ(icon.size(), at);
    quit_ok(*app);
}

}  // namespace

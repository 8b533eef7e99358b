// The real cmdlens window on a private Xvfb, driven as a user would with
// xdotool. What the program printed is compared with the console driver run
// in this process on the same input; what the window shows is compared with
// the same texts drawn by this process in the application's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gui_actions.h"
#include "gui_expect.h"
#include "gui_harness.h"
#include "gui_layout.h"
#include "logic.h"
#include "mock_report.h"
#include "vx_style.h"
#include "vx_text.h"
#include "vx_theme.h"
#include "vx_utf8.h"
#include "vxtest.h"
#include "vxtest_gtest.h"
#include "vxtest_png.h"

namespace {

using gui::App;
using gui::Image;
using gui::TextAt;
using vxtest::lines;

const unsigned kWhite = gui::rgb(255, 255, 255);
const unsigned kInk = gui::rgb(20, 20, 20);

// The windows under test are found by title, so one must be gone before the
// next starts; every test closes its window or its App kills the process.
class GuiE2E : public vxtest::DisplayTest {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        ASSERT_NE(display_, nullptr);
        setenv("TZ", "UTC", 1);
        unsetenv("VENTRIX_THEME");
        unsetenv("VENTRIX_RENDER_MODE");
        unsetenv("VENTRIX_ROUNDED");
        unsetenv("VENTRIX_NO_CACHE");
        metrics_ = gui::font_metrics(display_);
        ASSERT_GT(metrics_.ascent, 0) << "the fixed 13-pixel font is missing";
    }

    // Starts the program with `args`, waits for its window and its first
    // complete frame (the launch status drawn).
    std::unique_ptr<App> launch(const std::vector<std::string>& args = {},
                                std::map<std::string, std::string> env = {},
                                bool wait_frame = true) {
        env.emplace("HOME", dir_.path());
        env.emplace("TZ", "UTC");
        auto app = std::make_unique<App>(vxtest::cmdlens_bin(), args, dir_.path(), env, dir_.path());
        EXPECT_NE(app->find_window(), 0u) << "no window; stderr: " << app->err();
        if (app->window() && wait_frame) {
            EXPECT_TRUE(status_is(*app, "mock data (launch)"));
            // Keys go to the window under the pointer; keep it there.
            app->xdo({"mousemove", "--window", "%w", "700", "540"});
        }
        return app;
    }

    Image window_area(const App& app, int x, int y, int w, int h) {
        XSync(display_, False);
        return gui::grab(display_, app.window(), x, y, w, h);
    }

    // Waits for the window area at x, y to equal `want`; on a mismatch
    // tells where the first differing pixel is.
    bool matches(const App& app, int x, int y, const Image& want, double timeout) {
        Image got;
        bool ok = gui::wait_until([&] {
            got = window_area(app, x, y, want.w, want.h);
            return gui::count_diff(got, want) == 0;
        }, timeout);
        if (!ok && got.w == want.w && got.h == want.h) {
            for (int j = 0; j < want.h; ++j)
                for (int i = 0; i < want.w; ++i)
                    if (got.at(i, j) != want.at(i, j)) {
                        ADD_FAILURE() << gui::count_diff(got, want) << " pixels differ, first at "
                                      << x + i << "," << y + j << std::hex << ": got " << got.at(i, j)
                                      << " want " << want.at(i, j);
                        return false;
                    }
        }
        return ok;
    }

    int label_baseline() const {
        int lh = metrics_.ascent + metrics_.descent + 2;
        return static_cast<int>((22 - lh) * 0.5) + metrics_.ascent;
    }
    int row_height() const { return metrics_.ascent + metrics_.descent + 4; }

    // A label band of the flat look: white, the text 2 pixels in.
    bool band_is(const App& app, int y, const std::string& text, double timeout = 10) {
        Image want = gui::render_expected(display_, 720, 22, kWhite, kInk, {{2, label_baseline(), text}});
        return matches(app, 20, y, want, timeout);
    }
    bool status_is(const App& app, const std::string& text) { return band_is(app, 168, text); }
    bool summary_is(const App& app, const std::string& text) { return band_is(app, 520, text); }
    // A label line wider than the label ends in "..." at its right edge
    // (x 740; the flat look's text starts at 22).
    std::string cut_at_label_edge(const std::string& text) {
        return xf::utf8_fit(display_, xf::load_font_cached(display_, gui::kFont), text, 740 + 1 - 22);
    }

    // Where the report view is: below the chart panel once a scan shows it.
    GuiRect view_rect() const { return gui_layout(760, 560, 1.0, chart_).view; }
    // What the window shows of the chart after the console's run `r` (run
    // in this process, so the statistics are that run's).

    // The first rows of the report view, flat look: 6 pixels of padding.
    // Each row's glyphs and the pixel row under them; the gap below is the
    // table's share bars' (the chart test checks them).
    bool view_rows_are(const App& app, const std::vector<std::string>& rows, double timeout = 10) {
        const int rh = row_height(), glyphs = metrics_.ascent + metrics_.descent + 1;
        for (size_t k = 0; k < rows.size(); ++k) {
            Image want = gui::render_expected(display_, 700, glyphs, kWhite, kInk, {{0, metrics_.ascent, rows[k]}});
            const int y = view_rect().y1 + 6 + static_cast<int>(k) * rh;
            if (!matches(app, view_rect().x1 + 6, y, want, timeout)) return false;
        }
        return true;
    }

    // Closes the window the window manager's way and expects status 0.
    void close_ok(App& app) {
        ASSERT_TRUE(gui::send_wm_delete(display_, app.window()));
        EXPECT_EQ(app.wait_exit(10), 0) << "stderr: " << app.err();
    }

    // Replaces the top-N text ("15" at start) and the file text, then
    // starts the scan with Return in the file entry.
    void fill(App& app, const std::string& file, const std::string* top = nullptr) {
        if (top) {
            ASSERT_TRUE(app.click(200, 68));
            ASSERT_TRUE(app.xdo({"key", "End", "BackSpace", "BackSpace"}));
            if (!top->empty()) {
                ASSERT_TRUE(app.type(*top));
            }
        }
        ASSERT_TRUE(app.click(300, 28));
        if (!file.empty()) {
            ASSERT_TRUE(app.type(file));
        }
    }

    static std::string expected_echo_out(const Result& r) { return r.out; }
    static std::string expected_echo_err(const Result& r) {
        std::string e;
        for (const auto& l : r.errors) e += l + "\n";
        return e;
    }

    static gui::Metrics metrics_;
    vxtest::TempDir dir_;
    GuiChart chart_ = GuiChart::Hidden;  // what the window shows now
};
gui::Metrics GuiE2E::metrics_;

TEST_F(GuiE2E, LaunchShowsTheExampleAndClosesWithZero) {
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    EXPECT_TRUE(summary_is(*app, "example history, nothing read"));
    EXPECT_TRUE(view_rows_are(*app, lines(mock.out)));

    // Plain look: white window, white report view, grey buttons.
    Image corner = window_area(*app, 5, 5, 1, 1);
    EXPECT_EQ(corner.at(0, 0), kWhite);
    Image in_view = window_area(*app, 730, 500, 1, 1);
    EXPECT_EQ(in_view.at(0, 0), kWhite);
    Image button = window_area(*app, 30, 128, 1, 1);
    EXPECT_EQ(button.at(0, 0), gui::rgb(225, 225, 225));

    XWindowAttributes wa;
    ASSERT_TRUE(XGetWindowAttributes(display_, app->window(), &wa));
    EXPECT_EQ(wa.width, 760);
    EXPECT_EQ(wa.height, 560);

    close_ok(*app);
    EXPECT_EQ(app->out(), mock.out);
    EXPECT_EQ(app->err(), "");
}

TEST_F(GuiE2E, GeometryAndFullscreen) {
    struct Case { std::vector<std::string> args; int x, y, w, h; } cases[] = {
        {{"--geometry", "800x600"}, 20, 20, 800, 600},
        {{"--fullscreen"}, 0, 0, 1278, 1022},
        {{"--geometry", "800x600", "--fullscreen"}, 0, 0, 1278, 1022},
    };
    for (const auto& c : cases) {
        auto app = launch(c.args);
        ASSERT_NE(app->window(), 0u);
        XWindowAttributes wa;
        ASSERT_TRUE(XGetWindowAttributes(display_, app->window(), &wa));
        EXPECT_EQ(wa.x, c.x);
        EXPECT_EQ(wa.y, c.y);
        EXPECT_EQ(wa.width, c.w);
        EXPECT_EQ(wa.height, c.h);
        close_ok(*app);
    }
}

TEST_F(GuiE2E, NordThemeColours) {
    const VxTheme* nord = vx_theme_by_name("nord");
    ASSERT_NE(nord, nullptr);
    auto app = launch({"--theme", "nord"}, {}, false);
    ASSERT_NE(app->window(), 0u);
    unsigned bg = gui::rgb(nord->bg[0], nord->bg[1], nord->bg[2]);
    ASSERT_TRUE(gui::wait_until([&] { return window_area(*app, 5, 5, 1, 1).at(0, 0) == bg; }, 10));
    EXPECT_EQ(window_area(*app, 5, 300, 1, 1).at(0, 0), bg);

    // The report view is a card in the surface colour (shaded by its
    // gradient), not the window background; the status and summary bands
    // carry text. The first frame may still be on its way.
    auto near = [](unsigned c, const uint8_t want[3], int tol) {
        return std::abs(int((c >> 16) & 255) - want[0]) <= tol &&
               std::abs(int((c >> 8) & 255) - want[1]) <= tol && std::abs(int(c & 255) - want[2]) <= tol;
    };
    auto inked = [&](int y) {
        Image band = window_area(*app, 20, y, 720, 22);
        int n = 0;
        for (unsigned c : band.px) n += c != bg;
        return n;
    };
    unsigned p = 0;
    EXPECT_TRUE(gui::wait_until([&] {
        p = window_area(*app, 735, 354, 1, 1).at(0, 0);
        return near(p, nord->surface, 12) && inked(520) > 20;
    }, 10)) << std::hex << p;
    EXPECT_GT(inked(168), 20);
    close_ok(*app);
}

// One scan per row: the entries as typed, how the scan is started, and what
// must come out. Expected output is the console driver's own, run here.
TEST_F(GuiE2E, ScanTable) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls -la\ngit status\nls\nmake\n");
    std::string color = dir_.write("c.txt", "echo \x1b[31mred\x1b[0m\ncaf\xc3\xa9 x\n");
    std::string longcmd = dir_.write("l.txt", std::string(130, 'c') + "\n");
    std::string missing = dir_.path() + "/nope.txt";
    dir_.write(".bash_history", "vim\nvim\n");  // HOME is the test folder
    std::string t100000 = "100000", t100001 = "100001", tabc = "abc", t12 = "12abc", tempty = "",
                thelp = "--help", ttheme = "--theme", t21(21, '1');
    struct Case {
        const char* what;
        std::string file;        // typed into the history-file field
        const std::string* top;  // replaces "15" when set
        bool by_button;          // click Scan instead of Return
        bool validation;         // refused before the driver runs
        std::string status;      // expected status band
    } cases[] = {
        {"missing file", missing, nullptr, true, false, "scan: rc 1"},
        {"empty file field: HOME's history", "", nullptr, false, false, "scan: rc 0"},
        {"blank file field", "   ", nullptr, true, false, "scan: rc 0"},
        {"tilde", "~/h.txt", nullptr, false, false, "scan: rc 0"},
        {"dash file", "-x", nullptr, false, true, "scan: dash file"},
        {"501-byte path", "/" + std::string(500, 'p'), nullptr, false, true, "scan: entry too long"},
        {"21-char top", hist, &t21, false, true, "scan: entry too long"},
        {"top 100001", hist, &t100001, false, true, "scan: top-N too large"},
        {"top 100000", hist, &t100000, true, false, "scan: rc 0"},
        {"top abc", hist, &tabc, false, false, "scan: rc 2"},
        {"top 12abc", hist, &t12, false, false, "scan: rc 2"},
        {"top empty", hist, &tempty, false, false, "scan: rc 0"},
        {"top --help", hist, &thelp, false, false, "scan: rc 0"},
        {"top --theme", hist, &ttheme, false, false, "scan: rc 2"},
        {"colour and utf-8", "  " + color, nullptr, false, false, "scan: rc 0"},
        {"long last line", longcmd, nullptr, false, false, "scan: rc 0"},
    };
    Result mock = mock_result();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        fill(*app, c.file, c.top);
        if (c.by_button)
            ASSERT_TRUE(app->click(80, 141));
        else
            ASSERT_TRUE(app->key("Return"));

        std::string file = trim(c.file), top = c.top ? trim(*c.top) : "15";
        if (file.empty()) file = dir_.path() + "/.bash_history";
        if (file[0] == '~') file = dir_.path() + file.substr(1);
        Result want;
        ScanCheck chk = validate_scan(file, top);
        if (c.validation) {
            ASSERT_FALSE(chk.ok);
            want.errors.push_back(chk.error);
            want.rc = 2;
        } else {
            ASSERT_TRUE(chk.ok);
            want = logic_run(gui::console_args(file, top, false));
        }
        chart_ = c.validation ? GuiChart::Hidden : gui::chart_after(want);
        EXPECT_TRUE(status_is(*app, c.status));
        std::string view = sanitize_display(want.out);
        for (const auto& e : want.errors) view += sanitize_display(e) + "\n";
        std::string summary = want.errors.empty() ? summary_line(want.out)
                                                  : sanitize_display(want.errors.back());
        EXPECT_TRUE(summary_is(*app, cut_at_label_edge(summary)));
        // Rows up to the first one long enough to wrap or not ASCII (the
        // expected picture is drawn with the 8-bit font).
        std::vector<std::string> rows;
        for (const auto& r : lines(view, 3)) {
            if (r.size() > 100 || !vx::utf8_is_ascii(r)) break;
            rows.push_back(r);
        }
        EXPECT_TRUE(view_rows_are(*app, rows));
        close_ok(*app);
        EXPECT_EQ(app->out(), mock.out + want.out);
        EXPECT_EQ(app->err(), expected_echo_err(want));
    }
}

TEST_F(GuiE2E, SanitizedTextsReachTheWidgets) {
    // The rows the scan table compares for its colour case, spelled out.
    std::string color = dir_.write("c.txt", "echo \x1b[31mred\x1b[0m\ncaf\xc3\xa9 x\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    fill(*app, color);
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    const Result want = logic_run({"-f", color});
    chart_ = gui::chart_after(want);
    std::vector<std::string> rows = lines(sanitize_display(want.out));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_NE(rows[2].find("caf\xc3\xa9"), std::string::npos) << rows[2] << "|" << rows[3];
    EXPECT_TRUE(view_rows_are(*app, {rows[0], rows[1]}));
    close_ok(*app);
}

TEST_F(GuiE2E, ByHourAndItsSummary) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls -la\n#1700003600\ngit status\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(400, 68));  // the check box
    fill(*app, hist);
    ASSERT_TRUE(app->key("Return"));
    Result want = logic_run({"-f", hist, "-n", "15", "--by-hour"});
    chart_ = gui::chart_after(want);
    EXPECT_EQ(chart_, GuiChart::Full);
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    EXPECT_TRUE(summary_is(*app, "  23:     1  " + std::string(40, '#')));

    // Page keys scroll the read-only report once it has been clicked.
    std::vector<std::string> rows = lines(want.out);
    int visible = (view_rect().height() - 1 - 12) / row_height();  // h() is y2 - y1
    ASSERT_GT(static_cast<int>(rows.size()), visible);
    ASSERT_TRUE(app->click(400, view_rect().y1 + 104));
    ASSERT_TRUE(app->key("Next"));
    int nrows = static_cast<int>(rows.size()) + 1;  // the report ends with a newline: one empty row
    int top = std::min(visible, nrows - visible);
    EXPECT_TRUE(view_rows_are(*app, {rows[top], rows[top + 1]}));
    ASSERT_TRUE(app->key("Prior"));
    EXPECT_TRUE(view_rows_are(*app, {rows[0], rows[1]}));
    close_ok(*app);
    EXPECT_EQ(app->out(), mock_result().out + want.out);
}

TEST_F(GuiE2E, EmptyHourTwentyThreeKeepsItsTrailingSpaces) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls\n");  // 22:13 UTC
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(400, 68));
    fill(*app, hist);
    ASSERT_TRUE(app->click(80, 141));
    std::string want = summary_line(logic_run({"-f", hist, "--by-hour"}).out);
    EXPECT_EQ(want, "  23:     0  ");
    EXPECT_TRUE(summary_is(*app, want));
    close_ok(*app);
}

TEST_F(GuiE2E, CheckBoxIgnoresButtonThreeAndAReleaseOutside) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(400, 68, 3));
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "400", "68", "mousedown", "1", "mousemove",
                          "--window", "%w", "600", "300", "mouseup", "1"}));
    fill(*app, hist);
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(status_is(*app, "scan: rc 0"));
    close_ok(*app);
    EXPECT_EQ(app->out(), mock_result().out + logic_run({"-f", hist}).out);
}

TEST_F(GuiE2E, SelftestAndShowMock) {
    Result self = logic_run({"--selftest"});
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(225, 141));
    EXPECT_TRUE(status_is(*app, "selftest: rc 0"));
    EXPECT_TRUE(summary_is(*app, "cmdlens selftest: PASS"));
    EXPECT_TRUE(view_rows_are(*app, {"cmdlens selftest: PASS"}));
    ASSERT_TRUE(app->click(375, 141));
    EXPECT_TRUE(status_is(*app, "mock data"));
    EXPECT_TRUE(summary_is(*app, "example history, nothing read"));
    EXPECT_TRUE(view_rows_are(*app, lines(mock.out)));
    close_ok(*app);
    EXPECT_EQ(app->out(), mock.out + self.out + mock.out);
}

// Which entry gets the keys after a click: the key target moves only for a
// press inside an entry's band (bottom edge excluded). The file entry holds
// a real history and the top-N entry is emptied, so a "1" typed into the
// top-N entry gives a top-1 report and one typed into the file entry (at its
// start, where the click put the cursor) names a missing file.
TEST_F(GuiE2E, FocusSwitchByClicks) {
    std::string hist = dir_.write("h.txt", "ls\nls\nmake\n");
    struct Case { int x, y; bool to_file; } cases[] = {
        {150, 20, true},    // inside the file entry
        {330, 60, false},   // right of the top-N entry: unchanged
        {145, 84, false},   // top-N bottom edge: unchanged
        {200, 60, false},   // inside the top-N entry
    };
    Result mock = mock_result();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        ASSERT_TRUE(app->click(735, 28));
        ASSERT_TRUE(app->type(hist));
        ASSERT_TRUE(app->click(200, 68));
        ASSERT_TRUE(app->xdo({"key", "End", "BackSpace", "BackSpace"}));
        ASSERT_TRUE(app->click(c.x, c.y));
        ASSERT_TRUE(app->type("1"));
        ASSERT_TRUE(app->key("Return"));
        Result want = c.to_file ? logic_run({"-f", "1" + hist}) : logic_run({"-f", hist, "-n", "1"});
        EXPECT_TRUE(status_is(*app, "scan: rc " + std::to_string(want.rc)));
        close_ok(*app);
        EXPECT_EQ(app->out(), mock.out + want.out);
        EXPECT_EQ(app->err(), expected_echo_err(want));
    }
}

TEST_F(GuiE2E, EntryEditsByKeysAndDragSelection) {
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(300, 28));
    ASSERT_TRUE(app->type("/tmp/abcdefq"));
    ASSERT_TRUE(app->key("BackSpace"));
    // Drag over "abc" (bytes 5..8): the byte boundaries of the fixed font.
    XFontStruct* f = XLoadQueryFont(display_, gui::kFont);
    ASSERT_NE(f, nullptr);
    int cw = XTextWidth(f, "a", 1);
    XFreeFont(display_, f);
    int x0 = 145 + 8;
    std::string from = std::to_string(x0 + 5 * cw), to = std::to_string(x0 + 8 * cw);
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", from, "28", "mousedown", "1", "mousemove",
                          "--window", "%w", to, "28", "mouseup", "1"}));
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "700", "540"}));
    ASSERT_TRUE(app->type("X"));
    ASSERT_TRUE(app->xdo({"key", "Home", "Delete", "End", "Left", "BackSpace"}));
    ASSERT_TRUE(app->type("!"));
    ASSERT_TRUE(app->key("KP_Enter"));
    EXPECT_TRUE(summary_is(*app, "cmdlens: cannot open tmp/Xd!f: No such file or directory"));
    close_ok(*app);
}

// A window laid over the program's and taken away again exposes it; every
// render mode must give back the frame as it was (a redraw, or a copy of the
// retained scene), including what the last action put there, and also when
// that action drew while the other window lay over part of it.
TEST_F(GuiE2E, ExposeRepairsTheFrameInEveryRenderMode) {
    std::unique_ptr<App> app;
    // An override-redirect black window over the root from x on; the
    // program's window sits at 20,20.
    auto cover = [&](int x) {
        XSetWindowAttributes a;
        a.override_redirect = True;
        a.background_pixel = BlackPixel(display_, DefaultScreen(display_));
        Window w = XCreateWindow(display_, DefaultRootWindow(display_), x, 0, 1000, 800, 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(display_, w);
        XSync(display_, False);
        return w;
    };
    auto uncover = [&](Window w) {
        XDestroyWindow(display_, w);
        XSync(display_, False);
    };
    auto frame_is_selftest = [&] {
        EXPECT_TRUE(status_is(*app, "selftest: rc 0"));
        EXPECT_TRUE(summary_is(*app, "cmdlens selftest: PASS"));
        EXPECT_TRUE(view_rows_are(*app, {"cmdlens selftest: PASS"}));
        EXPECT_EQ(window_area(*app, 5, 5, 1, 1).at(0, 0), kWhite);
    };
    for (const char* mode : {"immediate", "dirty", "retained"}) {
        SCOPED_TRACE(mode);
        app = launch({"--render-mode", mode});
        ASSERT_NE(app->window(), 0u);
        // The self-test button (root x 245) stays in sight; the report view
        // it rewrites reaches under the cover.
        Window partly = cover(300);
        ASSERT_TRUE(app->click(225, 141));
        const Image visible =
            gui::render_expected(display_, 240, 22, kWhite, kInk, {{2, label_baseline(), "selftest: rc 0"}});
        ASSERT_TRUE(matches(*app, 20, 168, visible, 10));
        uncover(partly);
        frame_is_selftest();
        for (int pass = 0; pass < 2; ++pass) {
            // Over the right part of the window in the first pass, over all of it in the second.
            Window w = cover(pass == 0 ? 300 : 0);
            gui::wait_until([&] { return window_area(*app, 730, 500, 1, 1).at(0, 0) != kWhite; }, 5);
            uncover(w);
            frame_is_selftest();
        }
        close_ok(*app);
        app.reset();
    }
}

// A pixel of the program's own screenshot.
bool png_pixel(const std::string& png, int x, int y, unsigned* out) {
    const vxtest::Picture pic = vxtest::decode_png(png);
    if (pic.empty() || x >= pic.w || y >= pic.h) return false;
    *out = pic.at(x, y);
    return true;
}

TEST_F(GuiE2E, ScreenshotOfBothLooks) {
    const VxTheme* nord = vx_theme_by_name("nord");
    ASSERT_NE(nord, nullptr);
    struct Case { std::vector<std::string> extra; unsigned bg; } cases[] = {
        {{}, kWhite},
        {{"--theme", "nord"}, gui::rgb(nord->bg[0], nord->bg[1], nord->bg[2])},
    };
    for (const auto& c : cases) {
        std::string png = dir_.path() + "/shot.png";
        std::vector<std::string> args = c.extra;
        args.insert(args.end(), {"--screenshot", png});
        App app(vxtest::cmdlens_bin(), args, dir_.path(), {{"HOME", dir_.path()}}, dir_.path());
        EXPECT_EQ(app.wait_exit(30), 0) << app.err();
        EXPECT_EQ(app.err(), "screenshot written to " + png + "\n");
        std::string bytes = vxtest::read_file(png);
        unsigned p = 0;
        ASSERT_TRUE(png_pixel(bytes, 5, 5, &p));
        EXPECT_EQ(p, c.bg);
        ASSERT_TRUE(png_pixel(bytes, 759, 559, &p));
        std::remove(png.c_str());
    }
}

}  // namespace

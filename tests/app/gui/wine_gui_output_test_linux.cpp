// The Windows build's window under wine, driven like the native one: the
// program's output must be what the console driver prints for the same
// input, its colours those of the chosen look, and the window manager's
// close request must end it with status 0. Runs when CMDLENS_WIN_EXE names
// the built cmdlens.exe and DISPLAY is the wine session's X server (the
// test command sets both); skipped otherwise. Text pixels are not compared:
// the Windows fonts differ from the X ones.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "gui_actions.h"
#include "gui_expect.h"
#include "gui_harness.h"
#include "gui_layout.h"
#include "logic.h"
#include "mock_report.h"
#include "vx_chart.h"
#include "vx_theme.h"
#include "vxtest.h"
#include "vxtest_look.h"

namespace {

using gui::App;
using gui::Image;

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}

// Z: is the whole Unix file system in every wine prefix.
std::string wine_path(const std::string& unix_path) { return "Z:" + replace_all(unix_path, "/", "\\"); }

class GuiWine : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("CMDLENS_WIN_EXE");
        const char* disp = std::getenv("DISPLAY");
        struct stat st;
        if (!exe || !*exe || stat(exe, &st) != 0 || !disp || !*disp)
            GTEST_SKIP() << "CMDLENS_WIN_EXE or DISPLAY not set: no Windows build to drive";
        exe_ = exe;
        if (!dpy_) dpy_ = XOpenDisplay(disp);
        ASSERT_NE(dpy_, nullptr);
        setenv("TZ", "UTC", 1);
    }

    std::unique_ptr<App> launch(std::vector<std::string> args = {}, unsigned bg = kWhite,
                                std::map<std::string, std::string> env = {}) {
        // Every wine run shares the prefix's %APPDATA%: none remembers.
        args.insert(args.begin(), {exe_, "--no-state"});
        env.emplace("TZ", "UTC");
        env.emplace("VENTRIX_THEME", "\x01unset");
        auto app = std::make_unique<App>("wine", args, dir_.path(), env);
        EXPECT_NE(app->find_window(60), 0u) << "no window; stderr: " << app->err();
        if (app->window()) {
            // The launch frame is complete once the summary band, drawn
            // last, shows text on the background.
            EXPECT_TRUE(gui::wait_until([&] {
                int ink = inked(*app, 520, bg);
                return ink > 20 && ink < 720 * 22 / 2;
            }, 20));
        }
        return app;
    }

    Image area(const App& app, int x, int y, int w, int h) {
        XSync(dpy_, False);
        return gui::grab(dpy_, app.window(), x, y, w, h);
    }
    int inked(const App& app, int y, unsigned bg) {
        Image band = area(app, 20, y, 720, 22);
        int n = 0;
        for (unsigned c : band.px) n += c != bg;
        return n;
    }
    // Output is flushed after every action; wait until `want` is all there.
    bool out_is(const App& app, const std::string& want) {
        return gui::wait_until([&] { return app.out() == want; }, 20);
    }
    void close_ok(App& app) {
        ASSERT_TRUE(gui::send_wm_delete(dpy_, app.window()));
        EXPECT_EQ(app.wait_exit(30), 0) << "stderr: " << app.err();
    }

    static Display* dpy_;
    static constexpr unsigned kWhite = 0xFFFFFF;
    std::string exe_;
    vxtest::TempDir dir_;
};
Display* GuiWine::dpy_ = nullptr;

TEST_F(GuiWine, LaunchLookAndClose) {
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    EXPECT_EQ(area(*app, 5, 5, 1, 1).at(0, 0), kWhite);
    EXPECT_EQ(area(*app, 730, 500, 1, 1).at(0, 0), kWhite);
    EXPECT_EQ(area(*app, 30, 128, 1, 1).at(0, 0), gui::rgb(225, 225, 225));
    EXPECT_GT(inked(*app, 168, kWhite), 20);
    close_ok(*app);
    EXPECT_EQ(app->out(), mock.out);
    EXPECT_EQ(app->err(), "");
}

TEST_F(GuiWine, NordLook) {
    const VxTheme* nord = vx_theme_by_name("nord");
    ASSERT_NE(nord, nullptr);
    unsigned bg = gui::rgb(nord->bg[0], nord->bg[1], nord->bg[2]);
    auto app = launch({"--theme", "nord"}, bg);
    ASSERT_NE(app->window(), 0u);
    EXPECT_TRUE(gui::wait_until([&] { return area(*app, 5, 5, 1, 1).at(0, 0) == bg; }, 10));
    unsigned p = area(*app, 735, 354, 1, 1).at(0, 0);
    EXPECT_LE(std::abs(int((p >> 16) & 255) - nord->surface[0]), 12) << std::hex << p;
    EXPECT_LE(std::abs(int(p & 255) - nord->surface[2]), 12) << std::hex << p;
    close_ok(*app);
}

// Each row: what is typed, how the scan starts, and the console driver's
// result for the same arguments (paths shown as the Windows program sees them).
TEST_F(GuiWine, ScanActions) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls -la\n#1700003600\ngit status\nls\n");
    std::string missing = dir_.path() + "/nope.txt";
    struct Case { const char* what; std::string file; bool by_hour; bool by_button; } cases[] = {
        {"report by hour", hist, true, false},
        {"missing file", missing, false, true},
        {"dash file", "-x", false, false},
        {"nothing typed", "", false, true},
    };
    Result mock = mock_result();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        if (c.by_hour) {
            ASSERT_TRUE(app->click(400, 68));
        }
        std::string typed = c.file.empty() || c.file[0] == '-' ? c.file : wine_path(c.file);
        ASSERT_TRUE(app->click(300, 28));
        if (!typed.empty()) {
            ASSERT_TRUE(app->type(typed));
        }
        ASSERT_TRUE(c.by_button ? app->click(80, 141) : app->key("Return"));

        if (typed.empty()) {
            // An empty field scans the console's default, the home folder's
            // .bash_history, which wine's home does not have.
            EXPECT_TRUE(gui::wait_until([&] {
                const std::string e = app->err();
                return e.rfind("cmdlens: cannot open ", 0) == 0 &&
                       e.size() > 41 && e.compare(e.size() - 41, 41, ".bash_history: No such file or directory\n") == 0;
            }, 10)) << app->err();
            EXPECT_EQ(app->out(), mock.out);
            close_ok(*app);
            continue;
        }
        Result want;
        ScanCheck chk = validate_scan(trim(typed), "15");
        if (!chk.ok) {
            want.errors.push_back(chk.error);
        } else {
            want = logic_run(gui::console_args(c.file, "15", c.by_hour));
            want.out = replace_all(want.out, c.file, typed);
            for (auto& e : want.errors) e = replace_all(e, c.file, typed);
        }
        std::string err;
        for (const auto& e : want.errors) err += e + "\n";
        EXPECT_TRUE(out_is(*app, mock.out + want.out)) << app->out();
        EXPECT_TRUE(gui::wait_until([&] { return app->err() == err; }, 10)) << app->err();
        close_ok(*app);
    }
}

// A read that would take minutes (a terabyte of a sparse file's zeros, one
// endless line, read block after block as the Windows build reads): Escape
// stops it and the next scan's report comes; a scan started while one reads
// replaces it. Neither stopped read prints anything.
TEST_F(GuiWine, EscapeAndANewScanStopALongRead) {
    const std::string big = dir_.write_sparse("big.history", 1ULL << 40);
    const std::string one = dir_.write("one.txt", "ls\nls\nmake\n"), two = dir_.write("two.txt", "git log\n");
    const std::string report = replace_all(logic_run({"-f", one}).out, one, wine_path(one)) +
                               replace_all(logic_run({"-f", two}).out, two, wine_path(two));
    const Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(300, 28));
    ASSERT_TRUE(app->type(wine_path(big)));
    ASSERT_TRUE(app->key("Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(app->key("Escape"));
    ASSERT_TRUE(app->key("ctrl+a"));
    ASSERT_TRUE(app->type(wine_path(one)));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(out_is(*app, mock.out + report.substr(0, report.find("history: ", 1)))) << app->out();

    ASSERT_TRUE(app->key("ctrl+a"));
    ASSERT_TRUE(app->type(wine_path(big)));
    ASSERT_TRUE(app->key("Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(app->key("ctrl+a"));
    ASSERT_TRUE(app->type(wine_path(two)));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(out_is(*app, mock.out + report)) << app->out();
    close_ok(*app);
    EXPECT_EQ(app->err(), "");
}

TEST_F(GuiWine, SelftestThenMock) {
    Result self = logic_run({"--selftest"});
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(225, 141));
    EXPECT_TRUE(out_is(*app, mock.out + self.out));
    ASSERT_TRUE(app->click(375, 141));
    EXPECT_TRUE(out_is(*app, mock.out + self.out + mock.out));
    close_ok(*app);
}

int distance(unsigned a, Srgb b) {
    return std::abs(static_cast<int>((a >> 16) & 255) - b.r) + std::abs(static_cast<int>((a >> 8) & 255) - b.g) +
           std::abs(static_cast<int>(a & 255) - b.b);
}

using vxtest::Look;

// The chart panel after a scan started at launch, measured without the
// Windows font's geometry: the bars are the runs of bar colour along the
// plot's bottom row; their heights follow the counts, their places the
// hours, the busiest has its colour and every bar a label under it.
TEST_F(GuiWine, ChartAfterAScanInBothLooks) {
    const int hours[][2] = {{2, 3}, {9, 12}, {14, 6}, {20, 1}};
    std::string text;
    for (const auto& hc : hours)
        for (int i = 0; i < hc[1]; ++i) text += "#" + std::to_string(1766361600 + hc[0] * 3600 + i * 60) + "\nls\n";
    const std::string hist = dir_.write("h.txt", text);
    Result want = logic_run({"-f", hist});
    want.out = replace_all(want.out, hist, wine_path(hist));
    const GuiRect r = gui_layout(760, 560, 1.0, GuiChart::Full).chart;
    for (const char* theme : {static_cast<const char*>(nullptr), "nord"}) {
        SCOPED_TRACE(theme ? theme : "flat");
        Look look(theme);
        const VxTheme* t = vx_theme_active_ref();
        const Srgb panel = t ? vx_srgb(t->surface) : Srgb{225, 225, 225};
        const Srgb accent = VxChart::bar_colour_on(panel), busiest = VxChart::busiest_colour_on(panel);
        const unsigned bg = t ? gui::rgb(t->bg[0], t->bg[1], t->bg[2]) : kWhite;
        auto app = launch(theme ? std::vector<std::string>{"--theme", theme} : std::vector<std::string>{}, bg,
                          {{"CMDLENS_SCAN_AT_START", wine_path(hist)}});
        ASSERT_NE(app->window(), 0u);
        ASSERT_TRUE(out_is(*app, mock_result().out + want.out)) << app->out();
        auto bar_like = [&](unsigned p) { return distance(p, accent) < 40 || distance(p, busiest) < 40; };
        struct Bar { int x1, x2, height; unsigned mid; };
        std::vector<Bar> bars;
        int bottom = -1;
        EXPECT_TRUE(gui::wait_until([&] {
            const Image img = area(*app, r.x1, r.y1, r.width(), r.height());
            bottom = -1;
            for (int y = img.h - 1; y > img.h / 3 && bottom < 0; --y)
                for (int x = 0; x < img.w; ++x)
                    if (bar_like(img.at(x, y))) {
                        bottom = y;
                        break;
                    }
            bars.clear();
            if (bottom < 0) return false;
            for (int x = 0; x < img.w; ++x) {
                if (!bar_like(img.at(x, bottom - 1))) continue;
                Bar b{x, x, 0, 0};
                while (b.x2 + 1 < img.w && bar_like(img.at(b.x2 + 1, bottom - 1))) ++b.x2;
                const int cx = (b.x1 + b.x2 + 1) / 2;
                for (int y = bottom; y >= 0 && distance(img.at(cx, y), panel) > 24; --y) ++b.height;
                b.mid = img.at(cx, bottom - 1);
                int ink = 0;
                for (int y = bottom + 2; y < std::min(img.h, bottom + 18); ++y)
                    for (int xx = std::max(0, cx - 8); xx <= std::min(img.w - 1, cx + 8); ++xx)
                        ink += distance(img.at(xx, y), panel) > 60;
                if (ink <= 6) b.height = -1;  // no label under it
                bars.push_back(b);
                x = b.x2;
            }
            return bars.size() == 4;
        }, 20)) << bars.size() << " bars";
        ASSERT_EQ(bars.size(), 4u);
        const int tallest = bars[1].height;
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(bars[i].height, tallest * hours[i][1] / 12.0, 2.0);
            EXPECT_LT(distance(bars[i].mid, i == 1 ? busiest : accent), distance(bars[i].mid, i == 1 ? accent : busiest));
        }
        // Hours 2, 9, 14, 20 at one slot per hour.
        auto centre = [&](size_t i) { return (bars[i].x1 + bars[i].x2) / 2.0; };
        const double slot = (centre(3) - centre(0)) / 18.0;
        EXPECT_NEAR(centre(1) - centre(0), 7 * slot, 2.0);
        EXPECT_NEAR(centre(2) - centre(1), 5 * slot, 2.0);
        close_ok(*app);
    }
}

}  // namespace

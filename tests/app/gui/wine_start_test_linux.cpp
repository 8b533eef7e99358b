// cmdlens.exe started as Windows starts it, under wine on its X server
// (CMDLENS_WIN_EXE; skipped without it): with a console of its own, as a
// double click gives, it opens the window (with the program's icon) even
// without DISPLAY; sharing a console, as from cmd, it prints the report;
// --fullscreen covers the screen exactly, as on Linux; at --scale 2 the
// window, its frame included, fits the work area; a long scan shows its
// progress bar.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "gui_harness.h"
#include "vxtest.h"

namespace {

using gui::App;

std::string dir_of(const std::string& p) {
    size_t s = p.rfind('/');
    return s == std::string::npos ? "." : p.substr(0, s);
}

class WindowsStart : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("CMDLENS_WIN_EXE");
        const char* disp = std::getenv("DISPLAY");
        struct stat st;
        if (!exe || !*exe || stat(exe, &st) != 0 || !disp || !*disp)
            GTEST_SKIP() << "CMDLENS_WIN_EXE or DISPLAY not set: no Windows build to drive";
        exe_ = exe;
        probe_ = dir_of(exe_) + "/tests/console_start_probe.exe";
        ASSERT_EQ(stat(probe_.c_str(), &st), 0) << probe_;
        dpy_ = XOpenDisplay(disp);
        ASSERT_NE(dpy_, nullptr);
        ASSERT_EQ(system(("mkdir -p '" + dir_.path() + "/home'").c_str()), 0);
        dir_.write("home/.bash_history", "ls\nls\ngit status\n");
    }
    void TearDown() override {
        if (dpy_) XCloseDisplay(dpy_);
    }

    // The probe passes HOME on (wine keeps its own) and takes DISPLAY away
    // from the program, as Explorer's programs have none.
    std::unique_ptr<App> probe(const char* mode) {
        return std::make_unique<App>(
            "wine", std::vector<std::string>{probe_, mode, exe_, "DISPLAY=", "HOME=" + dir_.path() + "/home"},
            dir_.path(), std::map<std::string, std::string>{{"TZ", "UTC"}, {"VENTRIX_THEME", "\x01unset"}});
    }

    Display* dpy_ = nullptr;
    std::string exe_, probe_;
    vxtest::TempDir dir_;
};

// The icon sizes wine hands the X server for a window (_NET_WM_ICON: width,
// height, then the pixels, for each size).
std::vector<std::pair<long, long>> icon_sizes(Display* d, Window w) {
    std::vector<std::pair<long, long>> sizes;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &n, &left, &data) != Success || !data)
        return sizes;
    const long* v = reinterpret_cast<const long*>(data);  // format 32 comes as longs
    for (unsigned long i = 0; i + 2 <= n;) {
        sizes.emplace_back(v[i], v[i + 1]);
        i += 2 + static_cast<unsigned long>(v[i] * v[i + 1]);
    }
    XFree(data);
    return sizes;
}

TEST_F(WindowsStart, OwnConsoleOpensTheWindow) {
    auto app = probe("new");
    ASSERT_NE(app->find_window(60), 0u) << "no window; stderr: " << app->err();
    // The title and task bar icon: the program's own, in both sizes.
    std::vector<std::pair<long, long>> sizes;
    EXPECT_TRUE(gui::wait_until([&] {
        sizes = icon_sizes(dpy_, app->window());
        return sizes.size() >= 2;
    }, 10));
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::make_pair(16L, 16L)), sizes.end());
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::make_pair(32L, 32L)), sizes.end());
    ASSERT_TRUE(gui::send_wm_delete(dpy_, app->window()));
    EXPECT_EQ(app->wait_exit(30), 0) << app->err();
}

TEST_F(WindowsStart, SharedConsolePrintsTheReport) {
    auto app = probe("shared");
    EXPECT_EQ(app->wait_exit(60), 0) << app->err();
    EXPECT_EQ(app->out(), "history: 3 commands in " + dir_.path() +
                              "/home/.bash_history (0 with timestamps)\ntop 2 commands:\n      2  ls\n      1  git status\n");
    EXPECT_EQ(app->err(), "");
}

TEST_F(WindowsStart, FullscreenCoversTheScreen) {
    App app("wine", {exe_, "--no-state", "--fullscreen"}, dir_.path(),
            {{"TZ", "UTC"}, {"VENTRIX_THEME", "\x01unset"}});
    ASSERT_NE(app.find_window(60), 0u) << app.err();
    Window root = 0, child = 0;
    int x = -1, y = -1;
    unsigned w = 0, h = 0, bw = 0, depth = 0;
    // Once wine has placed it: the frameless window on the whole screen.
    const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_)), sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
    EXPECT_TRUE(gui::wait_until([&] {
        XSync(dpy_, False);
        if (!XGetGeometry(dpy_, app.window(), &root, &x, &y, &w, &h, &bw, &depth)) return false;
        XTranslateCoordinates(dpy_, app.window(), root, 0, 0, &x, &y, &child);
        return x == 0 && y == 0 && int(w) == sw && int(h) == sh;
    }, 20)) << x << "," << y << " " << w << "x" << h << " on " << sw << "x" << sh;
    // Painted to the far corner: the backing grew with the window.
    EXPECT_TRUE(gui::wait_until([&] {
        XSync(dpy_, False);
        gui::Image corner = gui::grab(dpy_, app.window(), sw - 2, sh - 2, 2, 2);
        return corner.w == 2 && corner.at(1, 1) == 0xFFFFFFu;
    }, 10));
    ASSERT_TRUE(gui::send_wm_delete(dpy_, app.window()));
    EXPECT_EQ(app.wait_exit(30), 0) << app.err();
}

// At scale 2 the default size (1520x1120) is larger than the 1280x1024
// screen: the window starts within the work area, title bar and borders
// included (wine's X window is the client area, below the title bar), not
// as a frameless window over the whole screen.
TEST_F(WindowsStart, Scale2StartsInsideTheWorkArea) {
    App app("wine", {exe_, "--no-state", "--scale", "2"}, dir_.path(),
            {{"TZ", "UTC"}, {"VENTRIX_THEME", "\x01unset"}});
    ASSERT_NE(app.find_window(60), 0u) << app.err();
    const int sw = DisplayWidth(dpy_, DefaultScreen(dpy_)), sh = DisplayHeight(dpy_, DefaultScreen(dpy_));
    Window root = 0, child = 0;
    int x = -1, y = -1;
    unsigned w = 0, h = 0, bw = 0, depth = 0;
    EXPECT_TRUE(gui::wait_until([&] {
        XSync(dpy_, False);
        if (!XGetGeometry(dpy_, app.window(), &root, &x, &y, &w, &h, &bw, &depth)) return false;
        XTranslateCoordinates(dpy_, app.window(), root, 0, 0, &x, &y, &child);
        return w > 1000 && x > 0 && y > 0 && x + int(w) < sw && y + int(h) < sh;
    }, 20)) << x << "," << y << " " << w << "x" << h << " on " << sw << "x" << sh;
    ASSERT_TRUE(gui::send_wm_delete(dpy_, app.window()));
    EXPECT_EQ(app.wait_exit(30), 0) << app.err();
}

// The Windows reader (one block after another) counts its reads too: a
// scan of a 64 MB file held after its first read shows the bar part filled.
TEST_F(WindowsStart, AHeldScanShowsTheProgressBar) {
    const std::string big = dir_.write_sparse("big.history", 64ULL << 20);
    std::string win = "Z:" + big;
    std::replace(win.begin(), win.end(), '/', '\\');
    App app("wine", {exe_, "--no-state"}, dir_.path(),
            {{"TZ", "UTC"}, {"VENTRIX_THEME", "\x01unset"}, {"VENTRIX_SCALE", "1"}, {"CMDLENS_TEST_STALL_SCAN", "1"},
             {"CMDLENS_SCAN_AT_START", win}});
    ASSERT_NE(app.find_window(60), 0u) << app.err();
    // The status row's right (the bar at x 501..740, rows 174..184 at 760x560,
    // the status text cut 8 pixels left of it):
    // the fill's colour from the bar's left edge on, short of its right.
    const unsigned fill = gui::rgb(60, 120, 200);
    int filled = 0, inside = 0;
    EXPECT_TRUE(gui::wait_until([&] {
        XSync(dpy_, False);
        const gui::Image row = gui::grab(dpy_, app.window(), 495, 179, 260, 1);
        if (row.empty()) return false;
        int first = -1, last = -1;
        filled = 0;
        for (int x = 0; x < row.w; ++x) {
            if (row.at(x, 0) == 0xFFFFFFu) continue;
            if (first < 0) first = x;
            last = x;
            filled += row.at(x, 0) == fill;
        }
        inside = last - first - 1;
        return filled > 0;
    }, 30)) << app.err();
    EXPECT_GT(inside, 100);
    EXPECT_LT(filled, inside);
    ASSERT_TRUE(gui::send_wm_delete(dpy_, app.window()));
    EXPECT_EQ(app.wait_exit(30), 0) << app.err();
}

}  // namespace

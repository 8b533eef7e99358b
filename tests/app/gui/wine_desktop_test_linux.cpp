// The Windows build's desktop behaviours under wine, on wine's X server: a
// file dropped by an XDND source reaches cmdlens.exe as WM_DROPFILES (wine
// turns the one into the other) and is scanned, the title names it, and
// the state is kept in %APPDATA%\cmdlens\state for the next run; Ctrl+O and
// Ctrl+S bring up the system's own file dialogs; AppsUseLightTheme 0 gives
// the dark theme. Runs when
// CMDLENS_WIN_EXE names the built cmdlens.exe and DISPLAY is the wine
// session's X server; skipped otherwise.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gui_harness.h"
#include "gui_layout.h"
#include "gui_remember.h"
#include "logic.h"
#include "mock_report.h"
#include "vx_theme.h"
#include "vx_uri.h"
#include "vxtest.h"
#include "xdnd_source.h"

namespace {

using gui::App;

class WineDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("CMDLENS_WIN_EXE");
        const char* disp = std::getenv("DISPLAY");
        const char* prefix = std::getenv("WINEPREFIX");
        struct stat st;
        if (!exe || !*exe || stat(exe, &st) != 0 || !disp || !*disp || !prefix)
            GTEST_SKIP() << "CMDLENS_WIN_EXE, DISPLAY or WINEPREFIX not set: no Windows build to drive";
        exe_ = exe;
        dpy_ = XOpenDisplay(disp);
        ASSERT_NE(dpy_, nullptr);
        // %APPDATA% as wine sets it, in the prefix's drive C.
        std::string appdata;
        ASSERT_EQ(gui::run_cmd({"wine", "cmd", "/c", "echo", "%APPDATA%"}, &appdata, 120), 0);
        while (!appdata.empty() && (appdata.back() == '\n' || appdata.back() == '\r')) appdata.pop_back();
        ASSERT_EQ(appdata.compare(0, 3, "C:\\"), 0) << appdata;
        std::string unix_dir = std::string(prefix) + "/drive_c/" + appdata.substr(3);
        for (char& c : unix_dir)
            if (c == '\\') c = '/';
        state_ = unix_dir + "/cmdlens/state";
        std::remove(state_.c_str());
    }
    void TearDown() override {
        if (!state_.empty()) std::remove(state_.c_str());
        if (dpy_) XCloseDisplay(dpy_);
    }
    std::unique_ptr<App> launch() {
        auto app = std::make_unique<App>("wine", std::vector<std::string>{exe_}, dir_.path(),
                                         std::map<std::string, std::string>{{"HOME", dir_.path()}, {"TZ", "UTC"}},
                                         dir_.path());
        EXPECT_NE(app->find_window(60), 0u) << "no window; stderr: " << app->err();
        if (app->window()) app->wait_idle(30);
        return app;
    }
    std::string title(const App& app) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(dpy_, app.window(), XInternAtom(dpy_, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(dpy_, "UTF8_STRING", False), &type, &format, &n, &after, &data) == Success &&
            data) {
            out.assign(reinterpret_cast<char*>(data), n);
            XFree(data);
        }
        return out;
    }
    bool title_is(const App& app, const std::string& want) {
        return gui::wait_until([&] { return title(app) == want; }, 30);
    }
    void close_ok(App& app) {
        ASSERT_EQ(gui::run_cmd({CMDLENS_WM_CLOSE, std::to_string(app.window())}), 0);
        EXPECT_EQ(app.wait_exit(30), 0) << "stderr: " << app.err();
    }

    std::string exe_, state_;
    Display* dpy_ = nullptr;
    vxtest::TempDir dir_;
};

TEST_F(WineDesktop, DroppedFileIsScannedAndRememberedInAppData) {
    const std::string hist = dir_.write("h x.txt", "ls\nls\nmake\n");
    const std::string dos = "Z:" + [&] {
        std::string p = hist;
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    }();
    {
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(title(*app), "cmdlens - rackform");
        const gui::DropOutcome o = gui::xdnd_drop(dpy_, app->window(), vx_path_file_uri(hist, false) + "\r\n");
        EXPECT_GT(o.version, 0);
        EXPECT_TRUE(o.status);
        EXPECT_TRUE(title_is(*app, "h x.txt \xE2\x80\x94 cmdlens")) << title(*app);
        EXPECT_TRUE(gui::wait_until([&] { return app->out().find("      2  ls") != std::string::npos; }, 30))
            << app->out();
        close_ok(*app);
    }
    std::string escaped;
    for (char c : dos) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    EXPECT_EQ(vxtest::read_file(state_), "cmdlens-state 1\nfile=" + escaped +
                                             "\ntop=15\nby_hour=0\nsince=all\ntheme=\nsize=760x560\nchart=hours\n");
    {
        // The next run starts with that file: Return scans it.
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        app->xdo({"mousemove", "--window", "%w", "700", "540"});
        ASSERT_TRUE(app->key("Return"));
        EXPECT_TRUE(title_is(*app, "h x.txt \xE2\x80\x94 cmdlens")) << title(*app);
        close_ok(*app);
    }
}

// The answer bar through the layer: the ignore field typed into and an
// answer picked from the list by the keys, each a scan printed as the
// console prints it, both kept in %APPDATA%'s state.
TEST_F(WineDesktop, AnswerBarScansAsTheConsoleAndIsRemembered) {
    const std::string hist = dir_.write("z.txt", ": 1767000000:12;make\n: 1767000100:3;make\n: 1767009000:40;ls\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    app->xdo({"mousemove", "--window", "%w", "700", "540"});
    std::string want = mock_result().out;
    auto echoed = [&] { return gui::wait_until([&] { return app->out() == want; }, 30); };
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    want += logic_run({"-f", hist}).out;
    ASSERT_TRUE(echoed()) << app->out();
    const GuiRect field = gui_layout(760, 560, 1.0, GuiChart::Full, true).ignore_entry;
    ASSERT_TRUE(app->click((field.x1 + field.x2) / 2, (field.y1 + field.y2) / 2));
    ASSERT_TRUE(app->type("ls"));
    ASSERT_TRUE(app->key("Return"));
    want += logic_run({"--ignore", "ls", "--", hist}).out;
    ASSERT_TRUE(echoed()) << app->out();
    // Back past Smart keys to the Answer list: the second answer.
    ASSERT_TRUE(app->xdo({"key", "shift+Tab", "shift+Tab", "space", "Down", "Return"}));
    want += logic_run({"--ignore", "ls", "--durations", "--", hist}).out;
    ASSERT_TRUE(echoed()) << app->out();
    close_ok(*app);
    const std::string state = vxtest::read_file(state_);
    EXPECT_NE(state.find("\nignore=ls\nanswer=durations\n"), std::string::npos) << state;
}

// The system's dialogs, driven by the keys as a user would: a name typed
// into the field the dialog focuses, then Return.
TEST_F(WineDesktop, SystemDialogsOpenAndSave) {
    const std::string hist = dir_.write("d.txt", "ls\nls\nmake\n");
    auto dos = [](const std::string& p) {
        std::string out = "Z:" + p;
        for (char& c : out)
            if (c == '/') c = '\\';
        return out;
    };
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    auto dialog = [&](const std::string& title) {
        std::string out;
        const bool found = gui::run_cmd({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + title + "$"},
                                        &out, 60) == 0;
        return found ? std::strtoul(out.c_str(), nullptr, 10) : 0ul;
    };
    app->xdo({"mousemove", "--window", "%w", "700", "540"});
    ASSERT_TRUE(app->key("ctrl+o"));
    const unsigned long open = dialog("Open a history file");
    ASSERT_NE(open, 0ul);
    gui::run_cmd({"xdotool", "windowfocus", "--sync", std::to_string(open)}, nullptr, 10);
    ASSERT_TRUE(app->xdo({"type", "--delay", "20", "--", dos(hist)}));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(title_is(*app, "d.txt \xE2\x80\x94 cmdlens")) << title(*app);

    app->xdo({"mousemove", "--window", "%w", "700", "540"});
    ASSERT_TRUE(app->key("ctrl+s"));
    const unsigned long save = dialog("Save the report");
    ASSERT_NE(save, 0ul);
    gui::run_cmd({"xdotool", "windowfocus", "--sync", std::to_string(save)}, nullptr, 10);
    const std::string out = dir_.path() + "/w.json";
    ASSERT_TRUE(app->xdo({"key", "ctrl+a"}));
    ASSERT_TRUE(app->xdo({"type", "--delay", "20", "--", dos(out)}));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(gui::wait_until([&] { return vxtest::read_file(out).find("\"version\": 1") != std::string::npos; }, 30))
        << vxtest::read_file(out);
    close_ok(*app);
}

// Windows' own "dark applications" setting, read from the registry.
TEST_F(WineDesktop, DarkAppsSettingGivesTheDarkTheme) {
    const std::string key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    // The prefix is every wine test's: its own value is put back after.
    std::string before;
    const bool had = gui::run_cmd({"wine", "reg", "query", key, "/v", "AppsUseLightTheme"}, &before, 120) == 0 &&
                     before.find("REG_DWORD") != std::string::npos;
    const std::string old_value = had && before.find("0x0") != std::string::npos ? "0" : "1";
    ASSERT_EQ(gui::run_cmd({"wine", "reg", "add", key, "/v", "AppsUseLightTheme", "/t", "REG_DWORD", "/d", "0", "/f"},
                           nullptr, 120),
              0);
    const VxTheme* dark = vx_theme_by_name(kGuiDesktopDarkTheme);
    ASSERT_NE(dark, nullptr);
    auto app = launch();
    if (had)
        gui::run_cmd({"wine", "reg", "add", key, "/v", "AppsUseLightTheme", "/t", "REG_DWORD", "/d", old_value, "/f"},
                     nullptr, 120);
    else
        gui::run_cmd({"wine", "reg", "delete", key, "/v", "AppsUseLightTheme", "/f"}, nullptr, 120);
    ASSERT_NE(app->window(), 0u);
    XSync(dpy_, False);
    XImage* im = XGetImage(dpy_, app->window(), 4, 300, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(im, nullptr);
    const unsigned long px = XGetPixel(im, 0, 0);
    XDestroyImage(im);
    EXPECT_EQ(px & 0xFFFFFF, (static_cast<unsigned long>(dark->bg[0]) << 16) | (dark->bg[1] << 8) | dark->bg[2]);
    close_ok(*app);
}

}  // namespace

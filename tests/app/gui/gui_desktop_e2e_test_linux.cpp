// The window as a desktop application on a private Xvfb, driven with
// xdotool: what it remembers between runs (the state file written, read
// back, damaged, skipped), the title naming the file a scan read, and a
// file dropped by an XDND source or pasted as a file URI, the edit menu,
// undo and redo, the window's own keys, Open… with the built-in chooser
// and Save… of the report and the chart, tooltips, and the theme that
// follows the desktop's dark preference.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <filesystem>
#include <memory>

#include "gui_edit.h"
#include "gui_harness.h"
#include "gui_layout.h"
#include "gui_open.h"
#include "gui_remember.h"
#include "gui_state.h"
#include "vxtest.h"
#include "vxtest_gtest.h"
#include "vx_theme.h"
#include "vx_uri.h"
#include "xdnd_source.h"

namespace {

using gui::App;

constexpr const char* kDarkTheme = kGuiDesktopDarkTheme;

class GuiDesktop : public vxtest::DisplayTest {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        ASSERT_NE(display_, nullptr);
        setenv("TZ", "UTC", 1);
        unsetenv("VENTRIX_THEME");
    }
    void SetUp() override { cfg_ = dir_.path() + "/cfg"; }

    std::unique_ptr<App> launch(const std::vector<std::string>& args = {}) {
        auto app = std::make_unique<App>(
            vxtest::cmdlens_bin(), args, dir_.path(),
            std::map<std::string, std::string>{{"HOME", dir_.path()}, {"XDG_CONFIG_HOME", cfg_}}, dir_.path());
        EXPECT_NE(app->find_window(), 0u) << app->err();
        if (app->window()) {
            app->wait_idle(10);
            app->xdo({"mousemove", "--window", "%w", "700", "540"});
        }
        return app;
    }
    std::string title(const App& app) {
        Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(display_, app.window(), name, 0, 1024, False, utf8, &type, &format, &n, &after,
                               &data) == Success &&
            data) {
            out.assign(reinterpret_cast<char*>(data), n);
            XFree(data);
        }
        return out;
    }
    std::string wm_name(const App& app) {
        char* n = nullptr;
        std::string out;
        if (XFetchName(display_, app.window(), &n) && n) {
            out = n;
            XFree(n);
        }
        return out;
    }
    bool title_is(const App& app, const std::string& want) {
        return gui::wait_until([&] { return title(app) == want; }, 20);
    }
    std::pair<unsigned, unsigned> size(const App& app) {
        Window root;
        int x, y;
        unsigned w = 0, h = 0, bw, depth;
        XGetGeometry(display_, app.window(), &root, &x, &y, &w, &h, &bw, &depth);
        return {w, h};
    }
    void quit_ok(App& app) {
        ASSERT_TRUE(app.key("ctrl+q"));
        EXPECT_EQ(app.wait_exit(10), 0) << app.err();
    }
    std::string state_path() const { return cfg_ + "/cmdlens/state"; }
    // What the console prints for the same question.
    std::string console(const std::vector<std::string>& args) {
        std::vector<std::string> argv{vxtest::cmdlens_bin()};
        argv.insert(argv.end(), args.begin(), args.end());
        vxtest::RunOptions o;
        return vxtest::run(argv, o).out;
    }

    vxtest::TempDir dir_;
    std::string cfg_;
};

// The fields and choices set in one run, the window resized, are where
// the next run starts: its scan answers what the console answers for them.
TEST_F(GuiDesktop, RemembersFieldsSizeAndTitleNamesTheFile) {
    const std::string hist = dir_.write("h.txt", "#1700000000\nls\n#1700003600\nls\nmake\ngit status\ncd /\n");
    {
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(title(*app), "cmdlens - rackform");
        ASSERT_TRUE(app->type(hist));
        // Top N replaced, By hour on, then back to the file field to scan.
        ASSERT_TRUE(app->xdo({"key", "Tab", "ctrl+a", "BackSpace"}));
        ASSERT_TRUE(app->type("3"));
        ASSERT_TRUE(app->xdo({"key", "Tab", "space", "shift+Tab", "shift+Tab", "Return"}));
        EXPECT_TRUE(title_is(*app, "h.txt \xE2\x80\x94 cmdlens")) << title(*app);
        EXPECT_EQ(wm_name(*app), "h.txt - cmdlens");
        ASSERT_TRUE(app->xdo({"windowsize", "%w", "900", "620"}));
        ASSERT_TRUE(gui::wait_until([&] { return size(*app) == std::make_pair(900u, 620u); }, 10));
        app->wait_idle(10);
        quit_ok(*app);
    }
    EXPECT_EQ(vxtest::read_file(state_path()), "cmdlens-state 1\nfile=" + hist +
                                                   "\ntop=3\nby_hour=1\nsince=all\ntheme=\nsize=900x620\nchart=hours\n");
    {
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(size(*app), std::make_pair(900u, 620u));
        // The launch title is the first version's until a scan.
        EXPECT_EQ(title(*app), "cmdlens - rackform");
        const std::string before = app->out();
        ASSERT_TRUE(app->key("Return"));
        EXPECT_TRUE(title_is(*app, "h.txt \xE2\x80\x94 cmdlens"));
        const std::string want = console({"-n", "3", "--by-hour", hist});
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(gui::wait_until([&] { return app->out() == before + want; }, 10)) << app->out();
        quit_ok(*app);
        EXPECT_EQ(app->err(), "");
    }
}

// A damaged file costs one note and the defaults, and is replaced by a
// good one; --no-state neither reads nor writes it.
TEST_F(GuiDesktop, DamagedStateIsNotedAndNoStateLeavesItAlone) {
    std::filesystem::create_directories(cfg_ + "/cmdlens");
    dir_.write("cfg/cmdlens/state", "cmdlens-state 1\nsize=huge\n");
    {
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(size(*app), std::make_pair(760u, 560u));
        quit_ok(*app);
        EXPECT_EQ(app->err(), "cmdlens: note: state file " + state_path() +
                                  " is garbled (line 2: a bad value for size), starting fresh\n");
    }
    GuiState fresh;
    fresh.width = 760;
    fresh.height = 560;
    EXPECT_EQ(vxtest::read_file(state_path()), gui_state_format(fresh));

    const std::string kept = "cmdlens-state 1\ntop=4\nsize=700x500\n";
    dir_.write("cfg/cmdlens/state", kept);
    {
        auto app = launch({"--no-state"});
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(size(*app), std::make_pair(760u, 560u));
        quit_ok(*app);
        EXPECT_EQ(app->err(), "");
    }
    EXPECT_EQ(vxtest::read_file(state_path()), kept);
}

// A file manager's drop: the window takes text/uri-list, asks for it at
// the drop, says it took it, and scans the first local file of the list.
TEST_F(GuiDesktop, DroppedFileIsScanned) {
    const std::string hist = dir_.write("my hist \xC3\xA9.txt", "ls\nls\nmake\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    const std::string before = app->out();
    const std::string list = "# dragged from a test\r\nhttp://example.com/x\r\n" + vx_path_file_uri(hist, false) + "\r\n";
    ASSERT_NE(list.find("my%20hist%20%C3%A9.txt"), std::string::npos) << list;
    const gui::DropOutcome o = gui::xdnd_drop(display_, app->window(), list);
    EXPECT_EQ(o.version, 5);
    EXPECT_TRUE(o.status);
    EXPECT_TRUE(o.asked);
    EXPECT_TRUE(o.finished);
    EXPECT_TRUE(title_is(*app, "my hist \xC3\xA9.txt \xE2\x80\x94 cmdlens")) << title(*app);
    EXPECT_TRUE(gui::wait_until([&] { return app->out() == before + console({hist}); }, 10)) << app->out();
    // A list with no local file is refused at the drop, and nothing is read.
    const gui::DropOutcome none = gui::xdnd_drop(display_, app->window(), "http://example.com/x\r\n");
    EXPECT_TRUE(none.asked);
    EXPECT_FALSE(none.finished);
    quit_ok(*app);
    EXPECT_EQ(vxtest::read_file(state_path()).find("file=" + hist + "\n"), 16u);
}

// A location copied as a file URI is pasted into the file field as a path.
TEST_F(GuiDesktop, PastedFileUriBecomesAPath) {
    const std::string hist = dir_.write("p q.txt", "git status\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    const std::string clip = dir_.write("clip.in", "file://localhost" + vx_path_file_uri(hist, false).substr(7) + "\n");
    ASSERT_EQ(gui::run_cmd({"xclip", "-i", "-selection", "clipboard", clip}, nullptr, 5), 0);
    const std::string before = app->out();
    ASSERT_TRUE(app->xdo({"key", "ctrl+v"}));
    app->wait_idle(10);
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(title_is(*app, "p q.txt \xE2\x80\x94 cmdlens")) << title(*app);
    EXPECT_TRUE(gui::wait_until([&] { return app->out() == before + console({hist}); }, 10)) << app->out();
    quit_ok(*app);
}

std::string clipboard() {
    std::string out;
    gui::run_cmd({"xclip", "-o", "-selection", "clipboard"}, &out, 5);
    return out;
}

// Undo and redo in the file field, the right-click menu by the pointer and
// the keys, Ctrl+L, F5 and F1, each seen through what it leaves on the
// clipboard or in the title.
TEST_F(GuiDesktop, MenuUndoAndWindowKeys) {
    const std::string hist = dir_.write("h.txt", "ls\nls\nmake\n");
    const gui::Metrics m = gui::font_metrics(display_);
    const int rh = m.ascent + m.descent + 8;
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("End"));  // the run of typing ends here
    ASSERT_TRUE(app->type("zzz"));
    ASSERT_TRUE(app->key("ctrl+z"));
    // The menu opened on the field: its last row by the pointer.
    ASSERT_TRUE(app->click(300, 28, 3));
    ASSERT_TRUE(app->click(310, 28 + 1 + 3 * rh + rh / 2));
    // Opened again, the selection enables Cut and Copy: Copy by the keys.
    ASSERT_TRUE(app->click(300, 28, 3));
    ASSERT_TRUE(app->xdo({"key", "Down", "Return"}));
    app->wait_idle(10);
    EXPECT_EQ(clipboard(), hist);
    ASSERT_TRUE(app->xdo({"key", "ctrl+shift+z", "ctrl+a", "ctrl+c"}));
    app->wait_idle(10);
    EXPECT_EQ(clipboard(), hist + "zzz");
    ASSERT_TRUE(app->xdo({"key", "ctrl+z", "Tab", "Tab", "ctrl+l", "ctrl+c"}));
    app->wait_idle(10);
    EXPECT_EQ(clipboard(), hist);  // Ctrl+L came back to the field and selected it
    ASSERT_TRUE(app->key("F5"));
    EXPECT_TRUE(title_is(*app, "h.txt \xE2\x80\x94 cmdlens")) << title(*app);
    // F1 puts the keys in the report view; the view's menu copies them.
    ASSERT_TRUE(app->key("F1"));
    const GuiRect view = gui_layout(760, 560, 1.0, GuiChart::Full).view;
    const int vx = view.x1 + 40, vy = view.y1 + 40;
    ASSERT_TRUE(app->click(vx, vy, 3));
    ASSERT_TRUE(app->key("Return"));  // Select all: the one row enabled
    ASSERT_TRUE(app->click(vx, vy, 3));
    ASSERT_TRUE(app->key("Return"));  // Copy: the first enabled row now
    app->wait_idle(10);
    EXPECT_EQ(clipboard(), gui_keys_help());
    quit_ok(*app);
}

// Open… from the keyboard alone: the user's history first as a shortcut,
// a folder entered by completion, a file chosen by the arrow keys.
TEST_F(GuiDesktop, ChooserOpensAFileFromTheKeyboard) {
    dir_.write(".bash_history", "echo hi\n");
    std::filesystem::create_directories(dir_.path() + "/logs");
    const std::string hist = dir_.write("logs/h.txt", "ls\nls\nmake\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->key("ctrl+o"));
    ASSERT_TRUE(app->key("Return"));  // the shortcut row comes first
    EXPECT_TRUE(title_is(*app, ".bash_history \xE2\x80\x94 cmdlens")) << title(*app);
    // The Open... button opens it as well.
    const GuiRect open = gui_open_button_rect(gui_layout(760, 560, 1.0, GuiChart::Line), 0);
    ASSERT_TRUE(app->click((open.x1 + open.x2) / 2, (open.y1 + open.y2) / 2));
    app->wait_idle(10);
    ASSERT_TRUE(app->type("lo"));
    ASSERT_TRUE(app->xdo({"key", "Tab", "Return", "Down", "Down", "Return"}));
    EXPECT_TRUE(title_is(*app, "h.txt \xE2\x80\x94 cmdlens")) << title(*app);
    // Escape leaves the window as it was.
    ASSERT_TRUE(app->xdo({"key", "ctrl+o", "Escape", "F5"}));
    EXPECT_TRUE(gui::wait_until([&] { return app->out().find(console({hist})) != std::string::npos; }, 10));
    quit_ok(*app);
}

// Save… writes the console's bytes for the same question in the format the
// name asks for, and the chart panel as a PNG of its size.
TEST_F(GuiDesktop, SaveWritesTheConsoleBytesAndTheChart) {
    const std::string hist = dir_.write("h.txt", "#1700000000\nls\n#1700003600\nls\n#1700007200\nmake\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->xdo({"key", "Tab", "ctrl+a", "BackSpace"}));
    ASSERT_TRUE(app->type("2"));
    ASSERT_TRUE(app->xdo({"key", "Tab", "space", "shift+Tab", "shift+Tab", "Return"}));
    EXPECT_TRUE(title_is(*app, "h.txt \xE2\x80\x94 cmdlens"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    for (const Case& c : std::vector<Case>{{"r.txt", {}}, {"r.json", {"--json"}}, {"r.csv", {"--csv"}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app->xdo({"key", "ctrl+s", "ctrl+a"}));
        ASSERT_TRUE(app->type(c.name));
        ASSERT_TRUE(app->key("Return"));
        const std::string path = dir_.path() + "/" + c.name;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-n", "2", "--by-hour", "--", hist});
        const std::string want = console(args);
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(gui::wait_until([&] { return vxtest::read_file(path) == want; }, 10)) << vxtest::read_file(path);
    }
    ASSERT_TRUE(app->xdo({"key", "ctrl+s", "ctrl+a"}));
    ASSERT_TRUE(app->type("chart.png"));
    ASSERT_TRUE(app->key("Return"));
    const std::string png = dir_.path() + "/chart.png";
    ASSERT_TRUE(gui::wait_until([&] { return vxtest::read_file(png).size() > 24; }, 10));
    const std::string bytes = vxtest::read_file(png);
    EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    const GuiRect chart = gui_layout(760, 560, 1.0, GuiChart::Full).chart;
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), static_cast<unsigned>(chart.width()));
    EXPECT_EQ(be32(20), static_cast<unsigned>(chart.height()));
    quit_ok(*app);
}

// A button's tip comes once the pointer rests on it and goes when it leaves.
TEST_F(GuiDesktop, ButtonTooltipAfterAHover) {
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    const unsigned tip_bg = gui::rgb(255, 255, 225), white = gui::rgb(255, 255, 255);
    auto at = [&](int x, int y) {
        XSync(display_, False);
        return gui::grab(display_, app->window(), x, y, 1, 1).at(0, 0);
    };
    EXPECT_EQ(at(85, 165), white);
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "80", "140"}));
    EXPECT_TRUE(gui::wait_until([&] { return at(85, 165) == tip_bg; }, 10));
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "700", "540"}));
    EXPECT_TRUE(gui::wait_until([&] { return at(85, 165) == white; }, 10));
    quit_ok(*app);
}

// A settings manager's XSETTINGS Net/ThemeName, or GTK's settings.ini,
// asking for dark: the window takes the dark theme, forgets it at exit, and
// --theme still wins.
TEST_F(GuiDesktop, ThemeFollowsTheDesktopsDarkPreference) {
    const VxTheme* dark = vx_theme_by_name(kDarkTheme);
    ASSERT_NE(dark, nullptr);
    const unsigned dark_bg = gui::rgb(dark->bg[0], dark->bg[1], dark->bg[2]);
    auto corner = [&](const App& app) {
        XSync(display_, False);
        return gui::grab(display_, app.window(), 4, 300, 1, 1).at(0, 0);
    };
    {
        // Net/ThemeName "Adwaita-dark", least significant byte first.
        const std::string name = "Net/ThemeName", value = "Adwaita-dark";
        std::string p = std::string("\0\0\0\0", 4) + std::string("\1\0\0\0", 4) + std::string("\1\0\0\0", 4);
        p += std::string("\1\0", 2) + static_cast<char>(name.size()) + '\0' + name + std::string(3, '\0');
        p += std::string("\0\0\0\0", 4) + static_cast<char>(value.size()) + std::string(3, '\0') + value;
        Window manager = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        const Atom settings = XInternAtom(display_, "_XSETTINGS_SETTINGS", False);
        XChangeProperty(display_, manager, settings, settings, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(p.data()), static_cast<int>(p.size()));
        XSetSelectionOwner(display_, XInternAtom(display_, "_XSETTINGS_S0", False), manager, CurrentTime);
        XSync(display_, False);
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(corner(*app), dark_bg);
        quit_ok(*app);
        EXPECT_NE(vxtest::read_file(state_path()).find("\ntheme=\n"), std::string::npos);
        XDestroyWindow(display_, manager);
        XSync(display_, False);
    }
    std::filesystem::create_directories(cfg_ + "/gtk-3.0");
    dir_.write("cfg/gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n");
    {
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        EXPECT_EQ(corner(*app), dark_bg);
        quit_ok(*app);
    }
    {
        auto app = launch({"--theme", "github-light"});
        ASSERT_NE(app->window(), 0u);
        const VxTheme* light = vx_theme_by_name("github-light");
        EXPECT_EQ(corner(*app), gui::rgb(light->bg[0], light->bg[1], light->bg[2]));
        quit_ok(*app);
    }
}

// Every remembered choice comes back into the window and goes out again
// unchanged: Since, By hour, the theme (drawn), the size and the chart tab.
TEST_F(GuiDesktop, EveryRememberedChoiceRoundTrips) {
    std::filesystem::create_directories(cfg_ + "/cmdlens");
    const std::string state =
        "cmdlens-state 1\nfile=~/h.txt\ntop=7\nby_hour=1\nsince=30d\ntheme=nord\nsize=800x600\nchart=week\n";
    dir_.write("cfg/cmdlens/state", state);
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    EXPECT_EQ(size(*app), std::make_pair(800u, 600u));
    const VxTheme* nord = vx_theme_by_name("nord");
    XSync(display_, False);
    EXPECT_EQ(gui::grab(display_, app->window(), 4, 300, 1, 1).at(0, 0), gui::rgb(nord->bg[0], nord->bg[1], nord->bg[2]));
    quit_ok(*app);
    EXPECT_EQ(vxtest::read_file(state_path()), state);
}

}  // namespace

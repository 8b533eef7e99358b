// The window's answer bar on a private Xvfb, driven with xdotool: the
// ignore field changes the report and is remembered, each answer picked
// from the Answer list and the smart keys check box show what the console
// prints for the same options, and a wide window's report has the share
// and first/last columns under a header row, dropped again when narrowed.
#include <gtest/gtest.h>

#include <memory>

#include "gui_harness.h"
#include "gui_layout.h"
#include "vxtest.h"
#include "vxtest_gtest.h"

namespace {

using gui::App;

class GuiAnswersE2E : public vxtest::DisplayTest {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        ASSERT_NE(display_, nullptr);
        setenv("TZ", "UTC", 1);
        unsetenv("VENTRIX_THEME");
        unsetenv("CMDLENS_IGNORE");
        unsetenv("CMDLENS_SUBCOMMANDS");
    }

    std::unique_ptr<App> launch(const std::vector<std::string>& args = {}) {
        auto app = std::make_unique<App>(vxtest::cmdlens_bin(), args, dir_.path(),
                                         std::map<std::string, std::string>{{"HOME", dir_.path()},
                                                                            {"XDG_CONFIG_HOME", dir_.path() + "/cfg"},
                                                                            {"TZ", "UTC"}},
                                         dir_.path());
        EXPECT_NE(app->find_window(), 0u) << app->err();
        if (app->window()) {
            app->wait_idle(10);
            app->xdo({"mousemove", "--window", "%w", "700", "540"});
        }
        return app;
    }
    std::string console(std::vector<std::string> args, const std::string& file) {
        std::vector<std::string> argv{vxtest::cmdlens_bin()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--", file});
        vxtest::RunOptions o;
        const std::string out = vxtest::run(argv, o).out;
        EXPECT_FALSE(out.empty());
        return out;
    }
    // Waits until the window has printed `want` in all.
    static bool printed(const App& app, const std::string& want) {
        return gui::wait_until([&] { return app.out() == want; }, 15);
    }
    // Save... by the keys: the chooser's name field, Return; true once the
    // file holds `want`.
    bool saved(App& app, const std::string& name, const std::string& want) {
        if (!app.xdo({"key", "ctrl+s", "ctrl+a"}) || !app.type(name) || !app.key("Return")) return false;
        const std::string path = dir_.path() + "/" + name;
        return gui::wait_until([&] { return vxtest::read_file(path) == want; }, 10);
    }
    void quit_ok(App& app) {
        ASSERT_TRUE(app.key("ctrl+q"));
        EXPECT_EQ(app.wait_exit(10), 0) << app.err();
    }
    // The report view's first rows, flat look, as the console's lines.
    bool view_rows_are(const App& app, const GuiRect& view, const std::vector<std::string>& rows) {
        const gui::Metrics m = gui::font_metrics(display_);
        const int rh = m.ascent + m.descent + 4, glyphs = m.ascent + m.descent + 1;
        for (size_t k = 0; k < rows.size(); ++k) {
            const gui::Image want = gui::render_expected(display_, view.width() - 40, glyphs, gui::rgb(255, 255, 255),
                                                         gui::rgb(20, 20, 20), {{0, m.ascent, rows[k]}});
            const int y = view.y1 + 6 + static_cast<int>(k) * rh;
            const bool ok = gui::wait_until([&] {
                XSync(display_, False);
                return gui::count_diff(gui::grab(display_, app.window(), view.x1 + 6, y, want.w, want.h), want) == 0;
            }, 10);
            if (!ok) {
                ADD_FAILURE() << "row " << k << " is not \"" << rows[k] << "\"";
                return false;
            }
        }
        return true;
    }

    vxtest::TempDir dir_;
};

const char kTimed[] = "#1700000000\nls\n#1700003600\nls\n#1700007200\ngit status\n#1700010800\ngit log\n"
                      "#1700014400\nmake\n";

TEST_F(GuiAnswersE2E, IgnoreFieldChangesTheReportAndIsRemembered) {
    const std::string hist = dir_.write("h.txt", kTimed);
    const std::string plain = console({}, hist), ignored = console({"--ignore", "ls, git*"}, hist);
    const GuiRect field = gui_layout(760, 560, 1.0, GuiChart::Full, true).ignore_entry;
    std::string mock;
    {
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        mock = app->out();
        ASSERT_TRUE(app->type(hist));
        ASSERT_TRUE(app->key("Return"));
        ASSERT_TRUE(printed(*app, mock + plain)) << app->out();
        // The bar is there once a scan was asked for.
        ASSERT_TRUE(app->click((field.x1 + field.x2) / 2, (field.y1 + field.y2) / 2));
        ASSERT_TRUE(app->type(" ls, git* "));
        ASSERT_TRUE(app->key("Return"));
        EXPECT_TRUE(printed(*app, mock + plain + ignored)) << app->out();
        EXPECT_TRUE(saved(*app, "r.txt", ignored)) << vxtest::read_file(dir_.path() + "/r.txt");
        quit_ok(*app);
    }
    const std::string state = vxtest::read_file(dir_.path() + "/cfg/cmdlens/state");
    EXPECT_NE(state.find("\nignore= ls, git* \n"), std::string::npos) << state;
    {
        // The next run starts with the list: Return in the file field scans with it.
        auto app = launch();
        ASSERT_NE(app->window(), 0u);
        ASSERT_TRUE(app->key("Return"));
        EXPECT_TRUE(printed(*app, mock + ignored)) << app->out();
        quit_ok(*app);
    }
}

// Picked by the keys alone: Tab to the Answer list, Space opens it, Down
// moves, Return picks; each pick is one scan, printed as the console
// prints that answer.
TEST_F(GuiAnswersE2E, EachAnswerPickedIsTheConsolesOutput) {
    const std::string zsh = dir_.write(
        "zsh_history", ": 1767000000:12;sudo -u root make\n: 1767000100:3;make\n: 1767000200:0;git -C x status\n"
                       ": 1767009000:40;env A=1 ls\n: 1767009100:1;ls\n: 1767100000:2;cd /tmp\n");
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    std::string want = app->out();
    ASSERT_TRUE(app->type(zsh));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(printed(*app, want += console({}, zsh))) << app->out();
    // Top N, By hour, Since, then the Answer list.
    ASSERT_TRUE(app->xdo({"key", "Tab", "Tab", "Tab", "Tab"}));
    // A plain file offers no failures, directories or hosts: Doctor
    // follows the weekdays and the calendar.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {"--durations"}, {"--sessions"}, {"--by-weekday", "--calendar"}, {"--doctor"}}) {
        SCOPED_TRACE(options[0]);
        ASSERT_TRUE(app->xdo({"key", "space", "Down", "Return"}));
        EXPECT_TRUE(printed(*app, want += console(options, zsh))) << app->out();
    }
    // Smart keys, then back to the top commands under that key rule.
    ASSERT_TRUE(app->xdo({"key", "Tab", "space"}));
    EXPECT_TRUE(printed(*app, want += console({"--keys", "smart", "--doctor"}, zsh))) << app->out();
    ASSERT_TRUE(app->xdo({"key", "shift+Tab", "space", "Up", "Up", "Up", "Up", "Return"}));
    EXPECT_TRUE(printed(*app, want += console({"--keys", "smart"}, zsh))) << app->out();
    quit_ok(*app);
    EXPECT_EQ(app->err(), "");
}

// A database records exit status, directories and hosts: after its scan
// the list offers Failures, Directories and Hosts before Doctor.
TEST_F(GuiAnswersE2E, ADatabaseOffersItsRecordedFields) {
    const std::string db = dir_.path() + "/history.db";
    const std::string script = dir_.write("make.py", R"PY(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("""create table history (id text primary key, timestamp integer not null,
    duration integer not null, exit integer not null, command text not null, cwd text not null,
    session text not null, hostname text not null, deleted_at integer, unique(timestamp, cwd, command))""")
rows = [("1", 0, 10**9, 0, "make", "/src", "alpha:a"), ("2", 100, 2 * 10**9, 2, "make", "/src", "alpha:a"),
        ("3", 200, 5 * 10**8, 0, "ls -la", "/", "beta:a"), ("4", 300, 10**9, 1, "git push", "/src", "beta:a")]
db.executemany("insert into history values (?,?,?,?,?,?,'s',?,null)",
               [(r[0], (1767000000 + r[1]) * 10**9) + r[2:] for r in rows])
db.commit()
)PY");
    if (gui::run_cmd({"python3", script, db}) != 0) GTEST_SKIP() << "python3's sqlite3 is missing";
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    std::string want = app->out();
    ASSERT_TRUE(app->type(db));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(printed(*app, want += console({}, db))) << app->out();
    ASSERT_TRUE(app->xdo({"key", "Tab", "Tab", "Tab", "Tab"}));
    // Past Durations, Sessions and Calendar to Failures, then one further each.
    ASSERT_TRUE(app->xdo({"key", "space", "Down", "Down", "Down", "Down", "Return"}));
    EXPECT_TRUE(printed(*app, want += console({"--failures"}, db))) << app->out();
    for (const char* option : {"--by-dir", "--by-host"}) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(app->xdo({"key", "space", "Down", "Return"}));
        EXPECT_TRUE(printed(*app, want += console({option}, db))) << app->out();
    }
    quit_ok(*app);
}

TEST_F(GuiAnswersE2E, WideWindowHasTheColumnsUnderAHeaderRow) {
    const std::string hist = dir_.write("h.txt", kTimed);
    const std::string wide = console({"--share", "--first-last"}, hist), plain = console({}, hist);
    auto app = launch({"--geometry", "1280x800"});
    ASSERT_NE(app->window(), 0u);
    const std::string mock = app->out();
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    EXPECT_TRUE(printed(*app, mock + wide)) << app->out();
    const std::vector<std::string> rows = vxtest::lines(wide, 5);
    ASSERT_EQ(rows[2], "  count   share  first       last        command");
    EXPECT_TRUE(view_rows_are(*app, gui_layout(1280, 800, 1.0, GuiChart::Full, true).view, rows));
    // Saved as text, the report is the one shown: with its columns.
    EXPECT_TRUE(saved(*app, "wide.txt", wide)) << vxtest::read_file(dir_.path() + "/wide.txt");
    // Narrowed, the report is the plain one again, without a second scan.
    ASSERT_TRUE(app->xdo({"windowsize", "%w", "760", "560"}));
    EXPECT_TRUE(view_rows_are(*app, gui_layout(760, 560, 1.0, GuiChart::Full, true).view, vxtest::lines(plain, 5)));
    EXPECT_EQ(app->out(), mock + wide);
    EXPECT_TRUE(saved(*app, "narrow.txt", plain)) << vxtest::read_file(dir_.path() + "/narrow.txt");
    quit_ok(*app);
}

}  // namespace

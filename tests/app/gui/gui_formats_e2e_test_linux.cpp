// The window's Scan reads every history format: the real window on a private
// Xvfb scans a file written by bash, zsh and fish, and echoes the report the
// console gives for it, with the counts of that shell's own entries.
#include <gtest/gtest.h>

#include <memory>

#include "gui_harness.h"
#include "logic.h"
#include "mock_report.h"
#include "vxtest.h"
#include "vxtest_pixels.h"

namespace {

using gui::App;

TEST(GuiFormatsE2E, ScanReadsEveryFormat) {
    const std::string display = vxtest::xvfb_display();
    ASSERT_FALSE(display.empty());
    setenv("TZ", "UTC", 1);
    vxtest::TempDir dir;
    struct Case {
        const char* fixture;
        const char* header;  // the shell's own count of entries
    };
    const Case cases[] = {
        {"bash-lithist", "12 commands"},
        {"zsh-extended", "11 commands"},
        {"fish", "11 commands"},
    };
    const Result mock = mock_result();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A path without the fixture's folder keeps the typed text short.
        const std::string path =
            dir.write(std::string(c.fixture) + ".txt",
                      vxtest::read_file(vxtest::source_dir() + "/tests/fixtures/" + c.fixture + ".history"));
        std::map<std::string, std::string> env = {{"HOME", dir.path()}, {"TZ", "UTC"}, {"DISPLAY", display}};
        for (const char* v : {"VENTRIX_THEME", "VENTRIX_RENDER_MODE", "VENTRIX_ROUNDED"}) env[v] = "\x01unset";
        App app(vxtest::cmdlens_bin(), {}, dir.path(), env, dir.path());
        ASSERT_NE(app.find_window(), 0u) << "stderr: " << app.err();
        ASSERT_TRUE(app.wait_idle(20));
        app.xdo({"mousemove", "--window", "%w", "700", "540"});
        ASSERT_TRUE(app.click(300, 28));  // the history-file field
        ASSERT_TRUE(app.type(path));
        ASSERT_TRUE(app.key("Return"));
        const Result want = logic_run({"-f", path, "-n", "15"});
        ASSERT_EQ(want.rc, 0);
        EXPECT_NE(want.out.find(std::string("history: ") + c.header + " in " + path), std::string::npos)
            << want.out;
        // The scan is echoed on standard output once it has run.
        EXPECT_TRUE(gui::wait_until([&] { return app.out() == mock.out + want.out; }, 20)) << app.out();
        Display* d = vxtest::test_display();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(gui::send_wm_delete(d, app.window()));
        EXPECT_EQ(app.wait_exit(10), 0) << "stderr: " << app.err();
    }
}

}  // namespace

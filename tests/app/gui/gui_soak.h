// The soak run shared by the soak tests (one per look, so each has its own
// time budget): 5,000 seeded random clicks, key presses and drags over the
// real window; the program must stay alive, its memory must level off, and
// it must still close with status 0. CMDLENS_SOAK_SEED replays another
// sequence. The parameter is the theme, "" for the plain look.
#ifndef CMDLENS_GUI_SOAK_H
#define CMDLENS_GUI_SOAK_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "gui_harness.h"
#include "vxtest.h"
#include "vxtest_pixels.h"

namespace {

class GuiSoak : public ::testing::TestWithParam<const char*> {};

TEST_P(GuiSoak, RandomInputKeepsTheWindowAliveAndBounded) {
    Display* dpy = vxtest::test_display();
    ASSERT_NE(dpy, nullptr);

    unsigned seed = 20261222;
    if (const char* s = std::getenv("CMDLENS_SOAK_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    vxtest::TempDir dir;
    // A real history under a short name, so some random scans read it.
    dir.write("h", "#1700000000\nls -la\ngit status\nsudo apt update\n");
    // Under ASan freed blocks sit in a quarantine of up to 256 MB, which
    // would read as growth; a small one keeps the figure about the program.
    std::string asan = "quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
    if (const char* a = std::getenv("ASAN_OPTIONS")) asan = std::string(a) + ":" + asan;
    std::vector<std::string> args;
    if (*GetParam()) args = {"--theme", GetParam()};
    gui::App app(vxtest::cmdlens_bin(), args, dir.path(),
                 {{"HOME", dir.path()}, {"VENTRIX_THEME", "\x01unset"}, {"ASAN_OPTIONS", asan}},
                 dir.path());
    ASSERT_NE(app.find_window(), 0u) << app.err();

    const char* keys[] = {"a", "h", "slash", "minus", "space", "Return", "BackSpace", "Delete",
                          "Left", "Right", "Home", "End", "Up", "Down", "Prior", "Next",
                          "Tab", "1", "5", "KP_Enter", "shift+a", "Escape", "F1", "ctrl+c"};
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto pos = [&](std::vector<std::string>& cmd) {
        cmd.insert(cmd.end(), {"mousemove", "--window", "%w", std::to_string(rnd(0, 759)),
                               std::to_string(rnd(0, 559))});
    };

    const int kEvents = 5000, kBatch = 100;
    long rss_warm = -1;
    for (int done = 0; done < kEvents; done += kBatch) {
        std::vector<std::string> cmd;
        for (int i = 0; i < kBatch; ++i) {
            int kind = rnd(0, 9);
            if (kind <= 3) {  // click, mostly button 1 (xdotool's click waits 100 ms)
                std::string b = rnd(0, 5) == 0 ? "3" : "1";
                pos(cmd);
                cmd.insert(cmd.end(), {"mousedown", b, "mouseup", b});
            } else if (kind <= 7) {
                cmd.insert(cmd.end(), {"key", "--delay", "0", keys[rnd(0, sizeof keys / sizeof *keys - 1)]});
            } else {  // drag
                pos(cmd);
                cmd.insert(cmd.end(), {"mousedown", "1"});
                pos(cmd);
                pos(cmd);
                cmd.insert(cmd.end(), {"mouseup", "1"});
            }
        }
        ASSERT_TRUE(app.xdo(cmd, 120)) << "xdotool failed after " << done << " events";
        XSync(dpy, False);
        EXPECT_TRUE(app.wait_idle(120)) << "still busy 120 s after " << done + kBatch << " events";
        ASSERT_TRUE(app.alive()) << "died after " << done + kBatch << " events, status "
                                 << app.wait_exit(0) << "; stderr tail: " << app.err().substr(0, 400);
        if (done + kBatch == 1000) rss_warm = app.rss_kb();
    }
    long rss_end = app.rss_kb();
    ASSERT_GT(rss_warm, 0);
    // Caches are bounded and widgets are never re-created; what remains is
    // the typed text and the report, a few kB.
    EXPECT_LT(rss_end - rss_warm, 16 * 1024) << "warm " << rss_warm << " kB, end " << rss_end << " kB";
    std::fprintf(stderr, "soak: rss warm %ld kB, end %ld kB\n", rss_warm, rss_end);

    ASSERT_TRUE(gui::send_wm_delete(dpy, app.window()));
    EXPECT_EQ(app.wait_exit(60), 0);
}

}  // namespace

#endif

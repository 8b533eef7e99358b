// A long scan of a file whose size is known shows a bar of the bytes read:
// the window on a private Xvfb scans a 64 MB file held after its first read
// (CMDLENS_TEST_STALL_SCAN), so the bar stands part filled until Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "gui_harness.h"
#include "gui_layout.h"
#include "vxtest.h"
#include "vxtest_gtest.h"

namespace {

using gui::App;
using gui::Image;

class GuiProgressE2E : public vxtest::DisplayTest {
protected:
    static void SetUpTestSuite() {
        DisplayTest::SetUpTestSuite();
        for (const char* v : {"VENTRIX_THEME", "VENTRIX_RENDER_MODE", "VENTRIX_ROUNDED", "VENTRIX_SCALE"})
            unsetenv(v);
    }
    Image row(const App& app, const GuiRect& r, int y) {
        XSync(display_, False);
        return gui::grab(display_, app.window(), r.x1, y, r.width(), 1);
    }
    vxtest::TempDir dir_;
};

TEST_F(GuiProgressE2E, AStalledScanShowsItsShareReadAndEscapeTakesTheBarAway) {
    ASSERT_NE(display_, nullptr);
    const long long size = 64LL << 20;
    const std::string big = dir_.write_sparse("big.history", static_cast<unsigned long long>(size));
    App app(vxtest::cmdlens_bin(), {}, dir_.path(),
            {{"HOME", dir_.path()}, {"CMDLENS_TEST_STALL_SCAN", "1"}, {"CMDLENS_SCAN_AT_START", big}}, dir_.path());
    ASSERT_NE(app.find_window(), 0u) << app.err();
    // The bar takes the right of the status row, its middle row the fill's.
    const GuiRect status = gui_layout(760, 560, 1.0, GuiChart::Hidden).status_label;
    const int mid = (status.y1 + status.y2) / 2;
    const unsigned white = gui::rgb(255, 255, 255), fill = gui::rgb(60, 120, 200);
    struct Bar {
        int x0 = -1, x1 = -1, filled = 0;
    };
    auto measure = [&](const Image& img) {
        Bar b;
        for (int x = status.width() / 2; x < img.w; ++x) {
            const unsigned p = img.at(x, 0);
            if (p == white) continue;
            if (b.x0 < 0) b.x0 = x;
            b.x1 = x;
            b.filled += p == fill;
        }
        return b;
    };
    Bar bar;
    EXPECT_TRUE(gui::wait_until([&] { return (bar = measure(row(app, status, mid))).filled > 0; }, 20))
        << "no bar; stderr: " << app.err();
    // Part read: some of the inside filled, not all. Each reading thread
    // holds after its first block, so at most 8 of the 64 megabytes are
    // read.
    const int inside = bar.x1 - bar.x0 - 1;
    EXPECT_GT(inside, 100);
    EXPECT_GT(bar.filled, 0);
    EXPECT_LT(bar.filled, inside);
    ASSERT_TRUE(app.key("Escape"));
    EXPECT_TRUE(gui::wait_until([&] { return measure(row(app, status, mid)).x0 < 0; }, 10));
    ASSERT_TRUE(gui::send_wm_delete(display_, app.window()));
    EXPECT_EQ(app.wait_exit(10), 0) << app.err();
}

}  // namespace

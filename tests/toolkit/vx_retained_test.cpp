// Retained capture and presentation on a real window of a private Xvfb.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_render_mode.h"
#include "vx_retained.h"
#include "vxtest_gtest.h"

#include <cstdint>
#include <vector>

namespace {

// Two colours that tell captured pixels from later drawing: a present that copies the scene brings
// kFrame back over kDamage.
constexpr std::uint32_t kFrame = 0x3366CC, kDamage = 0xFF0000;

// Each test gets a new window filled with kFrame. The retained scene is global and outlives the
// window, so TearDown resets it; the render mode is shared too, and each test sets it first.
class RetainedX : public vxtest::DisplayTest {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        win_ = make_window();
        gc_ = XCreateGC(display_, win_, 0, nullptr);
        // 200x200 is larger than the requested window and gets clipped, so the fill also covers a
        // size that was rounded up.
        paint(kFrame, 0, 0, 200, 200);
    }
    void TearDown() override {
        xf::RetainedScene& sc = xf::retained_scene();
        // The reset below forgets the id, so the pixmap has to be freed first.
        if (sc.pixmap) XFreePixmap(display_, sc.pixmap);
        sc = xf::RetainedScene{};
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, win_);
        XSync(display_, False);
    }
    Window make_window() {
        const int scr = VXXDefaultScreen(display_);
        Window w = XCreateSimpleWindow(display_, VXXRootWindow(display_, scr), 0, 0, 100, 80, 0, 0, 0);
        XMapWindow(display_, w);
        XSync(display_, False);
        return w;
    }
    void paint(std::uint32_t colour, int x, int y, int w, int h) {
        XSetForeground(display_, gc_, colour);
        XFillRectangle(display_, win_, gc_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        // Waits until the server has done the drawing, so a later read or copy sees it.
        XSync(display_, False);
    }
    // The window's real size: a platform may round the requested one.
    int width() { return attrs().width; }
    int height() { return attrs().height; }
    XWindowAttributes attrs() {
        XSync(display_, False);
        XWindowAttributes wa{};
        XGetWindowAttributes(display_, win_, &wa);
        return wa;
    }
    std::vector<std::uint32_t> pixels() {
        return vxtest::Canvas::read_drawable(display_, win_, width(), height());
    }
    int count(const std::vector<std::uint32_t>& px, std::uint32_t c) {
        int n = 0;
        for (std::uint32_t p : px) n += p == c;
        return n;
    }
    // The event loop's first expose, then the frame's capture.
    void first_frame() {
        // This present finds no scene and returns false, but it has to come first: a capture with
        // no present before it keeps nothing, as NoCaptureBeforeFirstPresent shows.
        EXPECT_FALSE(xf::retained_present(display_, win_, 0, 0, 100, 80));
        xf::retained_capture(display_, win_);
    }
    Window win_ = 0;
    GC gc_ = nullptr;
};

TEST_F(RetainedX, ImmediateNeverHoldsAScene) {
    xf::render_mode_state() = xf::kRenderImmediate;
    // More than one round, because a scene kept by the first capture would be answered only by the
    // next present.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(xf::retained_present(display_, win_, 0, 0, 100, 80));
        xf::retained_capture(display_, win_);
    }
    EXPECT_EQ(xf::retained_scene().pixmap, 0u);
    EXPECT_FALSE(xf::retained_scene().valid);
}

TEST_F(RetainedX, NoCaptureBeforeFirstPresent) {
    xf::render_mode_state() = xf::kRenderRetained;
    xf::retained_capture(display_, win_);
    EXPECT_EQ(xf::retained_scene().pixmap, 0u);
    first_frame();
    EXPECT_NE(xf::retained_scene().pixmap, 0u);
    EXPECT_TRUE(xf::retained_scene().valid);
    EXPECT_EQ(xf::retained_scene().width, width());
    EXPECT_EQ(xf::retained_scene().height, height());
    EXPECT_EQ(xf::retained_scene().window, win_);
}

TEST_F(RetainedX, RetainedCopiesWholeScene) {
    xf::render_mode_state() = xf::kRenderRetained;
    first_frame();
    paint(kDamage, 0, 0, 200, 200);
    // A 5x5 request restores the whole damaged window: in this mode the rectangle does not limit
    // the copy.
    EXPECT_TRUE(xf::retained_present(display_, win_, 50, 50, 5, 5));
    EXPECT_EQ(count(pixels(), kFrame), width() * height());
}

TEST_F(RetainedX, DirtyCopiesOnlyTheClippedRectangle) {
    xf::render_mode_state() = xf::kRenderDirty;
    first_frame();
    paint(kDamage, 0, 0, 200, 200);
    // The rectangle spans -10 to 19 on both axes and is clipped to 0 to 19, so 20 * 20 = 400
    // pixels come back.
    EXPECT_TRUE(xf::retained_present(display_, win_, -10, -10, 30, 30));
    auto px = pixels();
    EXPECT_EQ(count(px, kFrame), 20 * 20);
    EXPECT_EQ(vxtest::pixel_at(px, width(), 19, 19), kFrame);
    EXPECT_EQ(vxtest::pixel_at(px, width(), 20, 20), kDamage);
    // Entirely outside: nothing copied, still answered.
    paint(kDamage, 0, 0, 200, 200);
    // The result says that the scene could answer, not that pixels were copied.
    EXPECT_TRUE(xf::retained_present(display_, win_, 200, 10, 10, 10));
    EXPECT_EQ(count(pixels(), kFrame), 0);
    // An empty rectangle repairs the whole scene.
    EXPECT_TRUE(xf::retained_present(display_, win_, 5, 5, 0, 10));
    EXPECT_EQ(count(pixels(), kFrame), width() * height());
}

TEST_F(RetainedX, OtherWindowIsNotAnswered) {
    xf::render_mode_state() = xf::kRenderRetained;
    first_frame();
    Window other = make_window();
    EXPECT_FALSE(xf::retained_present(display_, other, 0, 0, 10, 10));
    // Capturing another window moves the scene to it.
    xf::retained_capture(display_, other);
    // The scene belongs to one window at a time: after this capture win_ is no longer answered.
    EXPECT_EQ(xf::retained_scene().window, other);
    EXPECT_TRUE(xf::retained_scene().valid);
    EXPECT_FALSE(xf::retained_present(display_, win_, 0, 0, 10, 10));
    XDestroyWindow(display_, other);
}

TEST_F(RetainedX, ResizeInvalidatesAndNextCaptureReplaces) {
    xf::render_mode_state() = xf::kRenderRetained;
    first_frame();
    const int w0 = width();
    XResizeWindow(display_, win_, 150, 110);
    XSync(display_, False);
    // If the window kept its old size, the checks below would have no mismatch to detect.
    ASSERT_NE(width(), w0);
    // The size mismatch clears valid but leaves the pixmap in place until a capture at the new
    // size.
    EXPECT_FALSE(xf::retained_present(display_, win_, 0, 0, 150, 110));
    EXPECT_FALSE(xf::retained_scene().valid);
    EXPECT_NE(xf::retained_scene().pixmap, 0u);
    // The grown area needs paint too, since the last check expects kFrame in every pixel.
    paint(kFrame, 0, 0, 200, 200);
    xf::retained_capture(display_, win_);
    EXPECT_TRUE(xf::retained_scene().valid);
    EXPECT_EQ(xf::retained_scene().width, width());
    EXPECT_EQ(xf::retained_scene().height, height());
    paint(kDamage, 0, 0, 200, 200);
    EXPECT_TRUE(xf::retained_present(display_, win_, 0, 0, 150, 110));
    EXPECT_EQ(count(pixels(), kFrame), width() * height());
}

TEST_F(RetainedX, UnmappedWindowKeepsLastGoodFrame) {
    xf::render_mode_state() = xf::kRenderRetained;
    first_frame();
    const Pixmap kept = xf::retained_scene().pixmap;
    const int w0 = width();
    XUnmapWindow(display_, win_);
    XSync(display_, False);
    // The new size gives a wrong capture away: had one replaced the scene while the window was
    // unmapped, the pixmap or the width would differ below.
    XResizeWindow(display_, win_, 150, 110);
    XSync(display_, False);
    xf::retained_capture(display_, win_);
    EXPECT_EQ(xf::retained_scene().pixmap, kept);
    EXPECT_EQ(xf::retained_scene().width, w0);
    EXPECT_TRUE(xf::retained_scene().valid);
}

}  // namespace

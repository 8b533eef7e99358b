// Window screenshots (a private Xvfb on Linux, the Win32 layer under wine):
// known pixels in, decoded PNG out.
#include <gtest/gtest.h>  // before Xlib, whose macros clash with it

#include "vx_screenshot.h"

#include <chrono>
#include <thread>

#include "vx_xlib.h"
#include "vxtest.h"
#include "vxtest_png.h"

namespace {

// Draws known pixels into windows of a test display, captures them through vx_screenshot_window
// and checks the result, the error text or the decoded PNG. The fixture opens one connection per
// test and leaves output in a temporary directory. Control runs from mapped_window, which returns
// once the window can be drawn on, through put_pixels or a plain background, to the capture.
// Failures are compared with exact messages, so changing their wording breaks these tests.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the connection is opened: one test draws from a second thread on the
        // same Display.
        XInitThreads();
        ASSERT_FALSE(vxtest::xvfb_display().empty());
        d_ = XOpenDisplay(nullptr);
        ASSERT_NE(d_, nullptr);
    }
    void TearDown() override {
        // gtest also calls TearDown after a fatal failure in SetUp, when d_ may still be null.
        if (d_) XCloseDisplay(d_);
    }

    Window mapped_window(int w, int h, unsigned long bg) {
        int scr = VXXDefaultScreen(d_);
        Window win = XCreateSimpleWindow(d_, VXXRootWindow(d_, scr), 0, 0, unsigned(w),
                                         unsigned(h), 0, 0, bg);
        // Select exposure before mapping; otherwise the Expose event is never delivered and the
        // loop below blocks. Drawing before that event could be lost, as the window may not be
        // viewable yet.
        XSelectInput(d_, win, ExposureMask);
        XMapWindow(d_, win);
        XEvent ev;
        do XNextEvent(d_, &ev);
        while (ev.type != Expose);
        return win;
    }

    // Puts 0x00RRGGBB words into the window through a client image.
    void put_pixels(Window win, int w, int h, std::vector<uint32_t>& words) {
        int scr = VXXDefaultScreen(d_);
        // A row length of 0 lets Xlib compute it: at 32 bits a pixel, 203 pixels take 812 bytes,
        // so the words need no row padding. The vector must hold w * h of them.
        XImage* img = XCreateImage(d_, VXXDefaultVisual(d_, scr), unsigned(VXXDefaultDepth(d_, scr)),
                                   ZPixmap, 0, reinterpret_cast<char*>(words.data()),
                                   unsigned(w), unsigned(h), 32, 0);
        ASSERT_NE(img, nullptr);
        img->byte_order = LSBFirst;
        XPutImage(d_, win, VXXDefaultGC(d_, scr), img, 0, 0, 0, 0, unsigned(w), unsigned(h));
        // XDestroyImage would otherwise free the vector's storage too.
        img->data = nullptr;  // the buffer is ours
        XDestroyImage(img);
        XSync(d_, False);
    }

    Display* d_ = nullptr;
    vxtest::TempDir tmp_;
};

// Every pixel distinct in each channel, so a swapped channel, a flipped row
// or an off-by-one shows.
unsigned long pixel_at(int x, int y) {
    // The masks keep each channel in its own byte: (40, 2) gives red 280 & 0xFF = 0x18, green 0x0A
    // and blue 0x2E, so 0x180A2E.
    return (unsigned long)((x * 7) & 0xFF) << 16 | (unsigned long)((y * 5) & 0xFF) << 8 |
           (unsigned long)((x + y * 3) & 0xFF);
}

TEST_F(Screenshot, RoundTripOfKnownPixels) {
    // At three bytes a pixel this is 91,959 bytes, while a stored deflate block holds at most
    // 65,535.
    const int w = 203, h = 151;  // more than one stored block, odd sizes
    Window win = mapped_window(w, h, 0);
    std::vector<uint32_t> words;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) words.push_back(uint32_t(pixel_at(x, y)));
    put_pixels(win, w, h, words);
    std::string path = tmp_.path() + "/shots/win.png";
    std::string err;
    // Nothing here creates "shots", so the capture has to make the directory. The size 1 x 1 is
    // wrong on purpose.
    ASSERT_TRUE(vx_screenshot_window(d_, win, 1, 1, path, err)) << err;

    std::string why;
    const vxtest::Picture pic = vxtest::decode_png(vxtest::read_file(path), &why);
    ASSERT_FALSE(pic.empty()) << why;
    ASSERT_EQ(pic.w, w) << "the window's size wins over the arguments";
    ASSERT_EQ(pic.h, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(pic.at(x, y), pixel_at(x, y) & 0xFFFFFF) << x << "," << y;
#ifndef _WIN32
    auto r = vxtest::run({"pngcheck", path});
    EXPECT_EQ(r.status, 0) << r.out;
#endif
}

TEST_F(Screenshot, SolidBlackWindowIsRefused) {
    Window win = mapped_window(40, 30, 0);
    std::string path = tmp_.path() + "/black.png";
    std::string err;
    EXPECT_FALSE(vx_screenshot_window(d_, win, 0, 0, path, err));
    EXPECT_EQ(err, "screenshot is solid black after retries");
    EXPECT_TRUE(vxtest::read_file(path).empty()) << "no file for a failed capture";
}

TEST_F(Screenshot, WindowDrawnAfterTheFirstCaptureIsRetried) {
    Window win = mapped_window(40, 30, 0);
    // Another thread draws between the first capture (~300 ms) and the
    // second (~600 ms); the capture does not hold the display lock itself.
    Display* d = d_;
    std::thread painter([d, win] {
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        GC gc = VXXDefaultGC(d, VXXDefaultScreen(d));
        XSetForeground(d, gc, 0x336699);
        XFillRectangle(d, win, gc, 0, 0, 40, 30);
        XSync(d, False);
    });
    std::string path = tmp_.path() + "/late.png";
    std::string err;
    bool ok = vx_screenshot_window(d_, win, 0, 0, path, err);
    // Join before any ASSERT can return: destroying a joinable thread ends the process.
    painter.join();
    ASSERT_TRUE(ok) << err;
    const vxtest::Picture pic = vxtest::decode_png(vxtest::read_file(path));
    ASSERT_FALSE(pic.empty());
    EXPECT_EQ(pic.at(0, 0), 0x336699u);
}

TEST_F(Screenshot, UnwritablePathIsReported) {
    // White gets past the solid black check, so the failure comes from writing.
    Window win = mapped_window(20, 20, 0xFFFFFF);
    // A regular file used as a directory fails even for root, which permission bits would not
    // ensure.
    std::string blocker = tmp_.write("file", "");
    std::string path = blocker + "/x.png";
    std::string err;
    EXPECT_FALSE(vx_screenshot_window(d_, win, 0, 0, path, err));
    EXPECT_EQ(err, "cannot write screenshot " + path);
}

#ifndef _WIN32
int ignore_x_error(Display*, XErrorEvent*) { return 0; }
#endif

TEST_F(Screenshot, UnreadableWindowIsReported) {
#ifndef _WIN32
    // libX11 would end the process on the BadWindow/BadDrawable replies.
    XSync(d_, False);
    // The sync above leaves errors of earlier requests to the old handler; the one after the
    // capture collects late errors before that handler returns.
    auto old = XSetErrorHandler(ignore_x_error);
#endif
    std::string path = tmp_.path() + "/none.png";
    std::string err;
    bool ok = vx_screenshot_window(d_, Window(0x3FFFFFF0), 10, 10, path, err);
#ifndef _WIN32
    XSync(d_, False);
    XSetErrorHandler(old);
#endif
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "XGetImage failed");
    EXPECT_TRUE(vxtest::read_file(path).empty());
}

}  // namespace

// Display, windows and presentation of the Win32 Xlib layer, on real USER32
// windows (under wine on an X server when cross-built).
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <string>

// White-box tests: the layer's private names unqualified.
using namespace xw;

namespace {

const unsigned long kBackground = 0x336699;

DrawableImpl* impl(XID id) {
    XLock lock(g_mu);
    return find_drawable(id);
}

// The screen pixel of the window's client area, as 0x00RRGGBB.
uint32_t screen_pixel(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

int queued() {
    XLock lock(g_mu);
    return g_display ? static_cast<int>(g_display->queue.size()) : -1;
}

// Counts pixels of [x0, x1) x [y0, y1) equal to pixel and all others.
struct Census {
    long inside_match = 0, inside_other = 0, outside_match = 0;
};
Census census(const DrawableImpl& d, int x0, int y0, int x1, int y1, uint32_t pixel) {
    Census c;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            bool match = d.bits[y * d.width + x] == pixel;
            if (in) (match ? c.inside_match : c.inside_other)++;
            else if (match) c.outside_match++;
        }
    return c;
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override { XCloseDisplay(display); }
    Window window(int w = 760, int h = 560) {
        return XCreateSimpleWindow(display, VXXRootWindow(display, 0), 20, 20, w, h, 1,
                                   VXXBlackPixel(display, 0), kBackground);
    }
    Display* display = nullptr;
};

TEST_F(DisplayTest, OpenGivesOneDisplayWithRootAndAccessors) {
    EXPECT_EQ(XOpenDisplay(nullptr), display);
    EXPECT_EQ(VXXRootWindow(display, 0), 1u);
    Visual* v = VXXDefaultVisual(display, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->c_class, TrueColor);
    EXPECT_EQ(v->red_mask, 0xFF0000u);
    EXPECT_EQ(v->green_mask, 0xFF00u);
    EXPECT_EQ(v->blue_mask, 0xFFu);
    EXPECT_EQ(VXXWhitePixel(display, 0), 0xFFFFFFu);
    EXPECT_EQ(VXXDefaultDepth(display, 0), 32);
    EXPECT_EQ(VXXDisplayWidth(display, 0), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(VXXDefaultGC(nullptr, 0), nullptr);
    unsigned int w = 0, h = 0, depth = 0;
    ASSERT_EQ(XGetGeometry(display, 1, nullptr, nullptr, nullptr, &w, &h, nullptr, &depth), 1);
    EXPECT_EQ(static_cast<int>(w), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(static_cast<int>(h), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(depth, 32u);
    unsigned long first = XNextRequest(display);
    EXPECT_EQ(XNextRequest(display), first + 1);
    EXPECT_EQ(XNextRequest(nullptr), 0u);
}

TEST_F(DisplayTest, IdentifiersCountFromTwoAndRestartAfterClose) {
    EXPECT_EQ(window(), 2u);
    EXPECT_EQ(XCreatePixmap(display, 2, 10, 10, 32), 3u);
    EXPECT_EQ(window(), 4u);
    XCloseDisplay(display);
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(window(), 2u);
}

TEST_F(DisplayTest, WindowHasExactClientAreaAndBackingFilledWithBackground) {
    Window w = window();
    ASSERT_NE(w, 0u);
    DrawableImpl* d = impl(w);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->hwnd, nullptr);
    RECT rc;
    ASSERT_TRUE(GetClientRect(d->hwnd, &rc));
    EXPECT_EQ(rc.right - rc.left, 760);
    EXPECT_EQ(rc.bottom - rc.top, 560);
    Census c = census(*d, 0, 0, 760, 560, kBackground);
    EXPECT_EQ(c.inside_match, 760L * 560L);
    EXPECT_FALSE(IsWindowVisible(d->hwnd));
    wchar_t title[64] = {};
    GetWindowTextW(d->hwnd, title, 64);
    EXPECT_EQ(std::wstring(title), L"Ventrix");

    XWindowAttributes a;
    ASSERT_EQ(XGetWindowAttributes(display, w, &a), 1);
    EXPECT_EQ(a.width, 760);
    EXPECT_EQ(a.height, 560);
    EXPECT_EQ(a.depth, 32);
    EXPECT_EQ(a.map_state, IsUnmapped);
    XSelectInput(display, w,
                 KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     ExposureMask | StructureNotifyMask);
    XMapWindow(display, w);
    ASSERT_EQ(XGetWindowAttributes(display, w, &a), 1);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(a.your_event_mask, KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                                     PointerMotionMask | ExposureMask | StructureNotifyMask);
    EXPECT_EQ(a.visual, VXXDefaultVisual(display, 0));
    EXPECT_TRUE(IsWindowVisible(d->hwnd));
}

TEST_F(DisplayTest, StoreNameConvertsUtf8) {
    Window w = window(100, 50);
    EXPECT_EQ(XStoreName(display, w, "cmdlens \xE2\x80\x93 r\xC3\xA4" "ck"), 1);
    wchar_t title[64] = {};
    GetWindowTextW(impl(w)->hwnd, title, 64);
    EXPECT_EQ(std::wstring(title), L"cmdlens \x2013 r\x00E4" L"ck");
}

struct ClearCase {
    int x, y;
    unsigned w, h;
    int x0, y0, x1, y1;  // expected cleared rectangle, exclusive
};

TEST_F(DisplayTest, ClearAreaClipsToBackingAndQueuesNothingWithoutExposures) {
    const ClearCase cases[] = {
        {20, 168, 720, 22, 20, 168, 740, 190},
        {-10, -5, 30, 15, 0, 0, 20, 10},
        {700, 500, 100, 100, 700, 500, 760, 560},
        {10, 10, 0, 40, 0, 0, 0, 0},
        {10, 10, 0xFFFFFFF0u, 5, 10, 10, 760, 15},  // no wrap-around of x + width
    };
    Window w = window();
    DrawableImpl* d = impl(w);
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        XSetWindowBackground(display, w, 0x000000);
        ASSERT_EQ(XClearWindow(display, w), 1);
        XSetWindowBackground(display, w, 0xABCDEF);
        int before = queued();
        ASSERT_EQ(XClearArea(display, w, c.x, c.y, c.w, c.h, False), 1);
        Census got = census(*d, c.x0, c.y0, c.x1, c.y1, 0xABCDEF);
        EXPECT_EQ(got.inside_match, long(c.x1 - c.x0) * (c.y1 - c.y0));
        EXPECT_EQ(got.inside_other, 0);
        EXPECT_EQ(got.outside_match, 0);
        EXPECT_EQ(queued(), before);
    }
}

TEST_F(DisplayTest, ClearAreaWithExposuresQueuesUnclippedExpose) {
    Window w = window();
    XSync(display, True);
    ASSERT_EQ(XClearArea(display, w, 20, 168, 720, 22, True), 1);
    XEvent ev;
    ASSERT_TRUE(XCheckTypedEvent(display, Expose, &ev));
    EXPECT_EQ(ev.xexpose.window, w);
    EXPECT_EQ(ev.xexpose.x, 20);
    EXPECT_EQ(ev.xexpose.y, 168);
    EXPECT_EQ(ev.xexpose.width, 720);
    EXPECT_EQ(ev.xexpose.height, 22);
    EXPECT_EQ(ev.xexpose.count, 0);
}

// Pixels reach the screen only through the mapped state: a window shown
// behind the layer's back is not presented by XFlush.
TEST_F(DisplayTest, FlushPresentsMappedWindowsOnly) {
    Window w = window(200, 100);
    HWND hwnd = impl(w)->hwnd;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);  // WM_PAINT copies the background once
    ASSERT_EQ(screen_pixel(hwnd, 50, 50), kBackground);

    XSetWindowBackground(display, w, 0xFF0000);
    XClearWindow(display, w);
    XFlush(display);
    EXPECT_EQ(screen_pixel(hwnd, 50, 50), kBackground) << "unmapped window presented";

    XMapWindow(display, w);
    EXPECT_EQ(screen_pixel(hwnd, 50, 50), 0xFF0000u) << "map presents the backing";
    XSetWindowBackground(display, w, 0x00FF00);
    XClearWindow(display, w);
    EXPECT_EQ(screen_pixel(hwnd, 50, 50), 0xFF0000u) << "a clear touches only the backing";
    XFlush(display);
    EXPECT_EQ(screen_pixel(hwnd, 199, 99), 0x00FF00u);
    XSync(display, False);
    XUnmapWindow(display, w);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(DisplayTest, InvalidIdentifiersDoNothing) {
    Window w = window(50, 50);
    XWindowAttributes a;
    unsigned int uw;
    int before = queued();
    for (XID bad : {XID(0), XID(w + 1), XID(0xFFFFFFFF)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(XMapWindow(display, bad), 0);
        EXPECT_EQ(XUnmapWindow(display, bad), 0);
        EXPECT_EQ(XDestroyWindow(display, bad), 0);
        EXPECT_EQ(XResizeWindow(display, bad, 10, 10), 0);
        EXPECT_EQ(XGetWindowAttributes(display, bad, &a), 0);
        EXPECT_EQ(XGetGeometry(display, bad, nullptr, nullptr, nullptr, &uw, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(XClearWindow(display, bad), 0);
        EXPECT_EQ(XClearArea(display, bad, 0, 0, 5, 5, True), 0);
        EXPECT_EQ(XStoreName(display, bad, "x"), 1);
        EXPECT_EQ(XSelectInput(display, bad, 0), 1);
        EXPECT_EQ(XMoveWindow(display, bad, 0, 0), 1);
        EXPECT_EQ(XRaiseWindow(display, bad), 1);
        EXPECT_EQ(XSetWindowBackground(display, bad, 0), 1);
    }
    EXPECT_EQ(queued(), before);
    // The root has no Win32 window: window operations leave it alone.
    EXPECT_EQ(XMapWindow(display, 1), 0);
    EXPECT_EQ(XResizeWindow(display, 1, 10, 10), 0);
    EXPECT_EQ(XGetWindowAttributes(display, w, nullptr), 0);
}

TEST_F(DisplayTest, DestroyKeepsSlotAndBacking) {
    // Wider than the system's minimum window width, so the size holds.
    Window w = window(240, 30);
    HWND hwnd = impl(w)->hwnd;
    XMapWindow(display, w);
    EXPECT_EQ(XDestroyWindow(display, w), 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(XMapWindow(display, w), 0);
    unsigned int width = 0;
    EXPECT_EQ(XGetGeometry(display, w, nullptr, nullptr, nullptr, &width, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(width, 240u);
    EXPECT_EQ(XClearWindow(display, w), 1);
    EXPECT_EQ(window(10, 10), w + 1) << "identifiers are not reused";
}

TEST_F(DisplayTest, CloseDestroysWindowsAndEmptiesQueue) {
    Window w = window(40, 30);
    HWND hwnd = impl(w)->hwnd;
    XClearArea(display, w, 0, 0, 1, 1, True);
    XCloseDisplay(display);
    EXPECT_EQ(g_display, nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(XPending(nullptr), 0);
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(XPending(display), 0);
}

TEST_F(DisplayTest, CreateWindowOpensDisplayAndRejectsEmptySize) {
    XCloseDisplay(display);
    Window w = XCreateSimpleWindow(nullptr, 1, 0, 0, 30, 20, 0, 0, 0xFFFFFF);
    EXPECT_EQ(w, 2u);
    display = g_display;
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(XCreateSimpleWindow(display, 1, 0, 0, 0, 20, 0, 0, 0), 0u);
    EXPECT_EQ(XCreateSimpleWindow(display, 1, 0, 0, 20, 0x80000000u, 0, 0, 0), 0u);
    EXPECT_EQ(window(5, 5), 3u) << "failed creations register nothing";
}

TEST_F(DisplayTest, ResizeKeepsOverlapAndFillsNewAreaWithBackground) {
    Window w = window(100, 80);
    DrawableImpl* d = impl(w);
    d->bits[0] = 0x123456;
    d->bits[79 * 100 + 99] = 0x654321;
    XSetWindowBackground(display, w, 0xEEEEEE);
    ASSERT_EQ(XResizeWindow(display, w, 150, 60), 1);
    d = impl(w);
    ASSERT_EQ(d->width, 150);
    ASSERT_EQ(d->height, 60);
    RECT rc;
    GetClientRect(d->hwnd, &rc);
    EXPECT_EQ(rc.right, 150);
    EXPECT_EQ(rc.bottom, 60);
    EXPECT_EQ(d->bits[0], 0x123456u);
    EXPECT_EQ(d->bits[59 * 150 + 99], kBackground) << "old pixel kept";
    EXPECT_EQ(d->bits[59 * 150 + 100], 0xEEEEEEu) << "new column filled";
    EXPECT_EQ(XMoveResizeWindow(display, w, 5, 6, 150, 60), 1);
    XWindowAttributes a;
    XGetWindowAttributes(display, w, &a);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 6);
}

}  // namespace

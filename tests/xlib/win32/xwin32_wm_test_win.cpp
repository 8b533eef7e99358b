// Window-manager hints of the Win32 Xlib layer as the real window shows
// them: the UTF-8 title, the icon, the minimum size, WM_CLASS.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <string>
#include <vector>

using namespace xw;

namespace {

// Gives each test a freshly opened display with one mapped 760x560 window. The test drives the
// window through its X id `win` and checks the outcome on the real window through `hwnd`.
class WmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // g_display is closed first, so that no state of an earlier display reaches the test.
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        win = XCreateSimpleWindow(display, 1, 10, 10, 760, 560, 0, 0, 0);
        ASSERT_NE(win, 0u);
        // find_window leads from the X id to the layer's own record. The HWND is borrowed from
        // that record, so the tests never destroy it.
        hwnd = find_window(win)->hwnd;
        XMapWindow(display, win);
        // True discards the events that creating and mapping the window queued.
        XSync(display, True);
    }
    void TearDown() override { XCloseDisplay(display); }
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    SIZE client() const {
        RECT r{};
        GetClientRect(hwnd, &r);
        return SIZE{r.right, r.bottom};
    }
    Display* display = nullptr;
    Window win = 0;
    HWND hwnd = nullptr;
};

TEST_F(WmTest, NetWmNameInUtf8IsTheTitle) {
    // The bytes are UTF-8 for U+2014, U+00FC, U+00DF and U+4E2D. The literal is split before the
    // "e" because a hex escape takes every hex digit that follows, and "e" is one.
    const std::string title = "cmdlens \xE2\x80\x94 Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD";
    XChangeProperty(display, win, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    wchar_t got[64] = {};
    GetWindowTextW(hwnd, got, 64);
    EXPECT_EQ(std::wstring(got), L"cmdlens \x2014 Gr\xFC\xDF" L"e \x4E2D");
    // In another type it is only a property.
    XChangeProperty(display, win, XInternAtom(display, "_NET_WM_NAME", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>("other"), 5);
    // The second change replaces the property with type STRING, yet the title must still be the
    // one set as UTF8_STRING.
    GetWindowTextW(hwnd, got, 64);
    EXPECT_EQ(std::wstring(got), L"cmdlens \x2014 Gr\xFC\xDF" L"e \x4E2D");
}

TEST_F(WmTest, MinimumSizeHoldsTheClientArea) {
    XSizeHints* hints = XAllocSizeHints();
    ASSERT_NE(hints, nullptr);
    // flags says which fields count. With PMinSize alone, only min_width and min_height are in
    // force.
    hints->flags = PMinSize;
    hints->min_width = 420;
    hints->min_height = 300;
    XSetWMNormalHints(display, win, hints);
    // Freed before the checks, so the limit must hold without the caller's structure.
    XFree(hints);
    MINMAXINFO mm{};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    RECT r{0, 0, 420, 300};
    // The hint is a client size but ptMinTrackSize is an outer size, so 420x300 is grown by the
    // frame that the window's current styles give it.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    EXPECT_EQ(mm.ptMinTrackSize.x, r.right - r.left);
    EXPECT_EQ(mm.ptMinTrackSize.y, r.bottom - r.top);
    // What sizing the frame does: the system keeps to the minimum.
    SetWindowPos(hwnd, nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER);
    // The call asked for 100x80 outside, and the client area must stop at 420x300.
    SIZE c = client();
    EXPECT_EQ(c.cx, 420);
    EXPECT_EQ(c.cy, 300);
    XSync(display, True);
    XWindowAttributes a;
    XGetWindowAttributes(display, win, &a);
    EXPECT_EQ(a.width, 420) << "the backing follows the window";
    // Hints without PMinSize lift the limit.
    XSizeHints none{};
    // New hints replace the old ones as a whole. PSize only makes the structure non-empty without
    // carrying a minimum.
    none.flags = PSize;
    XSetWMNormalHints(display, win, &none);
    SetWindowPos(hwnd, nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER);
    // The client area cannot be wider than the 300-pixel outer width, so any result below 420
    // shows that the limit is gone.
    EXPECT_LT(client().cx, 420);
}

TEST_F(WmTest, NetWmIconGivesBigAndSmallIcons) {
    // 16x16 red, then 32x32 half-transparent blue: the system picks by size.
    std::vector<long> icon = {16, 16};
    // Each image is its width, its height and then its ARGB pixels row by row. The elements are
    // long because Xlib takes format-32 data as an array of long. Both images together make 2 +
    // 256 + 2 + 1024 = 1284 elements.
    icon.insert(icon.end(), 16 * 16, static_cast<long>(0xFFFF0000u));
    icon.push_back(32);
    icon.push_back(32);
    icon.insert(icon.end(), 32 * 32, static_cast<long>(0x800000FFu));
    XChangeProperty(display, win, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
    // A size of 0 leaves the dimensions unchecked. With a 32-pixel system icon the big case
    // expects 32; with a 48-pixel one, as on a scaled desktop, only colour and alpha are tested.
    struct Case {
        WPARAM which;
        int size;
        COLORREF colour;
        BYTE alpha;
    } cases[] = {
        {ICON_BIG, GetSystemMetrics(SM_CXICON) <= 32 && GetSystemMetrics(SM_CXICON) > 16 ? 32 : 0,
         RGB(0, 0, 0xFF), 0x80},
        {ICON_SMALL, GetSystemMetrics(SM_CXSMICON) <= 16 ? 16 : 0, RGB(0xFF, 0, 0), 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        HICON h = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, c.which, 0));
        ASSERT_NE(h, nullptr);
        ICONINFO info{};
        // GetIconInfo creates two new bitmaps that the caller must delete, as the end of the loop
        // does. The icon itself stays with the window.
        ASSERT_TRUE(GetIconInfo(h, &info));
        BITMAP bm{};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        if (c.size) {
            EXPECT_EQ(bm.bmWidth, c.size);
            EXPECT_EQ(bm.bmHeight, c.size);
        }
        std::vector<uint32_t> px(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = bm.bmWidth;
        // A negative height asks for the rows from the top down.
        bi.bmiHeader.biHeight = -bm.bmHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, info.hbmColor, 0, bm.bmHeight, px.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        // The icon is one solid colour, so a pixel from the middle stands for all of them.
        uint32_t p = px[px.size() / 2];
        EXPECT_EQ(p >> 24, c.alpha);
        // COLORREF keeps red in the low byte, the DIB pixel keeps blue there, so the channels are
        // taken apart first. 0x800000FF gives alpha 0x80 and full blue, which also shows that the
        // colour is not multiplied by its alpha.
        EXPECT_EQ(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), c.colour);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // A truncated value sets nothing new.
    HICON before = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
    // The header promises 64 * 64 = 4096 pixels, but only three follow.
    std::vector<long> bad = {64, 64, 1, 2, 3};
    XChangeProperty(display, win, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(bad.data()), 5);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0)), before);
}

TEST_F(WmTest, ClassHintAndPidAreProperties) {
    XClassHint* hint = XAllocClassHint();
    ASSERT_NE(hint, nullptr);
    // Arrays rather than literals, because the fields of XClassHint are pointers to writable char.
    char res_name[] = "cmdlens", res_class[] = "Cmdlens";
    hint->res_name = res_name;
    hint->res_class = res_class;
    EXPECT_EQ(XSetClassHint(display, win, hint), 1);
    // Frees the structure only; the two names are local arrays.
    XFree(hint);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, win, XA_WM_CLASS, 0, 100, False, XA_STRING, &type,
                                 &format, &n, &after, &data),
              Success);
    // WM_CLASS holds both names, each with its terminator: 7 + 1 + 7 + 1 = 16 bytes. The explicit
    // length keeps std::string from stopping at the first null.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), n), std::string("cmdlens\0Cmdlens\0", 16));
    XFree(data);
    long pid = static_cast<long>(GetCurrentProcessId());
    Atom net_pid = XInternAtom(display, "_NET_WM_PID", False);
    XChangeProperty(display, win, net_pid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    ASSERT_EQ(XGetWindowProperty(display, win, net_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                                 &n, &after, &data),
              Success);
    ASSERT_EQ(n, 1u);
    // Format-32 data comes back as an array of long too, whatever the width of long.
    EXPECT_EQ(*reinterpret_cast<long*>(data), pid);
    XFree(data);
}

}  // namespace

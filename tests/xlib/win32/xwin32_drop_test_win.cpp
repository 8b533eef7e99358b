// Files dropped on a window of the Win32 Xlib layer reach the program as an
// XDND drop: DragAcceptFiles follows XdndAware, WM_DROPFILES becomes
// XdndEnter, XdndPosition and XdndDrop, and XdndSelection converts to the
// files' URIs.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <shlobj.h>

#include <string>
#include <vector>

using namespace xw;

namespace {

// Plays the shell's part and then the receiving program's. The fixture makes one mapped window,
// make_drop builds the memory block that a drop message carries, and next_client steps through the
// queue to the next ClientMessage. The test marks the window as XDND aware, sends the drop, reads
// the three XDND messages in their order and then fetches the file list through the selection.
// That order matters: the selection is converted after the drop message has been handled.
class DropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closes whatever display the layer still holds, so that the window and queue below belong
        // to a display this test opened.
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        win = XCreateSimpleWindow(display, 1, 10, 10, 300, 200, 0, 0, 0);
        ASSERT_NE(win, 0u);
        hwnd = find_window(win)->hwnd;
        XMapWindow(display, win);
        // Discards the events of creating and mapping the window.
        XSync(display, True);
    }
    void TearDown() override { XCloseDisplay(display); }
    Atom atom(const char* n) { return XInternAtom(display, n, False); }
    // An HDROP as Explorer hands one over: a DROPFILES header, then the
    // wide names, each ended by a zero, and one more zero.
    HGLOBAL make_drop(const std::vector<std::wstring>& names, POINT at) {
        // Starts at 1 for the zero that closes the list. The test's names have 18 and 13
        // characters, so 1 + 19 + 14 = 34 wide characters follow the header.
        size_t chars = 1;
        for (const auto& n : names) chars += n.size() + 1;
        // GHND asks for zeroed memory. The copy loop relies on it: it steps over the terminators
        // without writing them.
        HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
        auto* df = static_cast<DROPFILES*>(GlobalLock(h));
        df->pFiles = sizeof(DROPFILES);
        df->pt = at;
        df->fWide = TRUE;
        wchar_t* p = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(df) + sizeof(DROPFILES));
        for (const auto& n : names) {
            std::copy(n.begin(), n.end(), p);
            p += n.size() + 1;
        }
        GlobalUnlock(h);
        // The caller does not free the block: by Win32 convention the handler of WM_DROPFILES
        // releases it with DragFinish.
        return h;
    }
    // Drops events of other types on the way, so the XDND messages can be checked one after
    // another.
    bool next_client(XEvent& ev) {
        while (XPending(display)) {
            XNextEvent(display, &ev);
            if (ev.type == ClientMessage) return true;
        }
        return false;
    }
    Display* display = nullptr;
    Window win = 0;
    HWND hwnd = nullptr;
};

TEST_F(DropTest, XdndAwareWindowTakesFilesAsAnXdndDrop) {
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    // Xlib passes format 32 data as an array of long, hence the type.
    const long version = 5;
    XChangeProperty(display, win, atom("XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    SendMessageW(hwnd, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(make_drop({L"C:\\Users\\u\\h x.txt", L"\\\\srv\\share\\\x00e9"}, {12, 34})),
                 0);
    XEvent ev;
    ASSERT_TRUE(next_client(ev));
    EXPECT_EQ(ev.xclient.message_type, atom("XdndEnter"));
    EXPECT_EQ(ev.xclient.window, win);
    // The top byte of l[1] carries the protocol version, 5 as announced in XdndAware.
    EXPECT_EQ(ev.xclient.data.l[1] >> 24, 5);
    EXPECT_EQ(static_cast<Atom>(ev.xclient.data.l[2]), atom("text/uri-list"));
    ASSERT_TRUE(next_client(ev));
    EXPECT_EQ(ev.xclient.message_type, atom("XdndPosition"));
    POINT pt{12, 34};
    ClientToScreen(hwnd, &pt);
    // XDND packs root coordinates into one long, x in the high 16 bits. With the client area at
    // (100, 200) the drop at (12, 34) gives 112 << 16 | 234.
    EXPECT_EQ(ev.xclient.data.l[2], (static_cast<long>(pt.x) << 16) | pt.y);
    ASSERT_TRUE(next_client(ev));
    EXPECT_EQ(ev.xclient.message_type, atom("XdndDrop"));

    const Atom prop = atom("_DROP_TEST");
    XConvertSelection(display, atom("XdndSelection"), atom("text/uri-list"), prop, win, CurrentTime);
    bool notified = false;
    while (XPending(display)) {
        XNextEvent(display, &ev);
        if (ev.type != SelectionNotify) continue;
        notified = true;
        EXPECT_EQ(ev.xselection.property, prop);
    }
    ASSERT_TRUE(notified);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // Deletes the property while reading it, so the refused conversion below starts without old
    // data.
    ASSERT_EQ(XGetWindowProperty(display, win, prop, 0, 1024, True, AnyPropertyType, &type, &format, &n, &after,
                                 &data),
              Success);
    ASSERT_NE(data, nullptr);
    // Backslashes turn into slashes, the space into %20 and é into its two UTF-8 bytes. A drive
    // path has an empty host, hence three slashes, while a share's server becomes the host.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), n),
              "file:///C:/Users/u/h%20x.txt\r\nfile://srv/share/%C3%A9\r\n");
    XFree(data);
    // Another target has nothing to give.
    XConvertSelection(display, atom("XdndSelection"), atom("UTF8_STRING"), prop, win, CurrentTime);
    notified = false;
    while (XPending(display)) {
        XNextEvent(display, &ev);
        if (ev.type != SelectionNotify) continue;
        notified = true;
        // A refusal is still answered, with None in place of the property, so a waiting requestor
        // is not left hanging.
        EXPECT_EQ(ev.xselection.property, static_cast<Atom>(None));
    }
    EXPECT_TRUE(notified);
}

}  // namespace

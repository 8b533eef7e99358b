// Event queue and window procedure of the Win32 Xlib layer: real messages
// posted or sent to the real window, as USER32 delivers them.
// GoogleTest first: X11's None macro would break its declarations.
#include <gtest/gtest.h>

#include "xwin32_internal.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// White-box tests: the layer's private names unqualified.
using namespace xw;

namespace {

// Drives the layer from the Win32 side and checks what comes out on the X side. Tests send a
// message straight to the window procedure or post it to the thread's queue, then read X events,
// which pumps posted messages first. The fixture opens a display and one mapped window and empties
// the queue, so exact event counts and serial steps can be asserted. Tests that look into the
// layer's own drawables take g_mu first, and two tests use a second thread to show when that lock
// is held and when it is released.
const unsigned long kBackground = 0x204060;

// Looks the window up under g_mu, since the drawables are shared state. An unknown id gives null.
HWND hwnd_of(Window w) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(w);
    return d ? d->hwnd : nullptr;
}

// Asks XPending again after each event, so messages posted to the window are pumped and translated
// until nothing is left. The events keep their queue order.
std::vector<XEvent> drain(Display* display) {
    std::vector<XEvent> out;
    while (XPending(display) > 0) {
        XEvent ev;
        XNextEvent(display, &ev);
        out.push_back(ev);
    }
    return out;
}

// Filters without reordering, so an index into the result still follows time.
std::vector<XEvent> of_type(const std::vector<XEvent>& events, int type) {
    std::vector<XEvent> out;
    for (const XEvent& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        XCloseDisplay(g_display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        win = XCreateSimpleWindow(display, 1, 20, 20, 760, 560, 1, 0, kBackground);
        ASSERT_NE(win, 0u);
        hwnd = hwnd_of(win);
        // Selects what the tests expect to see. Events outside the mask are not queued, which some
        // tests check by narrowing it later.
        XSelectInput(display, win,
                     KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                         ExposureMask | StructureNotifyMask);
        XMapWindow(display, win);
        // Throws away the events of creating and mapping, which would upset the counts in the
        // tests.
        XSync(display, True);
    }
    void TearDown() override { XCloseDisplay(display); }
    Display* display = nullptr;
    Window win = 0;
    HWND hwnd = nullptr;
};

TEST_F(EventsTest, CloseButtonQueuesOneClientMessageWithRegisteredAtom) {
    // The first entry is deliberately not WM_DELETE_WINDOW, so the test can tell the registered
    // atom from the default one.
    Atom protocols[2] = {XInternAtom(display, "VX_TEST_CLOSE", False),
                         XInternAtom(display, "WM_DELETE_WINDOW", False)};
    XSetWMProtocols(display, win, protocols, 2);
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);  // what the title bar's button does
    std::vector<XEvent> events = of_type(drain(display), ClientMessage);
    ASSERT_EQ(events.size(), 1u);
    const XClientMessageEvent& c = events[0].xclient;
    EXPECT_EQ(c.window, win);
    // With only_if_exists set, the lookup does not create the atom, so the layer must have
    // interned it already.
    EXPECT_EQ(c.message_type, XInternAtom(display, "WM_PROTOCOLS", True));
    EXPECT_EQ(c.format, 32);
    EXPECT_EQ(static_cast<Atom>(c.data.l[0]), protocols[0]) << "only the first protocol counts";
    // Closing is a request to the program: the window must survive it and stay visible.
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));

    // Without protocols the delete atom is sent.
    Window other = XCreateSimpleWindow(display, 1, 0, 0, 200, 100, 0, 0, 0);
    // This window has selected no events, yet the message must arrive, because ClientMessage does
    // not depend on an event mask.
    SendMessageW(hwnd_of(other), WM_CLOSE, 0, 0);
    events = of_type(drain(display), ClientMessage);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].xclient.window, other);
    EXPECT_EQ(static_cast<Atom>(events[0].xclient.data.l[0]), protocols[1]);
}

TEST_F(EventsTest, QuitMessageBecomesDeleteClientMessageForWindowZero) {
    // WM_QUIT belongs to the thread and names no window, hence window 0 in the event.
    PostQuitMessage(0);
    XEvent ev;
    XNextEvent(display, &ev);
    ASSERT_EQ(ev.type, ClientMessage);
    EXPECT_EQ(ev.xclient.window, 0u);
    EXPECT_EQ(static_cast<Atom>(ev.xclient.data.l[0]), XInternAtom(display, "WM_DELETE_WINDOW", True));
    EXPECT_EQ(ev.xclient.message_type, XInternAtom(display, "WM_PROTOCOLS", True));
}

TEST_F(EventsTest, ResizeKeepsOverlapAndQueuesOneConfigurePerChange) {
    {
        XLock lock(g_mu);
        // Marks pixel (10, 10). The backing is stored row by row at the window's width, so its
        // index is 10 * 760 + 10 = 7610.
        find_drawable(win)->bits[10 * 760 + 10] = 0xABCDEF;
    }
    // A second background colour tells newly gained area from the pixels filled at creation.
    XSetWindowBackground(display, win, 0x111111);
    RECT outer;
    // SetWindowPos counts the frame, so growth is added to the outer size. The client area grows
    // by the same amount: 760 + 40 = 800 and 560 + 30 = 590.
    GetWindowRect(hwnd, &outer);
    int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
    // What the system's sizing loop does while the user drags the frame.
    SetWindowPos(hwnd, nullptr, 0, 0, ow + 40, oh + 30, SWP_NOMOVE | SWP_NOZORDER);
    // Repeating the same size must queue nothing, so three calls give two events.
    SetWindowPos(hwnd, nullptr, 0, 0, ow + 40, oh + 30, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(hwnd, nullptr, 0, 0, ow + 50, oh + 30, SWP_NOMOVE | SWP_NOZORDER);
    std::vector<XEvent> configures = of_type(drain(display), ConfigureNotify);
    ASSERT_EQ(configures.size(), 2u);
    EXPECT_EQ(configures[0].xconfigure.window, win);
    EXPECT_EQ(configures[0].xconfigure.width, 800);
    EXPECT_EQ(configures[0].xconfigure.height, 590);
    EXPECT_EQ(configures[1].xconfigure.width, 810);
    {
        XLock lock(g_mu);
        DrawableImpl* d = find_drawable(win);
        ASSERT_EQ(d->width, 810);
        ASSERT_EQ(d->height, 590);
        // The mark must be found at the same coordinates under the new row length, now at index 10
        // * 810 + 10 = 8110. A plain copy of the block without regard to rows would shift it.
        EXPECT_EQ(d->bits[10 * 810 + 10], 0xABCDEFu);
        // The last pixel of the old area, (759, 559), keeps its old colour, while the last of the
        // new area, (809, 589), has the new background.
        EXPECT_EQ(d->bits[559 * 810 + 759], kBackground);
        EXPECT_EQ(d->bits[589 * 810 + 809], 0x111111u);
    }
    // Minimising reports a zero size: nothing changes.
    SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_TRUE(of_type(drain(display), ConfigureNotify).empty());
    XWindowAttributes a;
    XGetWindowAttributes(display, win, &a);
    EXPECT_EQ(a.width, 810);
    EXPECT_EQ(a.height, 590);
    // Without StructureNotifyMask the backing follows but nothing is queued.
    XSelectInput(display, win, ExposureMask);
    ASSERT_EQ(XResizeWindow(display, win, 700, 500), 1);
    EXPECT_TRUE(of_type(drain(display), ConfigureNotify).empty());
    XGetWindowAttributes(display, win, &a);
    EXPECT_EQ(a.width, 700);
}

TEST_F(EventsTest, ExposeFollowsThePaintAndNeedsExposureMask) {
    XSetWindowBackground(display, win, 0xFF0000);
    XClearWindow(display, win);  // the backing only; the screen still shows the old frame
    // Spans x from 100 up to 300 and y from 50 up to 80. The system may merge it with other
    // damage, so the checks below ask that the event covers the rectangle, not that it equals it.
    RECT r{100, 50, 300, 80};
    InvalidateRect(hwnd, &r, FALSE);
    XEvent ev;
    // Pumps the WM_PAINT that the invalid area causes. The pixel is read right after, before
    // anything else could repaint.
    XNextEvent(display, &ev);
    ASSERT_EQ(ev.type, Expose);
    HDC dc = GetDC(hwnd);
    // Reads the screen at a point inside the rectangle. Red can only have come from the backing,
    // as XClearWindow did not touch the screen.
    COLORREF painted = GetPixel(dc, 150, 60);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(painted, RGB(0xFF, 0, 0)) << "Expose arrived before the paint copied the backing";
    EXPECT_EQ(ev.xexpose.window, win);
    EXPECT_LE(ev.xexpose.x, 100);
    EXPECT_LE(ev.xexpose.y, 50);
    EXPECT_GE(ev.xexpose.x + ev.xexpose.width, 300);
    EXPECT_GE(ev.xexpose.y + ev.xexpose.height, 80);

    XSelectInput(display, win, StructureNotifyMask);
    // With Expose deselected the paint must still validate the window. If the area stayed invalid,
    // the system would keep producing WM_PAINT.
    InvalidateRect(hwnd, nullptr, FALSE);
    EXPECT_TRUE(of_type(drain(display), Expose).empty());
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE)) << "the paint still happened";
}

TEST_F(EventsTest, ButtonsCarryPositionButtonAndCapture) {
    struct Case {
        UINT down, up;
        // The key state sent with the press, which includes the button itself.
        WPARAM held;
        unsigned int button;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 1},
                          {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 2},
                          {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // SendMessageW runs the window procedure at once, so the capture can be checked on the
        // next line without pumping.
        SendMessageW(hwnd, c.down, c.held, MAKELPARAM(30, 40));
        EXPECT_EQ(GetCapture(), hwnd);
        // Coordinates travel as 16-bit words, -5 as 0xFFFB. Read without their sign they would
        // come out as 65531.
        SendMessageW(hwnd, c.up, 0, MAKELPARAM(-5, -7));  // released outside while captured
        EXPECT_EQ(GetCapture(), nullptr);
        std::vector<XEvent> events = drain(display);
        ASSERT_EQ(events.size(), 2u);
        const XButtonEvent& press = events[0].xbutton;
        EXPECT_EQ(press.type, ButtonPress);
        EXPECT_EQ(press.button, c.button);
        EXPECT_EQ(press.window, win);
        // The root window has id 1, the same value the fixture passes as parent.
        EXPECT_EQ(press.root, 1u);
        EXPECT_EQ(press.x, 30);
        EXPECT_EQ(press.y, 40);
        POINT pt{30, 40};
        ClientToScreen(hwnd, &pt);
        // X events carry screen coordinates beside the window's own, so the expected root position
        // comes from ClientToScreen.
        EXPECT_EQ(press.x_root, pt.x);
        EXPECT_EQ(press.y_root, pt.y);
        EXPECT_TRUE(press.same_screen);
        const XButtonEvent& release = events[1].xbutton;
        EXPECT_EQ(release.type, ButtonRelease);
        EXPECT_EQ(release.button, c.button);
        EXPECT_EQ(release.x, -5);
        EXPECT_EQ(release.y, -7);
        // Consecutive serials show that nothing was queued between the press and the release.
        EXPECT_EQ(release.serial, press.serial + 1);
    }
    // The capture stays while another button is still held.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 0);
    // The message still reports the right button as held, so releasing the left one must not end
    // the capture.
    SendMessageW(hwnd, WM_LBUTTONUP, MK_RBUTTON, 0);
    EXPECT_EQ(GetCapture(), hwnd);
    SendMessageW(hwnd, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    drain(display);
}

TEST_F(EventsTest, DoubleClickGivesTwoPressReleasePairs) {
    // Windows replaces the second press of a double click with a message of its own. X has no such
    // event, so it must come out as an ordinary ButtonPress, or the program would see a release
    // without its press.
    struct Case {
        UINT down, dblclk, up;
        WPARAM held;
        unsigned button;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON, Button1},
        {WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_MBUTTONUP, MK_MBUTTON, Button2},
        {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MK_RBUTTON, Button3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PostMessageW(hwnd, c.down, c.held, MAKELPARAM(5, 5));
        PostMessageW(hwnd, c.up, 0, MAKELPARAM(5, 5));
        PostMessageW(hwnd, c.dblclk, c.held, MAKELPARAM(6, 8));
        PostMessageW(hwnd, c.up, 0, MAKELPARAM(6, 8));
        // The trailing motion closes the sequence: with exactly five events, no extra press or
        // release can hide before it.
        PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(7, 9));
        std::vector<XEvent> events = drain(display);
        ASSERT_EQ(events.size(), 5u);
        const int types[] = {ButtonPress, ButtonRelease, ButtonPress, ButtonRelease, MotionNotify};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(events[i].type, types[i]) << i;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(events[i].xbutton.button, c.button) << i;
        // The second press reports the position of the double-click message, (6, 8), not that of
        // the first press at (5, 5).
        EXPECT_EQ(events[2].xbutton.x, 6);
        EXPECT_EQ(events[2].xbutton.y, 8);
        EXPECT_EQ(events[2].xbutton.window, win);
        EXPECT_EQ(events[4].xmotion.x, 7);
        EXPECT_EQ(events[4].xmotion.window, win);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// One press and release per whole notch; parts of a notch add up until
// the wheel turns the other way. Each message is posted in turn, so the
// rest carried from the row before counts.
TEST_F(EventsTest, WheelNotchesBecomeButtonPairsAtTheClientPosition) {
    struct Case {
        UINT message;
        short delta;
        WORD keys;
        size_t pairs;
        unsigned int button;
        unsigned int state;
    };
    // Order matters, as the rows share one running rest. Wheel up gives button 4 and down 5,
    // tilting left 6 and right 7. A delta of -360 is three notches of 120 and so three pairs. Rows
    // that complete no notch expect no events, so their button and state are not compared.
    const Case cases[] = {
        {WM_MOUSEWHEEL, 120, 0, 1, 4, 0},
        {WM_MOUSEWHEEL, -120, 0, 1, 5, 0},
        {WM_MOUSEWHEEL, -360, 0, 3, 5, 0},
        {WM_MOUSEWHEEL, 240, MK_CONTROL, 2, 4, ControlMask},
        {WM_MOUSEWHEEL, 60, 0, 0, 0, 0},
        {WM_MOUSEWHEEL, 60, MK_SHIFT, 1, 4, ShiftMask},  // 60 + 60
        {WM_MOUSEWHEEL, 100, 0, 0, 0, 0},
        {WM_MOUSEWHEEL, -40, 0, 0, 0, 0},  // turning back drops the 100
        {WM_MOUSEWHEEL, -80, MK_LBUTTON, 1, 5, Button1Mask},  // -40 - 80
        {WM_MOUSEWHEEL, 0, 0, 0, 0, 0},
        {WM_MOUSEHWHEEL, 120, 0, 1, 7, 0},  // tilted right
        {WM_MOUSEHWHEEL, -240, 0, 2, 6, 0},
    };
    // Wheel messages carry screen coordinates, unlike the button messages, so the client point is
    // converted first and the events must give (12, 34) back.
    POINT pt{12, 34};
    ClientToScreen(hwnd, &pt);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.delta);
        // The cast keeps the sign bits of a negative delta: -120 travels as 0xFF88.
        PostMessageW(hwnd, c.message, MAKEWPARAM(c.keys, static_cast<WORD>(c.delta)),
                     MAKELPARAM(pt.x, pt.y));
        std::vector<XEvent> events = drain(display);
        ASSERT_EQ(events.size(), 2 * c.pairs);
        for (size_t i = 0; i < events.size(); ++i) {
            const XButtonEvent& b = events[i].xbutton;
            // Presses stand at even places and releases at odd ones, so several notches are
            // separate clicks and not one long press.
            EXPECT_EQ(b.type, i % 2 ? ButtonRelease : ButtonPress);
            EXPECT_EQ(b.button, c.button);
            EXPECT_EQ(b.window, win);
            EXPECT_EQ(b.x, 12);
            EXPECT_EQ(b.y, 34);
            EXPECT_EQ(b.x_root, pt.x);
            EXPECT_EQ(b.y_root, pt.y);
            // Compares just the bits the table sets, since the real keyboard may add others such
            // as a lock key.
            EXPECT_EQ(b.state & (ShiftMask | ControlMask | Button1Mask), c.state);
        }
    }
}

TEST_F(EventsTest, PeekThenNextGiveTheSameEvent) {
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 2));
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    XEvent peeked, first, second;
    // Peeking pumps messages but leaves the event at the head, so the next read returns the same
    // serial.
    XPeekEvent(display, &peeked);
    XNextEvent(display, &first);
    XNextEvent(display, &second);
    EXPECT_EQ(peeked.xany.serial, first.xany.serial);
    EXPECT_EQ(first.xmotion.x, 1);
    EXPECT_EQ(second.xmotion.x, 3);
    EXPECT_EQ(second.xany.serial, first.xany.serial + 1);
    EXPECT_EQ(first.xany.display, display);
    EXPECT_FALSE(first.xany.send_event);
}

TEST_F(EventsTest, SyncWithDiscardEmptiesQueueIncludingPumpedMessages) {
    XClearArea(display, win, 0, 0, 10, 10, True);
    // One event is already in the layer's queue and this message still waits in the Win32 queue.
    // XSync must pump it before discarding, or it would turn up in XPending afterwards.
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, 0);
    XSync(display, True);
    EXPECT_EQ(XPending(display), 0);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, 0);
    // Without the discard flag the pumped event stays and is counted.
    XSync(display, False);
    EXPECT_EQ(XPending(display), 1);
}

TEST_F(EventsTest, CheckTypedAndMaskTakeTheFirstMatchOnly) {
    // The x values 1 to 4 label the events by their order, so the checks below can tell which one
    // was taken.
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 0));
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 0));
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 0));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 0));
    XEvent ev;
    ASSERT_TRUE(XCheckTypedEvent(display, MotionNotify, &ev));
    EXPECT_EQ(ev.xmotion.x, 1);
    EXPECT_FALSE(XCheckTypedEvent(display, KeyPress, &ev));
    EXPECT_FALSE(XCheckMaskEvent(display, KeyPressMask | KeyReleaseMask | ExposureMask, &ev));
    // Both the motion at 3 and the release at 4 match. The earlier one must win, and the search
    // has to pass over the press at 2 without removing it.
    ASSERT_TRUE(XCheckMaskEvent(display, ButtonReleaseMask | PointerMotionMask, &ev));
    EXPECT_EQ(ev.type, MotionNotify);
    EXPECT_EQ(ev.xmotion.x, 3);
    ASSERT_TRUE(XCheckMaskEvent(display, ButtonReleaseMask, &ev));
    EXPECT_EQ(ev.xbutton.x, 4);
    EXPECT_EQ(XPending(display), 1);  // the press is left alone
    ASSERT_TRUE(XCheckMaskEvent(display, ButtonPressMask, &ev));
    EXPECT_EQ(ev.xbutton.x, 2);
    XEvent client{};
    client.type = ClientMessage;
    // Goes straight into the layer's queue, as no window message is needed for this check.
    enqueue(client);
    EXPECT_FALSE(XCheckMaskEvent(display, ~0L, &ev)) << "ClientMessage matches no mask";
}

TEST_F(EventsTest, LockBlocksOtherThreads) {
    // Written by the other thread and read here while it may still be running, hence atomic.
    std::atomic<bool> done{false};
    XLockDisplay(display);
    XClearWindow(display, win);  // calls inside the bracket do not block
    std::thread other([&] {
        XClearWindow(display, win);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "a display call ran while another thread held the lock";
    // Must come before join: the other thread needs the lock to finish, so joining first would
    // wait forever.
    XUnlockDisplay(display);
    other.join();
    EXPECT_TRUE(done);
}

TEST_F(EventsTest, NextEventWaitsWithoutTheLock) {
    std::atomic<bool> locked{false};
    std::thread other([&] {
        // Gives the main thread time to enter XNextEvent and start waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The lock XLockDisplay takes; polled so that a fault fails, not hangs.
        for (int i = 0; i < 500 && !locked; ++i) {
            // Succeeds if the waiting thread has let go of g_mu. Up to 500 tries, 10 ms apart,
            // give it about five seconds.
            if (g_mu.try_lock()) {
                locked = true;
                g_mu.unlock();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (locked) {
            XLockDisplay(display);
            // Queues an Expose from this thread. No Win32 message comes with it, so the waiting
            // thread has to be woken separately.
            XClearArea(display, win, 1, 2, 3, 4, True);
            XUnlockDisplay(display);
            PostMessageW(hwnd, WM_NULL, 0, 0);  // wake the waiting thread
        } else {
            PostMessageW(hwnd, WM_MOUSEMOVE, 0, 0);  // an event to end the wait
        }
    });
    XEvent ev;
    XNextEvent(display, &ev);
    // Joined before the results are checked, so the thread is done with the display and the window
    // when TearDown closes them.
    other.join();
    EXPECT_TRUE(locked);
    EXPECT_EQ(ev.type, Expose);
    // The width of 3 identifies the Expose queued by the other thread.
    EXPECT_EQ(ev.xexpose.width, 3);
}

TEST_F(EventsTest, EventsWithoutDisplayAreDroppedButConsumeSerials) {
    XEvent ev{};
    ev.type = MotionNotify;
    enqueue(ev);
    // Taken after one event was queued, so the step measured below belongs to the event sent
    // without a display.
    uint32_t before = g_serial;
    XCloseDisplay(display);
    enqueue(ev);
    EXPECT_EQ(g_serial, before + 1);
    // Stored in the fixture's member, so TearDown closes the new display. It must start empty:
    // neither the event queued before closing nor the dropped one may show up.
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(XPending(display), 0);
}

}  // namespace

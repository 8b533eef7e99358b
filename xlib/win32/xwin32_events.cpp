// The event queue and the window procedure: Win32 messages become X events,
// stamped with consecutive serials and handed out in the order they arose.
#include "xwin32_internal.h"

#include <algorithm>

using namespace xw;

namespace xw {
// Serial of the newest event, 0 before the first. Only enqueue raises it, just before stamping,
// and it does so even when there is no display to queue on. queue_key reads it back to tie a key
// record to its event.
uint32_t g_serial = 0;
}

namespace {

// The selection bit that XCheckMaskEvent tests for an event type. Types not listed, such as
// ClientMessage and SelectionNotify, give 0 and so match no mask; they leave the queue by type or
// in turn.
long event_type_mask(int type) {
    switch (type) {
    case KeyPress: return KeyPressMask;
    case KeyRelease: return KeyReleaseMask;
    case ButtonPress: return ButtonPressMask;
    case ButtonRelease: return ButtonReleaseMask;
    case MotionNotify: return PointerMotionMask;
    case Expose: return ExposureMask;
    case ConfigureNotify: return StructureNotifyMask;
    case PropertyNotify: return PropertyChangeMask;
    default: return 0;
    }
}

// data.l[1], the time, stays 0 here; WM_CLOSE fills it in afterwards, the WM_QUIT path does not.
XEvent client_message(Window window, Atom protocol) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(g_display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(protocol);
    return ev;
}

XEvent pointer_event(int type, HWND hwnd, Window window, LPARAM lparam) {
    XEvent ev{};
    XButtonEvent& b = ev.xbutton;  // motion events share the leading members
    b.type = type;
    b.window = window;
    b.root = 1;
    b.subwindow = 0;
    b.time = GetTickCount();
    // Client coordinates are signed 16-bit halves of lparam. With the mouse captured they can be
    // negative: 0xFFFB must become -5, not 65531.
    b.x = static_cast<short>(LOWORD(lparam));
    b.y = static_cast<short>(HIWORD(lparam));
    POINT pt{b.x, b.y};
    ClientToScreen(hwnd, &pt);
    b.x_root = pt.x;
    b.y_root = pt.y;
    b.state = state_mask();
    b.same_screen = True;
    return ev;
}

void queue_button(int type, HWND hwnd, Window window, LPARAM lparam, unsigned int button) {
    XEvent ev = pointer_event(type, hwnd, window, lparam);
    ev.xbutton.button = button;
    enqueue(ev);
}

// Wheel modifiers from the message's key flags; the lock and Alt from the
// key state, as for every pointer event.
unsigned int wheel_state(WPARAM wparam) {
    WORD keys = LOWORD(wparam);
    // Shift, Control and the buttons are masked out here, so that they come from the message
    // alone.
    unsigned int s = state_mask() & (LockMask | Mod1Mask);
    if (keys & MK_SHIFT) s |= ShiftMask;
    if (keys & MK_CONTROL) s |= ControlMask;
    if (keys & MK_LBUTTON) s |= Button1Mask;
    if (keys & MK_MBUTTON) s |= Button2Mask;
    if (keys & MK_RBUTTON) s |= Button3Mask;
    return s;
}

// Fine-grained wheels send parts of a notch: they add up, per direction,
// and each whole WHEEL_DELTA is one press and release. Turning the other
// way, or the wheel reaching another window, drops what was left over.
int g_wheel_rest[2];
// Window of the last wheel message; a change of window clears both directions' remainders.
Window g_wheel_window = 0;

void queue_wheel(HWND hwnd, Window window, WPARAM wparam, LPARAM lparam, bool horizontal) {
    // Wheel messages carry screen coordinates, unlike the other mouse messages, so the conversion
    // runs the opposite way from pointer_event.
    POINT screen{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    POINT pt = screen;
    ScreenToClient(hwnd, &pt);
    int delta = static_cast<short>(HIWORD(wparam));
    if (window != g_wheel_window) g_wheel_rest[0] = g_wheel_rest[1] = 0;
    g_wheel_window = window;
    int& rest = g_wheel_rest[horizontal ? 1 : 0];
    if ((rest < 0 && delta > 0) || (rest > 0 && delta < 0)) rest = 0;
    rest += delta;
    // With WHEEL_DELTA at 120, two turns of 80 add up to 160: one step, and 40 stays for the next
    // message. A single -300 gives two steps and leaves -60. The division is done on the absolute
    // value and the sign put back below.
    int steps = (rest < 0 ? -rest : rest) / WHEEL_DELTA;
    if (steps == 0) return;
    bool positive = rest > 0;
    rest -= (positive ? 1 : -1) * steps * WHEEL_DELTA;
    // Away from the user is up (4); the horizontal wheel's positive side is
    // right (7).
    unsigned int button = horizontal ? (positive ? 7 : 6) : (positive ? Button4 : Button5);
    unsigned int state = wheel_state(wparam);
    for (int i = 0; i < steps; ++i) {
        // X knows the wheel as buttons, so each step is a full click, press before release.
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent ev{};
            XButtonEvent& b = ev.xbutton;
            b.type = type;
            b.window = window;
            b.root = 1;
            b.time = GetTickCount();
            b.x = pt.x;
            b.y = pt.y;
            b.x_root = screen.x;
            b.y_root = screen.y;
            b.state = state;
            b.button = button;
            b.same_screen = True;
            enqueue(ev);
        }
    }
}

// Returns false for a key without a keysym and queues nothing; wnd_proc then leaves the message to
// DefWindowProcW. A key that is queued never gets there, so Windows' default handling of system
// keys is skipped for it.
bool queue_key(HWND hwnd, Window window, UINT message, WPARAM wparam, LPARAM lparam) {
    KeySym keysym = vk_to_keysym(wparam, lparam);
    if (keysym == NoSymbol) return false;
    bool press = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    XEvent ev{};
    XKeyEvent& k = ev.xkey;
    k.type = press ? KeyPress : KeyRelease;
    k.window = window;
    k.root = 1;
    k.time = GetTickCount();
    POINT pt{};
    // Key messages hold no client position, so the current cursor position is used; if it can't be
    // read, the event says 0, 0.
    if (GetCursorPos(&pt)) ScreenToClient(hwnd, &pt);
    k.x = pt.x;
    k.y = pt.y;
    k.state = state_mask();
    k.keycode = static_cast<unsigned int>(wparam);
    k.same_screen = True;
    enqueue(ev);
    // Must come straight after enqueue: that took its own copy of ev, so g_serial is the only
    // place to learn this event's serial, and another event queued in between would change it.
    record_key_event(g_serial, press, wparam, lparam, keysym);
    return true;
}

// First queued event matching pred, moved out; false when none.
template <typename Pred>
bool take_first(XEvent* out, Pred pred) {
    // Callers hold g_mu, as the queue is searched and changed here. The events around the one
    // taken keep their order, and a null out just drops the match.
    if (!g_display) return false;
    auto& q = g_display->queue;
    auto it = std::find_if(q.begin(), q.end(), pred);
    if (it == q.end()) return false;
    if (out) *out = *it;
    q.erase(it);
    return true;
}

}  // namespace

namespace xw {

// Takes the lock itself because window messages may arrive outside the pump. Within the pump the
// calling thread already holds g_mu, so the lock has to allow being taken again by its owner.
void enqueue(XEvent event) {
    XLock lock(g_mu);
    ++g_serial;
    event.xany.serial = g_serial;
    event.xany.send_event = False;
    event.xany.display = g_display;
    if (g_display) g_display->queue.push_back(event);
}

// PeekMessageW sees only the calling thread's messages, so this has to run on the thread that
// created the windows.
void pump_messages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT belongs to no window and can't be dispatched; the client gets it as a close
        // request with window 0.
        if (msg.message == WM_QUIT) {
            enqueue(client_message(0, XInternAtom(g_display, "WM_DELETE_WINDOW", False)));
            continue;
        }
        // Posts the WM_CHAR for a key press, which is dispatched in a later round, after the key
        // event itself is queued.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The window's user data holds its X id. Until that is set, or once the drawable is gone, d is
// null and the cases below must cope with it. Breaking out of the switch means default handling;
// returning 0 means the message is done.
LRESULT CALLBACK wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG_PTR raw = GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    Window window = static_cast<Window>(raw);
    DrawableImpl* d = raw > 0 ? find_drawable(window) : nullptr;
    switch (message) {
    case WM_DESTROY:
        if (d) window_gone(window);
        return 0;
    case WM_GETMINMAXINFO:
        if (!d) break;
        wm_min_max(window, hwnd, reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_RENDERFORMAT:
    case WM_RENDERALLFORMATS:
    case WM_DESTROYCLIPBOARD:
        if (d) clipboard_message(hwnd, window, message, wparam);
        return 0;
    case WM_CHAR:
        if (d) queue_char(hwnd, window, wparam);
        return 0;
    case WM_DROPFILES:
        // Called even without a drawable: with None it queues nothing but still releases the drop
        // handle.
        drop_files(hwnd, d ? window : None, wparam);
        return 0;
    case WM_SIZE:
        if (d) {
            int width = LOWORD(lparam), height = HIWORD(lparam);
            // A minimised window reports 0 by 0; the old bitmap is kept then, and an unchanged
            // size raises no event.
            if (width && height && (width != d->width || height != d->height)) {
                // Resized before the event is queued, so a client that redraws on ConfigureNotify
                // finds the new size in place.
                resize_dib(*d, width, height);
                if (d->event_mask & StructureNotifyMask) {
                    XEvent ev{};
                    ev.xconfigure.type = ConfigureNotify;
                    ev.xconfigure.event = window;
                    ev.xconfigure.window = window;
                    ev.xconfigure.width = width;
                    ev.xconfigure.height = height;
                    enqueue(ev);
                }
            }
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when there is nothing to copy, because they validate
        // the region; otherwise Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        if (d && d->mem_dc && dc) {
            // GDI batches drawing calls; flushing finishes them before the bitmap is copied to the
            // screen.
            GdiFlush();
            BitBlt(dc, 0, 0, d->width, d->height, d->mem_dc, 0, 0, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        if (d && (d->event_mask & ExposureMask)) {
            XEvent ev{};
            ev.xexpose.type = Expose;
            ev.xexpose.window = window;
            ev.xexpose.x = ps.rcPaint.left;
            ev.xexpose.y = ps.rcPaint.top;
            ev.xexpose.width = std::max(0L, ps.rcPaint.right - ps.rcPaint.left);
            ev.xexpose.height = std::max(0L, ps.rcPaint.bottom - ps.rcPaint.top);
            ev.xexpose.count = 0;
            enqueue(ev);
        }
        return 0;
    }
    case WM_CLOSE: {
        Atom protocol = d && d->wm_protocol ? d->wm_protocol : 0;
        if (!protocol) protocol = XInternAtom(g_display, "WM_DELETE_WINDOW", False);
        XEvent ev = client_message(window, protocol);
        ev.xclient.data.l[1] = static_cast<long>(GetTickCount());
        enqueue(ev);
        return 0;  // the application decides whether the window goes
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) chars_key_down();
        if (queue_key(hwnd, window, message, wparam, lparam)) return 0;
        break;
    case WM_MOUSEMOVE:
        // Queued whatever the window's event_mask says, as keys and buttons are; only
        // ConfigureNotify and Expose check it here.
        enqueue(pointer_event(MotionNotify, hwnd, window, lparam));
        return 0;
    // The class asks for double clicks, so the second press of a quick
    // double click arrives as a DBLCLK message. X reports every press, and
    // the widgets arm on the press, so it is a press like any other.
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // Keeps motion and the release coming to this window when the pointer is dragged outside
        // it.
        SetCapture(hwnd);
        queue_button(ButtonPress, hwnd, window, lparam,
                     message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK   ? Button1
                     : message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ? Button2
                                                                                 : Button3);
        return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
        // wparam lists the buttons still down. With two held, letting go of one keeps the capture
        // until the other is up too.
        if ((wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ReleaseCapture();
        queue_button(ButtonRelease, hwnd, window, lparam,
                     message == WM_LBUTTONUP ? Button1 : message == WM_MBUTTONUP ? Button2 : Button3);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        queue_wheel(hwnd, window, wparam, lparam, message == WM_MOUSEHWHEEL);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace xw

extern "C" {

int XSync(Display* display, Bool discard) {
    XLock lock(g_mu);
    // Pumping first turns waiting messages into events, so a discard drops those as well.
    pump_messages();
    if (discard && g_display) g_display->queue.clear();
    XFlush(display);
    return 0;
}

int XPending(Display*) {
    XLock lock(g_mu);
    pump_messages();
    return g_display ? static_cast<int>(g_display->queue.size()) : 0;
}

int XNextEvent(Display*, XEvent* event) {
    for (;;) {
        {
            // The lock covers only this block and is released before the wait below.
            XLock lock(g_mu);
            pump_messages();
            if (g_display && !g_display->queue.empty()) {
                if (event) *event = g_display->queue.front();
                g_display->queue.pop_front();
                return 0;
            }
        }
        // Never wait holding the lock: other threads may need the display.
        WaitMessage();
    }
}

// Waits like XNextEvent when the queue is empty, and so takes the lock only afterwards. The event
// goes back to the front directly, since enqueue would give it a new serial and put it last.
int XPeekEvent(Display* display, XEvent* event) {
    XEvent copy;
    XNextEvent(display, &copy);
    XLock lock(g_mu);
    if (g_display) g_display->queue.push_front(copy);
    if (event) *event = copy;
    return 0;
}

// Never waits: it pumps once and takes the oldest event of the type, leaving earlier ones of other
// types queued.
Bool XCheckTypedEvent(Display*, int type, XEvent* event) {
    XLock lock(g_mu);
    pump_messages();
    return take_first(event, [type](const XEvent& e) { return e.type == type; }) ? True : False;
}

// With KeyPressMask | ButtonPressMask, whichever of the two kinds was queued first is taken.
Bool XCheckMaskEvent(Display*, long mask, XEvent* event) {
    XLock lock(g_mu);
    pump_messages();
    return take_first(event, [mask](const XEvent& e) { return (event_type_mask(e.type) & mask) != 0; })
               ? True
               : False;
}

}  // extern "C"

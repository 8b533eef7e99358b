// A small XDND drag source for the tests: drops a text/uri-list on a
// window the way a file manager does (XdndEnter, XdndPosition, XdndDrop,
// then the list through the XdndSelection selection) and reports what the
// target answered. Linux only; header-only.
#ifndef CMDLENS_XDND_SOURCE_H
#define CMDLENS_XDND_SOURCE_H

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace gui {

// Plays the source side of a drop in one blocking call on one X connection and records here how
// far the target went. The steps build on each other: version 0 ends the call before a window is
// made, and finished can be set only after status. The selection is owned before the first message
// goes out, so a request for the list can be served during either wait, which is where asked gets
// set.
struct DropOutcome {
    int version = 0;         // the target's XdndAware, 0 when it takes no drops
    bool status = false;     // XdndStatus came and accepted the drop
    bool asked = false;      // the target converted XdndSelection to text/uri-list
    bool finished = false;   // XdndFinished came and said it took the drop
};

inline DropOutcome xdnd_drop(Display* d, Window target, const std::string& uri_list, int x = 60, int y = 60,
                             double timeout_s = 20) {
    DropOutcome out;
    auto atom = [d](const char* n) { return XInternAtom(d, n, False); };
    const Atom aware = atom("XdndAware"), selection = atom("XdndSelection"), uris = atom("text/uri-list");
    const Atom copy = atom("XdndActionCopy");
    {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        // Format 32 data comes back as longs, whatever the size of a long. Without the property, n
        // stays 0 and so does the version.
        if (XGetWindowProperty(d, target, aware, 0, 1, False, XA_ATOM, &type, &format, &n, &after, &data) ==
                Success &&
            data && n == 1)
            out.version = static_cast<int>(*reinterpret_cast<long*>(data));
        if (data) XFree(data);
    }
    if (out.version == 0) return out;
    // The lower of both versions, capped at 5: a target announcing 4 gets 4, one announcing 6 gets
    // 5.
    const long version = out.version < 5 ? out.version : 5;
    const Window root = DefaultRootWindow(d);
    Window source = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, selection, source, CurrentTime);
    int rx = 0, ry = 0;
    Window child = None;
    // XdndPosition carries root coordinates, while x and y count from the target's corner.
    XTranslateCoordinates(d, target, root, x, y, &rx, &ry, &child);
    auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        XEvent ev;
        std::memset(&ev, 0, sizeof ev);
        ev.xclient.type = ClientMessage;
        ev.xclient.window = target;
        ev.xclient.message_type = atom(type);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(source);
        ev.xclient.data.l[1] = l1;
        ev.xclient.data.l[2] = l2;
        ev.xclient.data.l[3] = l3;
        ev.xclient.data.l[4] = l4;
        XSendEvent(d, target, False, NoEventMask, &ev);
        XFlush(d);
    };
    // Waits for the target's answer of `type`, serving the selection meanwhile.
    auto wait_for = [&](Atom type, XEvent& got) {
        // Each wait gets the full timeout_s, so a late status and a missing finish can take nearly
        // 40 seconds by default.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
        while (std::chrono::steady_clock::now() < end) {
            // XNextEvent alone would block past the deadline. Other events read here are dropped,
            // including those for the caller's own windows on d.
            while (XPending(d)) {
                XEvent ev;
                XNextEvent(d, &ev);
                if (ev.type == ClientMessage && ev.xclient.window == source && ev.xclient.message_type == type) {
                    got = ev;
                    return true;
                }
                if (ev.type == SelectionRequest && ev.xselectionrequest.owner == source) {
                    const XSelectionRequestEvent& r = ev.xselectionrequest;
                    XEvent n;
                    std::memset(&n, 0, sizeof n);
                    n.xselection.type = SelectionNotify;
                    n.xselection.requestor = r.requestor;
                    n.xselection.selection = r.selection;
                    n.xselection.target = r.target;
                    n.xselection.time = r.time;
                    // None means refusal, so a request for another type still gets an answer.
                    n.xselection.property = None;
                    if (r.selection == selection && r.target == uris) {
                        out.asked = true;
                        // The list must be in place before the notify, which tells the requestor
                        // to read it.
                        XChangeProperty(d, r.requestor, r.property, uris, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(uri_list.data()),
                                        static_cast<int>(uri_list.size()));
                        n.xselection.property = r.property;
                    }
                    XSendEvent(d, r.requestor, False, NoEventMask, &n);
                    XFlush(d);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    // The version sits in the top byte, 5 giving 0x05000000. Bit 0 stays clear: the types are in
    // the message itself, here one and two empty slots.
    send("XdndEnter", version << 24, static_cast<long>(uris), 0, 0);
    // Root x goes in the upper 16 bits, y in the lower: (100, 50) gives 0x640032.
    send("XdndPosition", 0, (static_cast<long>(rx) << 16) | ry, CurrentTime, static_cast<long>(copy));
    XEvent got;
    if (wait_for(atom("XdndStatus"), got)) out.status = (got.xclient.data.l[1] & 1) != 0;
    if (out.status) {
        send("XdndDrop", 0, CurrentTime, 0, 0);
        // The success bit exists from version 5 on; before that, the message's arrival counts as
        // success.
        if (wait_for(atom("XdndFinished"), got)) out.finished = version < 5 || (got.xclient.data.l[1] & 1) != 0;
    } else {
        send("XdndLeave", 0, 0, 0, 0);
    }
    // Destroying the window also gives up the selection, so it must outlive both waits.
    XDestroyWindow(d, source);
    XFlush(d);
    return out;
}

}  // namespace gui

#endif

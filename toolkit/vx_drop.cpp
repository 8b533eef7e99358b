/*
 * Carries a drop from the first message to the list of paths as a small state machine driven by
 * handle_event. An enter message records who the source is and whether it offers a URI list,
 * position messages are answered from that record, and the drop asks for the data. The data
 * arrives later as a SelectionNotify, so the application must pass on that event as well as the
 * client messages. source_, version_ and offers_uris_ hold the state between events.
 */
#include "vx_drop.h"

#include <X11/Xatom.h>

#include <cstring>

#include "vx_uri.h"

namespace {

constexpr long kVersion = 5;

}  // namespace

VxDropTarget::VxDropTarget(Display* display, Window window) : display_(display), window_(window) {
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    aware_ = atom("XdndAware");
    enter_ = atom("XdndEnter");
    position_ = atom("XdndPosition");
    status_ = atom("XdndStatus");
    leave_ = atom("XdndLeave");
    drop_ = atom("XdndDrop");
    finished_ = atom("XdndFinished");
    selection_ = atom("XdndSelection");
    uri_list_ = atom("text/uri-list");
    copy_ = atom("XdndActionCopy");
    property_ = atom("_VX_XDND_DATA");
    type_list_ = atom("XdndTypeList");
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so this must not
    // become an int.
    const long version = kVersion;
    XChangeProperty(display, window, aware_, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
}

// Sends a status or finished message to the current source. Both carry this window and the accept
// flag first, but the action goes in slot 4 of a status and slot 2 of a finished message. The
// slots left at zero by the memset give a status an empty rectangle.
void VxDropTarget::reply(Atom type, long l1, long l2) {
    if (source_ == None) return;
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.display = display_;
    ev.xclient.window = source_;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(window_);
    ev.xclient.data.l[1] = l1;
    if (type == status_) {
        ev.xclient.data.l[4] = l2;  // the action taken
    } else {
        ev.xclient.data.l[2] = l2;
    }
    XSendEvent(display_, source_, False, NoEventMask, &ev);
    XFlush(display_);
}

void VxDropTarget::finish(bool accepted) {
    // Before version 2 a source expects no answer to its drop.
    if (version_ >= 2) reply(finished_, accepted ? 1 : 0, accepted ? static_cast<long>(copy_) : 0);
    // Cleared only after the reply, which needs source_. With offers_uris_ false, a drop that no
    // new enter precedes is refused.
    source_ = None;
    offers_uris_ = false;
}

bool VxDropTarget::handle_event(const XEvent& ev) {
    if (ev.type == ClientMessage && ev.xclient.window == window_) {
        const XClientMessageEvent& m = ev.xclient;
        const Atom type = m.message_type;
        if (type == enter_) {
            source_ = static_cast<Window>(m.data.l[0]);
            // The version sits in the top byte and bit 0 flags a longer type list: 0x05000001
            // means version 5 with more than three types.
            version_ = static_cast<int>((static_cast<unsigned long>(m.data.l[1]) >> 24) & 0xFF);
            offers_uris_ = false;
            if (m.data.l[1] & 1) {
                // More than three types: the source's XdndTypeList has them.
                Atom actual = None;
                int format = 0;
                unsigned long n = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(display_, source_, type_list_, 0, 1024, False, XA_ATOM, &actual, &format,
                                       &n, &after, &data) == Success &&
                    data && format == 32) {
                    // Format 32 data also comes back as longs, so the items are read as long and
                    // not as 32-bit integers.
                    const long* types = reinterpret_cast<const long*>(data);
                    for (unsigned long i = 0; i < n; ++i)
                        if (static_cast<Atom>(types[i]) == uri_list_) offers_uris_ = true;
                }
                if (data) XFree(data);
            } else {
                for (int i = 2; i < 5; ++i)
                    if (static_cast<Atom>(m.data.l[i]) == uri_list_) offers_uris_ = true;
            }
            return true;
        }
        if (type == position_) {
            source_ = static_cast<Window>(m.data.l[0]);
            // Accepted anywhere in the window; no rectangle to stay quiet in.
            reply(status_, offers_uris_ ? 1 : 0, offers_uris_ ? static_cast<long>(copy_) : 0);
            return true;
        }
        if (type == leave_) {
            source_ = None;
            offers_uris_ = false;
            return true;
        }
        if (type == drop_) {
            source_ = static_cast<Window>(m.data.l[0]);
            if (!offers_uris_) {
                finish(false);
                return true;
            }
            const Time time = version_ >= 1 ? static_cast<Time>(m.data.l[2]) : CurrentTime;
            // Only starts the transfer. source_ stays set until the answer comes, since finish()
            // still has to tell the source how the drop went.
            XConvertSelection(display_, selection_, uri_list_, property_, window_, time);
            XFlush(display_);
            return true;
        }
        return false;
    }
    if (ev.type == SelectionNotify && ev.xselection.requestor == window_ && ev.xselection.selection == selection_) {
        std::string list;
        // No property means the source could not deliver: the list stays empty, the drop is
        // reported as failed and on_drop does not run.
        if (ev.xselection.property != None) {
            Atom actual = None;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char* data = nullptr;
            // Reads up to 4 MiB (2^20 units of four bytes); True deletes the property once it has
            // been read to its end.
            if (XGetWindowProperty(display_, window_, property_, 0, 1 << 20, True, AnyPropertyType, &actual,
                                   &format, &n, &after, &data) == Success &&
                data && format == 8)
                list.assign(reinterpret_cast<const char*>(data), n);
            if (data) XFree(data);
        }
        const std::vector<std::string> paths = vx_uri_list_paths(list);
        // Goes before on_drop, so the source is not kept waiting while the application works on
        // the files.
        finish(!paths.empty());
        if (!paths.empty() && on_drop) on_drop(paths);
        return true;
    }
    return false;
}

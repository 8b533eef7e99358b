#include "vx_clipboard.h"

#include "vx_utf8.h"

#include <cstring>
#include <vector>

VxClipboard::VxClipboard(Display* display, Window window) : display_(display), window_(window) {
    // Predefined atoms are interned by name too: the Windows layer has no
    // Xatom.h, and the server answers these without a round trip of state.
    clipboard_ = XInternAtom(display, "CLIPBOARD", False);
    primary_ = XInternAtom(display, "PRIMARY", False);
    targets_ = XInternAtom(display, "TARGETS", False);
    utf8_ = XInternAtom(display, "UTF8_STRING", False);
    string_ = XInternAtom(display, "STRING", False);
    atom_ = XInternAtom(display, "ATOM", False);
    incr_ = XInternAtom(display, "INCR", False);
    property_ = XInternAtom(display, "VENTRIX_SELECTION", False);
}

bool VxClipboard::own(Which which, const std::string& utf8, Time time) {
    XSetSelectionOwner(display_, atom(which), window_, time);
    owned_[which] = true;
    text_[which] = utf8;
    since_[which] = time;
    return true;
}

void VxClipboard::release(Which which, Time time) {
    if (!owned_[which]) return;
    XSetSelectionOwner(display_, atom(which), 0, time);
    owned_[which] = false;
    text_[which].clear();
}

void VxClipboard::request(Which which, Time time,
                          std::function<void(bool, const std::string&)> done) {
    done_ = std::move(done);
    wanted_ = utf8_;
    pending_sel_ = atom(which);
    pending_time_ = time;
    // Our own selection needs no round trip (and the server would send the
    // request back to us, which works, but later). Another client may have
    // taken it before its SelectionClear reached us: the server decides.
    if (owned_[which] && XGetSelectionOwner(display_, pending_sel_) == window_) {
        const std::string t = text_[which];
        finish(true, t);
        return;
    }
    // The property is read with delete set, so none is left from before.
    XConvertSelection(display_, pending_sel_, utf8_, property_, window_, time);
    XFlush(display_);
}

void VxClipboard::finish(bool ok, const std::string& text) {
    auto done = std::move(done_);
    done_ = nullptr;
    wanted_ = 0;
    if (done) done(ok, text);
}

void VxClipboard::answer(const XSelectionRequestEvent& req) {
    XEvent reply;
    std::memset(&reply, 0, sizeof reply);
    XSelectionEvent& n = reply.xselection;
    n.type = SelectionNotify;
    n.display = req.display;
    n.requestor = req.requestor;
    n.selection = req.selection;
    n.target = req.target;
    n.time = req.time;
    // Obsolete clients leave the property out: the target names it then.
    Atom prop = req.property ? req.property : req.target;
    const int which = req.selection == clipboard_ ? kClipboard
                      : req.selection == primary_ ? kPrimary
                                                  : -1;
    const bool ours = which >= 0 && owned_[which] &&
                      (req.time == CurrentTime || since_[which] == CurrentTime ||
                       req.time >= since_[which]);
    if (!ours) {
        prop = 0;
    } else if (req.target == targets_) {
        const Atom list[] = {targets_, utf8_, string_};
        XChangeProperty(display_, req.requestor, prop, atom_, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 3);
    } else if (req.target == utf8_ || req.target == string_) {
        const std::string& t = text_[which];
        const std::string bytes = req.target == utf8_ ? t : vx::utf8_to_latin1(t);
        XChangeProperty(display_, req.requestor, prop, req.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
    } else {
        prop = 0;  // a target we do not offer
    }
    n.property = prop;
    XSendEvent(display_, req.requestor, False, 0, &reply);
    XFlush(display_);
}

bool VxClipboard::handle_event(const XEvent& ev) {
    switch (ev.type) {
    case SelectionRequest:
        if (ev.xselectionrequest.owner != window_) return false;
        answer(ev.xselectionrequest);
        return true;
    case SelectionClear: {
        if (ev.xselectionclear.window != window_) return false;
        const Atom sel = ev.xselectionclear.selection;
        for (int w : {kClipboard, kPrimary}) {
            if (sel != atom(static_cast<Which>(w)) || !owned_[w]) continue;
            owned_[w] = false;
            text_[w].clear();
            if (on_lost) on_lost(static_cast<Which>(w));
        }
        return true;
    }
    case SelectionNotify: {
        const XSelectionEvent& n = ev.xselection;
        if (n.requestor != window_) return false;
        if (!done_ || n.selection != pending_sel_) return true;
        if (n.property == 0) {
            if (wanted_ == utf8_) {  // refused: ask once more for Latin-1
                wanted_ = string_;
                XConvertSelection(display_, pending_sel_, string_, property_, window_,
                                  pending_time_);
                XFlush(display_);
                return true;
            }
            finish(false, std::string());
            return true;
        }
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string got;
        bool ok = false;
        // Text of up to 16 MiB in one read; INCR transfers are not taken.
        if (XGetWindowProperty(display_, window_, n.property, 0, 4L << 20, True, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            type != incr_ && format == 8) {
            got.assign(reinterpret_cast<const char*>(data), count);
            ok = true;
        }
        if (data) XFree(data);
        if (ok && type == string_) got = vx::latin1_to_utf8(got);
        finish(ok, ok ? got : std::string());
        return true;
    }
    default:
        return false;
    }
}

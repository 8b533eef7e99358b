// The X selections of one window, for text: owning CLIPBOARD or PRIMARY with
// a UTF-8 text and answering other clients' requests for it (ICCCM: targets
// TARGETS, UTF8_STRING and STRING), and pasting from whoever owns one.
//
// The application routes SelectionRequest, SelectionNotify and
// SelectionClear events of its window to handle_event(); everything else
// stays with the application. Nothing here blocks: a paste is a request
// whose answer comes back as an event.
#ifndef VX_CLIPBOARD_H
#define VX_CLIPBOARD_H

#include "vx_xlib.h"

#include <functional>
#include <string>

class VxClipboard {
public:
    enum Which { kClipboard = 0, kPrimary = 1 };

    VxClipboard(Display* display, Window window);

    // Takes the selection with `utf8` as its text; `time` should be the
    // timestamp of the event that caused it (CurrentTime as a last resort).
    // The server grants it unless `time` is older than the current owner's;
    // the owner is not read back (XGetSelectionOwner is outside the calls
    // both platforms share), so this returns true.
    bool own(Which which, const std::string& utf8, Time time);
    // True while this window owns the selection (until a SelectionClear).
    bool owns(Which which) const { return owned_[which]; }
    const std::string& text(Which which) const { return text_[which]; }
    // Gives the selection up.
    void release(Which which, Time time);

    // Asks the owner for the text as UTF8_STRING, falling back to STRING
    // (ISO 8859-1) when that is refused. `done` runs from handle_event (at
    // once when this window owns the selection itself), with ok false when
    // there is no owner or it refuses both. A newer request replaces a
    // pending one. Transfers in pieces (INCR) are not taken.
    void request(Which which, Time time, std::function<void(bool ok, const std::string& utf8)> done);
    bool pending() const { return static_cast<bool>(done_); }

    // Handles the selection events of this window; false for other events.
    bool handle_event(const XEvent& ev);

    // Runs when another client takes a selection this window owned.
    std::function<void(Which)> on_lost;

    Atom atom(Which which) const { return which == kClipboard ? clipboard_ : primary_; }

private:
    Display* display_;
    Window window_;
    Atom clipboard_, primary_, targets_, utf8_, string_, atom_, property_, incr_;
    bool owned_[2] = {false, false};
    std::string text_[2];
    Time since_[2] = {0, 0};
    std::function<void(bool, const std::string&)> done_;
    Atom wanted_ = 0;  // target of the pending request
    Atom pending_sel_ = 0;
    Time pending_time_ = 0;

    void answer(const XSelectionRequestEvent& req);
    void finish(bool ok, const std::string& text);
};

#endif

// Files dropped on a window: the target side of XDND (version 5) for
// text/uri-list. The window says it takes drops (XdndAware); a source's
// XdndEnter, XdndPosition, XdndLeave and XdndDrop are answered, and at the
// drop the list is asked for through the XdndSelection selection. On
// Windows our Xlib layer turns WM_DROPFILES into the same messages, so
// this one class serves both.
//   VxDropTarget drop(display, window);
//   drop.on_drop = [](const std::vector<std::string>& paths) { ... };
//   if (drop.handle_event(ev)) continue;  // before anything else sees ev
#ifndef VX_DROP_H
#define VX_DROP_H

#include <functional>
#include <string>
#include <vector>

#include "vx_xlib.h"

class VxDropTarget {
public:
    VxDropTarget(Display* display, Window window);

    // True when the event belonged to a drop and was handled.
    bool handle_event(const XEvent& ev);

    // The local paths of a finished drop, in the source's order.
    std::function<void(const std::vector<std::string>& paths)> on_drop;

private:
    Display* display_;
    Window window_;
    Atom aware_, enter_, position_, status_, leave_, drop_, finished_, selection_, uri_list_, copy_,
        property_, type_list_;
    Window source_ = None;
    bool offers_uris_ = false;
    int version_ = 5;

    void reply(Atom type, long l1, long l2);
    void finish(bool accepted);
};

#endif

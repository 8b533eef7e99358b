#include "vx_retained.h"

#include "vx_render_mode.h"

#include <algorithm>

namespace xf {

namespace {

// The copy reads the window as the screen shows it. Where another window
// lay over it, the pixmap keeps an older frame and the server sends a
// GraphicsExpose for it; where the server cleared a part it is about to
// expose after this frame was drawn, the pixmap gets the cleared part and
// that expose is already queued once the copy has been answered. Either way
// the next expose must redraw rather than copy. Only this module copies, so
// every GraphicsExpose and NoExpose is ours.
bool capture_complete(Display* display) {
    XSync(display, False);
    bool complete = true;
    XEvent ev;
    while (XCheckTypedEvent(display, GraphicsExpose, &ev)) complete = false;
    while (XCheckTypedEvent(display, NoExpose, &ev)) {
    }
    // An expose cannot be told from other queued events without taking it
    // out; any queued event keeps the scene in doubt.
    return complete && XPending(display) == 0;
}

}  // namespace

RetainedScene& retained_scene() {
    static RetainedScene scene;
    return scene;
}

void retained_capture(Display* display, Window window) {
    if (render_mode_state() == kRenderImmediate) return;
    RetainedScene& sc = retained_scene();
    // Frames drawn before the event loop routes its first expose are skipped.
    if (!sc.presented) return;
    XWindowAttributes wa;
    if (!XGetWindowAttributes(display, window, &wa) || wa.map_state != IsViewable) return;
    if (window != sc.window) {
        sc.valid = false;
        sc.window = window;
    }
    if (!sc.pixmap || sc.width != wa.width || sc.height != wa.height) {
        if (sc.pixmap) XFreePixmap(display, sc.pixmap);
        sc.width = wa.width;
        sc.height = wa.height;
        sc.pixmap = XCreatePixmap(display, window, static_cast<unsigned>(wa.width),
                                  static_cast<unsigned>(wa.height), static_cast<unsigned>(wa.depth));
        sc.valid = false;
    }
    const int scr = VXXDefaultScreen(display);
    XCopyArea(display, window, sc.pixmap, VXXDefaultGC(display, scr), 0, 0,
              static_cast<unsigned>(sc.width), static_cast<unsigned>(sc.height), 0, 0);
    sc.valid = capture_complete(display);
}

bool retained_present(Display* display, Window window, int x, int y, int width, int height) {
    RetainedScene& sc = retained_scene();
    // Set before the early returns, so even an expose that is refused here lets the next full
    // frame be captured.
    sc.presented = true;
    const int mode = render_mode_state();
    if (mode == kRenderImmediate) return false;
    if (!sc.valid || !sc.pixmap || window != sc.window) return false;
    XWindowAttributes wa;
    if (!XGetWindowAttributes(display, window, &wa)) return false;
    if (wa.width != sc.width || wa.height != sc.height) {
        sc.valid = false;
        return false;
    }
    GC gc = VXXDefaultGC(display, VXXDefaultScreen(display));
    // The exposed rectangle is clipped to the scene: x = -5 with width 20 copies columns 0 to 14.
    // One wholly outside copies nothing yet counts as answered, and an empty one falls through to
    // the full copy.
    if (mode == kRenderDirty && width > 0 && height > 0) {
        const int cx0 = std::max(x, 0), cy0 = std::max(y, 0);
        const int cx1 = std::min(x + width, sc.width), cy1 = std::min(y + height, sc.height);
        if (cx1 > cx0 && cy1 > cy0)
            XCopyArea(display, sc.pixmap, window, gc, cx0, cy0, static_cast<unsigned>(cx1 - cx0),
                      static_cast<unsigned>(cy1 - cy0), cx0, cy0);
        XFlush(display);
        return true;
    }
    XCopyArea(display, sc.pixmap, window, gc, 0, 0, static_cast<unsigned>(sc.width),
              static_cast<unsigned>(sc.height), 0, 0);
    XFlush(display);
    return true;
}

}  // namespace xf

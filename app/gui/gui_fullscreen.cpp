/*
 * Switches a window to full screen and back, with GuiFullscreen holding both the flag and the
 * place to return to. gui_fullscreen_at_start sets the flag and the property; each toggle flips
 * the flag, asks the window manager, then moves and resizes the window itself.
 */
#include "gui_fullscreen.h"

namespace {

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// EWMH: action 1 adds the state, 0 removes it; source 1 is an application.
void ask_manager(Display* d, Window w, bool on) {
    // Only an X server has a window manager to ask; over our Windows layer
    // the message would come back to the window itself.
    if (!VXXRequestsRoundTrip()) return;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = atom(d, "_NET_WM_STATE");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = on ? 1 : 0;
    // data.l[2], a second property to change, stays 0 from the initialiser.
    ev.xclient.data.l[1] = static_cast<long>(atom(d, "_NET_WM_STATE_FULLSCREEN"));
    ev.xclient.data.l[3] = 1;
    XSendEvent(d, VXXRootWindow(d, VXXDefaultScreen(d)), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &ev);
}

}  // namespace

// The saved place is left alone here, so the first toggle returns to whatever state already holds,
// by default 760x560 at 20, 20.
void gui_fullscreen_at_start(Display* display, Window window, GuiFullscreen& state) {
    state.on = true;
    const Atom fs = atom(display, "_NET_WM_STATE_FULLSCREEN");
    XChangeProperty(display, window, atom(display, "_NET_WM_STATE"), atom(display, "ATOM"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fs), 1);
}

void gui_fullscreen_toggle(Display* display, Window window, GuiFullscreen& state, int x, int y, int width,
                           int height) {
    const int screen = VXXDefaultScreen(display);
    // Only the way in records the place; on the way back the caller's numbers are the full
    // screen's and would overwrite it.
    if (!state.on) {
        state.x = x;
        state.y = y;
        state.width = width;
        state.height = height;
    }
    state.on = !state.on;
    ask_manager(display, window, state.on);
    if (state.on)
        XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(VXXDisplayWidth(display, screen) - 2),
                          static_cast<unsigned>(VXXDisplayHeight(display, screen) - 2));
    else
        XMoveResizeWindow(display, window, state.x, state.y, static_cast<unsigned>(state.width),
                          static_cast<unsigned>(state.height));
}

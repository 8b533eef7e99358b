// Push button: a centred caption that runs on_click when clicked with
// button 1 or activated with Return or space while it has focus.
//
// For the application: has_focus is set by a button-1 press and by the
// focus chain (vx_focus.h); while set, a 1-pixel ring in `focus_ring` is
// drawn 3 pixels inside the edge, and on_key takes Return and space. The
// unfocused look does not change.
#ifndef GTK_BUTTON_H
#define GTK_BUTTON_H

#include "vx_widget.h"

#include <functional>
#include <string>

struct GtkButton : GtkWidgetBase {
    bool pressed = false;      // armed by a button-1 press inside
    bool inner_frame = false;  // extra rectangle one pixel inside the edge
    bool hover = false;        // the pointer is over it: the face leans toward `focus_ring`
    Srgb disabled_fg{140, 140, 140};
    Srgb focus_ring;  // the theme's accent, as the fields' focus ring
    std::function<void()> on_click;

    GtkButton();

    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    // Pointer motion: true when `hover` changed.
    bool on_motion(int x, int y);
    void draw();
};

#endif

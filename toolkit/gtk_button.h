// Push button: a centred caption that runs on_click when clicked with
// button 1 or activated with Return or space while it has focus.
#ifndef GTK_BUTTON_H
#define GTK_BUTTON_H

#include "vx_widget.h"

#include <functional>
#include <string>

struct GtkButton : GtkWidgetBase {
    bool pressed = false;      // armed by a button-1 press inside
    bool inner_frame = false;  // extra rectangle one pixel inside the edge
    Srgb disabled_fg{140, 140, 140};
    std::function<void()> on_click;

    GtkButton() {
        type_name = "GtkButton";
        text = "Button";
    }

    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_key(KeySym keysym, const char* text);
    void draw();
};

#endif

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
    Srgb disabled_fg{140, 140, 140};
    Srgb focus_ring;  // the theme's accent, as the fields' focus ring
    std::function<void()> on_click;

    GtkButton();

    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    void draw();
};

// Point-on-widget test shared by the clickable widgets: the inclusive
// rectangle minus the cut corners while the rounded look is on.
bool vx_widget_hit(const GtkWidgetBase& w, int x, int y);

// The focus colour of buttons and check buttons: the active theme's accent,
// or the plain look's blue.
Srgb vx_focus_colour();

// Every button of the application sits in the row y 124..158. Inline so
// that only programs that make buttons need the application's globals.
inline GtkButton* make_button(const std::string& text, int x, int width) {
    GtkButton* b = new_app_widget<GtkButton>(x, 124, x + width, 158);
    b->text = text;
    return b;
}

#endif

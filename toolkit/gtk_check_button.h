// Check box: a square box (15 pixels at the 13-pixel face) and a caption; a click, Return or space flips
// `active` and reports the new state.
//
// For the application: has_focus comes from a button-1 press or the focus
// chain (vx_focus.h); while set, an outline in `focus_ring` runs along the
// widget's edge and on_key takes space (and Return) to toggle.
#ifndef GTK_CHECK_BUTTON_H
#define GTK_CHECK_BUTTON_H

#include "vx_widget.h"

#include <functional>

struct GtkCheckButton : GtkWidgetBase {
    bool pressed = false;
    bool active = true;
    bool inconsistent = false;  // shows a dash; cleared by every toggle
    bool hover = false;         // the pointer is over it: the box's edge in `focus_ring`
    int box_right = 0;          // 1: box at the right edge, caption at the left
    Srgb disabled_fg{140, 140, 140};
    Srgb box_fill{255, 255, 255};
    Srgb focus_ring;  // set from vx_focus_colour()
    std::function<void()> on_clicked;         // after every toggle, after on_toggled
    std::function<void(bool)> on_toggled;     // the new `active`

    GtkCheckButton();

    bool on_button_press(int x, int y, int button);
    bool on_button_release(int x, int y, int button);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    // Pointer motion: true when `hover` changed.
    bool on_motion(int x, int y);
    void toggle();
    // The box's side: 15 pixels beside the 13-pixel face, more with larger ones.
    int box_size() const;
    void draw();
};

#endif

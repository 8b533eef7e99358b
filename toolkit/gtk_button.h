// Push button: a centred caption that runs on_click when clicked with
// button 1 or activated with Return or space while it has focus.
#ifndef GTK_BUTTON_H
#define GTK_BUTTON_H

#include "vx_widget.h"

#include <functional>
#include <string>

#ifndef VX_GUI_GLOBALS_DECLARED
#define VX_GUI_GLOBALS_DECLARED
// The application's window context, which the make_* helpers copy into
// every widget they create.
extern Display* g_display;
extern Window g_window;
extern GC g_gc;
extern SStyle_Manager* g_styles;
#endif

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

// Point-on-widget test shared by the clickable widgets: the inclusive
// rectangle minus the cut corners while the rounded look is on.
bool vx_widget_hit(const GtkWidgetBase& w, int x, int y);

// Every button of the application sits in the row y 124..158. Inline so
// that only programs that make buttons need the application's globals.
inline GtkButton* make_button(const std::string& text, int x, int width) {
    GtkButton* b = new GtkButton();
    b->display = g_display;
    b->screen = g_display ? VXXDefaultScreen(g_display) : 0;
    b->window = g_window;
    b->gc = g_gc;
    b->styles = g_styles;
    b->x1 = x;
    b->y1 = 124;
    b->x2 = x + width;
    b->y2 = 158;
    b->text = text;
    return b;
}

#endif

// The leading members every widget class shares, and the helpers they use.
//
// Widget classes derive from GtkWidgetBase without virtual functions and each
// offers the subset of this protocol that applies to it:
//   void draw();                                   nothing when !visible; ends with XFlush
//   bool on_button_press(int x, int y, int button);
//   bool on_button_release(int x, int y, int button);
//   bool on_motion(int x, int y);
//   bool on_key(KeySym keysym, const char* text, unsigned state = 0);
//                                                  text: UTF-8 from Xutf8LookupString,
//                                                  state: the event's modifier mask
// Input operations return true when they used the event and the window
// must be redrawn; the application offers events in a fixed order and stops
// at the first widget that takes one.
#ifndef VX_WIDGET_H
#define VX_WIDGET_H

#include "vx_style.h"
#include "vx_xlib.h"

#include <string>

struct GtkWidgetBase {
    Display* display = nullptr;
    int screen = 0;
    Window window = 0;
    GC gc = nullptr;
    SStyle_Manager* styles = nullptr;
    int x1 = 0;  // edges are inclusive: the widget is x2 - x1 + 1 pixels wide
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string type_name;
    std::string text;
    std::string style_name;  // empty: the manager's current style
    bool visible = true;
    bool enabled = true;
    bool has_focus = false;

    int w() const { return x2 - x1; }
    int h() const { return y2 - y1; }
    // Inclusive hit test of the widget's rectangle.
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // The style to draw with; a default record when there is no manager.
    SStyle resolve_style() const { return styles ? styles->resolve(style_name) : SStyle(); }
    // A colour of the widget's own, through the manager's colour cache
    // (the black pixel 0 without a manager).
    unsigned long pixel_of(Srgb c) const {
        return styles ? xf::alloc_color_cached(styles->display, styles->screen, c.r, c.g, c.b) : 0;
    }
    // The style to draw text with: while disabled its text colour is
    // `disabled_fg`, pixel and RGB together.
    SStyle resolve_text_style(Srgb disabled_fg) const {
        SStyle s = resolve_style();
        if (!enabled && styles) {
            s.fg_pixel = pixel_of(disabled_fg);
            s.fg_rgb = disabled_fg;
            s.has_rgb = true;
        }
        return s;
    }
    // The face and frame of a text field (entry, view): the rectangle filled
    // with `fill`, then its outline, or a 2-pixel ring in `focus_border`
    // while the widget has the focus.
    void draw_field_frame(const SStyle& s, Srgb fill, Srgb focus_border) const;
    // A pop-up's plain face (tooltip, chooser): the rectangle filled with
    // `fill` and outlined in `border`, square, as pop-ups lie over the cards.
    void draw_popup_box(Srgb fill, Srgb border) const;
};

// Point-on-widget test of the clickable widgets, beside contains(): the
// inclusive rectangle minus the cut corners while the rounded look is on.
bool vx_widget_hit(const GtkWidgetBase& w, int x, int y);

// The focus colour of buttons and check buttons: the active theme's accent,
// or the plain look's blue.
Srgb vx_focus_colour();

// The width of focus rings for text of `s`'s face: 1 pixel at the 13-pixel
// face, growing with larger faces so that a ring reads at any scale.
int vx_ring_width(const SStyle& s);

// A face under the pointer: `face` moved a sixth of the way to `accent`,
// enough to see, little enough to keep its text's contrast.
Srgb vx_hover_face(Srgb face, Srgb accent);

// The window widgets draw on. The application owns it and hands it to every
// widget it makes; the toolkit keeps no window of its own.
struct VxWindowContext {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    SStyle_Manager* styles = nullptr;
};

// A new widget on `ctx`'s window with the given inclusive edges.
template <class W>
W* new_widget(const VxWindowContext& ctx, int x1, int y1, int x2, int y2) {
    W* w = new W();
    w->display = ctx.display;
    w->screen = ctx.display ? VXXDefaultScreen(ctx.display) : 0;
    w->window = ctx.window;
    w->gc = ctx.gc;
    w->styles = ctx.styles;
    w->x1 = x1;
    w->y1 = y1;
    w->x2 = x2;
    w->y2 = y2;
    return w;
}

#endif

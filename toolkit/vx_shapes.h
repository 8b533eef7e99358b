// Control shapes: flat rectangles with optional quarter-circle corners, or
// cards when the rounded design is active. Rectangles are corner pairs
// (x0, y0)-(x1, y1) with width x1 - x0 and height y1 - y0.
#ifndef VX_SHAPES_H
#define VX_SHAPES_H

#include "vx_style.h"
#include "vx_xlib.h"

namespace xf {

// The last fill_rounded_rect: valid when it was drawn as a card.
struct RoundedFill {
    int valid = 0;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

RoundedFill& rounded_fill_rect();
// True when the last draw_shell drew a card; its reader clears it.
bool& shell_rounded_flag();

// Corner radius for a shape of that size; ignores whether the design is on.
int radius_for(int width, int height, int min_radius);
// Hit test with inclusive edges against a rectangle with corners of radius r.
bool rounded_contains(int px, int py, int x0, int y0, int x1, int y1, int r);

void fill_rounded_rect(Display* display, Drawable drawable, GC gc, const SStyle& style,
                       int x0, int y0, int x1, int y1);
void draw_rounded_outline(Display* display, Drawable drawable, GC gc, const SStyle& style,
                          int x0, int y0, int x1, int y1);
// The button face.
void draw_polished_control(Display* display, Drawable drawable, GC gc, const SStyle& style,
                           int x0, int y0, int x1, int y1);
// A filled box (the check box). The caller sets the GC foreground to `fill`
// beforehand for the flat paths.
void draw_shell(Display* display, Drawable drawable, GC gc, const SStyle& style, Srgb fill,
                bool card, double shadow, int x0, int y0, int x1, int y1, bool adopt_face);

// The height shapes are sized by: the face's pixel size as named, else the
// font's ascent plus descent; 0 without a font. The named size is the same
// on every platform, whichever face the platform finds for it.
int style_font_height(const SStyle& style);

// A size of the 13-pixel face, grown with the style's face as the controls
// grow: at 13 pixels (scale 1) the number itself.
int grown_with_face(int v, const SStyle& style);

}  // namespace xf

#endif

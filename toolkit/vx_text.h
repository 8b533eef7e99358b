// Measuring and drawing UTF-8 text. ASCII goes through the 8-bit calls with
// the style's font, exactly as before; any other text is put in drawing
// order (vx_script.h: Arabic joined, right-to-left runs reversed) and drawn
// through the 16-bit calls in runs of one face each (vx_faces.h): the
// misc-fixed ISO 10646 font of the same pixel size first, or the style's own
// font when the server has none, then the fallback faces; a character no
// face has is a replacement box. Stray bytes draw as '?'. Widths are those
// of the same runs, so what is measured is what is drawn.
#ifndef VX_TEXT_H
#define VX_TEXT_H

#include "vx_xlib.h"

#include <string>

namespace xf {

// The ISO 10646 companion of `font` (cached per display and font), or
// `font` itself when none loads. Null for a null font or display.
XFontStruct* unicode_font_for(Display* display, XFontStruct* font);
// Pixel width of UTF-8 text; 8 pixels a code point without a font.
int utf8_width(Display* display, XFontStruct* font, const std::string& text);
// Draws UTF-8 text with the GC's foreground; leaves `font` set on the GC.
void draw_utf8(Display* display, Drawable d, GC gc, XFontStruct* font, int x, int y,
               const std::string& text);
// True when the font has a glyph for the code point.
bool font_has_glyph(XFontStruct* font, unsigned cp);
// Cuts text at a code point boundary so that it and an ellipsis fit in
// max_width pixels: "…" when the font that would draw the cut text has it,
// else "...". Text that fits comes back unchanged; when not even the
// ellipsis fits, as many code points as fit, with no ellipsis.
std::string utf8_fit(Display* display, XFontStruct* font, const std::string& text, int max_width);

}  // namespace xf

#endif

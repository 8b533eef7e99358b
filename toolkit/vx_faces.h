// Per-character fallback: the faces that draw a line of text, one run of
// characters for each. A code point goes to the first face of the chain
// that has its glyph: the font's ISO 10646 companion, then the platform's
// fallback faces (VXXFallbackFaces) of the same pixel size, loaded the first
// time a character needs them. A code point no face has is a run of its
// own with no font: a replacement box one cell wide, two for East Asian
// wide characters, a cell being the width of the font's "0".
#ifndef VX_FACES_H
#define VX_FACES_H

#include "vx_xlib.h"

#include <vector>

namespace xf {

struct FaceRun {
    XFontStruct* font = nullptr;  // null: a replacement box
    std::vector<XChar2b> chars;   // for the font's 16-bit calls
    int width = 0;                // pixels
};

// The runs of `cps` (in drawing order), each as wide as the font measures it.
std::vector<FaceRun> face_runs(Display* display, XFontStruct* font, const std::vector<unsigned>& cps);
// The face of the chain for `cp`, or null when none has it.
XFontStruct* face_for(Display* display, XFontStruct* font, unsigned cp);
// Draws a replacement box of run `r` with its left edge at x on baseline y.
void draw_box(Display* display, Drawable d, GC gc, XFontStruct* font, int x, int y, const FaceRun& r);

}  // namespace xf

#endif

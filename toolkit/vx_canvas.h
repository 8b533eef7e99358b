// A drawing surface in memory: RGB pixels filled with rectangles, rounded
// rectangles and text in the built-in bitmap font (misc-fixed 9x18 bold,
// scaled by whole numbers). Everything is integer arithmetic, so a picture
// comes out the same, byte for byte, on every platform and machine, with no
// display and no system font: what a picture written to a file needs.
#ifndef VX_CANVAS_H
#define VX_CANVAS_H

#include <string>
#include <vector>

#include "vx_color.h"

class VxCanvas {
public:
    VxCanvas(int width, int height, Srgb background);

    int width() const { return w_; }
    int height() const { return h_; }
    // Rows top to bottom, 3 bytes a pixel: what vx_encode_png_rgb takes.
    const std::vector<unsigned char>& rgb() const { return px_; }
    Srgb at(int x, int y) const;

    // Clipped to the canvas.
    void fill_rect(int x, int y, int w, int h, Srgb c);
    // Corners of radius r, their edge pixels blended by coverage (4x4 samples).
    void fill_rounded(int x, int y, int w, int h, int r, Srgb c);
    // UTF-8 text with its cells' top-left at (x, y), each glyph scale x scale
    // pixels a dot; a character the font lacks shows as '?', U+2026 as an
    // ellipsis of one cell. Returns the width drawn.
    int text(int x, int y, const std::string& utf8, int scale, Srgb c);

    // The width and height `text` takes.
    static int text_width(const std::string& utf8, int scale);
    static int line_height(int scale);
    // The text cut to `max_width` pixels at `scale`, the cut marked with an
    // ellipsis (U+2026); the text itself when it fits.
    static std::string fit(const std::string& utf8, int scale, int max_width);

private:
    void blend(int x, int y, Srgb c, int cover16);

    int w_, h_;
    std::vector<unsigned char> px_;
};

// a + (b - a) * num / den per channel, rounded to the nearest.
Srgb vx_mix(Srgb a, Srgb b, int num, int den);

#endif

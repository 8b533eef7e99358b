// Named styles and the process-wide font, colour and text-width caches.
// Widgets never keep a style: they resolve a copy by name for every draw,
// so the manager stays the single source of colours and fonts.
#ifndef VX_STYLE_H
#define VX_STYLE_H

#include "vx_color.h"
#include "vx_xlib.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SStyle {
    unsigned long bg_pixel = 0;
    unsigned long pressed_pixel = 0;
    unsigned long border_pixel = 0;
    unsigned long fg_pixel = 0;
    Srgb bg_rgb;
    Srgb pressed_rgb;
    Srgb border_rgb;
    Srgb fg_rgb;
    bool has_rgb = false;  // the four Srgb copies are meaningful
    int radius = 0;        // flat corner radius; <= 0 means square
    int line_width = 1;
    XFontStruct* font = nullptr;  // owned by the font cache
    // The pixel size the font's name asks for; 0 when the name gives none.
    // Shapes are sized from it, not from the measured ascent and descent:
    // a platform that substitutes another face measures it differently.
    int face_px = 0;
    std::string name;
};

struct SStyle_Manager {
    std::vector<SStyle> styles;
    Display* display = nullptr;
    Window window = 0;
    int screen = 0;
    GC gc = nullptr;
    int current = 0;  // fallback style index

    // Registers a style; prints a line to stdout and registers nothing when
    // no font at all can be loaded.
    void add_style_ex(const std::string& name, Srgb bg, Srgb pressed, Srgb border, Srgb fg,
                      int radius, int line_width, const std::string& font_name);
    // First style named `name`; the fallback style for "" or no match.
    SStyle resolve(const std::string& name);
};

namespace xf {

using FontCache = std::map<std::pair<Display*, std::string>, XFontStruct*>;

// The caching switch: -1 undecided, 0 caching on, 1 off (VENTRIX_NO_CACHE).
int& no_cache();

FontCache& font_cache();
XFontStruct* load_font_cached(Display* display, const std::string& name);
// Never fails: an allocation failure gives the screen's black pixel.
unsigned long alloc_color_cached(Display* display, int screen, int r, int g, int b);
// Width of all bytes of `text`; 8 pixels a byte without a font.
int text_width_cached(XFontStruct* font, const std::string& text);
// The pixel-size field of an XLFD name ("-misc-fixed-medium-r-normal--13-*"
// gives 13); 0 for an alias such as "fixed" or a field that is not a number.
int xlfd_pixel_size(const std::string& name);
// Number of entries in the text-width cache (diagnostics and tests).
std::size_t text_width_cache_size();

// Shortens `text` to fit `max_width` pixels, with "..." when that fits.
std::string fit_text(const SStyle& style, const std::string& text, int max_width);

}  // namespace xf

#endif

// Colours: one TrueColor visual, so a pixel is the packed 0x00RRGGBB value
// and allocation never fails. The colormap argument is ignored.
#include "xwin32_internal.h"

#include <map>
#include <string>

using namespace xw;

namespace {

void set_components(XColor* c, uint32_t pixel) {
    c->pixel = pixel;
    // Multiplying by 257 (0x101) repeats the 8-bit value in both bytes, so 0x80 becomes 0x8080 and
    // 0xFF becomes 0xFFFF, the top of the 16-bit range.
    c->red = static_cast<unsigned short>(((pixel >> 16) & 0xFF) * 257);
    c->green = static_cast<unsigned short>(((pixel >> 8) & 0xFF) * 257);
    c->blue = static_cast<unsigned short>((pixel & 0xFF) * 257);
}

}  // namespace

extern "C" {

Status XAllocColor(Display*, Colormap, XColor* color) {
    if (!color) return 0;
    // Only the high byte of each component counts: red 0xFFFF, green 0xA5A5 and blue 0 give
    // 0xFFA500. The component fields keep the caller's values and are not rounded to match the
    // pixel.
    color->pixel = static_cast<unsigned long>((color->red >> 8) << 16 | (color->green >> 8) << 8 |
                                              (color->blue >> 8));
    return 1;
}

int XQueryColor(Display*, Colormap, XColor* color) {
    if (!color) return 0;
    set_components(color, static_cast<uint32_t>(color->pixel));
    return 1;
}

Status XAllocNamedColor(Display*, Colormap, const char* name, XColor* screen_def,
                        XColor* exact_def) {
    static const std::map<std::string, uint32_t> named = {
        {"black", 0x000000},  {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x00FF00},
        {"blue", 0x0000FF},   {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
        {"gray", 0x808080},   {"grey", 0x808080},   {"orange", 0xFFA500}, {"purple", 0x800080},
    };
    // The match is exact and case-sensitive, so "Red" is not found. An unknown name still fills
    // both results with black; only the return value of 0 tells it from "black".
    auto it = named.find(name ? name : "");
    uint32_t pixel = it == named.end() ? 0 : it->second;
    if (screen_def) set_components(screen_def, pixel);
    if (exact_def) set_components(exact_def, pixel);
    return it == named.end() ? 0 : 1;
}

}  // extern "C"

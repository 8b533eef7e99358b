// Cards: rounded rectangles with a vertical gradient, an antialiased border
// band and a soft drop shadow, rendered in software once per distinct request,
// cached, then composited over the drawable's current contents.
#ifndef VX_CARDS_H
#define VX_CARDS_H

#include "vx_style.h"
#include "vx_xlib.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace xf {

struct CardParams {
    int width = 0;
    int height = 0;
    int radius = 0;
    int border_width = 0;
    int shadow_dy = 0;
    int shadow_blur = 0;
    double shadow_alpha = 0.0;  // 0: no shadow
    Srgb top;
    Srgb bottom;
    Srgb border;
    Srgb background;  // assumed behind the card by the opaque renderer
};

// The cache key carries the same eleven values as the request.
using CardKey = CardParams;

bool operator==(const CardParams& a, const CardParams& b);

struct CardKeyHash {
    std::size_t operator()(const CardKey& k) const;
};

// A rectangle of one colour, in card image coordinates.
struct CardFill {
    int x = 0, y = 0, w = 0, h = 0;
    std::uint32_t rgb = 0;
};

// One rendered card: straight-alpha ARGB words, row-major, W x H.
// The layout fields are derived once by plan_card_composite so that a hit
// reads back only the pixels whose result depends on the background.
struct CachedCard {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    int margin = 0;
    // Bounding box [x0, x1) x [y0, y1) of the words with alpha > 0; outside
    // it the card leaves the drawable as it is.
    int vis_x0 = 0, vis_y0 = 0, vis_x1 = 0, vis_y1 = 0;
    // A rectangle inside it where every word has alpha 255 (empty when
    // core_x1 <= core_x0): put without reading back.
    int core_x0 = 0, core_y0 = 0, core_x1 = 0, core_y1 = 0;
    // The core tiled exactly by single-colour rectangles, sorted by colour;
    // empty for a non-empty core means the core is put as an image.
    std::vector<CardFill> core_fills;
};

// Fills in the layout fields of a card from its pixels.
void plan_card_composite(CachedCard& card);

using CardCache = std::unordered_map<CardKey, CachedCard, CardKeyHash>;

// Emptied as a whole when a new entry would exceed 1025 entries.
CardCache& card_cache();
constexpr std::size_t kCardCacheLimit = 1024;

// Margin around the card for shadow and antialiasing.
int card_margin(const CardParams& params);

// Gradient ends from a base colour, with the design's lighten/darken factors.
Srgb lighten_rgb(Srgb c);
Srgb darken_rgb(Srgb c);

// Straight-alpha ARGB image of the card with its shadow.
std::vector<std::uint32_t> render_card_rgba(const CardParams& params, int& out_width, int& out_height);
// Opaque 0x00RRGGBB image composited over params.background.
std::vector<std::uint32_t> render_card(const CardParams& params, int& out_width, int& out_height);

// Draws one card for the rectangle (x0, y0)-(x1, y1). True when the card was
// put into the drawable or lay entirely outside it; false when the caller
// must draw flat. `background` null means the design's background.
bool draw_card(Display* display, Drawable drawable, GC gc, int x0, int y0, int x1, int y1,
               int radius, Srgb top, Srgb bottom, Srgb border, double shadow,
               const Srgb* background = nullptr);

// A card without shadow on a background known to be `background`
// everywhere under it (a panel of one colour): the opaque image, cached
// per request, is put without reading the drawable back. Same rectangle
// convention and fallback answer as draw_card.
bool draw_card_opaque(Display* display, Drawable drawable, GC gc, int x0, int y0, int x1, int y1,
                      int radius, Srgb top, Srgb bottom, Srgb border, Srgb background);

}  // namespace xf

#endif

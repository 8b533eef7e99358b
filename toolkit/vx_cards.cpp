/*
 * Draws rounded cards with a vertical gradient, a border and a soft shadow into an X drawable. A
 * card's parameters key a cache. On a miss the card is rendered in software to straight-alpha
 * words, and a planning pass finds its visible box, an opaque core and the fills that reproduce
 * that core. Drawing reads back the background around the core, blends in client memory, writes
 * the result and paints the core without reading it. If the drawable cannot be read, the card is
 * rendered again over an assumed background colour. The opaque variant skips reading altogether
 * and keeps a cache of its own.
 */
#include "vx_cards.h"

#include "vx_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>


namespace xf {

namespace {

inline int clamp_byte(long v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); }

// Builds an 0xAARRGGBB word. Clamping each channel first keeps a rounding overshoot such as 256
// from carrying into the neighbouring channel.
inline std::uint32_t pack(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(clamp_byte(a)) << 24) |
           (static_cast<std::uint32_t>(clamp_byte(r)) << 16) |
           (static_cast<std::uint32_t>(clamp_byte(g)) << 8) |
           static_cast<std::uint32_t>(clamp_byte(b));
}

// One hashing step. The xor comes before the multiply, so the result depends on the order in which
// fields are fed in.
inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 0x100000001b3ULL;
}

// Sign-extends before the cast, so a negative value such as a shadow offset of -1 becomes a word
// with all bits set and still hashes consistently.
inline std::uint64_t widen(int v) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

// Used for hashing alone. Components outside 0..255 overlap here, which costs at most a collision
// because key equality compares the components one by one.
inline int packed_rgb(const Srgb& c) {
    const unsigned v = (static_cast<unsigned>(c.r) << 16) | (static_cast<unsigned>(c.g) << 8) |
                       static_cast<unsigned>(c.b);
    return static_cast<int>(v);
}

inline bool same(const Srgb& a, const Srgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Per-pixel geometry shared by both renderers. Rows and columns are
// precomputed because the distance terms separate by axis.
struct CardRaster {
    // m is the margin on each side of the card; W and H are the image size with both margins
    // included.
    int m = 0, W = 0, H = 0;
    std::vector<double> qx;           // per image column
    std::vector<double> qy, qys;      // per image row, card and shadow
    std::vector<Srgb> row;            // gradient colour per image row
};

// Fills the per-axis tables for an image whose pixel (m, m) is the card's top-left corner. Both
// renderers start here, so their geometry agrees.
CardRaster prepare(const CardParams& s) {
    CardRaster cr;
    cr.m = card_margin(s);
    cr.W = s.width + 2 * cr.m;
    cr.H = s.height + 2 * cr.m;
    const double hw = s.width / 2.0, hh = s.height / 2.0, r = s.radius;
    // A negative size is raised to 0, since converting it to size_t would ask for an enormous
    // vector.
    cr.qx.resize(static_cast<size_t>(std::max(cr.W, 0)));
    // How far the pixel centre lies beyond the straight part of the side, negative within it. For
    // width 10 and radius 3, card column 0 gives |0.5 - 5| - (5 - 3) = 2.5, and column 5 gives 0.5
    // - 2 = -1.5.
    for (int i = 0; i < cr.W; ++i) cr.qx[i] = std::fabs(i - cr.m + 0.5 - hw) - (hw - r);
    cr.qy.resize(static_cast<size_t>(std::max(cr.H, 0)));
    cr.qys.resize(cr.qy.size());
    cr.row.resize(cr.qy.size());
    for (int j = 0; j < cr.H; ++j) {
        const int y = j - cr.m;
        cr.qy[j] = std::fabs(y + 0.5 - hh) - (hh - r);
        // The shadow is the card's own shape moved down by shadow_dy, so the row is shifted back
        // by that amount before measuring.
        cr.qys[j] = std::fabs(y - s.shadow_dy + 0.5 - hh) - (hh - r);
        double t = 0.0;
        // Gradient position, 0 at the top row and 1 at the bottom one: with height 5, row 2 gives
        // 2/4 = 0.5. Margin rows clamp to the end colours, and a height below 2 keeps t at 0
        // instead of dividing by zero.
        if (s.height >= 2) t = std::min(1.0, std::max(0.0, static_cast<double>(y) / (s.height - 1)));
        Srgb c;
        c.r = static_cast<int>(std::lround(s.top.r + (s.bottom.r - s.top.r) * t));
        c.g = static_cast<int>(std::lround(s.top.g + (s.bottom.g - s.top.g) * t));
        c.b = static_cast<int>(std::lround(s.top.b + (s.bottom.b - s.top.b) * t));
        cr.row[j] = c;
    }
    return cr;
}

// Signed distance from a pixel centre to the rounded outline, negative inside. The root measures
// from the corner circle's centre, and the min term takes over where both offsets are negative.
// With radius 3, offsets (2.5, 2.5) give 3.54 - 3 = 0.54, just outside, while (2.5, -1) gives
// -0.5, just inside.
inline double sdf_of(double qx, double qy, double r) {
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Shadow opacity at a pixel, from 0 to shadow_alpha. The smooth ramp is shadow_blur pixels wide
// and centred on the shadow's outline: with blur 8, distance -4 gives the full value, 0 gives half
// and 4 gives nothing.
inline double shadow_at(const CardParams& s, double qx, double qys) {
    if (s.shadow_alpha <= 0) return 0.0;
    const double d = sdf_of(qx, qys, s.radius);
    // The lower bound of 1 avoids a division by zero when there is no blur; the edge then softens
    // over a single pixel.
    const double u = 0.5 - d / std::max(s.shadow_blur, 1);
    double v = 0.0;
    if (u >= 1) v = 1.0;
    else if (u > 0) v = u * u * (3 - 2 * u);
    return s.shadow_alpha * v;
}

// The row colour blended toward the border inside the border band.
inline Srgb border_blend(const CardParams& s, Srgb c, double sdf) {
    const int b = s.border_width;
    if (b > 0 && sdf > -b) {
        // Share of border colour, rising from 0 at the band's inner edge to 1 at the outline. With
        // a border of 2, a distance of -1.5 gives (−1.5 + 2) / 2 = 0.25.
        const double f = std::min(1.0, std::max(0.0, (sdf + b) / b));
        c.r = static_cast<int>(std::lround(c.r + (s.border.r - c.r) * f));
        c.g = static_cast<int>(std::lround(c.g + (s.border.g - c.g) * f));
        c.b = static_cast<int>(std::lround(c.b + (s.border.b - c.b) * f));
    }
    return c;
}

// The straight middle band, away from corners and border, is plain row colour.
inline bool in_middle(const CardParams& s, int x, int y) {
    // Pixels accepted here have full coverage and lie deeper than the border, so the renderers can
    // skip the distance work without changing the result. The horizontal border test matters when
    // the border is wider than the radius.
    const int r = s.radius, b = s.border_width, w = s.width, h = s.height;
    return r < x && x < w - r - 1 && b < y && y < h - b - 1 && b < x && x < w - b - 1;
}

// The read-back is allowed to fail: the caller then draws over the assumed
// background.
XImage* read_back(Display* display, Drawable d, int x, int y, unsigned w, unsigned h) {
    return VXXGetImageTolerant(display, d, x, y, w, h, AllPlanes, ZPixmap);
}

// XCreateImage does not copy the pixels, so buf must neither be resized nor destroyed while the
// image still points at it. Null is returned when the image cannot be created.
XImage* wrap_buffer(Display* display, std::vector<std::uint32_t>& buf, int w, int h) {
    const int scr = VXXDefaultScreen(display);
    XImage* img = XCreateImage(display, VXXDefaultVisual(display, scr),
                               static_cast<unsigned>(VXXDefaultDepth(display, scr)), ZPixmap, 0,
                               reinterpret_cast<char*>(buf.data()), static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 32, 0);
    if (img) img->byte_order = LSBFirst;
    return img;
}

// XDestroyImage would free the pixel data along with the structure, and that memory belongs to a
// vector, so the pointer is cleared between the put and the destroy.
void put_and_release(Display* display, Drawable d, GC gc, XImage* img, int x, int y, int w, int h) {
    XPutImage(display, d, gc, img, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    img->data = nullptr;  // the buffer is ours
    XDestroyImage(img);
}

// A half-open rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Negative extents count as empty too, so the max/min intersection of two rectangles that do
    // not meet can be tested directly.
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
    // The empty test comes first because two negative extents, say -3 and -2, would multiply to a
    // positive area.
    long area() const { return empty() ? 0 : static_cast<long>(w()) * h(); }
};

// The fixed cost of one read-back in pixels read: a server round trip on X,
// a buffer allocation on the Win32 layer.
long read_cost() {
    static const long cost = VXXRequestsRoundTrip() ? 12000 : 256;
    return cost;
}

// d x (255 - a) + s x a over 255, truncated, for red and blue at once: each
// 16-bit lane holds at most 255 x 255, and (v + 1 + (v >> 8)) >> 8 equals
// v / 255 over that range.
inline std::uint32_t blend(std::uint32_t d, std::uint32_t s, std::uint32_t a) {
    // The weights add up to 255, so a lane never exceeds 65025 and cannot carry into the next. For
    // d = 0, s = 255, a = 128 the sum is 32640, and (32640 + 1 + 127) >> 8 = 128. The top byte of
    // either input is ignored and the result's is 0.
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (d & 0xFF00FFu) * ia + (s & 0xFF00FFu) * a;
    rb = ((rb + 0x10001u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = ((d >> 8) & 255u) * ia + ((s >> 8) & 255u) * a;
    g = (g + 1 + (g >> 8)) >> 8;
    return rb | (g << 8);
}

inline std::uint32_t load_le32(const unsigned char* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint32_t v;
    // Copying the bytes avoids an unaligned or wrongly typed read through p; the other branch
    // assembles the same value on hosts with a different byte order.
    std::memcpy(&v, p, 4);
    return v;
#else
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
#endif
}

// Straight-alpha source over the read-back destination for a w x h block
// whose top-left is image pixel (ix, iy); writes 0x00RRGGBB words.
void composite(const CachedCard& card, const XImage* back, int ix, int iy, int w, int h,
               std::uint32_t* out) {
    // Pixels in this layout can be loaded as whole words; other layouts go through XGetPixel,
    // which is slower but understands the image's format.
    const bool direct = back->bits_per_pixel == 32 && back->byte_order == LSBFirst;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* s = &card.pixels[static_cast<size_t>(iy + row) * card.width + ix];
        const unsigned char* line =
            reinterpret_cast<const unsigned char*>(back->data) + static_cast<size_t>(row) * back->bytes_per_line;
        std::uint32_t* o = out + static_cast<size_t>(row) * w;
        for (int col = 0; col < w; ++col) {
            const std::uint32_t sw = s[col];
            const std::uint32_t a = sw >> 24;
            if (a == 255) {
                o[col] = sw & 0xFFFFFFu;
                continue;
            }
            // The read-back image starts at the block's own corner, so it is indexed by col and
            // row without ix and iy, which apply to the card's pixels.
            const std::uint32_t dpx =
                direct ? load_le32(line + 4 * col)
                       : static_cast<std::uint32_t>(XGetPixel(const_cast<XImage*>(back), col, row));
            o[col] = a == 0 ? dpx & 0xFFFFFFu : blend(dpx, sw, a);
        }
    }
}

// The core as filled rectangles through a GC of our own, so the caller's
// foreground survives. False when the core has no fills or no GC is to be had.
bool fill_core(Display* display, Drawable drawable, const CachedCard& card, const Box& core, int ox,
               int oy) {
    if (card.core_fills.empty()) return false;
    GC fill_gc = XCreateGC(display, drawable, 0, nullptr);
    if (!fill_gc) return false;
    bool have_fg = false;
    std::uint32_t fg = 0;
    for (const CardFill& f : card.core_fills) {
        // Fills are in card image coordinates. They are moved to the drawable and cut to the core,
        // which may itself have been clipped.
        const Box b{std::max(core.x0, ox + f.x), std::max(core.y0, oy + f.y),
                    std::min(core.x1, ox + f.x + f.w), std::min(core.y1, oy + f.y + f.h)};
        if (b.empty()) continue;
        // The plan sorts fills by colour, so the foreground changes once per run of equal colours.
        // have_fg is needed because black, 0, is also the initial value of fg.
        if (!have_fg || fg != f.rgb) {
            XSetForeground(display, fill_gc, f.rgb);
            fg = f.rgb;
            have_fg = true;
        }
        XFillRectangle(display, drawable, fill_gc, b.x0, b.y0, static_cast<unsigned>(b.w()),
                       static_cast<unsigned>(b.h()));
    }
    XFreeGC(display, fill_gc);
    return true;
}

// After unreadable the caller may try again or fall back, since nothing was drawn. After failed,
// parts of the card may already be on the drawable, so the caller gives up.
enum class Put { done, unreadable, failed };

// Composites the card placed at (ox, oy) over the drawable within the
// clip [cx0, cx1) x [cy0, cy1). Reads all come before any write, so
// `unreadable` leaves the drawable untouched.
Put put_card(Display* display, Drawable drawable, GC gc, const CachedCard& card, int ox, int oy,
             int cx0, int cy0, int cx1, int cy1) {
    // Fully transparent words leave the drawable as it is, so only the
    // card's visible box is touched.
    const Box area{std::max(cx0, ox + card.vis_x0), std::max(cy0, oy + card.vis_y0),
                   std::min(cx1, ox + card.vis_x1), std::min(cy1, oy + card.vis_y1)};
    if (area.empty()) return Put::done;
    // Opaque words do not depend on the background either: only the rim
    // around the core is read back and composited.
    Box core{std::max(area.x0, ox + card.core_x0), std::max(area.y0, oy + card.core_y0),
             std::min(area.x1, ox + card.core_x1), std::min(area.y1, oy + card.core_y1)};
    if (card.core_x1 <= card.core_x0) core = Box{};
    Box rims[4];
    int nrims = 0;
    if (!core.empty()) {
        // The top and bottom strips span the full width and the side strips only the core's rows,
        // so each pixel outside the core belongs to exactly one strip.
        const Box parts[4] = {{area.x0, area.y0, area.x1, core.y0},
                              {area.x0, core.y1, area.x1, area.y1},
                              {area.x0, core.y0, core.x0, core.y1},
                              {core.x1, core.y0, area.x1, core.y1}};
        for (const Box& b : parts)
            if (!b.empty()) rims[nrims++] = b;
        // Each read-back is a round trip: for a small card one read of the
        // whole area is cheaper than one per rim.
        const long read_cost_px = read_cost();
        // Costs are in pixels. At 12000 per read, a 200 x 100 area with a 180 x 80 core costs
        // 48000 + 5600 split against 12000 + 20000 whole, so one read wins. At 1200 x 800 with a
        // 1180 x 780 core it is 87600 against 972000, and the rims win.
        long split = nrims * read_cost_px;
        for (int k = 0; k < nrims; ++k) split += rims[k].area();
        // Without fills the core has to be sent as an image, so a quarter of its pixels is added
        // to the price of splitting.
        if (card.core_fills.empty()) split += core.area() / 4;
        if (split >= read_cost_px + area.area()) core = Box{};
    }
    if (core.empty()) {
        // With no core, or one not worth splitting off, the whole area becomes the single block to
        // read and composite.
        nrims = 0;
        rims[nrims++] = area;
    }

    // Every read comes before any write, so a failed read leaves the
    // drawable untouched for the opaque fallback.
    XImage* back[4] = {nullptr, nullptr, nullptr, nullptr};
    bool read_ok = true;
    for (int k = 0; k < nrims && read_ok; ++k) {
        back[k] = read_back(display, drawable, rims[k].x0, rims[k].y0,
                            static_cast<unsigned>(rims[k].w()), static_cast<unsigned>(rims[k].h()));
        read_ok = back[k] != nullptr;
    }
    if (!read_ok) {
        // The loop above stops at the first failure, so the images obtained before it are released
        // here and the remaining slots are still null.
        for (XImage* img : back)
            if (img) XDestroyImage(img);
        return Put::unreadable;
    }

    std::vector<std::uint32_t> buf;
    bool put_ok = true;
    for (int k = 0; k < nrims; ++k) {
        const Box& b = rims[k];
        buf.resize(static_cast<size_t>(b.w()) * b.h());
        // Subtracting the card's origin turns drawable coordinates into card image coordinates.
        composite(card, back[k], b.x0 - ox, b.y0 - oy, b.w(), b.h(), buf.data());
        XDestroyImage(back[k]);
        // After a failure the loop keeps running without drawing, so that the remaining read-back
        // images are still destroyed.
        XImage* img = put_ok ? wrap_buffer(display, buf, b.w(), b.h()) : nullptr;
        if (!img) {
            put_ok = false;
            continue;
        }
        put_and_release(display, drawable, gc, img, b.x0, b.y0, b.w(), b.h());
    }
    if (!put_ok) return Put::failed;
    if (core.empty()) return Put::done;
    // fill_core returns false before it has drawn anything, so the image path below can paint the
    // whole core instead.
    if (fill_core(display, drawable, card, core, ox, oy)) return Put::done;

    buf.resize(static_cast<size_t>(core.w()) * core.h());
    for (int row = 0; row < core.h(); ++row) {
        const std::uint32_t* s =
            &card.pixels[static_cast<size_t>(core.y0 - oy + row) * card.width + (core.x0 - ox)];
        std::uint32_t* out = &buf[static_cast<size_t>(row) * core.w()];
        for (int col = 0; col < core.w(); ++col) out[col] = s[col] & 0xFFFFFFu;
    }
    XImage* img = wrap_buffer(display, buf, core.w(), core.h());
    if (!img) return Put::failed;
    put_and_release(display, drawable, gc, img, core.x0, core.y0, core.w(), core.h());
    return Put::done;
}

}  // namespace

// Derives from the pixels what put_card relies on: the visible box, the core and its fills. It
// must run after the pixels and size are set and before the card is drawn. The boxes are reset
// first, so an early return leaves an empty visible box, for which put_card draws nothing, or a
// visible box without a core.
void plan_card_composite(CachedCard& c) {
    c.vis_x0 = c.vis_y0 = c.vis_x1 = c.vis_y1 = 0;
    c.core_x0 = c.core_y0 = c.core_x1 = c.core_y1 = 0;
    c.core_fills.clear();
    const int W = c.width, H = c.height;
    if (W <= 0 || H <= 0 || c.pixels.size() < static_cast<size_t>(W) * H) return;

    // Visible box, and per row the longest run of opaque words [L, R).
    int bx0 = W, by0 = H, bx1 = 0, by1 = 0;
    std::vector<int> run_l(static_cast<size_t>(H), 0), run_r(static_cast<size_t>(H), 0);
    for (int j = 0; j < H; ++j) {
        const std::uint32_t* p = &c.pixels[static_cast<size_t>(j) * W];
        int start = -1;
        // The extra step at i == W reads as transparent, which closes a run reaching the right
        // edge without widening the visible box.
        for (int i = 0; i <= W; ++i) {
            const std::uint32_t a = i < W ? p[i] >> 24 : 0;
            if (a != 0) {
                bx0 = std::min(bx0, i);
                bx1 = std::max(bx1, i + 1);
                by0 = std::min(by0, j);
                by1 = std::max(by1, j + 1);
            }
            if (a == 255) {
                if (start < 0) start = i;
            } else if (start >= 0) {
                // The strict comparison keeps the leftmost of equally long runs.
                if (i - start > run_r[j] - run_l[j]) {
                    run_l[j] = start;
                    run_r[j] = i;
                }
                start = -1;
            }
        }
    }
    if (bx1 <= bx0) return;
    c.vis_x0 = bx0;
    c.vis_y0 = by0;
    c.vis_x1 = bx1;
    c.vis_y1 = by1;

    // Core: the largest rectangle spanning some row's run whose rows all
    // cover that run. Rows repeating the run above give the same rectangle.
    long best = 0;
    for (int k = 0; k < H; ++k) {
        const int L = run_l[k], R = run_r[k];
        if (R <= L || (k > 0 && run_l[k - 1] == L && run_r[k - 1] == R)) continue;
        // Grows up and down from row k while the neighbouring runs cover [L, R). For runs [2,8),
        // [0,10), [0,10), [2,8), row 0 yields 6 x 4 = 24 and row 1 yields 10 x 2 = 20, so the
        // narrower, taller rectangle becomes the core.
        int t = k, b = k + 1;
        while (t > 0 && run_l[t - 1] <= L && run_r[t - 1] >= R) --t;
        while (b < H && run_l[b] <= L && run_r[b] >= R) ++b;
        const long area = static_cast<long>(R - L) * (b - t);
        if (area > best) {
            best = area;
            c.core_x0 = L;
            c.core_x1 = R;
            c.core_y0 = t;
            c.core_y1 = b;
        }
    }
    if (best == 0) return;

    // Tile the core with runs of one colour; runs repeating the row above
    // grow downwards. Too fragmented a core is cheaper put as an image.
    const size_t max_fills = static_cast<size_t>(best / 8);
    // open holds the runs of the latest rows, still growing in height; cur holds the row being
    // scanned; fills holds finished rectangles.
    std::vector<CardFill> fills, open, cur;
    for (int j = c.core_y0; j < c.core_y1; ++j) {
        const std::uint32_t* p = &c.pixels[static_cast<size_t>(j) * W];
        cur.clear();
        for (int i = c.core_x0; i < c.core_x1;) {
            const std::uint32_t v = p[i] & 0xFFFFFFu;
            int e = i + 1;
            while (e < c.core_x1 && (p[e] & 0xFFFFFFu) == v) ++e;
            CardFill f;
            f.x = i;
            f.y = j;
            f.w = e - i;
            f.h = 1;
            f.rgb = v;
            cur.push_back(f);
            i = e;
        }
        const bool repeat = cur.size() == open.size() &&
                            std::equal(cur.begin(), cur.end(), open.begin(), [](const CardFill& a, const CardFill& b) {
                                return a.x == b.x && a.w == b.w && a.rgb == b.rgb;
                            });
        if (repeat) {
            for (CardFill& f : open) ++f.h;
        } else {
            // One differing run closes all the open ones, even those that match, which keeps the
            // tiles a plain partition of the core. On the first row open is empty and nothing is
            // added.
            fills.insert(fills.end(), open.begin(), open.end());
            open.swap(cur);
        }
        // Returning here leaves core_fills empty but keeps the core box, so drawing still avoids
        // reading the core and copies it as an image.
        if (fills.size() + open.size() > max_fills) return;
    }
    fills.insert(fills.end(), open.begin(), open.end());
    // Grouping by colour saves foreground changes in fill_core. Reordering is harmless because the
    // tiles do not overlap.
    std::stable_sort(fills.begin(), fills.end(),
                     [](const CardFill& a, const CardFill& b) { return a.rgb < b.rgb; });
    c.core_fills.swap(fills);
}

// Decides whether a cached card may be reused. A field that affects the pixels but is not compared
// here would let one card show another's image.
bool operator==(const CardParams& a, const CardParams& b) {
    return a.width == b.width && a.height == b.height && a.radius == b.radius &&
           a.border_width == b.border_width && a.shadow_dy == b.shadow_dy &&
           a.shadow_blur == b.shadow_blur && a.shadow_alpha == b.shadow_alpha &&
           same(a.top, b.top) && same(a.bottom, b.bottom) && same(a.border, b.border) &&
           same(a.background, b.background);
}

// Feeds in the same fields that operator== compares, so equal keys get equal hashes; the two must
// be changed together.
std::size_t CardKeyHash::operator()(const CardKey& k) const {
    std::uint64_t h = 0x14650fb0739d0383ULL;
    h = mix(h, widen(k.width));
    h = mix(h, widen(k.height));
    h = mix(h, widen(k.radius));
    h = mix(h, widen(k.border_width));
    h = mix(h, widen(k.shadow_dy));
    h = mix(h, widen(k.shadow_blur));
    // 0.0 and -0.0 compare equal, so both contribute a plain 0.
    h = mix(h, k.shadow_alpha == 0.0 ? 0 : static_cast<std::uint64_t>(std::hash<double>{}(k.shadow_alpha)));
    h = mix(h, widen(packed_rgb(k.top)));
    h = mix(h, widen(packed_rgb(k.bottom)));
    h = mix(h, widen(packed_rgb(k.border)));
    h = mix(h, widen(packed_rgb(k.background)));
    return static_cast<std::size_t>(h);
}

CardCache& card_cache() {
    static CardCache cache;
    return cache;
}

// Room around the card for the shadow's shift and blur: dy 3 and blur 12 give 3 + 12 + 2 = 17. The
// absolute value covers a shadow shifted upwards. Rendering and placement both call this, so the
// card's corner lands where the caller asked.
int card_margin(const CardParams& params) {
    return params.shadow_alpha > 0 ? std::abs(params.shadow_dy) + params.shadow_blur + 2 : 2;
}

// Moves each channel the same fraction of its way to 255: with a fraction of 0.1, 55 becomes 75
// and 255 stays.
Srgb lighten_rgb(Srgb c) {
    const double k = design_ref().lighten;
    Srgb o;
    o.r = static_cast<int>(std::lround(c.r + (255 - c.r) * k));
    o.g = static_cast<int>(std::lround(c.g + (255 - c.g) * k));
    o.b = static_cast<int>(std::lround(c.b + (255 - c.b) * k));
    return o;
}

// Scales each channel towards 0: with a fraction of 0.1, 200 becomes 180 and black stays black.
Srgb darken_rgb(Srgb c) {
    const double k = design_ref().darken;
    Srgb o;
    o.r = static_cast<int>(std::lround(c.r - c.r * k));
    o.g = static_cast<int>(std::lround(c.g - c.g * k));
    o.b = static_cast<int>(std::lround(c.b - c.b * k));
    return o;
}

// Renders card and shadow without a background, as straight-alpha words for later compositing. The
// size is reported even when the result is empty.
std::vector<std::uint32_t> render_card_rgba(const CardParams& s, int& out_width, int& out_height) {
    const CardRaster cr = prepare(s);
    out_width = cr.W;
    out_height = cr.H;
    if (cr.W <= 0 || cr.H <= 0) return {};
    std::vector<std::uint32_t> out(static_cast<size_t>(cr.W) * cr.H, 0u);
    for (int j = 0; j < cr.H; ++j) {
        const int y = j - cr.m;
        const Srgb row = cr.row[j];
        const std::uint32_t solid = pack(255, row.r, row.g, row.b);
        std::uint32_t* dst = &out[static_cast<size_t>(j) * cr.W];
        for (int i = 0; i < cr.W; ++i) {
            const int x = i - cr.m;
            if (in_middle(s, x, y)) {
                dst[i] = solid;
                continue;
            }
            const double sdf = sdf_of(cr.qx[i], cr.qy[j], s.radius);
            const double S = shadow_at(s, cr.qx[i], cr.qys[j]);
            // Coverage of the pixel by the card: 1 from half a pixel inside the outline, 0 from
            // half a pixel outside, linear in between. This is what smooths the corners.
            const double c = std::min(0.5 - sdf, 1.0);
            if (c > 0) {
                // Card over black shadow, merged into one layer. With S = 0.4 and c = 0.5, A = 0.4
                // x 0.5 + 0.5 = 0.7, and a channel of 210 is stored as 210 x 0.5 / 0.7 = 150.
                // Blending that with alpha A gives the same as laying down the shadow and then the
                // card, apart from rounding.
                const double A = S * (1 - c) + c;
                if (A > 0) {
                    const Srgb col = border_blend(s, row, sdf);
                    const double k = c / A;
                    dst[i] = pack(static_cast<int>(std::lround(255 * A)),
                                  static_cast<int>(std::lround(col.r * k)),
                                  static_cast<int>(std::lround(col.g * k)),
                                  static_cast<int>(std::lround(col.b * k)));
                }
            } else if (S > 0) {
                dst[i] = pack(static_cast<int>(std::lround(255 * S)), 0, 0, 0);
            }
        }
    }
    return out;
}

// Same geometry as render_card_rgba, but resolved against s.background: the background is darkened
// by the shadow first, then the card is laid over it by coverage. The top byte stays 0, so the
// words can be put as they are.
std::vector<std::uint32_t> render_card(const CardParams& s, int& out_width, int& out_height) {
    const CardRaster cr = prepare(s);
    out_width = cr.W;
    out_height = cr.H;
    if (cr.W <= 0 || cr.H <= 0) return {};
    std::vector<std::uint32_t> out(static_cast<size_t>(cr.W) * cr.H, 0u);
    const Srgb bg = s.background;
    for (int j = 0; j < cr.H; ++j) {
        const int y = j - cr.m;
        const Srgb row = cr.row[j];
        std::uint32_t* dst = &out[static_cast<size_t>(j) * cr.W];
        for (int i = 0; i < cr.W; ++i) {
            const int x = i - cr.m;
            if (in_middle(s, x, y)) {
                dst[i] = pack(0, row.r, row.g, row.b);
                continue;
            }
            const double sdf = sdf_of(cr.qx[i], cr.qy[j], s.radius);
            const double S = shadow_at(s, cr.qx[i], cr.qys[j]);
            const double c = std::min(0.5 - sdf, 1.0);
            const long br = std::lround(bg.r - bg.r * S);
            const long bgc = std::lround(bg.g - bg.g * S);
            const long bb = std::lround(bg.b - bg.b * S);
            if (c > 0) {
                const Srgb col = border_blend(s, row, sdf);
                dst[i] = pack(0, static_cast<int>(std::lround(br + (col.r - br) * c)),
                              static_cast<int>(std::lround(bgc + (col.g - bgc) * c)),
                              static_cast<int>(std::lround(bb + (col.b - bb) * c)));
            } else {
                dst[i] = pack(0, static_cast<int>(br), static_cast<int>(bgc), static_cast<int>(bb));
            }
        }
    }
    return out;
}

// Returns false when the card is too small, the visual is unsuitable or an X call needed for
// drawing fails, and true when it was drawn or lies wholly outside the drawable. A null background
// selects the design's colour, which is visible only if the drawable cannot be read.
bool draw_card(Display* display, Drawable drawable, GC gc, int x0, int y0, int x1, int y1,
               int radius, Srgb top, Srgb bottom, Srgb border, double shadow,
               const Srgb* background) {
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 2 || height <= 2) return false;
    const int scr = VXXDefaultScreen(display);
    Visual* vis = VXXDefaultVisual(display, scr);
    // The renderers produce 8 bits per channel as direct colour words, which palette visuals and
    // shallower depths cannot take.
    if (!vis || vis->c_class != TrueColor || VXXDefaultDepth(display, scr) < 24) return false;

    const Design& d = design_ref();
    CardParams params;
    params.width = width;
    params.height = height;
    // Corners may not exceed half the shorter side: a 100 x 30 card asked for radius 20 gets 15.
    params.radius = std::min(radius, std::min(width, height) / 2);
    params.border_width = d.border_width;
    params.shadow_dy = d.shadow_dy;
    params.shadow_blur = d.shadow_blur;
    params.shadow_alpha = shadow * d.shadow_strength;
    params.top = top;
    params.bottom = bottom;
    params.border = border;
    params.background = background ? *background : d.background;

    CardCache& cache = card_cache();
    auto it = cache.find(params);
    if (it == cache.end()) {
        CachedCard cc;
        cc.pixels = render_card_rgba(params, cc.width, cc.height);
        cc.margin = card_margin(params);
        plan_card_composite(cc);
        // The cache is emptied as a whole once it has outgrown the limit. This happens before the
        // insertion, so the new entry survives and card below refers to a live element.
        if (cache.size() > kCardCacheLimit) cache.clear();
        it = cache.emplace(params, std::move(cc)).first;
    }
    const CachedCard& card = it->second;
    const int m = card.margin, W = card.width, H = card.height;

    const int ox = x0 - m, oy = y0 - m;
    // Asking the drawable's size is a round trip of its own on a server. A
    // card inside the drawable needs no clipping at the right and bottom,
    // and a read past the edges fails there, so try that first.
    if (VXXRequestsRoundTrip()) {
        // Clips at the left and top only. If the card does stick out at the right or bottom, the
        // read fails with nothing drawn, and the path below repeats the attempt with the real
        // size.
        const Put p = put_card(display, drawable, gc, card, ox, oy, std::max(ox, 0), std::max(oy, 0),
                               ox + W, oy + H);
        if (p == Put::done) return true;
        if (p == Put::failed) return false;
    }
    Window root = 0;
    int gx = 0, gy = 0;
    unsigned dw = 0, dh = 0, bw = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &gx, &gy, &dw, &dh, &bw, &depth)) return false;
    const int cx0 = std::max(ox, 0), cy0 = std::max(oy, 0);
    const int cx1 = std::min(ox + W, static_cast<int>(dw));
    const int cy1 = std::min(oy + H, static_cast<int>(dh));
    // Wholly outside the drawable: nothing to draw counts as success.
    if (cx1 <= cx0 || cy1 <= cy0) return true;
    const Put p = put_card(display, drawable, gc, card, ox, oy, cx0, cy0, cx1, cy1);
    if (p == Put::done) return true;
    if (p == Put::failed) return false;

    // The drawable cannot be read back: render over the assumed background.
    int ow = 0, oh = 0;
    // Here the margin is written too, so the shadow is kept but whatever surrounded the card is
    // replaced by the assumed background.
    std::vector<std::uint32_t> opaque = render_card(params, ow, oh);
    XImage* img = wrap_buffer(display, opaque, ow, oh);
    if (!img) return false;
    put_and_release(display, drawable, gc, img, ox, oy, ow, oh);
    return true;
}

// Draws without reading the drawable, so the caller must know the colour behind the card; it shows
// through at the rounded corners.
bool draw_card_opaque(Display* display, Drawable drawable, GC gc, int x0, int y0, int x1, int y1,
                      int radius, Srgb top, Srgb bottom, Srgb border, Srgb background) {
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 2 || height <= 2) return false;
    const int scr = VXXDefaultScreen(display);
    Visual* vis = VXXDefaultVisual(display, scr);
    if (!vis || vis->c_class != TrueColor || VXXDefaultDepth(display, scr) < 24) return false;

    CardParams params;
    params.width = width;
    params.height = height;
    params.radius = std::min(radius, std::min(width, height) / 2);
    params.border_width = design_ref().border_width;
    params.top = top;
    params.bottom = bottom;
    params.border = border;
    params.background = background;

    // Kept apart from card_cache because the same key stands for different pixels here: already
    // blended with the background rather than carrying alpha.
    static std::unordered_map<CardKey, std::vector<std::uint32_t>, CardKeyHash> cache;
    auto it = cache.find(params);
    if (it == cache.end()) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> px = render_card(params, w, h);
        if (px.empty()) return false;
        if (cache.size() > kCardCacheLimit) cache.clear();
        it = cache.emplace(params, std::move(px)).first;
    }
    const int m = card_margin(params);
    // The size has to match what render_card produced for these parameters, or the rows would be
    // read at the wrong stride.
    XImage* img = wrap_buffer(display, it->second, width + 2 * m, height + 2 * m);
    if (!img) return false;
    // Only the card's own rectangle: the margin holds nothing but the
    // background, and neighbours may sit closer than it.
    XPutImage(display, drawable, gc, img, m, m, x0, y0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    // The pixels belong to the cache entry and are used again by the next call, so they are
    // detached before the image is destroyed.
    img->data = nullptr;
    XDestroyImage(img);
    return true;
}

}  // namespace xf

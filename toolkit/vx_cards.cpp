#include "vx_cards.h"

#include "vx_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#ifndef _WIN32
#include <X11/Xproto.h>
#endif

namespace xf {

namespace {

inline int clamp_byte(long v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v)); }

inline std::uint32_t pack(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(clamp_byte(a)) << 24) |
           (static_cast<std::uint32_t>(clamp_byte(r)) << 16) |
           (static_cast<std::uint32_t>(clamp_byte(g)) << 8) |
           static_cast<std::uint32_t>(clamp_byte(b));
}

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 0x100000001b3ULL;
}

inline std::uint64_t widen(int v) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

inline int packed_rgb(const Srgb& c) {
    const unsigned v = (static_cast<unsigned>(c.r) << 16) | (static_cast<unsigned>(c.g) << 8) |
                       static_cast<unsigned>(c.b);
    return static_cast<int>(v);
}

inline bool same(const Srgb& a, const Srgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Per-pixel geometry shared by both renderers. Rows and columns are
// precomputed because the distance terms separate by axis.
struct CardRaster {
    int m = 0, W = 0, H = 0;
    std::vector<double> qx;           // per image column
    std::vector<double> qy, qys;      // per image row, card and shadow
    std::vector<Srgb> row;            // gradient colour per image row
};

CardRaster prepare(const CardSpec& s) {
    CardRaster cr;
    cr.m = card_margin(s);
    cr.W = s.width + 2 * cr.m;
    cr.H = s.height + 2 * cr.m;
    const double hw = s.width / 2.0, hh = s.height / 2.0, r = s.radius;
    cr.qx.resize(static_cast<size_t>(std::max(cr.W, 0)));
    for (int i = 0; i < cr.W; ++i) cr.qx[i] = std::fabs(i - cr.m + 0.5 - hw) - (hw - r);
    cr.qy.resize(static_cast<size_t>(std::max(cr.H, 0)));
    cr.qys.resize(cr.qy.size());
    cr.row.resize(cr.qy.size());
    for (int j = 0; j < cr.H; ++j) {
        const int y = j - cr.m;
        cr.qy[j] = std::fabs(y + 0.5 - hh) - (hh - r);
        cr.qys[j] = std::fabs(y - s.shadow_dy + 0.5 - hh) - (hh - r);
        double t = 0.0;
        if (s.height >= 2) t = std::min(1.0, std::max(0.0, static_cast<double>(y) / (s.height - 1)));
        Srgb c;
        c.r = static_cast<int>(std::lround(s.top.r + (s.bottom.r - s.top.r) * t));
        c.g = static_cast<int>(std::lround(s.top.g + (s.bottom.g - s.top.g) * t));
        c.b = static_cast<int>(std::lround(s.top.b + (s.bottom.b - s.top.b) * t));
        cr.row[j] = c;
    }
    return cr;
}

inline double sdf_of(double qx, double qy, double r) {
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

inline double shadow_at(const CardSpec& s, double qx, double qys) {
    if (s.shadow_alpha <= 0) return 0.0;
    const double d = sdf_of(qx, qys, s.radius);
    const double u = 0.5 - d / std::max(s.shadow_blur, 1);
    double v = 0.0;
    if (u >= 1) v = 1.0;
    else if (u > 0) v = u * u * (3 - 2 * u);
    return s.shadow_alpha * v;
}

// The row colour blended toward the border inside the border band.
inline Srgb border_blend(const CardSpec& s, Srgb c, double sdf) {
    const int b = s.border_width;
    if (b > 0 && sdf > -b) {
        const double f = std::min(1.0, std::max(0.0, (sdf + b) / b));
        c.r = static_cast<int>(std::lround(c.r + (s.border.r - c.r) * f));
        c.g = static_cast<int>(std::lround(c.g + (s.border.g - c.g) * f));
        c.b = static_cast<int>(std::lround(c.b + (s.border.b - c.b) * f));
    }
    return c;
}

// The straight middle band, away from corners and border, is plain row colour.
inline bool in_middle(const CardSpec& s, int x, int y) {
    const int r = s.radius, b = s.border_width, w = s.width, h = s.height;
    return r < x && x < w - r - 1 && b < y && y < h - b - 1 && b < x && x < w - b - 1;
}

#ifndef _WIN32
// On a real X server XGetImage of a drawable that is not fully viewable
// raises BadMatch, which the default handler turns into process exit. The
// read-back is allowed to fail, so its error is swallowed here.
XErrorHandler g_prev_handler = nullptr;
bool g_get_image_failed = false;

int get_image_error_handler(Display* display, XErrorEvent* ev) {
    if (ev->request_code == X_GetImage) {
        g_get_image_failed = true;
        return 0;
    }
    return g_prev_handler ? g_prev_handler(display, ev) : 0;
}
#endif

XImage* read_back(Display* display, Drawable d, int x, int y, unsigned w, unsigned h) {
#ifndef _WIN32
    g_get_image_failed = false;
    g_prev_handler = XSetErrorHandler(get_image_error_handler);
    XImage* img = XGetImage(display, d, x, y, w, h, AllPlanes, ZPixmap);
    XSetErrorHandler(g_prev_handler);
    g_prev_handler = nullptr;
    if (g_get_image_failed && img) {
        XDestroyImage(img);
        img = nullptr;
    }
    return img;
#else
    return XGetImage(display, d, x, y, w, h, AllPlanes, ZPixmap);
#endif
}

XImage* wrap_buffer(Display* display, std::vector<std::uint32_t>& buf, int w, int h) {
    const int scr = VXXDefaultScreen(display);
    XImage* img = XCreateImage(display, VXXDefaultVisual(display, scr),
                               static_cast<unsigned>(VXXDefaultDepth(display, scr)), ZPixmap, 0,
                               reinterpret_cast<char*>(buf.data()), static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 32, 0);
    if (img) img->byte_order = LSBFirst;
    return img;
}

void put_and_release(Display* display, Drawable d, GC gc, XImage* img, int x, int y, int w, int h) {
    XPutImage(display, d, gc, img, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    img->data = nullptr;  // the buffer is ours
    XDestroyImage(img);
}

}  // namespace

bool operator==(const CardSpec& a, const CardSpec& b) {
    return a.width == b.width && a.height == b.height && a.radius == b.radius &&
           a.border_width == b.border_width && a.shadow_dy == b.shadow_dy &&
           a.shadow_blur == b.shadow_blur && a.shadow_alpha == b.shadow_alpha &&
           same(a.top, b.top) && same(a.bottom, b.bottom) && same(a.border, b.border) &&
           same(a.background, b.background);
}

std::size_t CardKeyHash::operator()(const CardKey& k) const {
    std::uint64_t h = 0x14650fb0739d0383ULL;
    h = mix(h, widen(k.width));
    h = mix(h, widen(k.height));
    h = mix(h, widen(k.radius));
    h = mix(h, widen(k.border_width));
    h = mix(h, widen(k.shadow_dy));
    h = mix(h, widen(k.shadow_blur));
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

int card_margin(const CardSpec& spec) {
    return spec.shadow_alpha > 0 ? std::abs(spec.shadow_dy) + spec.shadow_blur + 2 : 2;
}

Srgb lighten_rgb(Srgb c) {
    const double k = design_ref().lighten;
    Srgb o;
    o.r = static_cast<int>(std::lround(c.r + (255 - c.r) * k));
    o.g = static_cast<int>(std::lround(c.g + (255 - c.g) * k));
    o.b = static_cast<int>(std::lround(c.b + (255 - c.b) * k));
    return o;
}

Srgb darken_rgb(Srgb c) {
    const double k = design_ref().darken;
    Srgb o;
    o.r = static_cast<int>(std::lround(c.r - c.r * k));
    o.g = static_cast<int>(std::lround(c.g - c.g * k));
    o.b = static_cast<int>(std::lround(c.b - c.b * k));
    return o;
}

std::vector<std::uint32_t> render_card_rgba(const CardSpec& s, int& out_width, int& out_height) {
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
            const double c = std::min(0.5 - sdf, 1.0);
            if (c > 0) {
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

std::vector<std::uint32_t> render_card(const CardSpec& s, int& out_width, int& out_height) {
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

bool draw_card(Display* display, Drawable drawable, GC gc, int x0, int y0, int x1, int y1,
               int radius, Srgb top, Srgb bottom, Srgb border, double shadow,
               const Srgb* background) {
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 2 || height <= 2) return false;
    const int scr = VXXDefaultScreen(display);
    Visual* vis = VXXDefaultVisual(display, scr);
    if (!vis || vis->c_class != TrueColor || VXXDefaultDepth(display, scr) < 24) return false;

    const Design& d = design_ref();
    CardSpec spec;
    spec.width = width;
    spec.height = height;
    spec.radius = std::min(radius, std::min(width, height) / 2);
    spec.border_width = d.border_width;
    spec.shadow_dy = d.shadow_dy;
    spec.shadow_blur = d.shadow_blur;
    spec.shadow_alpha = shadow * d.shadow_strength;
    spec.top = top;
    spec.bottom = bottom;
    spec.border = border;
    spec.background = background ? *background : d.background;

    CardCache& cache = card_cache();
    auto it = cache.find(spec);
    if (it == cache.end()) {
        CachedCard cc;
        cc.pixels = render_card_rgba(spec, cc.width, cc.height);
        cc.margin = card_margin(spec);
        if (cache.size() > kCardCacheLimit) cache.clear();
        it = cache.emplace(spec, std::move(cc)).first;
    }
    const CachedCard& card = it->second;
    const int m = card.margin, W = card.width, H = card.height;

    Window root = 0;
    int gx = 0, gy = 0;
    unsigned dw = 0, dh = 0, bw = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &gx, &gy, &dw, &dh, &bw, &depth)) return false;
    const int ox = x0 - m, oy = y0 - m;
    const int cx0 = std::max(ox, 0), cy0 = std::max(oy, 0);
    const int cx1 = std::min(ox + W, static_cast<int>(dw));
    const int cy1 = std::min(oy + H, static_cast<int>(dh));
    if (cx1 <= cx0 || cy1 <= cy0) return true;
    const int cw = cx1 - cx0, ch = cy1 - cy0;

    XImage* src = read_back(display, drawable, cx0, cy0, static_cast<unsigned>(cw),
                            static_cast<unsigned>(ch));
    if (!src) {
        int ow = 0, oh = 0;
        std::vector<std::uint32_t> opaque = render_card(spec, ow, oh);
        XImage* img = wrap_buffer(display, opaque, ow, oh);
        if (!img) return false;
        put_and_release(display, drawable, gc, img, ox, oy, ow, oh);
        return true;
    }

    std::vector<std::uint32_t> buf(static_cast<size_t>(cw) * ch);
    const bool direct = src->bits_per_pixel == 32 && src->byte_order == LSBFirst;
    for (int row = 0; row < ch; ++row) {
        const std::uint32_t* s = &card.pixels[static_cast<size_t>(cy0 - oy + row) * W + (cx0 - ox)];
        const unsigned char* line =
            reinterpret_cast<const unsigned char*>(src->data) + static_cast<size_t>(row) * src->bytes_per_line;
        std::uint32_t* out = &buf[static_cast<size_t>(row) * cw];
        for (int col = 0; col < cw; ++col) {
            const std::uint32_t sw = s[col];
            const std::uint32_t a = sw >> 24;
            if (a == 255) {
                out[col] = sw & 0xFFFFFFu;
                continue;
            }
            std::uint32_t dpx;
            if (direct) {
                const unsigned char* p = line + 4 * col;
                dpx = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            } else {
                dpx = static_cast<std::uint32_t>(XGetPixel(src, col, row));
            }
            if (a == 0) {
                out[col] = dpx & 0xFFFFFFu;
                continue;
            }
            const std::uint32_t ia = 255 - a;
            const std::uint32_t r = (((dpx >> 16) & 255) * ia + ((sw >> 16) & 255) * a) / 255;
            const std::uint32_t g = (((dpx >> 8) & 255) * ia + ((sw >> 8) & 255) * a) / 255;
            const std::uint32_t b = ((dpx & 255) * ia + (sw & 255) * a) / 255;
            out[col] = (r << 16) | (g << 8) | b;
        }
    }
    XDestroyImage(src);
    XImage* img = wrap_buffer(display, buf, cw, ch);
    if (!img) return false;
    put_and_release(display, drawable, gc, img, cx0, cy0, cw, ch);
    return true;
}

}  // namespace xf

// The icon as signed distance fields: each shape's distance to a pixel
// centre, in pixels, gives its coverage, so every size is antialiased
// without supersampling and small sizes stay sharp.
#include "app_icon.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgba {
    double r, g, b, a;  // straight alpha, 0..1
};

Rgba rgb(unsigned hex, double a = 1.0) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, a};
}

// Paints `c` with coverage `cov` over `dst` (the usual "over" operator).
void over(Rgba& dst, Rgba c, double cov) {
    double sa = c.a * cov;
    if (sa <= 0) return;
    double oa = sa + dst.a * (1 - sa);
    dst.r = (c.r * sa + dst.r * dst.a * (1 - sa)) / oa;
    dst.g = (c.g * sa + dst.g * dst.a * (1 - sa)) / oa;
    dst.b = (c.b * sa + dst.b * dst.a * (1 - sa)) / oa;
    dst.a = oa;
}

// Distance to a box centred at (cx, cy) with half sizes hx, hy and corner
// radius rad; negative inside.
double rounded_box(double x, double y, double cx, double cy, double hx, double hy, double rad) {
    double qx = std::fabs(x - cx) - (hx - rad);
    double qy = std::fabs(y - cy) - (hy - rad);
    double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - rad;
}

// Distance to a segment with round ends, thickness 2 * rad.
double capsule(double x, double y, double ax, double ay, double bx, double by, double rad) {
    double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    double ex = px - dx * t, ey = py - dy * t;
    return std::sqrt(ex * ex + ey * ey) - rad;
}

// Coverage of a pixel by a shape whose distance (in icon units) is d, for
// an icon of n pixels: a one-pixel ramp across the edge.
double coverage(double d, int n) { return std::clamp(0.5 - d * n, 0.0, 1.0); }

// The drawing, in units where the icon spans 0..1 on both axes.
Rgba pixel(double x, double y, int n) {
    Rgba out{0, 0, 0, 0};
    // The card: a slate gradient, darker towards the bottom, with a lighter
    // rim so it stands out on dark panels too.
    double card = rounded_box(x, y, 0.5, 0.5, 0.44, 0.44, 0.13);
    over(out, rgb(0x5b6b82), coverage(card, n));
    Rgba fill = rgb(0x283445);
    Rgba low = rgb(0x161d28);
    double t = std::clamp((y - 0.08) / 0.84, 0.0, 1.0);
    fill = {fill.r + (low.r - fill.r) * t, fill.g + (low.g - fill.g) * t,
            fill.b + (low.b - fill.b) * t, 1.0};
    double rim = std::max(0.03, 1.0 / n);
    over(out, fill, coverage(card + rim, n));

    // The prompt: a chevron and a cursor bar, in terminal green.
    const Rgba green = rgb(0x7ee787);
    double w = std::max(0.045, 0.9 / n);
    double chevron = std::min(capsule(x, y, 0.22, 0.24, 0.36, 0.34, w),
                              capsule(x, y, 0.36, 0.34, 0.22, 0.44, w));
    over(out, green, coverage(chevron, n));
    over(out, green, coverage(capsule(x, y, 0.45, 0.44, 0.58, 0.44, w), n));

    // Three bars of a histogram on one baseline, growing to the right.
    const double base = 0.80, bw = 0.065;
    const struct {
        double cx, top;
        unsigned color;
    } bars[] = {{0.30, 0.64, 0x58a6ff}, {0.50, 0.55, 0x39c5cf}, {0.70, 0.38, 0xf0883e}};
    for (const auto& b : bars) {
        double h = (base - b.top) / 2;
        over(out, rgb(b.color), coverage(rounded_box(x, y, b.cx, b.top + h, bw, h, 0.02), n));
    }
    return out;
}

uint8_t to_byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

std::vector<uint8_t> app_icon_rgba(int size) {
    std::vector<uint8_t> px;
    if (size < kAppIconMinSize || size > kAppIconMaxSize) return px;
    px.reserve(static_cast<size_t>(size) * size * 4);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            Rgba c = pixel((i + 0.5) / size, (j + 0.5) / size, size);
            // A fully transparent pixel carries no colour.
            if (to_byte(c.a) == 0) c = {0, 0, 0, 0};
            px.push_back(to_byte(c.r));
            px.push_back(to_byte(c.g));
            px.push_back(to_byte(c.b));
            px.push_back(to_byte(c.a));
        }
    }
    return px;
}

std::vector<unsigned long> app_icon_net_wm(int size) {
    std::vector<unsigned long> v;
    std::vector<uint8_t> px = app_icon_rgba(size);
    if (px.empty()) return v;
    v.reserve(px.size() / 4 + 2);
    v.push_back(static_cast<unsigned long>(size));
    v.push_back(static_cast<unsigned long>(size));
    for (size_t k = 0; k < px.size(); k += 4)
        v.push_back(static_cast<unsigned long>(px[k + 3]) << 24 | static_cast<unsigned long>(px[k]) << 16 |
                    static_cast<unsigned long>(px[k + 1]) << 8 | px[k + 2]);
    return v;
}

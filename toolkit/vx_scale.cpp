#include "vx_scale.h"

#include "vx_dpi.h"

#include <cmath>
#include <cstdlib>

namespace {

double clamp_step(double v, double lo, double hi) {
    // Rounds to quarters before limiting: 110 dpi is 1.146, times 4 is 4.58, which rounds to 5 and
    // gives 1.25.
    double q = std::round(v * 4.0) / 4.0;
    if (q < lo) q = lo;
    if (q > hi) q = hi;
    return q;
}

}  // namespace

double vx_scale_from_dpi(int dpi) {
    if (dpi <= 0) return 1.0;
    return clamp_step(dpi / 96.0, kVxScaleMin, kVxScaleMax);
}

int vx_dpi_from_size(int pixels, int millimetres) {
    if (pixels <= 0 || millimetres <= 0) return 0;
    const double dpi = pixels * 25.4 / millimetres;
    // Servers without a monitor report sizes that give absurd figures;
    // those say nothing about the screen.
    if (dpi < 40 || dpi > 1200) return 0;
    return static_cast<int>(std::lround(dpi));
}

int vx_dpi_rule(const char* resources, int width_px, int width_mm) {
    const int dpi = vx_dpi_from_resources(resources);
    return dpi > 0 ? dpi : vx_dpi_from_size(width_px, width_mm);
}

double vx_scale_parse(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // The negated range test also rejects NaN, which fails every comparison. Trailing characters,
    // as in "1.5x", reject the whole text.
    if (end == text || *end != '\0' || !(v >= 0.5 && v <= kVxScaleMax)) return 0;
    return clamp_step(v, 0.5, kVxScaleMax);
}

double& vx_scale_ref() {
    static double scale = 1.0;
    return scale;
}

double vx_scale_resolve(Display* display, double forced) {
    // A forced value is taken as it comes, without rounding or limits here.
    double s = forced > 0 ? forced : vx_scale_parse(std::getenv("VENTRIX_SCALE"));
    if (s <= 0) {
        int dpi = 0;
        if (display) {
            const int scr = VXXDefaultScreen(display);
            dpi = vx_dpi_rule(XResourceManagerString(display), VXXDisplayWidth(display, scr),
                              VXXDisplayWidthMM(display, scr));
        }
        s = vx_scale_from_dpi(dpi);
    }
    vx_scale_ref() = s;
    return s;
}

int vx_scaled(int v, double s) { return static_cast<int>(std::lround(v * s)); }

int vx_scaled_font_px(double s) {
    static const int kFaces[] = {13, 14, 15, 18, 20, 24};
    const double want = 13.0 * s + 1e-9;
    int best = kFaces[0];
    for (int f : kFaces)
        if (f <= want) best = f;
    return best;
}

std::string vx_scaled_font_name(double s) {
    const int px = vx_scaled_font_px(s);
    // xfonts-base's largest fixed face is Sony's 12x24; its Latin-1 encoding,
    // not the JIS one beside it.
    if (px == 24) return "-sony-fixed-medium-r-normal--24-*-*-*-*-*-iso8859-1";
    return "-misc-fixed-medium-r-normal--" + std::to_string(px) + "-*";
}

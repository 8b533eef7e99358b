/*
 * Picks selection and placeholder colours that stay distinguishable, by measuring contrast and
 * mixing a failing colour towards a target until it passes. The band is settled first, because the
 * band text is judged against the final band; the placeholder depends only on text, muted and
 * field.
 */
#include "vx_theme_contrast.h"

#include <cmath>

namespace {

// Undoes the sRGB transfer curve, mapping 0 to 0 and 255 to 1.
double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr int kSteps = 64;

bool same(Srgb a, Srgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The first colour on the way from `from` to `to` that `ok` accepts; `to`
// when none does.
template <class Ok>
Srgb walk(Srgb from, Srgb to, Ok ok) {
    // Starts at 1 because callers have already rejected `from`; the last step is `to` itself.
    for (int k = 1; k <= kSteps; ++k) {
        const Srgb c = vx_mix(from, to, static_cast<double>(k) / kSteps);
        if (ok(c)) return c;
    }
    return to;
}

}  // namespace

double vx_luminance(Srgb c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double vx_contrast(Srgb a, Srgb b) {
    const double la = vx_luminance(a);
    const double lb = vx_luminance(b);
    // The lighter colour goes on top, so argument order does not matter: 1 for equal luminances,
    // 1.05 / 0.05 = 21 for black and white.
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Srgb vx_mix(Srgb a, Srgb b, double t) {
    const auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Srgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

VxReadable vx_readable_colours(Srgb field, Srgb text, Srgb selection, Srgb accent, Srgb muted) {
    const Srgb white{255, 255, 255};
    const Srgb black{0, 0, 0};
    VxReadable r{selection, text, muted};

    const auto band_ok = [&](Srgb c) { return vx_contrast(c, field) >= kVxBandVsField; };
    if (!band_ok(r.band)) {
        // Near luminance 0.18 white and black contrast about equally, at roughly 4.6:1.
        const Srgb away = vx_luminance(field) < 0.18 ? white : black;
        if (band_ok(accent) && !same(accent, selection))
            r.band = walk(selection, accent, band_ok);
        else
            r.band = walk(selection, away, band_ok);
    }

    const auto text_ok = [&](Srgb c) { return vx_contrast(c, r.band) >= kVxTextOverBand; };
    if (!text_ok(r.band_text)) {
        const Srgb extreme = vx_contrast(white, r.band) >= vx_contrast(black, r.band) ? white : black;
        r.band_text = walk(text, extreme, text_ok);
    }

    const auto ph_ok = [&](Srgb c) { return vx_contrast(c, text) >= kVxPlaceholderVsText; };
    if (!ph_ok(r.placeholder)) r.placeholder = walk(muted, field, ph_ok);
    return r;
}

VxReadable vx_theme_readable(const VxTheme& t) {
    // All five arguments are Srgb, so a swapped pair would still compile.
    return vx_readable_colours(vx_srgb(t.surface), vx_srgb(t.fg), vx_srgb(t.selection),
                               vx_srgb(t.accent), vx_srgb(t.muted));
}

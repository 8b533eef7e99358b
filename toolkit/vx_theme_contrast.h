// Readable selection and placeholder colours for every theme.
//
// The rule, with contrast as WCAG 2 defines it ((L1 + 0.05) / (L2 + 0.05) of
// the relative luminances) and "field" the text fields' fill (the surface):
//   band        the theme's selection colour when it stands out from the
//               field by at least 1.5:1; otherwise that colour moved in
//               1/64 steps towards the accent, and if the accent is not far
//               enough from the field either, towards white (dark field) or
//               black (light field), until it does.
//   band text   the theme's text colour when it reads at least 4.5:1 over
//               the band; otherwise the text colour moved towards whichever
//               of black and white contrasts more with the band until it
//               does (black or white always reach 4.5:1).
//   placeholder the muted colour when it differs from the text colour by at
//               least 1.5:1; otherwise the muted colour moved towards the
//               field until it does.
// A theme whose colours already pass keeps them exactly.
#ifndef VX_THEME_CONTRAST_H
#define VX_THEME_CONTRAST_H

#include "vx_theme.h"

double vx_luminance(Srgb c);
double vx_contrast(Srgb a, Srgb b);
// a + (b - a) * t per channel, rounded.
Srgb vx_mix(Srgb a, Srgb b, double t);

constexpr double kVxBandVsField = 1.5;
constexpr double kVxTextOverBand = 4.5;
constexpr double kVxPlaceholderVsText = 1.5;

struct VxReadable {
    Srgb band;
    Srgb band_text;
    Srgb placeholder;
};

// What the window draws must reach over its background: text 4.5:1,
// graphics that carry meaning (chart bars, focus rings) 3:1.
constexpr double kVxTextContrast = 4.5;
constexpr double kVxGraphicContrast = 3.0;

// `colour` as it is when it reaches `ratio` over each of the `n` grounds;
// otherwise moved in 1/64 steps towards white (the first ground dark) or
// black (light) until it does, or all the way.
Srgb vx_legible(Srgb colour, const Srgb* grounds, int n, double ratio);
inline Srgb vx_legible(Srgb colour, Srgb ground, double ratio) { return vx_legible(colour, &ground, 1, ratio); }

VxReadable vx_readable_colours(Srgb field, Srgb text, Srgb selection, Srgb accent, Srgb muted);
// The rule over a theme's surface, fg, selection, accent and muted.
VxReadable vx_theme_readable(const VxTheme& theme);

#endif

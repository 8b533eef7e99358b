// The theme catalogue, the active theme and the design record that turns
// on the rounded look.
#ifndef VX_THEME_H
#define VX_THEME_H

#include "vx_color.h"

#include <cstdint>
#include <cstdio>

// One catalogue entry. Colours are R, G, B bytes.
struct VxTheme {
    const char* name;         // key for --theme and VENTRIX_THEME
    const char* title;        // display name
    const char* description;  // shown in the listing
    std::uint8_t dark;        // 1 dark, 0 light
    std::uint8_t bg[3];
    std::uint8_t fg[3];
    std::uint8_t surface[3];
    std::uint8_t accent[3];
    std::uint8_t selection[3];
    std::uint8_t border[3];
    std::uint8_t muted[3];
    std::uint8_t success[3];
    std::uint8_t warning[3];
    std::uint8_t danger[3];
    // blue, green, yellow, red, purple, cyan, orange, extra
    std::uint8_t palette[8][3];
};

constexpr int kVxThemeCount = 13;
extern const VxTheme kVxThemes[kVxThemeCount];

// Exact, case-sensitive lookup in table order; null for no match or null.
const VxTheme* vx_theme_by_name(const char* name);

// Writes the header line and one line per theme to `out`.
void vx_list_themes(std::FILE* out);

// The chosen theme, null until the option parser picks one.
const VxTheme*& vx_theme_active_ref();

// Fills the design record for `theme`; null leaves it inactive.
void vx_apply_design(const VxTheme* theme);

// Widens a theme colour to an Srgb.
inline Srgb vx_srgb(const std::uint8_t c[3]) {
    Srgb s;
    s.r = c[0];
    s.g = c[1];
    s.b = c[2];
    return s;
}

namespace xf {

struct Design {
    bool applied = false;
    double radius_scale_large = 1.1;
    double radius_scale = 0.5;
    double pad_scale = 0.9;
    int base_radius = 16;
    int border_width = 1;
    int shadow_dy = 6;
    int shadow_blur = 16;
    double shadow_strength = 0.45;
    double lighten = 0.07;
    double darken = 0.05;
    Srgb background{13, 17, 23};
};

// The one design record of the process.
Design& design_ref();

// VENTRIX_ROUNDED is "0" or "off": the flat look, whatever the design says.
bool rounded_forced_off();

// The rounded look is on: applied, and not forced off.
bool rounded_enabled();

}  // namespace xf

#endif

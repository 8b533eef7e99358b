// The readable-colours rule over every theme.
#include <gtest/gtest.h>

#include "vx_theme_contrast.h"

namespace {

bool same(Srgb a, Srgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(ThemeContrast, WcagReferencePoints) {
    EXPECT_NEAR(vx_contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(vx_contrast({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(vx_contrast({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
    EXPECT_NEAR(vx_luminance({255, 0, 0}), 0.2126, 1e-9);
}

TEST(ThemeContrast, EveryThemeMeetsTheThresholdsAndPassingColoursStay) {
    int kept_bands = 0;
    for (const VxTheme& t : kVxThemes) {
        SCOPED_TRACE(t.name);
        const Srgb field = vx_srgb(t.surface), text = vx_srgb(t.fg);
        const VxReadable r = vx_theme_readable(t);
        EXPECT_GE(vx_contrast(r.band, field), kVxBandVsField);
        EXPECT_GE(vx_contrast(r.band_text, r.band), kVxTextOverBand);
        EXPECT_GE(vx_contrast(r.placeholder, text), kVxPlaceholderVsText);
        // What already passes is kept exactly.
        const Srgb sel = vx_srgb(t.selection), muted = vx_srgb(t.muted);
        const bool band_ok = vx_contrast(sel, field) >= kVxBandVsField;
        EXPECT_EQ(same(r.band, sel), band_ok);
        kept_bands += band_ok;
        if (same(r.band, sel)) EXPECT_EQ(same(r.band_text, text), vx_contrast(text, sel) >= kVxTextOverBand);
        EXPECT_EQ(same(r.placeholder, muted), vx_contrast(muted, text) >= kVxPlaceholderVsText);
        // The placeholder stays on the muted side: between muted and field.
        EXPECT_LE(vx_contrast(r.placeholder, field), vx_contrast(muted, field) + 1e-9);
    }
    EXPECT_GE(kept_bands, 2);  // github-dark and one-dark pass as they are
}

TEST(ThemeContrast, TheThreeNamedInTheComplaintNowShowASelection) {
    for (const char* name : {"monokai", "nord", "solarized-light"}) {
        SCOPED_TRACE(name);
        const VxTheme* t = vx_theme_by_name(name);
        ASSERT_NE(t, nullptr);
        EXPECT_LT(vx_contrast(vx_srgb(t->selection), vx_srgb(t->surface)), kVxBandVsField);
        EXPECT_GE(vx_contrast(vx_theme_readable(*t).band, vx_srgb(t->surface)), kVxBandVsField);
    }
    // Nord's placeholder was too close to its text.
    const VxTheme* nord = vx_theme_by_name("nord");
    EXPECT_LT(vx_contrast(vx_srgb(nord->muted), vx_srgb(nord->fg)), kVxPlaceholderVsText);
}

TEST(ThemeContrast, RuleOnAFieldWhereTheAccentIsTooCloseFallsBackToBlackOrWhite) {
    // Light field, selection and accent both nearly the field's colour.
    const VxReadable r = vx_readable_colours({250, 250, 250}, {40, 40, 40}, {248, 248, 248},
                                             {245, 245, 245}, {200, 200, 200});
    EXPECT_GE(vx_contrast(r.band, {250, 250, 250}), kVxBandVsField);
    EXPECT_LT(vx_luminance(r.band), vx_luminance({248, 248, 248}));  // darker, towards black
    EXPECT_GE(vx_contrast(r.band_text, r.band), kVxTextOverBand);
}

}  // namespace

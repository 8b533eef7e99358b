// The readable-colours rule over every theme.
#include <gtest/gtest.h>

#include "vx_theme_contrast.h"

#include <vector>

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

// A colour that reaches the ratio over every ground stays; one that does
// not moves away from the first ground (lighter on dark, darker on light),
// not all the way.
TEST(ThemeContrast, LegibleMovesOnlyWhatFallsShort) {
    const struct {
        Srgb colour;
        std::vector<Srgb> grounds;
        double ratio;
        bool kept, lighter;
    } cases[] = {
        {{20, 20, 20}, {{225, 225, 225}}, 4.5, true, false},
        {{150, 150, 150}, {{255, 255, 255}}, 4.5, false, false},
        {{0x62, 0x72, 0xa4}, {{0x34, 0x37, 0x46}}, 4.5, false, true},  // dracula's muted on its surface
        {{0x93, 0xa1, 0xa1}, {{0x07, 0x36, 0x42}, {0x1a, 0x55, 0x60}}, 4.5, false, true},
        {{0x26, 0x8b, 0xd2}, {{0xee, 0xe8, 0xd5}}, 3.5, false, false},
        {{0x26, 0x8b, 0xd2}, {{0xee, 0xe8, 0xd5}}, 2.5, true, false},
    };
    for (const auto& c : cases) {
        const Srgb got = vx_legible(c.colour, c.grounds.data(), static_cast<int>(c.grounds.size()), c.ratio);
        for (const Srgb& g : c.grounds) EXPECT_GE(vx_contrast(got, g), c.ratio);
        EXPECT_EQ(same(got, c.colour), c.kept);
        if (!c.kept) {
            EXPECT_EQ(vx_luminance(got) > vx_luminance(c.colour), c.lighter);
            // Just far enough: short of the extreme.
            EXPECT_FALSE(same(got, c.lighter ? Srgb{255, 255, 255} : Srgb{0, 0, 0}));
        }
    }
    // The high-contrast theme reaches 7:1 with its own colours.
    const VxTheme* h = vx_theme_by_name("high-contrast");
    ASSERT_NE(h, nullptr);
    for (const std::uint8_t* text : {h->fg, h->muted})
        for (const std::uint8_t* ground : {h->bg, h->surface}) EXPECT_GE(vx_contrast(vx_srgb(text), vx_srgb(ground)), 7.0);
}

}  // namespace

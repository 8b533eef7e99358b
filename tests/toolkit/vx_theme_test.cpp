// Theme catalogue, listing and design application.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vx_theme.h"
#include "vxtest_env.h"

namespace {

// Checks theme lookup, fixed catalogue values, the printed list and how a theme reaches the shared
// design. The design cases depend on two pieces of process-wide state, the VENTRIX_ROUNDED
// variable and the record behind xf::design_ref(), so both are set before vx_apply_design runs.
// The expected listing is rebuilt from kVxThemes and follows the catalogue, while lookup and spot
// checks pin positions in it.
void set_rounded(const char* v) { vxtest::put_env("VENTRIX_ROUNDED", v); }

TEST(Theme, Lookup) {
    struct { const char* name; int index; } cases[] = {
        {"github-dark", 0}, {"nord", 6}, {"solarized-light", 11}, {"Nord", -1},
        {"nord ", -1},      {"", -1},    {"nor", -1},             {nullptr, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        const VxTheme* t = vx_theme_by_name(c.name);
        // Compares addresses, so the lookup must return the catalogue's own entry; -1 means no
        // match, as for a null name, a prefix or different case.
        EXPECT_EQ(t, c.index < 0 ? nullptr : &kVxThemes[c.index]);
    }
}

TEST(Theme, CatalogueSpotChecks) {
    const VxTheme& nord = kVxThemes[6];
    EXPECT_STREQ(nord.title, "Nord");
    EXPECT_EQ(nord.bg[0], 0x2e); EXPECT_EQ(nord.bg[1], 0x34); EXPECT_EQ(nord.bg[2], 0x40);
    EXPECT_EQ(nord.palette[7][2], 0xc1);
    const VxTheme& latte = kVxThemes[10];
    EXPECT_EQ(latte.dark, 0);
    EXPECT_EQ(latte.danger[0], 0xd2); EXPECT_EQ(latte.danger[2], 0x39);
    EXPECT_EQ(latte.palette[0][0], 0x1e);
    // Entries 0 to 8 and 12 are dark, the rest light, so reordering the catalogue breaks this
    // rule.
    for (int i = 0; i < kVxThemeCount; ++i) EXPECT_EQ(kVxThemes[i].dark, i < 9 || i == 12 ? 1 : 0);
}

TEST(Theme, Listing) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    vx_list_themes(f);
    // A stream just written must be repositioned before it is read.
    std::rewind(f);
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    std::string want = "Available themes (--theme <name> or VENTRIX_THEME=<name>):\n";
    for (int i = 0; i < kVxThemeCount; ++i) {
        std::string name = kVxThemes[i].name;
        // Names are padded to 20 columns plus one space: catppuccin-mocha has 16 letters, so five
        // spaces follow. A name over 20 would wrap the unsigned subtraction.
        want += "  " + name + std::string(20 - name.size(), ' ') + " " + kVxThemes[i].description +
                (kVxThemes[i].dark ? " (dark)\n" : " (light)\n");
    }
    EXPECT_EQ(text, want);
    EXPECT_NE(text.find("  catppuccin-mocha     Soothing"), std::string::npos);
}

TEST(Theme, ApplyDesign) {
    struct Case {
        const char* theme;
        const char* rounded;
        bool applied;
        double shadow;
        int r, g, b;
        bool enabled;
    };
    // Only exact "off" and "0" leave the defaults in place; "OFF", "00" and an empty value still
    // apply the theme. The github-dark colours equal the defaults, so there only the flags tell
    // the two apart.
    const Case cases[] = {
        {nullptr, nullptr, false, 0.45, 13, 17, 23, false},
        {"github-light", nullptr, true, 0.18, 255, 255, 255, true},
        {"github-dark", nullptr, true, 0.45, 13, 17, 23, true},
        {"nord", "off", false, 0.45, 13, 17, 23, false},
        {"nord", "0", false, 0.45, 13, 17, 23, false},
        {"nord", "OFF", true, 0.45, 0x2e, 0x34, 0x40, true},
        {"nord", "00", true, 0.45, 0x2e, 0x34, 0x40, true},
#ifndef _WIN32  // the Windows runtime cannot hold an empty variable
        {"nord", "", true, 0.45, 0x2e, 0x34, 0x40, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theme ? c.theme : "(none)") + " / " + (c.rounded ? c.rounded : "(unset)"));
        // Without this reset, a row expecting defaults would see the previous row's theme.
        xf::design_ref() = xf::Design{};
        set_rounded(c.rounded);
        vx_apply_design(vx_theme_by_name(c.theme));
        const xf::Design& d = xf::design_ref();
        EXPECT_EQ(d.applied, c.applied);
        EXPECT_DOUBLE_EQ(d.shadow_strength, c.shadow);
        EXPECT_EQ(d.background.r, c.r);
        EXPECT_EQ(d.background.g, c.g);
        EXPECT_EQ(d.background.b, c.b);
        EXPECT_EQ(d.base_radius, 16);
        EXPECT_DOUBLE_EQ(d.radius_scale_large, 1.1);
        EXPECT_DOUBLE_EQ(d.darken, 0.05);
        EXPECT_EQ(xf::rounded_enabled(), c.enabled);
    }
    // Forcing the flat look later, without touching the theme.
    set_rounded("off");
    // The variable is read again on each rounded_enabled() call, so the applied theme stays while
    // rounding goes off.
    EXPECT_TRUE(xf::design_ref().applied);
    EXPECT_FALSE(xf::rounded_enabled());
    set_rounded(nullptr);
    xf::design_ref() = xf::Design{};
}

}  // namespace

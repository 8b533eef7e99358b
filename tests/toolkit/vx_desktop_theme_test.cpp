// Reading the desktop's dark or light preference: XSETTINGS properties in
// both byte orders and with every kind of setting before the theme name,
// and GTK's settings.ini.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vx_desktop_theme.h"

namespace {

// An _XSETTINGS_SETTINGS property as a settings manager writes it.
struct Settings {
    // Set this before adding any setting: u16 and u32 consult it on each call, so a later change
    // would leave mixed byte orders in the buffer.
    bool msb = false;
    std::string out;
    int count = 0;
    void u8(int v) { out += static_cast<char>(v); }
    void u16(uint32_t v) {
        if (msb) {
            u8(static_cast<int>((v >> 8) & 255));
            u8(static_cast<int>(v & 255));
        } else {
            u8(static_cast<int>(v & 255));
            u8(static_cast<int>((v >> 8) & 255));
        }
    }
    // For v = 7 this appends 00 00 00 07 when msb is set and 07 00 00 00 otherwise.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>((v >> (msb ? 24 - 8 * i : 8 * i)) & 255));
    }
    // Alignment is counted from the start of the buffer. That matches each setting's own start
    // because every setting ends on a multiple of 4, and the 12-byte header from bytes() keeps it
    // so.
    void pad() {
        while (out.size() % 4) u8(0);
    }
    void head(int type, const std::string& name) {
        ++count;
        u8(type);
        u8(0);
        u16(static_cast<uint32_t>(name.size()));
        out += name;
        pad();
        u32(7);  // last-change serial
    }
    void integer(const std::string& name, uint32_t v) {
        head(0, name);
        u32(v);
    }
    // The length written excludes the padding: "Sans 10" is stored as 7, then seven characters and
    // one zero byte.
    void string(const std::string& name, const std::string& v) {
        head(1, name);
        u32(static_cast<uint32_t>(v.size()));
        out += v;
        pad();
    }
    void color(const std::string& name) {
        head(2, name);
        for (int i = 0; i < 4; ++i) u16(0x1234);
    }
    // The header goes in front last, since the number of settings is known only once they have all
    // been added.
    std::string bytes() const {
        Settings h;
        h.msb = msb;
        h.u8(msb ? 1 : 0);
        h.u8(0);
        h.u8(0);
        h.u8(0);
        h.u32(1);
        h.u32(static_cast<uint32_t>(count));
        return h.out + out;
    }
};

TEST(VxDesktopTheme, XsettingsThemeNameInBothByteOrders) {
    for (bool msb : {false, true}) {
        Settings s;
        s.msb = msb;
        // Values of 4 bytes, 8 bytes and a padded string come first, so a wrong skip over any of
        // them would miss the theme name.
        s.integer("Net/DoubleClickTime", 400);
        s.color("Gtk/Color");
        s.string("Gtk/FontName", "Sans 10");
        s.string("Net/ThemeName", "Adwaita-dark");
        std::string name;
        ASSERT_TRUE(vx_xsettings_theme_name(s.bytes(), name)) << msb;
        EXPECT_EQ(name, "Adwaita-dark");
        // Cut short anywhere: no name, and no read past the end.
        const std::string all = s.bytes();
        // A cut may report failure or the full name; only success with another name, such as a
        // shortened one, fails the test.
        for (size_t n = 0; n + 1 < all.size(); n += 3) {
            std::string cut_name;
            EXPECT_FALSE(vx_xsettings_theme_name(all.substr(0, n), cut_name) && cut_name != "Adwaita-dark") << n;
        }
    }
    Settings none;
    none.integer("Net/CursorBlink", 1);
    std::string name;
    EXPECT_FALSE(vx_xsettings_theme_name(none.bytes(), name));
}

TEST(VxDesktopTheme, GtkSettingsIni) {
    struct Case {
        const char* ini;
        // 1 is dark, 0 is not dark, and -1 means neither key is present, as with empty text.
        int want;
    };
    // A dark theme name outweighs an explicit preference of 0, and its suffix matches in either
    // case.
    for (const Case& c : std::vector<Case>{
             {"[Settings]\ngtk-application-prefer-dark-theme=1\n", 1},
             {"[Settings]\ngtk-application-prefer-dark-theme = true\r\n", 1},
             {"[Settings]\ngtk-theme-name=Adwaita-dark\n", 1},
             {"[Settings]\ngtk-theme-name=Adwaita\n", 0},
             {"[Settings]\ngtk-application-prefer-dark-theme=0\ngtk-theme-name=Yaru-Dark\n", 1},
             {"[Settings]\ngtk-application-prefer-dark-theme=0\n", 0},
             {"[Settings]\ngtk-font-name=Sans 10\n", -1},
             {"", -1},
         })
        EXPECT_EQ(vx_gtk_ini_prefers_dark(c.ini), c.want) << c.ini;
}

}  // namespace

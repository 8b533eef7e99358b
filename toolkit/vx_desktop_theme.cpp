/*
 * Yields one verdict, dark, light or unknown, by trying sources in a fixed order and stopping at
 * the first that gives an answer. The two parsers work on plain strings and need no display;
 * vx_desktop_prefers_dark fetches the bytes or the text and hands them over. No answer is kept
 * between calls, so a later call sees a changed setting.
 */
#include "vx_desktop_theme.h"

#include <cstdint>

#include "vx_os.h"
#include "vx_os_config.h"
#include "vx_os_desktop.h"

namespace {

bool has_dark(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s.find("dark") != std::string::npos;
}

std::string trim_spaces(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

}  // namespace

// Walks the records in order, because where one ends is known only from its own fields. Each read
// is checked against n first, and `name` is written only when true is returned.
bool vx_xsettings_theme_name(const std::string& bytes, std::string& name) {
    const size_t n = bytes.size();
    if (n < 12) return false;
    // The first byte gives the byte order of all later numbers: with 1 the bytes 0 0 0 5 read as
    // 5, otherwise 5 0 0 0 does.
    const bool msb = bytes[0] == 1;
    auto u16 = [&](size_t at) -> uint32_t {
        const auto a = static_cast<uint8_t>(bytes[at]), b = static_cast<uint8_t>(bytes[at + 1]);
        return msb ? (a << 8) | b : (b << 8) | a;
    };
    auto u32 = [&](size_t at) -> uint32_t {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(bytes[at + static_cast<size_t>(msb ? i : 3 - i)]);
            v = (v << 8) | byte;
        }
        return v;
    };
    // Names and strings are padded to a multiple of four: 5 becomes 8, 8 stays 8.
    auto pad4 = [](size_t v) { return (v + 3) & ~static_cast<size_t>(3); };
    const uint32_t count = u32(8);
    size_t at = 12;
    for (uint32_t k = 0; k < count; ++k) {
        if (at + 4 > n) return false;
        const int type = static_cast<uint8_t>(bytes[at]);
        const size_t name_len = u16(at + 2);
        at += 4;
        // "Net/ThemeName" has 13 bytes, so 16 with padding and 20 with the serial must still fit.
        if (at + pad4(name_len) + 4 > n) return false;
        const std::string key = bytes.substr(at, name_len);
        at += pad4(name_len) + 4;  // the name, then the last-change serial
        if (type == 0) {
            at += 4;
        } else if (type == 1) {
            if (at + 4 > n) return false;
            const size_t len = u32(at);
            at += 4;
            if (at + len > n) return false;
            if (key == "Net/ThemeName") {
                name = bytes.substr(at, len);
                return true;
            }
            // This may step past the end; the check at the top of the next turn catches it.
            at += pad4(len);
        } else if (type == 2) {
            // A colour: four 16-bit channels.
            at += 8;
        } else {
            // The length of an unknown type is unknown too, so no later record could be found.
            return false;
        }
    }
    return false;
}

// Dark wins over light whatever the order of the lines: a 0 is noted only while there is no answer
// yet. A prefer-dark value of 0 followed by a theme named "Adwaita-dark" gives 1.
int vx_gtk_ini_prefers_dark(const std::string& ini) {
    int answer = -1;
    size_t pos = 0;
    while (pos < ini.size()) {
        size_t nl = ini.find('\n', pos);
        if (nl == std::string::npos) nl = ini.size();
        const std::string line = ini.substr(pos, nl - pos);
        pos = nl + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim_spaces(line.substr(0, eq)), value = trim_spaces(line.substr(eq + 1));
        if (key == "gtk-application-prefer-dark-theme") {
            if (value == "1" || value == "true") return 1;
            if (value == "0" || value == "false") answer = answer < 0 ? 0 : answer;
        } else if (key == "gtk-theme-name" && !value.empty()) {
            if (has_dark(value)) answer = 1;
            else if (answer < 0) answer = 0;
        }
    }
    return answer;
}

int vx_desktop_prefers_dark(Display* display) {
    const int system = vx_system_prefers_dark();
    if (system >= 0) return system;
    if (display) {
        const Window owner = XGetSelectionOwner(display, XInternAtom(display, "_XSETTINGS_S0", False));
        if (owner != None) {
            const Atom prop = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            std::string bytes;
            // The length counts 32-bit units, so at most 256 KiB are read.
            if (XGetWindowProperty(display, owner, prop, 0, 1 << 16, False, prop, &type, &format, &count, &after,
                                   &data) == Success &&
                data && format == 8)
                bytes.assign(reinterpret_cast<const char*>(data), count);
            if (data) XFree(data);
            std::string name;
            // A theme name found here is final: without "dark" in it the answer is light, and the
            // GTK files are not read.
            if (vx_xsettings_theme_name(bytes, name)) return has_dark(name) ? 1 : 0;
        }
    }
    std::string folder;
    char sep = '/';
    if (!vx_config_folder(folder, sep)) return -1;
    for (const char* gtk : {"gtk-4.0", "gtk-3.0"}) {
        std::string ini, error;
        if (!vx_read_small_file(folder + sep + gtk + sep + "settings.ini", 1 << 16, ini, error)) continue;
        const int v = vx_gtk_ini_prefers_dark(ini);
        // A file that says nothing on the matter leaves the question to the next one.
        if (v >= 0) return v;
    }
    return -1;
}

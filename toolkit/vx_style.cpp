#include "vx_style.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <unordered_map>

namespace xf {

namespace {

// Decides the caching switch on first use, from VENTRIX_NO_CACHE.
bool caching_on() {
    // The environment is read only while the state is still -1, so a value stored through
    // no_cache() beforehand wins. Just "1" and "on" turn caching off; "true" or an empty value
    // leaves it on.
    int& nc = no_cache();
    if (nc < 0) {
        const char* v = std::getenv("VENTRIX_NO_CACHE");
        nc = (v && (std::strcmp(v, "1") == 0 || std::strcmp(v, "on") == 0)) ? 1 : 0;
    }
    return nc == 0;
}

using ColorKey = std::tuple<Display*, int, unsigned long>;

std::map<ColorKey, unsigned long>& color_cache() {
    static std::map<ColorKey, unsigned long> cache;
    return cache;
}

std::unordered_map<std::string, int>& width_cache() {
    static std::unordered_map<std::string, int> cache;
    return cache;
}

constexpr std::size_t kWidthCacheLimit = 8192;

}  // namespace

int& no_cache() {
    static int state = -1;
    return state;
}

FontCache& font_cache() {
    // Never destroyed: the fonts it points to live until the process ends,
    // and leak checkers must still see them as reachable then.
    static FontCache* cache = new FontCache;
    return *cache;
}

XFontStruct* load_font_cached(Display* display, const std::string& name) {
    if (name.empty()) return nullptr;
    const bool cache = caching_on();
    if (cache) {
        auto it = font_cache().find({display, name});
        if (it != font_cache().end()) return it->second;
    }
    XFontStruct* font = XLoadQueryFont(display, name.c_str());
    // A failed load is not remembered, so the same name goes to the server again on the next call.
    if (font && cache) font_cache()[{display, name}] = font;
    return font;
}

unsigned long alloc_color_cached(Display* display, int screen, int r, int g, int b) {
    // Masking keeps the low byte: 256 becomes 0 and -1 becomes 255. The channels therefore cannot
    // overlap in the packed key: 13, 17, 23 gives 13 * 65536 + 17 * 256 + 23 = 856343.
    const unsigned long rr = static_cast<unsigned long>(r & 255);
    const unsigned long gg = static_cast<unsigned long>(g & 255);
    const unsigned long bb = static_cast<unsigned long>(b & 255);
    const ColorKey key{display, screen, rr * 65536 + gg * 256 + bb};
    const bool cache = caching_on();
    if (cache) {
        auto it = color_cache().find(key);
        if (it != color_cache().end()) return it->second;
    }
    XColor color;
    std::memset(&color, 0, sizeof color);
    // X takes 16-bit channels, so the byte moves into the high half: 23 becomes 5888.
    color.red = static_cast<unsigned short>(rr * 256);
    color.green = static_cast<unsigned short>(gg * 256);
    color.blue = static_cast<unsigned short>(bb * 256);
    color.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, VXXDefaultColormap(display, screen), &color))
        return VXXBlackPixel(display, screen);
    // Reached only after a successful allocation: the black fallback is not cached, and a later
    // call tries the colour again.
    if (cache) color_cache()[key] = color.pixel;
    return color.pixel;
}

int text_width_cached(XFontStruct* font, const std::string& text) {
    if (!font) return 8 * static_cast<int>(text.size());
    const int len = static_cast<int>(text.size());
    if (!caching_on()) return XTextWidth(font, text.data(), len);
    // One reused key buffer: a hit then allocates nothing (GUI thread only).
    static std::string key;
    // A 64-bit id has at most 20 digits, so 24 bytes are enough. The digits are written backwards
    // from the end, and the do-while still yields "0" for an id of 0.
    char id[24];
    char* p = id + sizeof id;
    unsigned long fid = static_cast<unsigned long>(font->fid);
    do {
        *--p = static_cast<char>('0' + fid % 10);
        fid /= 10;
    } while (fid);
    key.assign(p, static_cast<size_t>(id + sizeof id - p));
    // The digits hold no NUL, so the first one ends the id: font 1 with "23" and font 12 with "3"
    // get different keys.
    key.push_back('\0');
    key += text;
    auto& cache = width_cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const int w = XTextWidth(font, text.data(), len);
    // Tested before the insert, so the map can reach 8193 entries; the next miss empties it and
    // leaves just the new one.
    if (cache.size() > kWidthCacheLimit) cache.clear();
    cache.emplace(key, w);
    return w;
}

std::size_t text_width_cache_size() { return width_cache().size(); }

int xlfd_pixel_size(const std::string& name) {
    // -FOUNDRY-FAMILY-WEIGHT-SLANT-SETWIDTH-ADSTYLE-PIXELS-...
    if (name.empty() || name[0] != '-') return 0;
    size_t at = 0;
    for (int dash = 0; dash < 7; ++dash) {
        at = name.find('-', at);
        if (at == std::string::npos) return 0;
        ++at;
    }
    int px = 0;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) {
        px = px * 10 + (name[at] - '0');
        if (px > 10000) return 0;
    }
    return at < name.size() && name[at] != '-' ? 0 : px;
}

// Drops one byte at a time from the end and measures again. Without a font (8 pixels a byte),
// "abcdefgh" in 48 pixels becomes "abc...". In 20 pixels the 24-pixel "..." has no room, so the
// result is "ab".
std::string fit_text(const SStyle& style, const std::string& text, int max_width) {
    if (max_width <= 0) return std::string();
    auto w = [&](const std::string& s) { return text_width_cached(style.font, s); };
    if (w(text) <= max_width) return text;
    std::string p = text;
    if (w("...") <= max_width) {
        for (;;) {
            if (p.empty()) return "...";
            if (w(p + "...") <= max_width) return p + "...";
            p.pop_back();
        }
    }
    while (!p.empty() && w(p) > max_width) p.pop_back();
    return p;
}

}  // namespace xf

void SStyle_Manager::add_style_ex(const std::string& name, Srgb bg, Srgb pressed, Srgb border,
                                  Srgb fg, int radius, int line_width,
                                  const std::string& font_name) {
    SStyle s;
    s.bg_pixel = xf::alloc_color_cached(display, screen, bg.r, bg.g, bg.b);
    s.pressed_pixel = xf::alloc_color_cached(display, screen, pressed.r, pressed.g, pressed.b);
    s.border_pixel = xf::alloc_color_cached(display, screen, border.r, border.g, border.b);
    s.fg_pixel = xf::alloc_color_cached(display, screen, fg.r, fg.g, fg.b);
    s.bg_rgb = bg;
    s.pressed_rgb = pressed;
    s.border_rgb = border;
    s.fg_rgb = fg;
    s.has_rgb = true;
    s.radius = radius;
    s.line_width = line_width;
    s.name = name;

    XFontStruct* font = font_name.empty() ? nullptr : xf::load_font_cached(display, font_name);
    if (font) s.face_px = xf::xlfd_pixel_size(font_name);
    if (!font) font = xf::load_font_cached(display, "fixed");
    if (!font) font = xf::load_font_cached(display, "helvetica");
    if (!font) {
        std::string line = "Failed to load any font (tried: ";
        if (!font_name.empty()) line += font_name + ", ";
        line += "fixed, helvetica)\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    s.font = font;
    styles.push_back(std::move(s));
}

SStyle SStyle_Manager::resolve(const std::string& name) {
    if (!name.empty()) {
        for (const SStyle& s : styles)
            if (s.name == name) return s;
    }
    // The default style has a null font, so callers must cope with that.
    if (styles.empty()) return SStyle();
    // An out-of-range index is corrected in the manager itself, so this lookup can change
    // `current`.
    if (current < 0 || current >= static_cast<int>(styles.size())) {
        current = 0;
        return styles[0];
    }
    return styles[static_cast<size_t>(current)];
}

#include "vx_text.h"

#include "vx_faces.h"
#include "vx_script.h"
#include "vx_style.h"
#include "vx_utf8.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace xf {

namespace {

std::map<std::pair<Display*, XFontStruct*>, XFontStruct*>& unicode_fonts() {
    static auto* m = new std::map<std::pair<Display*, XFontStruct*>, XFontStruct*>;
    return *m;
}

std::unordered_map<std::string, int>& wide_width_cache() {
    static std::unordered_map<std::string, int> cache;
    return cache;
}

constexpr std::size_t kWideCacheLimit = 4096;

}  // namespace

XFontStruct* unicode_font_for(Display* display, XFontStruct* font) {
    if (!display || !font) return nullptr;
    auto& m = unicode_fonts();
    const auto key = std::make_pair(display, font);
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    const std::string name = VXXUnicodeFace(font->ascent + font->descent, font->max_bounds.width * 10);
    XFontStruct* found = name.empty() ? nullptr : load_font_cached(display, name);
    if (!found) found = font;
    m[key] = found;
    return found;
}

int utf8_width(Display* display, XFontStruct* font, const std::string& text) {
    if (vx::utf8_is_ascii(text)) return text_width_cached(font, text);
    if (!display || !font) return 8 * static_cast<int>(vx::utf8_decode(text).size());
    std::string key = std::to_string(static_cast<unsigned long>(font->fid));
    key.push_back('\0');
    key += text;
    auto& cache = wide_width_cache();
    auto hit = cache.find(key);
    if (hit != cache.end()) return hit->second;
    int width = 0;
    for (const FaceRun& r : face_runs(display, font, vx::visual_order(vx::utf8_decode(text)))) width += r.width;
    if (cache.size() > kWideCacheLimit) cache.clear();
    cache.emplace(std::move(key), width);
    return width;
}

void draw_utf8(Display* display, Drawable d, GC gc, XFontStruct* font, int x, int y,
               const std::string& text) {
    if (!font || text.empty()) return;
    if (vx::utf8_is_ascii(text)) {
        XDrawString(display, d, gc, x, y, text.data(), static_cast<int>(text.size()));
        return;
    }
    // One run of characters for each face, left to right; the GC ends
    // with `font` set, as the 8-bit path leaves it.
    XFontStruct* set = font;
    for (const FaceRun& r : face_runs(display, font, vx::visual_order(vx::utf8_decode(text)))) {
        if (!r.font) {
            draw_box(display, d, gc, font, x, y, r);
        } else {
            if (r.font != set) XSetFont(display, gc, r.font->fid);
            set = r.font;
            XDrawString16(display, d, gc, x, y, r.chars.data(), static_cast<int>(r.chars.size()));
        }
        x += r.width;
    }
    if (set != font) XSetFont(display, gc, font->fid);
}

bool font_has_glyph(XFontStruct* font, unsigned cp) { return VXXFontHasGlyph(font, cp); }

std::string utf8_fit(Display* display, XFontStruct* font, const std::string& text, int max_width) {
    if (max_width <= 0) return std::string();
    const auto width = [&](const std::string& s) { return utf8_width(display, font, s); };
    if (width(text) <= max_width) return text;
    // The cut text keeps the drawing path of the whole: the ISO 10646 font
    // for non-ASCII text, where "…" usually exists.
    std::string dots = "...";
    if (!vx::utf8_is_ascii(text) && font_has_glyph(unicode_font_for(display, font), 0x2026))
        dots = "\xE2\x80\xA6";
    const bool with_dots = width(dots) <= max_width;
    const std::string tail = with_dots ? dots : std::string();
    // Widths grow with the prefix, so the longest fitting prefix is found
    // by halving over code point boundaries.
    std::vector<int> cuts;
    // Holds the byte offset where each code point starts. The end of the text is left out because
    // the whole is known not to fit; empty text has returned by now, so cuts[0] exists.
    for (int i = 0; i < static_cast<int>(text.size()); i = vx::utf8_next(text, i)) cuts.push_back(i);
    int lo = 0;  // cuts[lo] always fits (the empty prefix)
    int hi = static_cast<int>(cuts.size());
    // Prefix and tail are measured as one string, since a non-ASCII tail changes the font for
    // both. Without a font, ten ASCII letters in 48 pixels try 5 (64 pixels), 2 (40), 3 (48) and 4
    // (56), and keep 3 plus "...".
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (width(text.substr(0, static_cast<std::size_t>(cuts[static_cast<std::size_t>(mid)])) +
                  tail) <= max_width)
            lo = mid;
        else
            hi = mid;
    }
    return text.substr(0, static_cast<std::size_t>(cuts[static_cast<std::size_t>(lo)])) + tail;
}

}  // namespace xf

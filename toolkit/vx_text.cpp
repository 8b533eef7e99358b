/*
 * Measures, draws and shortens UTF-8 text along two paths, chosen by whether the whole string is
 * ASCII. Measuring and drawing make the same choice and share `unicode_font_for`, which keeps a
 * measured width valid for what is drawn; a change to one path must be made in the other. Wide
 * text is decoded to one XChar2b per code point before it reaches Xlib. `utf8_fit` relies on
 * `utf8_width` for each candidate, so its result fits when drawn with the same font.
 */
#include "vx_text.h"

#include "vx_style.h"
#include "vx_utf8.h"

#include <cstdio>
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

std::vector<XChar2b> to_char2b(const std::string& text) {
    const std::vector<unsigned> cps = vx::utf8_decode(text);
    std::vector<XChar2b> out(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // An XChar2b holds 16 bits, so larger code points are replaced before the split. U+2026
        // becomes byte1 0x20 and byte2 0x26.
        const unsigned cp = cps[i] > 0xFFFF ? 0xFFFD : cps[i];
        out[i].byte1 = static_cast<unsigned char>(cp >> 8);
        out[i].byte2 = static_cast<unsigned char>(cp & 0xFF);
    }
    return out;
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
    // The font names carry the pixel height and the average width in tenths of a pixel. A font
    // with ascent 11, descent 2 and maximum width 7 asks for 13 and 70; the second name drops the
    // width condition.
    const int px = font->ascent + font->descent;
    const int avg = font->max_bounds.width * 10;
    char names[3][128];
    std::snprintf(names[0], sizeof names[0], "-misc-fixed-medium-r-normal--%d-*-*-*-c-%d-iso10646-1",
                  px, avg);
    std::snprintf(names[1], sizeof names[1], "-misc-fixed-medium-r-normal--%d-*-*-*-*-*-iso10646-1",
                  px);
    std::snprintf(names[2], sizeof names[2], "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso10646-1");
    XFontStruct* found = nullptr;
    for (int i = 0; i < 3 && !found; ++i) {
        if (i == 2 && px != 13) break;  // the one name every server of ours knows
        found = load_font_cached(display, names[i]);
    }
    if (!found) found = font;
    // The fallback to `font` is stored too, so a server without a match is not asked again for
    // this font.
    m[key] = found;
    return found;
}

int utf8_width(Display* display, XFontStruct* font, const std::string& text) {
    if (vx::utf8_is_ascii(text)) return text_width_cached(font, text);
    XFontStruct* uf = unicode_font_for(display, font);
    if (!uf) return 8 * static_cast<int>(vx::utf8_decode(text).size());
    // Keyed by the companion's id, not by that of `font`, because the companion is what gets
    // measured. The NUL separates the id from the text.
    std::string key = std::to_string(static_cast<unsigned long>(uf->fid));
    key.push_back('\0');
    key += text;
    auto& cache = wide_width_cache();
    auto hit = cache.find(key);
    if (hit != cache.end()) return hit->second;
    const std::vector<XChar2b> w = to_char2b(text);
    const int width = XTextWidth16(uf, w.data(), static_cast<int>(w.size()));
    if (cache.size() > kWideCacheLimit) cache.clear();
    cache.emplace(std::move(key), width);
    return width;
}

void draw_utf8(Display* display, Drawable d, GC gc, XFontStruct* font, int x, int y,
               const std::string& text) {
    // The ASCII path sets no font, so the GC must already hold `font` when this is called.
    if (!font || text.empty()) return;
    if (vx::utf8_is_ascii(text)) {
        XDrawString(display, d, gc, x, y, text.data(), static_cast<int>(text.size()));
        return;
    }
    XFontStruct* uf = unicode_font_for(display, font);
    const std::vector<XChar2b> w = to_char2b(text);
    if (uf != font) XSetFont(display, gc, uf->fid);
    XDrawString16(display, d, gc, x, y, w.data(), static_cast<int>(w.size()));
    // Later ASCII draws with this GC rely on its font, so the companion must not stay set.
    if (uf != font) XSetFont(display, gc, font->fid);
}

bool font_has_glyph(XFontStruct* font, unsigned cp) {
    if (!font || cp > 0xFFFF) return false;
    const unsigned b1 = cp >> 8;
    const unsigned b2 = cp & 0xFF;
    if (font->min_byte1 == 0 && font->max_byte1 == 0) {
        // A one-byte font indexes by the whole code.
        if (cp < font->min_char_or_byte2 || cp > font->max_char_or_byte2) return false;
        // Xlib leaves per_char null when all glyphs share the same metrics, so the range check
        // alone decides.
        if (!font->per_char) return true;
        const XCharStruct& c = font->per_char[cp - font->min_char_or_byte2];
        // Xlib marks a missing character inside the range by metrics that are all zero. A space
        // still counts as present through its width.
        return c.width != 0 || c.ascent != 0 || c.descent != 0 || c.lbearing != 0 || c.rbearing != 0;
    }
    if (b1 < font->min_byte1 || b1 > font->max_byte1) return false;
    if (b2 < font->min_char_or_byte2 || b2 > font->max_char_or_byte2) return false;
    if (!font->per_char) return true;
    // Two-byte fonts store glyphs row by row. With rows from 0 and columns 0 to 255, U+2026 is at
    // 32 * 256 + 38 = 8230. The range checks above keep the unsigned subtractions from wrapping.
    const unsigned cols = font->max_char_or_byte2 - font->min_char_or_byte2 + 1;
    const XCharStruct& c =
        font->per_char[(b1 - font->min_byte1) * cols + (b2 - font->min_char_or_byte2)];
    return c.width != 0 || c.ascent != 0 || c.descent != 0 || c.lbearing != 0 || c.rbearing != 0;
}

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

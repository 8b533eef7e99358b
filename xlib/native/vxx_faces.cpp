// The X core fonts that carry other scripts, from xfonts-base (misc-fixed
// ISO 10646 faces, the Japanese and Korean ones with kana, kanji and
// hangul) and xfonts-wqy (WenQuanYi's bitmap song, simplified Chinese).
// Names give the point size and resolution of the real bitmap faces: with
// those left open a server also matches its scalable entries and stretches
// a bitmap to the size asked for.
// For text of N pixels each family gives its largest size up to N, then the
// sizes a little above N, nearest first: a glyph a pixel or two taller
// beats a box.
#include "vx_xlib.h"

#include <cstdio>

namespace {

struct Size {
    int px;
    const char* rest;  // point size and resolutions of the real face
};

struct Family {
    const char* prefix;  // up to the pixel size
    const Size* sizes;   // ascending, ending with px 0
};

constexpr Size kFixed[] = {{10, "100-75-75"}, {13, "120-75-75"}, {14, "130-75-75"}, {15, "140-75-75"},
                           {18, "120-100-100"}, {20, "200-75-75"}, {0, nullptr}};
constexpr Size kJa[] = {{13, "120-75-75"}, {18, "120-100-100"}, {0, nullptr}};
constexpr Size kKo[] = {{18, "120-100-100"}, {0, nullptr}};
constexpr Size kWqy[] = {{12, "120-75-75"}, {13, "130-75-75"}, {14, "140-75-75"},
                         {15, "150-75-75"}, {16, "160-75-75"}, {0, nullptr}};
constexpr Size kSemi[] = {{12, "110-75-75"}, {13, "120-75-75"}, {0, nullptr}};

constexpr Family kFamilies[] = {
    {"-misc-fixed-medium-r-normal--", kFixed},
    {"-misc-fixed-medium-r-normal-ja-", kJa},
    {"-misc-fixed-medium-r-normal-ko-", kKo},
    {"-wenquanyi-wenquanyi bitmap song-medium-r-normal--", kWqy},
    {"-misc-fixed-medium-r-semicondensed--", kSemi},
};

constexpr int kAbove = 3;  // how many pixels taller a face may be

std::string name(const Family& f, const Size& s, const char* width) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s%d-%s-%s-iso10646-1", f.prefix, s.px, s.rest, width);
    return buf;
}

}  // namespace

std::string VXXUnicodeFace(int px, int avg_tenths) {
    for (const Size* s = kFixed; s->px; ++s)
        if (s->px == px) {
            char width[24];
            std::snprintf(width, sizeof width, "c-%d", avg_tenths);
            return name(kFamilies[0], *s, width);
        }
    return std::string();
}

std::vector<std::string> VXXFallbackFaces(int px) {
    std::vector<std::string> out;
    for (const Family& f : kFamilies) {
        const Size* best = nullptr;
        for (const Size* s = f.sizes; s->px; ++s)
            if (s->px <= px) best = s;
        if (best) out.push_back(name(f, *best, "*-*"));
    }
    for (int above = px + 1; above <= px + kAbove; ++above)
        for (const Family& f : kFamilies)
            for (const Size* s = f.sizes; s->px; ++s)
                if (s->px == above) out.push_back(name(f, *s, "*-*"));
    return out;
}

bool VXXFontHasGlyph(XFontStruct* font, unsigned cp) {
    if (!font || cp > 0xFFFF) return false;
    const unsigned b1 = cp >> 8;
    const unsigned b2 = cp & 0xFF;
    const bool one_byte = font->min_byte1 == 0 && font->max_byte1 == 0;
    // A one-byte font indexes by the whole code.
    const unsigned col = one_byte ? cp : b2;
    const unsigned row = one_byte ? 0 : b1;
    if (row < font->min_byte1 || row > font->max_byte1) return false;
    if (col < font->min_char_or_byte2 || col > font->max_char_or_byte2) return false;
    if (!font->per_char) return true;
    const unsigned cols = font->max_char_or_byte2 - font->min_char_or_byte2 + 1;
    const XCharStruct& c = font->per_char[(row - font->min_byte1) * cols + (col - font->min_char_or_byte2)];
    return c.width != 0 || c.ascent != 0 || c.descent != 0 || c.lbearing != 0 || c.rbearing != 0;
}

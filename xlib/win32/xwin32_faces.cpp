// Fallback faces over GDI: the families of Windows that carry other scripts
// and emoji, then free ones a Linux host lends to wine (Debian's
// fonts-droid-fallback, fonts-symbola, fonts-dejavu). A name of foundry
// "vxwin" opens its family only when the system has it (xwin32_font.cpp);
// whether a face has a glyph is its cmap's answer: GetGlyphIndicesW in the
// Basic Multilingual Plane, the font's format-12 cmap subtable past it.
#include "xwin32_gc_internal.h"

#include <algorithm>
#include <cstdio>
#include <map>

using namespace xw;

namespace {

constexpr const char* kFamilies[] = {
    "Segoe UI",        "Microsoft YaHei", "SimSun",  "Yu Gothic",       "MS Gothic",
    "Malgun Gothic",   "Segoe UI Symbol", "Segoe UI Emoji", "Arial Unicode MS", "Droid Sans Fallback",
    "Symbola",         "DejaVu Sans",
};

struct Group {
    uint32_t first, last, glyph;  // glyph: the first code point's
};

// The code point groups of each font's format-12 subtable; empty when it
// has none.
std::map<Font, std::vector<Group>>& g_groups() {
    static auto* m = new std::map<Font, std::vector<Group>>;
    return *m;
}

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The OpenType cmap table: a header of (platform, encoding, offset)
// records; the Windows full-repertoire record (3, 10) points to a format-12
// subtable of sequential groups.
std::vector<Group> read_groups(HDC dc) {
    std::vector<Group> out;
    const DWORD tag = 'c' | ('m' << 8) | ('a' << 16) | (static_cast<DWORD>('p') << 24);
    const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
    if (size == GDI_ERROR || size < 4) return out;
    std::vector<unsigned char> t(size);
    if (GetFontData(dc, tag, 0, t.data(), size) != size) return out;
    const unsigned n = be16(&t[2]);
    for (unsigned i = 0; i < n && 4 + 8 * (i + 1) <= size; ++i) {
        const unsigned char* rec = &t[4 + 8 * i];
        if (be16(rec) != 3 || be16(rec + 2) != 10) continue;
        const uint32_t off = be32(rec + 4);
        if (off + 16 > size || be16(&t[off]) != 12) continue;
        const uint32_t groups = be32(&t[off + 12]);
        if (groups > (size - off - 16) / 12) continue;
        for (uint32_t g = 0; g < groups; ++g) {
            const unsigned char* p = &t[off + 16 + 12 * g];
            out.push_back(Group{be32(p), be32(p + 4), be32(p + 8)});
        }
        break;
    }
    return out;
}

struct SelectedDC {
    HDC dc;
    HGDIOBJ old;
    explicit SelectedDC(HFONT f) : dc(CreateCompatibleDC(nullptr)), old(dc ? SelectObject(dc, f) : nullptr) {}
    ~SelectedDC() {
        if (dc) {
            SelectObject(dc, old);
            DeleteDC(dc);
        }
    }
};

}  // namespace

bool xw::astral_glyph(Font fid, HDC dc, unsigned cp, WORD& glyph) {
    XLock lock(g_mu);
    auto it = g_groups().find(fid);
    if (it == g_groups().end()) it = g_groups().emplace(fid, read_groups(dc)).first;
    const std::vector<Group>& gs = it->second;
    const auto g = std::lower_bound(gs.begin(), gs.end(), cp, [](const Group& a, unsigned v) { return a.last < v; });
    if (g == gs.end() || cp < g->first) return false;
    const uint32_t id = g->glyph + (cp - g->first);
    if (id == 0 || id > 0xFFFF) return false;
    glyph = static_cast<WORD>(id);
    return true;
}

// GDI draws any size: the fixed-width family of the layer's fixed names.
std::string VXXUnicodeFace(int px, int avg_tenths) {
    char name[96];
    std::snprintf(name, sizeof name, "-misc-fixed-medium-r-normal--%d-*-*-*-c-%d-iso10646-1", px, avg_tenths);
    return name;
}

std::vector<std::string> VXXFallbackFaces(int px) {
    std::vector<std::string> out;
    for (const char* f : kFamilies) {
        char name[160];
        std::snprintf(name, sizeof name, "-vxwin-%s-medium-r-normal--%d-*-*-*-*-*-iso10646-1", f, px);
        out.emplace_back(name);
    }
    return out;
}

bool VXXFontHasGlyph(XFontStruct* font, unsigned cp) {
    if (!font || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    XLock lock(g_mu);
    HFONT f = font_handle(font->fid);
    if (!f) return false;
    // An 8-bit font draws what its range holds.
    if (font->max_byte1 == 0 && (cp < font->min_char_or_byte2 || cp > font->max_char_or_byte2)) return false;
    SelectedDC sel(f);
    if (!sel.dc) return false;
    if (cp <= 0xFFFF) {
        const wchar_t wc = static_cast<wchar_t>(cp);
        WORD idx = 0xFFFF;
        if (GetGlyphIndicesW(sel.dc, &wc, 1, &idx, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return false;
        return idx != 0xFFFF && (idx != 0 || cp == 0);
    }
    WORD glyph = 0;
    return astral_glyph(font->fid, sel.dc, cp, glyph);
}

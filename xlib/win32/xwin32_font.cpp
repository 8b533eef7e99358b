// X font names mapped onto two Windows families, Consolas for fixed-width
// requests and Tahoma for the rest, or onto the family a name of foundry
// "vxwin" gives (the fallback faces, xwin32_faces.cpp), when the system has
// it; UTF-8 text measured and drawn through the UTF-16 GDI calls.
#include "xwin32_gc_internal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

using namespace xw;

namespace {

struct FontImpl {
    HFONT hfont = nullptr;
    XFontStruct* info = nullptr;
};

std::map<Font, FontImpl>& g_fonts() {
    static std::map<Font, FontImpl> fonts;
    return fonts;
}

// Ids are never reused, not even across displays.
Font& g_next_font() {
    static Font next = 1;
    return next;
}

// The first count bytes, cut at an embedded zero as widen does, without
// reading past that zero.
std::wstring widen_n(const char* s, int count) {
    if (!s || count <= 0) return std::wstring();
    return utf16_of(s, strnlen(s, static_cast<size_t>(count)));
}

// A memory DC with a font selected, for metrics; gone with the object.
struct FontDC {
    HDC dc;
    HGDIOBJ old;
    explicit FontDC(HFONT f) : dc(CreateCompatibleDC(nullptr)), old(dc ? SelectObject(dc, f) : nullptr) {}
    ~FontDC() {
        if (dc) {
            SelectObject(dc, old);
            DeleteDC(dc);
        }
    }
};

// XChar2b is UCS-2, byte1 high: the UTF-16 GDI calls take it as it is.
std::wstring wide_of(const XChar2b* s, int count) {
    std::wstring out;
    if (!s || count <= 0) return out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out += static_cast<wchar_t>((static_cast<unsigned>(s[i].byte1) << 8) | s[i].byte2);
    return out;
}

bool has_surrogates(const std::wstring& text) {
    for (wchar_t c : text)
        if (c >= 0xD800 && c <= 0xDFFF) return true;
    return false;
}

// GDI maps UTF-16 to glyphs one unit at a time, so a pair past U+FFFF
// meets no glyph: text with pairs goes as glyph indices, each pair's from
// the font's cmap.
std::vector<WORD> glyphs_of(HDC dc, Font fid, const std::wstring& text) {
    std::vector<WORD> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        WORD g = 0;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const unsigned cp = 0x10000 + ((static_cast<unsigned>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            if (!astral_glyph(fid, dc, cp, g)) g = 0;
            ++i;
        } else if (GetGlyphIndicesW(dc, &c, 1, &g, 0) == GDI_ERROR) {
            g = 0;
        }
        out.push_back(g);
    }
    return out;
}

int wide_extent(HDC dc, Font fid, const std::wstring& text) {
    SIZE size{};
    if (has_surrogates(text)) {
        std::vector<WORD> g = glyphs_of(dc, fid, text);
        GetTextExtentPointI(dc, g.data(), static_cast<int>(g.size()), &size);
    } else {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    return size.cx;
}

int draw_wide(Drawable id, GC gc, int x, int y, const std::wstring& text) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(id);
    _XGC* g = resolve_gc(gc);
    if (!d || !d->mem_dc || !g) return 0;
    Applied a = apply_gc(*d, *g, true);
    SetTextAlign(a.hdc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    if (has_surrogates(text)) {
        std::vector<WORD> glyphs = glyphs_of(a.hdc, g->font, text);
        ExtTextOutW(a.hdc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                    static_cast<UINT>(glyphs.size()), nullptr);
    } else {
        TextOutW(a.hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    }
    return 1;
}

int draw_text(Drawable id, GC gc, int x, int y, const char* string, int length) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(id);
    _XGC* g = resolve_gc(gc);
    if (!d || !d->mem_dc || !g || !string) return 0;
    std::wstring text = widen_n(string, length);
    Applied a = apply_gc(*d, *g, true);
    SetTextAlign(a.hdc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    TextOutW(a.hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    return 1;
}

}  // namespace

HFONT xw::font_handle(Font fid) {
    auto it = g_fonts().find(fid);
    return it == g_fonts().end() ? nullptr : it->second.hfont;
}

void vx_free_all_fonts() {
    XLock lock(g_mu);
    for (auto& [id, f] : g_fonts()) {
        DeleteObject(f.hfont);
        delete f.info;
    }
    g_fonts().clear();
}

extern "C" {

XFontStruct* XLoadQueryFont(Display*, const char* name) {
    XLock lock(g_mu);
    std::string full = name ? name : "fixed";

    // Fields split at every '-', empty ones kept: field 7 is the pixel size.
    std::vector<std::string> fields(1);
    for (char c : full) {
        if (c == '-')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    int size = fields.size() >= 8 ? std::atoi(fields[7].c_str()) : 0;
    int height = size > 0 ? -size : -13;

    std::string lower = full;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&lower](const char* s) { return lower.find(s) != std::string::npos; };
    bool fixed = has("fixed") || has("courier") || has("mono");
    int weight = has("bold") ? FW_BOLD : FW_NORMAL;
    bool italic = has("-i-") || has("italic") || has("oblique");

    const bool named = fields.size() >= 3 && fields[1] == "vxwin";
    const std::wstring family = named ? widen(fields[2].c_str()) : std::wstring(fixed ? L"Consolas" : L"Tahoma");
    if (named) fixed = false;
    HFONT hfont = CreateFontW(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                              fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS),
                              family.c_str());
    if (!hfont) return nullptr;
    if (named) {
        // A named family the system lacks is substituted: that is no face of its own.
        wchar_t real[LF_FACESIZE] = {};
        {
            FontDC fdc(hfont);
            GetTextFaceW(fdc.dc, LF_FACESIZE, real);
        }
        if (_wcsicmp(real, family.c_str()) != 0) {
            DeleteObject(hfont);
            return nullptr;
        }
    }

    TEXTMETRICW tm{};
    SIZE m{};
    {
        FontDC fdc(hfont);
        GetTextMetricsW(fdc.dc, &tm);
        GetTextExtentPoint32W(fdc.dc, L"M", 1, &m);
    }

    auto* info = new XFontStruct{};
    info->fid = g_next_font()++;
    if (has("iso10646")) {
        // A two-byte font: XChar2b text of the whole Basic Multilingual Plane.
        info->min_byte1 = 0;
        info->max_byte1 = 255;
        info->min_char_or_byte2 = 0;
        info->max_char_or_byte2 = 255;
    } else {
        info->min_char_or_byte2 = 32;
        info->max_char_or_byte2 = 255;
    }
    if (fixed) {
        info->min_bounds.width = info->max_bounds.width = m.cx;
    } else {
        info->min_bounds.width = tm.tmAveCharWidth;
        info->max_bounds.width = tm.tmMaxCharWidth;
    }
    info->min_bounds.ascent = info->max_bounds.ascent = info->ascent = tm.tmAscent;
    info->min_bounds.descent = info->max_bounds.descent = info->descent = tm.tmDescent;
    g_fonts()[info->fid] = FontImpl{hfont, info};
    return info;
}

int XFreeFont(Display*, XFontStruct* font_struct) {
    if (!font_struct) return 0;
    XLock lock(g_mu);
    auto it = g_fonts().find(font_struct->fid);
    if (it != g_fonts().end()) {
        DeleteObject(it->second.hfont);
        delete it->second.info;
        g_fonts().erase(it);
    }
    return 1;
}

int XTextWidth(XFontStruct* font_struct, const char* string, int count) {
    if (!font_struct || !string || count <= 0) return 0;
    XLock lock(g_mu);
    HFONT f = font_handle(font_struct->fid);
    if (!f) return count * font_struct->max_bounds.width;
    std::wstring text = widen_n(string, count);
    FontDC fdc(f);
    SIZE size{};
    GetTextExtentPoint32W(fdc.dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int XDrawString(Display*, Drawable d, GC gc, int x, int y, const char* string, int length) {
    return draw_text(d, gc, x, y, string, length);
}

// As XDrawString: the background behind the glyphs stays as it was.
int XDrawImageString(Display*, Drawable d, GC gc, int x, int y, const char* string, int length) {
    return draw_text(d, gc, x, y, string, length);
}

int XTextWidth16(XFontStruct* font_struct, const XChar2b* string, int count) {
    if (!font_struct || !string || count <= 0) return 0;
    XLock lock(g_mu);
    HFONT f = font_handle(font_struct->fid);
    if (!f) return count * font_struct->max_bounds.width;
    std::wstring text = wide_of(string, count);
    FontDC fdc(f);
    return wide_extent(fdc.dc, font_struct->fid, text);
}

int XDrawString16(Display*, Drawable d, GC gc, int x, int y, const XChar2b* string, int length) {
    if (!string) return 0;
    return draw_wide(d, gc, x, y, wide_of(string, length));
}

// As XDrawImageString: the background behind the glyphs stays as it was.
int XDrawImageString16(Display*, Drawable d, GC gc, int x, int y, const XChar2b* string,
                       int length) {
    if (!string) return 0;
    return draw_wide(d, gc, x, y, wide_of(string, length));
}

}  // extern "C"

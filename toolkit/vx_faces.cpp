#include "vx_faces.h"

#include "vx_script.h"
#include "vx_style.h"
#include "vx_text.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace xf {

namespace {

struct Chain {
    std::vector<std::string> names;    // the fallback faces not tried yet follow `tried`
    std::vector<XFontStruct*> faces;   // the companion, then every fallback that loaded
    std::size_t tried = 0;
    std::unordered_map<unsigned, int> face_of;  // code point -> index in faces, -1 none
    int cell = 0;
};

// Never destroyed: the fonts live as long as the font cache's.
std::map<std::pair<Display*, XFontStruct*>, Chain>& chains() {
    static auto* m = new std::map<std::pair<Display*, XFontStruct*>, Chain>;
    return *m;
}

Chain& chain_of(Display* display, XFontStruct* font) {
    auto& m = chains();
    const auto key = std::make_pair(display, font);
    auto it = m.find(key);
    if (it != m.end()) return it->second;
    Chain& c = m[key];
    c.faces.push_back(unicode_font_for(display, font));
    c.names = VXXFallbackFaces(font->ascent + font->descent);
    c.cell = text_width_cached(font, "0");
    if (c.cell <= 0) c.cell = font->max_bounds.width > 0 ? font->max_bounds.width : 8;
    return c;
}

int index_for(Display* display, Chain& c, unsigned cp) {
    auto hit = c.face_of.find(cp);
    if (hit != c.face_of.end()) return hit->second;
    int found = -1;
    for (std::size_t i = 0; found < 0; ++i) {
        // The next face is loaded only when the ones before lack the glyph.
        while (i >= c.faces.size() && c.tried < c.names.size()) {
            XFontStruct* f = load_font_cached(display, c.names[c.tried++]);
            if (f) c.faces.push_back(f);
        }
        if (i >= c.faces.size()) break;
        if (VXXFontHasGlyph(c.faces[i], cp)) found = static_cast<int>(i);
    }
    c.face_of.emplace(cp, found);
    return found;
}

void push_char(std::vector<XChar2b>& out, unsigned cp) {
    auto unit = [&out](unsigned u) {
        XChar2b c;
        c.byte1 = static_cast<unsigned char>(u >> 8);
        c.byte2 = static_cast<unsigned char>(u & 0xFF);
        out.push_back(c);
    };
    if (cp > 0xFFFF) {
        // Only a font that has the glyph gets here: one that reads UTF-16.
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

}  // namespace

XFontStruct* face_for(Display* display, XFontStruct* font, unsigned cp) {
    if (!display || !font) return nullptr;
    Chain& c = chain_of(display, font);
    const int i = index_for(display, c, cp);
    return i < 0 ? nullptr : c.faces[static_cast<std::size_t>(i)];
}

std::vector<FaceRun> face_runs(Display* display, XFontStruct* font, const std::vector<unsigned>& cps) {
    std::vector<FaceRun> runs;
    if (!display || !font) return runs;
    Chain& c = chain_of(display, font);
    for (unsigned cp : cps) {
        const int cells = vx::cp_cells(cp);
        if (cells == 0) continue;
        const int i = index_for(display, c, cp);
        XFontStruct* f = i < 0 ? nullptr : c.faces[static_cast<std::size_t>(i)];
        if (!f) {
            // Each missing character is a box of its own.
            FaceRun box;
            box.width = cells * c.cell;
            runs.push_back(std::move(box));
            continue;
        }
        if (runs.empty() || runs.back().font != f) {
            runs.emplace_back();
            runs.back().font = f;
        }
        push_char(runs.back().chars, cp);
    }
    for (FaceRun& r : runs)
        if (r.font) r.width = XTextWidth16(r.font, r.chars.data(), static_cast<int>(r.chars.size()));
    return runs;
}

void draw_box(Display* display, Drawable d, GC gc, XFontStruct* font, int x, int y, const FaceRun& r) {
    if (!font || r.width < 4) return;
    // A hollow box inside the cell, from just below the ascent to the
    // baseline's descent: as tall as the text, clear of its neighbours.
    const int top = y - font->ascent + 1;
    const int h = font->ascent + font->descent - 3;
    if (h < 2) return;
    XDrawRectangle(display, d, gc, x + 1, top, static_cast<unsigned>(r.width - 3), static_cast<unsigned>(h));
}

}  // namespace xf

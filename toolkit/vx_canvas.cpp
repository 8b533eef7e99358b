// The memory canvas and its bitmap text.
#include "vx_canvas.h"

#include "vx_bitmap_font_data.h"

namespace {

// The code points of UTF-8 text; a byte that starts no valid sequence is
// one unknown character.
std::vector<unsigned> code_points(const std::string& s) {
    std::vector<unsigned> out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = p[i];
        // The lead byte alone gives the length; 0 marks a continuation byte or a value no sequence
        // starts with. A sequence that would run past the end of the string fails as well.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        if (!ok) {
            out.push_back(0xFFFD);
            // Just the failing byte is skipped and the next one is tried afresh, so a cut-off E2
            // 82 gives two unknown characters.
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits: for E2 80 A6 the mask is 0x0F, and 2, 0
        // and 0x26 join to 0x2026.
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

constexpr unsigned kEllipsis = 0x2026;

// Three dots on the baseline, in one cell.
const std::uint16_t kEllipsisRows[kVxGlyphHeight] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x16d, 0x16d, 0, 0, 0, 0};

const std::uint16_t* glyph(unsigned cp) {
    if (cp == kEllipsis) return kEllipsisRows;
    // Keeps the table index within 0 to 94; control characters, accented letters and 0xFFFD become
    // '?' here.
    if (cp < 32 || cp > 126) cp = '?';
    return kVxGlyphs[cp - 32];
}

// The inverse of code_points, for fit. A byte that was read as unknown comes back as the three
// bytes of 0xFFFD.
void append_utf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

Srgb vx_mix(Srgb a, Srgb b, int num, int den) {
    // Half of den is added or taken away before the division, so halves round away from x both
    // ways: 0 to 255 at 8/16 gives 4096/32 = 128, and 255 to 0 gives 255 - 128 = 127. den must be
    // positive.
    auto ch = [&](int x, int y) { return x + ((y - x) * num * 2 + (y >= x ? den : -den)) / (2 * den); };
    Srgb s;
    s.r = ch(a.r, b.r);
    s.g = ch(a.g, b.g);
    s.b = ch(a.b, b.b);
    return s;
}

// A negative size counts as 0. px_ is sized from the clamped w_ and h_, so they must stay declared
// before it.
VxCanvas::VxCanvas(int width, int height, Srgb bg)
    : w_(width > 0 ? width : 0), h_(height > 0 ? height : 0), px_(static_cast<size_t>(w_) * h_ * 3) {
    fill_rect(0, 0, w_, h_, bg);
}

Srgb VxCanvas::at(int x, int y) const {
    Srgb s;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return s;
    const unsigned char* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    s.r = p[0];
    s.g = p[1];
    s.b = p[2];
    return s;
}

void VxCanvas::fill_rect(int x, int y, int w, int h, Srgb c) {
    const int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    const int x1 = x + w > w_ ? w_ : x + w, y1 = y + h > h_ ? h_ : y + h;
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            unsigned char* p = &px_[(static_cast<size_t>(j) * w_ + i) * 3];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
}

void VxCanvas::blend(int x, int y, Srgb c, int cover16) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || cover16 <= 0) return;
    // Reads the pixel already there, so whatever lies behind an edge must be painted before it.
    const Srgb m = cover16 >= 16 ? c : vx_mix(at(x, y), c, cover16, 16);
    unsigned char* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] = static_cast<unsigned char>(m.r);
    p[1] = static_cast<unsigned char>(m.g);
    p[2] = static_cast<unsigned char>(m.b);
}

void VxCanvas::fill_rounded(int x, int y, int w, int h, int r, Srgb c) {
    if (w <= 0 || h <= 0) return;
    if (r * 2 > w) r = w / 2;
    if (r * 2 > h) r = h / 2;
    if (r <= 0) return fill_rect(x, y, w, h, c);
    // The three rectangles cover all but the four r x r corners and do not overlap: 100 x 40 with
    // r = 8 gives a centre 84 wide and two sides of 8 x 24.
    fill_rect(x + r, y, w - 2 * r, h, c);
    fill_rect(x, y + r, r, h - 2 * r, c);
    fill_rect(x + w - r, y + r, r, h - 2 * r, c);
    // Each corner pixel by how many of its 16 samples lie inside the
    // quarter circle around (r, r), in eighths of a pixel: all integers.
    const long long rr = 64LL * r * r;
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < r; ++i) {
            int cover = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at 1, 3, 5 and 7 eighths of the pixel. With r = 1 the limit is
                    // 64 and 13 of the 16 samples pass, so the corner pixel takes 13/16 of the
                    // colour.
                    const long long dx = 8LL * r - (8LL * i + 2 * sx + 1);
                    const long long dy = 8LL * r - (8LL * j + 2 * sy + 1);
                    cover += dx * dx + dy * dy <= rr;
                }
            // One coverage value serves four mirrored pixels. As r is at most half of either side,
            // the corners never overlap and no pixel is blended twice.
            blend(x + i, y + j, c, cover);
            blend(x + w - 1 - i, y + j, c, cover);
            blend(x + i, y + h - 1 - j, c, cover);
            blend(x + w - 1 - i, y + h - 1 - j, c, cover);
        }
}

int VxCanvas::text(int x, int y, const std::string& utf8, int scale, Srgb c) {
    if (scale < 1) scale = 1;
    int pen = x;
    for (unsigned cp : code_points(utf8)) {
        const std::uint16_t* rows = glyph(cp);
        // The highest of a row's kVxGlyphWidth bits is its leftmost dot. Dots go through
        // fill_rect, so text running off the canvas is clipped there.
        for (int gy = 0; gy < kVxGlyphHeight; ++gy)
            for (int gx = 0; gx < kVxGlyphWidth; ++gx)
                if (rows[gy] >> (kVxGlyphWidth - 1 - gx) & 1) fill_rect(pen + gx * scale, y + gy * scale, scale, scale, c);
        pen += kVxGlyphWidth * scale;
    }
    return pen - x;
}

int VxCanvas::text_width(const std::string& utf8, int scale) {
    return static_cast<int>(code_points(utf8).size()) * kVxGlyphWidth * (scale < 1 ? 1 : scale);
}

int VxCanvas::line_height(int scale) { return kVxGlyphHeight * (scale < 1 ? 1 : scale); }

std::string VxCanvas::fit(const std::string& utf8, int scale, int max_width) {
    const std::vector<unsigned> cps = code_points(utf8);
    const int cell = kVxGlyphWidth * (scale < 1 ? 1 : scale);
    const int room = max_width / cell;
    if (static_cast<int>(cps.size()) <= room) return utf8;
    std::string out;
    // One cell is kept for the ellipsis, and spaces before it are dropped: "abc defg" in 5 cells
    // becomes "abc" and the ellipsis. With no room for a single cell the result is empty.
    int keep = room - 1;
    while (keep > 0 && cps[static_cast<size_t>(keep - 1)] == ' ') --keep;
    for (int i = 0; i < keep; ++i) append_utf8(out, cps[static_cast<size_t>(i)]);
    if (room >= 1) append_utf8(out, kEllipsis);
    return out;
}

// Keys of other scripts drawn with faces that carry their glyphs, one run
// of characters a face, and a box for a character no face has; on a
// private Xvfb (Linux) and through our layer (Windows).
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_faces.h"
#include "vx_scale.h"
#include "vx_script.h"
#include "vx_style.h"
#include "vx_text.h"
#include "vx_utf8.h"
#include "vxtest_gtest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBg = 0xFFFFFF, kInk = 0x000000;
constexpr int kW = 240, kH = 40, kX = 10, kBase = 26;

class Faces : public vxtest::DisplayTest {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        font = xf::load_font_cached(display_, "-misc-fixed-medium-r-normal--13-*");
        ASSERT_NE(font, nullptr);
        ASSERT_TRUE(c.open(display_, kW, kH));
    }
    void TearDown() override { c.close(); }

    // The text drawn at kX on kBase, read back.
    std::vector<std::uint32_t> drawn(const std::string& text) {
        c.fill(kBg);
        XSetForeground(display_, c.gc, kInk);
        XSetFont(display_, c.gc, font->fid);
        xf::draw_utf8(display_, c.pixmap, c.gc, font, kX, kBase, text);
        return c.read();
    }
    // A box run of `width` drawn where the text's first character goes.
    std::vector<std::uint32_t> box(int width) {
        c.fill(kBg);
        XSetForeground(display_, c.gc, kInk);
        xf::FaceRun r;
        r.width = width;
        xf::draw_box(display_, c.pixmap, c.gc, font, kX, kBase, r);
        return c.read();
    }
    // The face's own drawing of characters it lacks (its default glyph,
    // once and twice): what a glyph mapped wrongly looks like.
    std::vector<std::uint32_t> missing(XFontStruct* face, int n) {
        c.fill(kBg);
        XSetForeground(display_, c.gc, kInk);
        XSetFont(display_, c.gc, face->fid);
        const XChar2b none[2] = {{0x0F, 0xFF}, {0x0F, 0xFF}};
        XDrawString16(display_, c.pixmap, c.gc, kX, kBase, none, n);
        return c.read();
    }
    struct Ink {
        int n = 0, x0 = kW, x1 = -1;
    };
    static Ink ink(const std::vector<std::uint32_t>& img) {
        Ink k;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (img[static_cast<std::size_t>(y * kW + x)] != kBg) {
                    ++k.n;
                    k.x0 = std::min(k.x0, x);
                    k.x1 = std::max(k.x1, x);
                }
        return k;
    }

    XFontStruct* font = nullptr;
    vxtest::Canvas c;
};

struct Key {
    const char* name;
    const char* text;
    bool has_face;  // a face of the platform carries every character
};

#ifdef _WIN32
constexpr bool kSmpFaces = true;  // UTF-16 fonts: Symbola, Segoe UI Emoji
#else
constexpr bool kSmpFaces = false;  // X core fonts index 16 bits
#endif

const Key kKeys[] = {
    {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", true},              // 中文
    {"japanese", "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB", true},  // ファイル
    {"arabic", "\xD8\xA8\xD8\xAD\xD8\xAB", true},              // بحث
    {"emoji in the plane", "\xE2\x98\xBA", true},              // ☺
    {"emoji past it", "\xF0\x9F\x98\x80", kSmpFaces},          // 😀
    {"unassigned", "\xE0\xBF\xBF", false},                     // U+0FFF
};

TEST_F(Faces, KeysOfOtherScriptsDrawGlyphsOrABoxTheirMeasuredWidth) {
    const int cell = xf::text_width_cached(font, "0");
    for (const Key& k : kKeys) {
        SCOPED_TRACE(k.name);
        // Faces are asked for what is drawn: Arabic in its joined forms.
        const std::vector<unsigned> cps = vx::visual_order(vx::utf8_decode(k.text));
        int want_boxes = 0;
        for (unsigned cp : cps) {
            const bool found = xf::face_for(display_, font, cp) != nullptr;
            EXPECT_EQ(found, k.has_face) << "U+" << std::hex << cp << ": see tools/install-deps.sh";
            want_boxes += !found;
        }
        const int width = xf::utf8_width(display_, font, k.text);
        const auto img = drawn(k.text);
        const Ink got = ink(img);
        ASSERT_GT(got.n, 0);
        // The ink stays within what was measured (a pixel of bearing aside).
        EXPECT_GE(got.x0, kX - 1);
        EXPECT_LE(got.x1, kX + width);
        const std::vector<xf::FaceRun> runs = xf::face_runs(display_, font, cps);
        int sum = 0, boxes = 0;
        for (const xf::FaceRun& r : runs) {
            sum += r.width;
            boxes += r.font == nullptr;
        }
        EXPECT_EQ(sum, width);
        EXPECT_EQ(boxes, want_boxes);
        if (k.has_face) {
            // Glyphs, not the box of their width.
            EXPECT_NE(img, box(width));
            // Each character drawn alone is its face's glyph, not the face's
            // default one (a pair past U+FFFF is one glyph, not two).
            for (unsigned cp : cps) {
                XFontStruct* face = xf::face_for(display_, font, cp);
                if (!face) continue;
                const auto one = drawn(vx::utf8_encode(cp));
                EXPECT_NE(one, missing(face, 1)) << std::hex << cp;
                EXPECT_NE(one, missing(face, 2)) << std::hex << cp;
            }
        } else {
            // One box of its cells, drawn as the box.
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(width, cell * (cps[0] >= 0x1F000 ? 2 : 1));
            EXPECT_EQ(img, box(width));
        }
    }
}

TEST_F(Faces, OneRunAFaceAndLatinKeepsItsCompanion) {
    // Latin with accents stays one run of the ISO 10646 companion, as before.
    const std::vector<xf::FaceRun> latin = xf::face_runs(display_, font, vx::utf8_decode("gr\xC3\xBC\xC3\x9F" "e"));
    ASSERT_EQ(latin.size(), 1u);
    EXPECT_EQ(latin[0].font, xf::unicode_font_for(display_, font));
    // "ls 中文 ls": the companion, the CJK face, the companion again.
    const std::vector<xf::FaceRun> mixed =
        xf::face_runs(display_, font, vx::utf8_decode("ls \xE4\xB8\xAD\xE6\x96\x87 ls"));
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].font, mixed[2].font);
    EXPECT_NE(mixed[1].font, mixed[0].font);
    EXPECT_EQ(mixed[1].chars.size(), 2u);
    // A wide face draws CJK wider than Latin of as many characters.
    EXPECT_GT(mixed[1].width, xf::utf8_width(display_, font, "ls"));
}

#ifndef _WIN32
// At every scale's face the companion and the fallbacks are real bitmap
// faces of about the text's size: a server asked for a size it has no
// bitmap of stretches one, which the names never let it do.
TEST_F(Faces, EveryScaleGetsRealFacesOfItsSize) {
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        XFontStruct* base = xf::load_font_cached(display_, vx_scaled_font_name(scale));
        ASSERT_NE(base, nullptr);
        const int px = base->ascent + base->descent;
        XFontStruct* uf = xf::unicode_font_for(display_, base);
        if (px == 24) {
            EXPECT_EQ(uf, base) << "xfonts-base has no 24-pixel ISO 10646 face";
        } else {
            EXPECT_EQ(uf->ascent + uf->descent, px);
        }
        for (unsigned cp : {0x4E2Du, 0x3042u, 0xFE91u, 0x263Au}) {
            XFontStruct* f = xf::face_for(display_, base, cp);
            ASSERT_NE(f, nullptr) << std::hex << cp;
            EXPECT_LE(f->ascent + f->descent, px + 3) << std::hex << cp;
            EXPECT_GE(f->ascent + f->descent, 13) << std::hex << cp;
        }
    }
}
#endif

}  // namespace

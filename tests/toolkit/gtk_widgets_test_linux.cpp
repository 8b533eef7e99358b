// The widgets drawn on a private Xvfb and read back pixel by pixel. They draw
// into a pixmap, whose contents are kept whether or not anything is mapped.
#include <gtest/gtest.h>

#include "gtk_button.h"
#include "gtk_check_button.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "vx_scale.h"
#include "vx_text.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"
#include "vxtest.h"
#include "vxtest_pixels.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The XLFD asks for a 13-pixel bitmap font. Several expectations below count on one advance width
// of 7 pixels per glyph, for example 60 letters taking 420 pixels, so another font here would
// change their numbers.
const char* kFont = "-misc-fixed-medium-r-normal--13-*";
constexpr int kW = 800, kH = 560;

struct Rgb {
    int r, g, b;
};
// Builds 0xRRGGBB, so kFace becomes 0xE1E1E1. It serves both as a foreground pixel for the server
// and as the value to compare with at(), which holds on a true-colour visual with red in the high
// byte. Components must stay within 0 to 255, or they spill into their neighbour.
unsigned long packed(Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; }

// The first four repeat the numbers that SetUp passes to add_style_ex, so a change must be made in
// both places. White is the background that clear() paints.
const Rgb kFace{225, 225, 225}, kPressed{120, 120, 120}, kBorder{60, 60, 60}, kFg{20, 20, 20},
    kWhite{255, 255, 255};

// Each test sets up a widget, attaches it to the pixmap, draws, calls grab() and then asks at() or
// find() about the result. Those two read the client-side copy, so drawing done after the last
// grab() is not seen by them.
class Draw : public ::testing::Test {
protected:
    static Display* dpy() { return vxtest::test_display(); }

    void SetUp() override {
        d = dpy();
        ASSERT_NE(d, nullptr);
        const int scr = VXXDefaultScreen(d);
        pm = XCreatePixmap(d, VXXRootWindow(d, scr), kW, kH, VXXDefaultDepth(d, scr));
        gc = XCreateGC(d, pm, 0, nullptr);
        // The manager gets its display, drawable and GC before a style is added, and the font
        // loaded for that style is then the one the tests measure with.
        styles.display = d;
        styles.window = pm;
        styles.screen = scr;
        styles.gc = gc;
        styles.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60},
                            {20, 20, 20}, 6, 1, kFont);
        ASSERT_EQ(styles.styles.size(), 1u);
        font = styles.styles[0].font;
        ASSERT_NE(font, nullptr);
        // A new pixmap has undefined contents, so it must be painted before a pixel can be
        // compared.
        clear();
    }
    // The image exists only if the test called grab(). The design is global state that outlives
    // the fixture, so it is put back to its default here; otherwise a test that turns on rounded
    // drawing would change the pixels of the tests after it.
    void TearDown() override {
        if (img) XDestroyImage(img);
        XFreeGC(d, gc);
        XFreePixmap(d, pm);
        xf::design_ref() = xf::Design();
    }

    // Leaves the GC's foreground white, so a test that draws with the GC itself has to set its
    // colour again afterwards.
    void clear() {
        XSetForeground(d, gc, packed(kWhite));
        XFillRectangle(d, pm, gc, 0, 0, kW, kH);
    }
    // Works for a widget type with these four members. The manager is handed over by pointer and
    // must outlive the drawing; without one the widget uses the fixture's single "default" style.
    template <class W>
    void attach(W& w, SStyle_Manager* m = nullptr) {
        w.display = d;
        w.window = pm;
        w.gc = gc;
        w.styles = m ? m : &styles;
    }
    // Reads the whole pixmap back after the widget has drawn.
    void grab() {
        // The previous image is released first, so pixels needed for a comparison between two
        // drawings must be copied out before the next call.
        if (img) XDestroyImage(img);
        // Waits until the server has carried out the queued drawing requests.
        XSync(d, False);
        img = XGetImage(d, pm, 0, 0, kW, kH, AllPlanes, ZPixmap);
        ASSERT_NE(img, nullptr);
    }
    // The mask drops whatever the server puts above the 24 colour bits, so the result compares
    // directly with packed().
    unsigned long at(int x, int y) const { return XGetPixel(img, x, y) & 0xFFFFFF; }
    // Bounding box of pixels of one colour inside a rectangle; empty -> x0 > x1.
    struct Box {
        // The minimums start above any coordinate used here and the maximums below zero, so the
        // first matching pixel sets all four. Tests check n before they trust the edges.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
    };
    // Both ends of the rectangle are inclusive and the colour must match exactly. A box found at
    // columns 36 to 49 is therefore 14 pixels wide.
    Box find(Rgb c, int x0, int y0, int x1, int y1) const {
        Box b;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (at(x, y) == packed(c)) {
                    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                    ++b.n;
                }
        return b;
    }
    // Counts bytes in the 8-bit font, so it gives the drawn width for ASCII text.
    int text_w(const std::string& s) const { return XTextWidth(font, s.data(), (int)s.size()); }

    Display* d = nullptr;
    Pixmap pm = 0;
    GC gc = nullptr;
    SStyle_Manager styles;
    // Borrowed from the style manager; TearDown does not free it.
    XFontStruct* font = nullptr;
    XImage* img = nullptr;
};

// A button 120 wide and 34 high, not yet attached. The literal coordinates in the button tests are
// derived from this rectangle.
GtkButton scan_button() {
    GtkButton b;
    b.x1 = 20, b.y1 = 124, b.x2 = 140, b.y2 = 158;
    b.text = "Scan";
    return b;
}

TEST_F(Draw, ButtonCaptionCentredFaceAndFocusRing) {
    GtkButton b = scan_button();
    attach(b);
    b.draw();
    grab();
    const int tw = text_w("Scan");
    // With 7-pixel glyphs "Scan" is 28 wide, so x is 20 + (120 - 28) / 2 = 66. The 2 is the least
    // margin left for a caption that fills the button.
    const int x = 20 + std::max(2, (120 - tw) / 2);
    const int base = 124 + (34 + font->ascent - font->descent) / 2;
    // Glyphs need not fill their cells, so the ink is held within the text's cell box and not
    // matched to exact edges.
    const Box ink = find(kFg, 20, 124, 140, 158);
    ASSERT_GT(ink.n, 0);
    EXPECT_GE(ink.x0, x);
    EXPECT_LT(ink.x1, x + tw);
    EXPECT_GE(ink.y0, base - font->ascent);
    EXPECT_LT(ink.y1, base + font->descent);
    EXPECT_EQ(at(30, 130), packed(kFace));
    EXPECT_EQ(at(80, 124), packed(kBorder));
    EXPECT_EQ(at(23, 140), packed(kFace));  // no ring yet

    // The ring is the focus colour, 3 pixels inside the edge.
    b.has_focus = true;
    b.draw();
    grab();
    const Rgb focus{60, 120, 200};
    EXPECT_EQ(at(23, 140), packed(focus));
    EXPECT_EQ(at(137, 140), packed(focus));
    EXPECT_EQ(at(80, 127), packed(focus));
    EXPECT_EQ(at(80, 155), packed(focus));
    EXPECT_EQ(at(24, 140), packed(kFace));
    EXPECT_EQ(at(80, 124), packed(kBorder));
}

TEST_F(Draw, DisabledCaptionAndPressedFace) {
    GtkButton b = scan_button();
    attach(b);
    b.enabled = false;
    b.draw();
    grab();
    EXPECT_GT(find({140, 140, 140}, 20, 124, 140, 158).n, 0);
    // The grey has to replace the normal caption colour, so not one pixel of kFg may remain.
    EXPECT_EQ(find(kFg, 20, 124, 140, 158).n, 0);
    EXPECT_EQ(at(30, 130), packed(kFace));

    // Drawn over the disabled button without clear(): the probe at (30, 130) changes only if the
    // widget repaints its own face.
    b.enabled = true;
    b.pressed = true;
    b.draw();
    grab();
    EXPECT_EQ(at(30, 130), packed(kPressed));
    EXPECT_GT(find(kFg, 20, 124, 140, 158).n, 0);
}

TEST_F(Draw, LongCaptionIsShortenedInsideTheButton) {
    GtkButton b = scan_button();
    attach(b);
    // The caption's 12 glyphs need 84 pixels and the button is now 40 wide. The search runs from
    // column 0 to 300, well past both edges, so text spilling out on either side would be found.
    b.x2 = b.x1 + 40;
    b.text = "Run selftest";
    b.draw();
    grab();
    const Box ink = find(kFg, 0, 124, 300, 158);
    ASSERT_GT(ink.n, 0);
    EXPECT_GE(ink.x0, b.x1 + 2);
    EXPECT_LE(ink.x1, b.x2 - 2);
}

TEST_F(Draw, CheckMarkDashAndEmptyBox) {
    GtkCheckButton c;
    attach(c);
    c.x1 = 345, c.y1 = 52, c.x2 = 475, c.y2 = 84;
    c.text = "By hour";
    // The box is 15 pixels in size, centred in the row and 2 pixels in from the left: by = 52 + 17
    // / 2 = 60 and bx = 347. Its centre comes to cx = 354, my = 67 after integer division.
    const int by = 52 + (32 - 15) / 2, bx = 347;
    const int my = (2 * by + 15) / 2, cx = (2 * bx + 15) / 2;
    // No state is set beforehand, so the mark expected here also fixes that a new check button
    // starts out active.
    c.draw();
    grab();
    // Butt-capped wide lines leave their end pixels to the server; probe
    // the corner and the middle of each stroke.
    EXPECT_EQ(at(cx - 1, my + 5), packed(kFg));
    EXPECT_GT(find(kFg, cx - 4, my + 1, cx - 2, my + 3).n, 0);
    EXPECT_GT(find(kFg, cx + 1, my - 1, cx + 3, my + 1).n, 0);
    EXPECT_EQ(find(kFg, bx + 1, by + 1, bx + 14, my - 7).n, 0);
    EXPECT_EQ(at(bx, by + 7), packed(kBorder));
    EXPECT_EQ(at(bx + 15, by + 7), packed(kBorder));
    const Box caption = find(kFg, 345 + 23, 52, 475, 84);
    EXPECT_GT(caption.n, 0);
    EXPECT_GE(caption.x0, 345 + 23);

    clear();
    c.active = false;
    c.draw();
    grab();
    EXPECT_EQ(find(kFg, bx + 1, by + 1, bx + 14, by + 14).n, 0);
    EXPECT_EQ(at(bx + 7, by + 7), packed(kWhite));

    clear();
    // The inconsistent state shows a dash even though active is false. It must lie in columns 350
    // to 359 and rows 66 to 68, with one column of play at its right end.
    c.inconsistent = true;
    c.draw();
    grab();
    const Box dash = find(kFg, bx + 1, by + 1, bx + 14, by + 14);
    ASSERT_GT(dash.n, 0);
    EXPECT_GE(dash.x0, bx + 3);
    EXPECT_LE(dash.x1, bx + 12);
    EXPECT_GE(dash.x1, bx + 11);
    EXPECT_GE(dash.y0, my - 1);
    EXPECT_LE(dash.y1, my + 1);
}

TEST_F(Draw, CheckBoxOnTheRight) {
    GtkCheckButton c;
    attach(c);
    c.x1 = 345, c.y1 = 52, c.x2 = 475, c.y2 = 84;
    c.box_right = 1;
    // The text is left at its default, which must not be empty, since caption ink is expected
    // below.
    c.draw();
    grab();
    const int by = 52 + 8;
    EXPECT_EQ(at(475 - 2, by + 7), packed(kBorder));  // box ends 2 px from the edge
    EXPECT_EQ(at(475 - 17, by + 7), packed(kBorder));
    // The box now spans columns 458 to 473, so the search stops at 457, just short of its left
    // border.
    const Box caption = find(kFg, 345, 52, 475 - 18, 84);
    ASSERT_GT(caption.n, 0);
    EXPECT_GE(caption.x0, 345 + 2);
    EXPECT_LT(caption.x0, 345 + 2 + 6);
}

GtkEntry file_entry(const std::string& text) {
    GtkEntry e;
    e.x1 = 145, e.y1 = 12, e.x2 = 740, e.y2 = 44;
    // Leaves the cursor after the last byte; the test without a font relies on that when it looks
    // for the cursor behind "abc".
    e.set_text(text);
    return e;
}

// The field's padding, the caret and the placeholder's gap grow with the
// face of the scale, as the other controls do; at scale 1 they are the
// first screen's.
TEST_F(Draw, EntryPaddingAndCaretScaleWithTheFace) {
    struct Case {
        double scale;
        int pad, caret_w, inset, gap;
    };
    const Case cases[] = {{1.0, 8, 2, 5, 3}, {1.5, 11, 2, 7, 4}, {2.0, 15, 4, 9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const std::string name = "scale " + std::to_string(c.scale);
        styles.add_style_ex(name, {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1,
                            vx_scaled_font_name(c.scale));
        GtkEntry e;
        attach(e);
        e.set_text("");
        e.style_name = name;
        e.x1 = vx_scaled(20, c.scale), e.y1 = vx_scaled(12, c.scale);
        e.x2 = vx_scaled(301, c.scale) - 1, e.y2 = vx_scaled(45, c.scale) - 1;
        EXPECT_EQ(e.pad(), c.pad);
        EXPECT_EQ(e.text_origin(), e.x1 + c.pad);
        // The caret of an empty focused field, at the text's start.
        e.has_focus = true;
        e.cursor_fg = Srgb{200, 0, 0};
        clear();
        e.draw();
        grab();
        const Rgb caret{200, 0, 0};
        const Box k = find(caret, e.x1 + 3, e.y1 + 3, e.x2 - 3, e.y2 - 3);
        ASSERT_GT(k.n, 0);
        // A wide line centred on the text's start, from inset to inset.
        EXPECT_EQ(k.x0, e.x1 + c.pad - c.caret_w / 2);
        EXPECT_EQ(k.x1 - k.x0 + 1, c.caret_w);
        EXPECT_EQ(k.y0, e.y1 + c.inset);
        EXPECT_EQ(k.y1, e.y2 - c.inset - 1);
        // The placeholder's first ink, a "|" in the middle of its cell, sits
        // the gap right of the caret's place.
        e.has_focus = false;
        e.placeholder = "|placeholder";
        clear();
        e.draw();
        grab();
        int first = -1;
        for (int x = e.x1 + 3; x < e.x2 - 3 && first < 0; ++x)
            for (int y = e.y1 + 3; y < e.y2 - 3; ++y)
                if (at(x, y) != packed(Rgb{e.bg.r, e.bg.g, e.bg.b})) {
                    first = x;
                    break;
                }
        EXPECT_GE(first, e.x1 + c.pad + c.gap);
        EXPECT_LE(first, e.x1 + c.pad + c.gap + e.resolve_style().font->max_bounds.width / 2);
    }
}

// The report view's padding grows with the face too, so its text keeps
// its distance from the frame at every scale.
TEST_F(Draw, ViewPaddingScalesWithTheFace) {
    const std::pair<double, int> cases[] = {{1.0, 6}, {1.5, 8}, {2.0, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string name = "view scale " + std::to_string(c.first);
        styles.add_style_ex(name, {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1,
                            vx_scaled_font_name(c.first));
        GtkTextView v;
        attach(v);
        v.style_name = name;
        EXPECT_EQ(v.pad_px(), c.second);
    }
}

TEST_F(Draw, DraggedSelectionBandAndCursor) {
    GtkEntry e = file_entry("abcdefgh");
    attach(e);
    // The origin and the byte offsets are measured with the style's font, so the entry has to be
    // attached before they are asked for.
    const int x0 = e.text_origin();
    // The press sets the anchor at byte 2 and the motion moves the cursor to byte 5. The press
    // must also give the entry focus, because the test expects a cursor and a focus outline
    // without setting has_focus.
    ASSERT_TRUE(e.on_button_press(x0 + e.char_x(2), 20, 1));
    ASSERT_TRUE(e.on_motion(x0 + e.char_x(5), 20));
    ASSERT_EQ(e.anchor, 2);
    ASSERT_EQ(e.cursor, 5);
    e.draw();
    grab();
    const Rgb band{180, 205, 245};
    const Box b = find(band, 145, 12, 740, 44);
    ASSERT_GT(b.n, 0);
    EXPECT_EQ(b.x0, x0 + e.char_x(2));
    // The cursor line (2 px) covers the band's last columns.
    EXPECT_LE(b.x1, x0 + e.char_x(5) - 1);
    EXPECT_GE(b.x1, x0 + e.char_x(5) - 2);
    EXPECT_EQ(b.y0, 12 + 4);
    // The field is 32 high and the band leaves 4 pixels above and below, so it covers rows 16 to
    // 39.
    EXPECT_EQ(b.y1, 12 + 4 + 24 - 1);
    const Box cur = find(kFg, x0 + e.char_x(5) - 1, 12, x0 + e.char_x(5) + 1, 12 + 8);
    ASSERT_GT(cur.n, 0);
    EXPECT_EQ(cur.y0, 12 + 5);
    // The focus outline is the accent colour.
    EXPECT_EQ(at(400, 12), packed({60, 120, 200}));
}

TEST_F(Draw, PasswordStarsSitOnTheRealBytes) {
    GtkEntry masked = file_entry("abc");
    attach(masked);
    masked.password = true;
    masked.draw();
    grab();
    // The pixels are copied because the next grab() destroys the image they come from.
    std::vector<unsigned long> a;
    for (int y = 12; y <= 44; ++y)
        for (int x = 145; x <= 740; ++x) a.push_back(at(x, y));
    clear();
    GtkEntry plain = file_entry("***");
    attach(plain);
    plain.draw();
    grab();
    std::vector<unsigned long> b;
    for (int y = 12; y <= 44; ++y)
        for (int x = 145; x <= 740; ++x) b.push_back(at(x, y));
    // A masked "abc" must match a plain "***" pixel for pixel: one star for each byte, in the same
    // places. The ink check that follows rules out two equally blank fields.
    EXPECT_TRUE(a == b);
    EXPECT_GT(find(kFg, 145, 12, 740, 44).n, 0);
    masked.reveal = true;
    clear();
    masked.draw();
    grab();
    std::vector<unsigned long> c;
    for (int y = 12; y <= 44; ++y)
        for (int x = 145; x <= 740; ++x) c.push_back(at(x, y));
    EXPECT_FALSE(a == c);
}

TEST_F(Draw, PlaceholderShownWhileEmptyEvenWithFocus) {
    GtkEntry e = file_entry("");
    attach(e);
    e.placeholder = "history file";
    e.has_focus = true;
    e.draw();
    grab();
    // The plain look's grey, darkened until it reads at 4.5:1 on the field.
    const Srgb grey = vx_legible({150, 150, 150}, {255, 255, 255}, kVxTextContrast);
    EXPECT_GE(vx_contrast(grey, {255, 255, 255}), 4.5);
    const Box ph = find({grey.r, grey.g, grey.b}, 145, 12, 740, 44);
    ASSERT_GT(ph.n, 0);
    // The cursor at the left edge of the text area, the placeholder right
    // of it with a gap: the cursor covers none of its first letter.
    const Box cur = find(kFg, 145 + 6, 17, 145 + 10, 39);
    EXPECT_GT(cur.n, 10);
    EXPECT_GE(ph.x0, cur.x1 + 2);
    EXPECT_LT(ph.x1, 145 + 8 + 3 + text_w("history file"));
}

// A text wider than the field, scrolled to either end, in both looks: no
// glyph is drawn over the frame; text stops inside the padding.
TEST_F(Draw, EntryTextIsClippedInsideTheFrame) {
    for (bool rounded : {false, true}) {
        SCOPED_TRACE(rounded ? "rounded" : "flat");
        xf::design_ref().applied = rounded;
        for (bool at_end : {false, true}) {
            SCOPED_TRACE(at_end ? "end" : "start");
            GtkEntry e = file_entry("/home/someone/" + std::string(120, 'W') + "/.bash_history");
            attach(e);
            e.has_focus = true;
            e.cursor = e.anchor = at_end ? static_cast<int>(e.text.size()) : 0;
            ASSERT_TRUE(e.on_key(at_end ? XK_End : XK_Home, ""));
            clear();
            e.draw();
            grab();
            const int pad = e.pad();
            // Text ink only between the paddings, a glyph cut where it leaves.
            const Box ink = find(kFg, 145, 12 + 3, 740, 44 - 3);
            ASSERT_GT(ink.n, 0);
            EXPECT_GE(ink.x0, 145 + pad - 2);
            EXPECT_LE(ink.x1, 740 - pad + 2);
        }
    }
}

TEST_F(Draw, NoFontMeasuresEightPixelsAByte) {
    SStyle_Manager bare;  // no style registered: no font, no text drawn
    bare.display = d;
    bare.window = pm;
    bare.gc = gc;
    GtkEntry e = file_entry("abc");
    attach(e, &bare);
    e.has_focus = true;
    e.draw();
    grab();
    // Without a font no glyphs are drawn, so the kFg pixels found are the cursor alone. Three
    // bytes at 8 pixels put it at 145 + 8 + 24 = 177, covering columns 176 and 177.
    const Box cur = find(kFg, 145, 12, 740, 44);
    ASSERT_GT(cur.n, 0);
    EXPECT_LE(cur.x0, 145 + 8 + 24);
    EXPECT_GE(cur.x1, 145 + 8 + 24 - 1);
    EXPECT_LE(cur.x1 - cur.x0, 1);

    clear();
    GtkTextView v;
    attach(v, &bare);
    v.x1 = 20, v.y1 = 196, v.x2 = 740, v.y2 = 512;
    v.set_text("ab\ncd");
    v.has_focus = true;
    // Byte 4 lies between "c" and "d", as the newline is byte 2. That is one 8-pixel step into the
    // second row, and without a font a row is 16 pixels high.
    v.cursor = 4;
    v.draw();
    grab();
    const Box vc = find(kFg, 20, 196, 740, 512);
    ASSERT_GT(vc.n, 0);
    EXPECT_LE(vc.x0, 20 + 6 + 8);
    EXPECT_GE(vc.x1, 20 + 6 + 8 - 1);
    EXPECT_EQ(vc.y0, 196 + 6 + 16 + 1);
    EXPECT_GE(vc.y1, 196 + 6 + 16 + 16 - 4);  // the butt-capped end is the server's
    EXPECT_LE(vc.y1, 196 + 6 + 16 + 16 - 3);

    // A cursor rows below the view is not drawn; scrolled to, it is.
    std::string many;
    // The final newline opens an empty row, so there are 101 rows and the cursor at the end of the
    // text is on row 100.
    for (int i = 0; i < 100; ++i) many += "row\n";
    v.set_text(many);
    v.cursor = static_cast<int>(many.size());
    clear();
    v.draw();
    grab();
    EXPECT_EQ(find(kFg, 20, 196, 740, 512).n, 0);
    // Makes row 100 the last visible one, at index visible_rows() - 1 counted from the top of the
    // view.
    v.top_row = 100 - v.visible_rows() + 1;
    clear();
    v.draw();
    grab();
    const Box last = find(kFg, 20, 196, 740, 512);
    ASSERT_GT(last.n, 0);
    EXPECT_EQ(last.y0, 196 + 6 + 16 * (v.visible_rows() - 1) + 1);
    EXPECT_LE(last.x0, 26);

    clear();
    GtkButton b = scan_button();
    attach(b, &bare);
    // Nothing is compared for the button and the label; they just have to draw without a style.
    b.draw();  // shapes without text
    GtkLabel l;
    attach(l, &bare);
    l.x1 = 20, l.y1 = 168, l.x2 = 740, l.y2 = 190;
    l.draw();
    grab();
}

TEST_F(Draw, TextViewRowsAndCursor) {
    GtkTextView v;
    attach(v);
    v.x1 = 20, v.y1 = 196, v.x2 = 740, v.y2 = 512;
    v.set_text("ab\ncd");
    v.has_focus = true;
    v.cursor = 4;
    v.draw();
    grab();
    // A row is the font's height plus 4 pixels, and the text starts 6 pixels inside the view on
    // both axes.
    const int rh = font->ascent + font->descent + 4;
    const int y0 = 196 + 6 + rh;  // second row
    const int cx = 20 + 6 + text_w("c");
    const Box cur = find(kFg, cx - 1, y0, cx + 1, y0 + rh);
    ASSERT_GT(cur.n, 0);
    EXPECT_EQ(cur.y0, y0 + 1);
    EXPECT_GE(cur.y1, y0 + rh - 4);
    EXPECT_LE(cur.y1, y0 + rh - 3);
    const Box row0 = find(kFg, 20, 196, 740, 196 + 6 + rh - 1);
    ASSERT_GT(row0.n, 0);
    EXPECT_GE(row0.x0, 26);
    EXPECT_LT(row0.x1, 26 + text_w("ab"));
    EXPECT_EQ(at(400, 300), packed(kWhite));
    EXPECT_EQ(at(400, 196), packed({60, 120, 200}));  // focus outline

    // Scrolled past the cursor's row: no cursor, rows from top_row.
    clear();
    // Row 1, "cd", moves up to the first row's place, while the cursor at byte 1 belongs to row 0,
    // which is scrolled away. Hence there is ink in the first row and none below it.
    v.top_row = 1;
    v.cursor = 1;
    v.draw();
    grab();
    EXPECT_EQ(find(kFg, 20, 196 + 6 + rh, 740, 512).n, 0);
    EXPECT_GT(find(kFg, 20, 196, 740, 196 + 6 + rh - 1).n, 0);
}

TEST_F(Draw, LabelAlignmentAndDisabledColour) {
    GtkLabel l;
    attach(l);
    l.x1 = 20, l.y1 = 57, l.x2 = 135, l.y2 = 79;
    l.text = "Top N:";
    l.xalign = 1.0;
    l.draw();
    grab();
    const Box ink = find(kFg, 0, 40, 300, 100);
    ASSERT_GT(ink.n, 0);
    EXPECT_LE(ink.x1, 135 - 2 - 1);
    // Right-aligned text ends 2 pixels inside x2. "Top N:" is 42 pixels wide, so its cells run
    // from column 91 to 132.
    EXPECT_GE(ink.x0, 135 - 2 - text_w("Top N:"));
    const int lh = font->ascent + font->descent + 2;
    EXPECT_GE(ink.y0, 57 + (22 - lh) / 2);
    EXPECT_LT(ink.y1, 57 + (22 - lh) / 2 + lh);
    EXPECT_EQ(at(25, 60), packed(kWhite));  // no background painted

    // A label does not paint its background, so without this the black text of the first drawing
    // would still be there.
    clear();
    l.enabled = false;
    l.xalign = 0.0;
    l.draw();
    grab();
    EXPECT_EQ(find(kFg, 0, 40, 300, 100).n, 0);
    const Box dis = find({140, 140, 140}, 0, 40, 300, 100);
    ASSERT_GT(dis.n, 0);
    EXPECT_GE(dis.x0, 22);
}

TEST_F(Draw, LabelHighlightAndOverflowingLines) {
    GtkLabel l;
    attach(l);
    l.x1 = 20, l.y1 = 92, l.x2 = 740, l.y2 = 114;
    l.text = "abcdef";
    l.selectable = true;
    l.sel_start = 2;
    l.sel_end = 4;
    l.draw();
    grab();
    const Box hl = find({160, 190, 230}, 0, 80, 800, 130);
    ASSERT_GT(hl.n, 0);
    // The selection is half open, bytes 2 and 3. With 7-pixel glyphs the highlight runs from
    // column 22 + 14 = 36 to 22 + 28 - 1 = 49.
    EXPECT_EQ(hl.x0, 22 + text_w("ab"));
    EXPECT_EQ(hl.x1, 22 + text_w("abcd") - 1);

    clear();
    l.sel_start = 40;  // past the end: nothing to highlight, no failure
    l.sel_end = 50;
    l.draw();
    grab();
    EXPECT_EQ(find({160, 190, 230}, 0, 80, 800, 130).n, 0);

    // Three wrapped lines in a label that holds one: the block starts above
    // the label, and the line that would pass y2 is left out.
    clear();
    l.selectable = false;
    l.wrap = true;
    // Leaves room for exactly one word between the 2-pixel margins, so the text wraps into three
    // lines.
    l.x2 = 20 + 4 + text_w("abcdef");
    l.text = "abcdef abcdef abcdef";
    l.draw();
    grab();
    const Box ink = find(kFg, 0, 0, 800, 300);
    ASSERT_GT(ink.n, 0);
    const int lh = font->ascent + font->descent + 2;
    // With lh = 15 this is 92 + (-23) / 2 = 81. The lines would start at 81, 96 and 111; the third
    // would end at 125, past y2 = 114, so ink has to stop above 111.
    const int top = 92 + (22 - 3 * lh) / 2;  // negative offset, truncated toward zero
    ASSERT_LT(top, 92);
    EXPECT_GE(ink.y0, top);
    EXPECT_LT(ink.y0, top + lh);
    EXPECT_GT(find(kFg, 0, top + lh, 800, top + 2 * lh - 1).n, 0);
    EXPECT_LT(ink.y1, top + 2 * lh);
}

TEST_F(Draw, RoundedDesignCutsCornersAndKeepsCaption) {
    // Global switch, read when the widgets draw; TearDown resets it.
    xf::design_ref().applied = true;
    GtkButton b = scan_button();
    attach(b);
    b.draw();
    grab();
    EXPECT_NE(at(20, 124), at(80, 141));  // the corner is outside the card
    const Box ink = find(kFg, 20, 124, 140, 158);
    ASSERT_GT(ink.n, 0);
    // Rounded drawing asks for a margin of at least 14. "Scan" is short enough that centring still
    // decides: (120 - 28) / 2 = 46.
    EXPECT_GE(ink.x0, 20 + std::max(14, (120 - text_w("Scan")) / 2));

    GtkEntry e = file_entry("abc");
    attach(e);
    e.has_focus = true;
    e.draw();
    grab();
    const Box cur = find(kFg, 145, 12, 740, 44);
    ASSERT_GT(cur.n, 0);
    const int x0 = 145 + 14;  // the rounded inset
    EXPECT_GE(cur.x0, x0);
}

// With a proportional font the row search starts from inexact guesses; it
// must still give the rows of the byte-at-a-time rule.
TEST_F(Draw, TextViewRowsWithProportionalFontMatchPlainRule) {
    const char* names[] = {"-*-helvetica-medium-r-normal--14-*",
                           "-*-*-medium-r-normal--14-*-*-*-p-*-iso8859-1",
                           "-*-*-regular-r-normal--14-*-*-*-p-*-iso8859-1"};
    XFontStruct* prop = nullptr;
    std::string name;
    // Takes the first pattern the server can satisfy. The same name goes into the style below, so
    // the test and the view measure with the same font.
    for (const char* n : names)
        if ((prop = xf::load_font_cached(d, n))) {
            name = n;
            break;
        }
    if (!prop) GTEST_SKIP() << "no proportional font on this server";
    // Has neither window nor GC, because this test calls build_lines() and draws nothing.
    SStyle_Manager m;
    m.display = d;
    m.screen = VXXDefaultScreen(d);
    m.add_style_ex("default", {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 1, name);
    ASSERT_EQ(m.styles.size(), 1u);
    auto w = [&](const std::string& t, int s, int n) {
        return XTextWidth(prop, t.data() + s, n);
    };
    // The fixed seed gives the same texts and widths on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(11);
    const char alphabet[] = "iIlWmw.  \n";
    for (int round = 0; round < 200; ++round) {
        std::string t;
        const int len = static_cast<int>(rng() % (round % 2 ? 1500 : 200));
        // Index 9 is the newline, so only every fourth round can contain one; the others are a
        // single long paragraph. Narrow and wide letters are mixed to throw off guesses based on
        // an average width, and the doubled space makes breaks more frequent.
        for (int i = 0; i < len; ++i) t.push_back(alphabet[rng() % (round % 4 ? 9 : 10)]);
        GtkTextView v;
        v.styles = &m;
        v.x1 = 0, v.y1 = 0, v.x2 = 40 + static_cast<int>(rng() % 400), v.y2 = 100;
        v.set_text(t);
        // The width available to a row: the view less the padding on both sides and 4 more pixels.
        const int a = v.w() - 2 * v.pad_px() - 4;
        std::vector<GtkTextView::Row> want;
        int p = 0;
        // One pass per paragraph, with e at its newline or at the end of the text. Empty text
        // still gives one row, {0, 0}.
        for (;;) {
            int e = p;
            while (e < len && t[e] != '\n') ++e;
            for (int s0 = p;;) {
                if (w(t, s0, e - s0) <= a) {
                    want.push_back({s0, e - s0});
                    break;
                }
                int i = 1, space = 0;
                // Ends because the rest of the paragraph is known to be too wide. On exit i - 1
                // bytes fit, and space counts the bytes up to and including the last blank that
                // fits. If "ii W" fits and "ii WW" does not, i is 5 and space is 3.
                for (; w(t, s0, i) <= a; ++i)
                    if (t[s0 + i - 1] == ' ') space = i;
                // Breaks after the last blank, which stays on the row, or else at the last byte
                // that fits. At least one byte is taken, so a glyph wider than the view cannot
                // stall the loop.
                const int rl = space ? space : std::max(1, i - 1);
                want.push_back({s0, rl});
                s0 += rl;
                // Reached when the last byte alone is too wide; without it an extra empty row
                // would be added.
                if (s0 >= e) break;
            }
            if (e >= len) break;
            // Skips the newline. For text ending in one, p equals len and the next pass adds an
            // empty last row: "a\n" gives {0, 1} and {2, 0}.
            p = e + 1;
        }
        std::vector<GtkTextView::Row> got;
        v.build_lines(got);
        SCOPED_TRACE(::testing::Message() << "width " << v.w() << " text " << t);
        ASSERT_EQ(got, want);
    }
}

// The check box is a square with a check mark in both looks: rounded, its
// corners stay nearly square (a circle would leave them empty), and the
// mark's strokes are inside.
TEST_F(Draw, CheckBoxIsASquareWithAMarkInEveryLook) {
    for (bool rounded : {false, true}) {
        SCOPED_TRACE(rounded ? "rounded" : "flat");
        xf::design_ref().applied = rounded;
        GtkCheckButton c;
        attach(c);
        c.x1 = 345, c.y1 = 52, c.x2 = 475, c.y2 = 84;
        c.text = "By hour";
        c.box_fill = Srgb{225, 225, 225};
        const int bs = c.box_size();
        ASSERT_EQ(bs, 15);
        const int by = 52 + (32 - bs) / 2, bx = 347;
        clear();
        c.draw();
        grab();
        // Two pixels in from each corner the box is drawn, not the page.
        for (int cx : {bx + 2, bx + bs - 2})
            for (int cy : {by + 2, by + bs - 2}) EXPECT_NE(at(cx, cy), packed(kWhite)) << cx << "," << cy;
        const Box mark = find(kFg, bx + 1, by + 1, bx + bs - 1, by + bs - 1);
        EXPECT_GT(mark.n, 12);
        EXPECT_GE(mark.x0, bx + 2);
        EXPECT_LE(mark.x1, bx + bs - 2);
    }
}

// Under the pointer: a button's face leans toward the accent, keeping its
// caption; the check box's edge takes the accent. Leaving ends both.
TEST_F(Draw, HoverFeedbackOnButtonAndCheckBox) {
    GtkButton b = scan_button();
    attach(b);
    b.draw();
    grab();
    const unsigned long face = at(30, 141);
    EXPECT_FALSE(b.on_motion(10, 10));
    EXPECT_TRUE(b.on_motion(80, 141));
    EXPECT_FALSE(b.on_motion(81, 141));
    b.draw();
    grab();
    EXPECT_NE(at(30, 141), face);
    const Srgb lean = vx_hover_face({225, 225, 225}, {60, 120, 200});
    EXPECT_EQ(at(30, 141), packed({lean.r, lean.g, lean.b}));
    EXPECT_GT(find(kFg, 20, 124, 140, 158).n, 10) << "the caption stays";
    EXPECT_TRUE(b.on_motion(300, 300));
    EXPECT_FALSE(b.hover);

    GtkCheckButton c;
    attach(c);
    c.x1 = 345, c.y1 = 52, c.x2 = 475, c.y2 = 84;
    const int by = 52 + (32 - 15) / 2, bx = 347;
    EXPECT_TRUE(c.on_motion(400, 68));
    clear();
    c.draw();
    grab();
    EXPECT_EQ(at(bx, by + 7), packed({60, 120, 200}));
    c.enabled = false;
    EXPECT_TRUE(c.on_motion(400, 68)) << "a disabled box shows no hover";
    EXPECT_FALSE(c.hover);
}

TEST_F(Draw, CheckButtonFocusRingOnlyWhileFocused) {
    GtkCheckButton c;
    attach(c);
    c.x1 = 345, c.y1 = 52, c.x2 = 475, c.y2 = 84;
    c.text = "By hour";
    c.draw();
    grab();
    const Rgb focus{60, 120, 200};
    EXPECT_EQ(find(focus, 340, 48, 480, 88).n, 0);
    std::vector<unsigned long> before;
    // One row of pixels through box and caption, kept from the unfocused drawing. With focus, just
    // its two end pixels may differ, which shows that the ring does not shift the contents.
    for (int x = 345; x <= 475; ++x) before.push_back(at(x, 70));
    c.has_focus = true;
    clear();
    c.draw();
    grab();
    EXPECT_EQ(at(400, 52), packed(focus));
    EXPECT_EQ(at(400, 84), packed(focus));
    EXPECT_EQ(at(345, 70), packed(focus));
    EXPECT_EQ(at(475, 70), packed(focus));
    EXPECT_EQ(find(focus, 346 + 6, 53, 474 - 6, 83).n, 0);  // inside, past the corners: as before
    for (int x = 346; x < 475; ++x) EXPECT_EQ(at(x, 70), before[static_cast<std::size_t>(x - 345)]);
}

TEST_F(Draw, ScrollBarOnlyForTallTextAndFollowsTheView) {
    GtkTextView v;
    attach(v);
    v.x1 = 20, v.y1 = 196, v.x2 = 740, v.y2 = 512;
    const Rgb track{235, 235, 235}, thumb{160, 160, 160};
    v.set_text("short\ntext");
    v.draw();
    grab();
    EXPECT_EQ(find(thumb, 20, 196, 740, 512).n, 0);
    EXPECT_EQ(find(track, 20, 196, 740, 512).n, 0);

    std::string many;
    for (int i = 0; i < 200; ++i) many += "row " + std::to_string(i) + "\n";
    v.set_text(many);
    clear();
    v.draw();
    grab();
    // Taken while the view is at the top, so the thumb starts where the track starts and only the
    // track's lower part is visible. Scrolling leaves the track's ends unchanged, so b.track_y0
    // and b.track_y1 also serve for the last check.
    const GtkTextView::Bar b = v.scroll_bar();
    ASSERT_TRUE(b.shown);
    const Box th = find(thumb, 20, 196, 740, 512);
    EXPECT_EQ(th.x0, 740 - 3 - GtkTextView::kBarWidth + 1);
    EXPECT_EQ(th.x1, 740 - 3);
    EXPECT_EQ(th.y0, b.track_y0);
    EXPECT_EQ(th.y1, b.thumb_y1);
    const Box tr = find(track, 20, 196, 740, 512);
    EXPECT_EQ(tr.y1, b.track_y1);
    EXPECT_EQ(tr.x0, th.x0);
    // No text pixel reaches the bar's columns.
    EXPECT_EQ(find(kFg, th.x0 - 1, 196, 740, 512).n, 0);
    // Scrolled to the end, the thumb sits at the bottom.
    v.on_button_press(400, 300, 5);
    // Overrides whatever the wheel step in the line above did, so the end position does not depend
    // on the step size.
    v.top_row = v.max_top_row();
    clear();
    v.draw();
    grab();
    const Box end = find(thumb, 20, 196, 740, 512);
    EXPECT_EQ(end.y1, b.track_y1);
    EXPECT_GT(end.y0, b.track_y0);
}

TEST_F(Draw, Utf8TextUsesTheIso10646FontAndAsciiIsUnchanged) {
    XFontStruct* uf = xf::unicode_font_for(d, font);
    ASSERT_NE(uf, nullptr);
    ASSERT_NE(uf, font) << "no ISO 10646 font: install xfonts-base";
    // Equal heights let text in either font share the same row layout.
    EXPECT_EQ(uf->ascent + uf->descent, font->ascent + font->descent);
    EXPECT_TRUE(xf::font_has_glyph(uf, 0xFC));
    EXPECT_TRUE(xf::font_has_glyph(uf, 0x2026));
    EXPECT_FALSE(xf::font_has_glyph(font, 0x2026));
    // Seven bytes but five characters, so five glyph widths. The literal is split before "e"
    // because a hex escape would otherwise take that letter as another digit.
    EXPECT_EQ(xf::utf8_width(d, font, "gr\xC3\xBC\xC3\x9F" "e"), 5 * font->max_bounds.width);

    // ASCII through draw_utf8 is the 8-bit call, pixel for pixel.
    XSetFont(d, gc, font->fid);
    // clear() left the foreground white, so the colour and the font are both set before drawing
    // directly.
    XSetForeground(d, gc, packed(kFg));
    XDrawString(d, pm, gc, 10, 20, "Scan it", 7);
    xf::draw_utf8(d, pm, gc, font, 10, 40, "Scan it");
    grab();
    // The baselines are 20 rows apart, so each pixel is compared with the one 20 rows below it.
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 70; ++x) ASSERT_EQ(at(x, 5 + y), at(x, 25 + y)) << x << "," << y;

    // An entry shows "ü": with ink where the 8-bit font could not draw it.
    clear();
    GtkEntry e = file_entry("\xC3\xBC");
    attach(e);
    e.draw();
    grab();
    const Box u = find(kFg, 145, 12, 740, 44);
    ASSERT_GT(u.n, 3);
    EXPECT_GE(u.x0, e.text_origin());
    // The two bytes must take up one 7-pixel cell, not two.
    EXPECT_LT(u.x1, e.text_origin() + 7);
    // The umlaut's dots sit above the x-height: two rows of ink at least.
    EXPECT_GE(u.y1 - u.y0, 6);
}

// Arabic in a field is joined and drawn right to left, as in the report:
// the field's ink is that of the whole text drawn at its origin.
TEST_F(Draw, EntryJoinsArabicAsTheReportDoes) {
    const std::string key = "git \xD8\xA8\xD8\xAD\xD8\xAB";  // "git بحث"
    GtkEntry e = file_entry(key);
    attach(e);
    e.draw();
    grab();
    std::vector<unsigned long> field;
    for (int y = 14; y < 43; ++y)
        for (int x = 150; x < 300; ++x) field.push_back(at(x, y));
    clear();
    e.draw_field_frame(e.resolve_style(), e.bg, e.focus_border);
    XSetFont(d, gc, font->fid);
    XSetForeground(d, gc, packed(kFg));
    xf::draw_utf8(d, pm, gc, font, e.text_origin(), 12 + (32 + font->ascent - font->descent) / 2, key);
    grab();
    std::vector<unsigned long> whole;
    for (int y = 14; y < 43; ++y)
        for (int x = 150; x < 300; ++x) whole.push_back(at(x, y));
    EXPECT_EQ(field, whole);
}

TEST_F(Draw, LabelCutWithEllipsisAtItsRightEdge) {
    GtkLabel l;
    attach(l);
    l.x1 = 20, l.y1 = 520, l.x2 = 200, l.y2 = 542;
    l.text = std::string(60, 'x');  // 420 pixels in 181
    l.draw();
    grab();
    const Box ink = find(kFg, 0, 515, 799, 545);
    ASSERT_GT(ink.n, 0);
    EXPECT_LE(ink.x1, 200);
    // The text starts at column 22 and may use column 200 too, which gives 179 pixels. That is
    // room for 25 glyphs: 22 letters and three dots, 175 pixels in all.
    const std::string fit = xf::utf8_fit(d, font, l.text, 200 + 1 - 22);
    EXPECT_EQ(fit.substr(fit.size() - 3), "...");
    EXPECT_LE(text_w(fit), 179);
    // Non-ASCII text ends with the one-glyph ellipsis of the ISO 10646 font.
    const std::string wide = xf::utf8_fit(d, font, std::string(30, 'x') + "\xC3\xBC", 70);
    // Ten glyphs fit in 70 pixels, and the ellipsis takes one of them, leaving nine letters.
    EXPECT_EQ(wide, std::string(9, 'x') + "\xE2\x80\xA6");
    EXPECT_EQ(xf::utf8_fit(d, font, "fits", 70), "fits");
    // Three dots would need 21 pixels, so the text is cut to the two letters that fit.
    EXPECT_EQ(xf::utf8_fit(d, font, "abcdef", 14), "ab");  // no room for dots
    // Text that fits is drawn as before.
    clear();
    l.text = "Scanned 12 lines";
    l.draw();
    grab();
    const Box whole = find(kFg, 0, 515, 799, 545);
    EXPECT_GE(whole.x0, 22);
    EXPECT_GT(whole.x1, 22 + text_w(l.text) - 7);  // the last glyph is there
    EXPECT_LT(whole.x1, 22 + text_w(l.text));
}

TEST_F(Draw, ThemeBandTextIsDrawnInItsOwnColour) {
    // The theme is active only while the entry is created and filled, and is cleared before
    // drawing. The theme's colours are still expected, so the entry must pick them up at that
    // point. The pointer is global and TearDown does not reset it.
    vx_theme_active_ref() = vx_theme_by_name("solarized-light");
    GtkEntry e = file_entry("abcdef");
    vx_theme_active_ref() = nullptr;
    attach(e);
    const VxReadable r = vx_theme_readable(*vx_theme_by_name("solarized-light"));
    // If the two colours were equal, the search for selected text would also match the unselected
    // letters.
    ASSERT_NE(packed({r.band_text.r, r.band_text.g, r.band_text.b}), packed(kFg));
    e.has_focus = true;
    e.anchor = 1;
    e.cursor = 3;
    e.draw();
    grab();
    const int x0 = e.text_origin();
    const Rgb band{r.band.r, r.band.g, r.band.b}, over{r.band_text.r, r.band_text.g, r.band_text.b};
    EXPECT_GT(find(band, 145, 12, 740, 44).n, 0);
    const Box sel = find(over, 145, 12, 740, 44);
    ASSERT_GT(sel.n, 0);
    EXPECT_GE(sel.x0, x0 + e.char_x(1));
    EXPECT_LT(sel.x1, x0 + e.char_x(3));
    // Outside the band the text keeps the style's colour.
    EXPECT_GT(find(kFg, x0, 12, x0 + e.char_x(1) - 1, 44).n, 0);
}

TEST_F(Draw, ViewShowsStrayBytesAsQuestionMarksAndSelectionBand) {
    GtkTextView v;
    attach(v);
    v.x1 = 20, v.y1 = 196, v.x2 = 740, v.y2 = 512;
    // Draws a text on a fresh background and returns a copy of the upper left part of the view, so
    // two texts can be compared by their pixels.
    const auto rows_image = [&](const std::string& t) {
        clear();
        v.set_text(t);
        v.draw();
        grab();
        std::vector<unsigned long> px;
        for (int y = 200; y < 240; ++y)
            for (int x = 20; x < 200; ++x) px.push_back(at(x, y));
        return px;
    };
    // The replacement rule of the report: each stray byte is one '?'.
    EXPECT_TRUE(rows_image("ab\xFF\xFE" "c\nd\xE4\xB8") == rows_image("ab??c\nd??"));
    // Valid UTF-8 is drawn with its own glyphs.
    EXPECT_FALSE(rows_image("gr\xC3\xBC\xC3\x9F" "e") == rows_image("gr??e"));

    // A selection across a row end: band under the selected glyphs only.
    v.set_text("hello\nworld");
    // Bytes 3 to 7 are selected: "lo", the newline and "wo". The newline gets no band of its own,
    // so the first band ends with "hello". No focus is set, so no cursor line hides the last
    // column and the edges can be matched exactly.
    v.anchor = 3;
    v.cursor = 8;
    clear();
    v.draw();
    grab();
    const Rgb band{180, 205, 245};
    const int rh = font->ascent + font->descent + 4;
    const Box first = find(band, 20, 196 + 6, 740, 196 + 6 + rh - 1);
    const Box second = find(band, 20, 196 + 6 + rh, 740, 196 + 6 + 2 * rh - 1);
    ASSERT_GT(first.n, 0);
    ASSERT_GT(second.n, 0);
    EXPECT_EQ(first.x0, 26 + text_w("hel"));
    EXPECT_EQ(first.x1, 26 + text_w("hello") - 1);
    EXPECT_EQ(second.x0, 26);
    EXPECT_EQ(second.x1, 26 + text_w("wo") - 1);
    EXPECT_EQ(v.selected_text(), "lo\nwo");
}

}  // namespace

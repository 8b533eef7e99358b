// Label text rules: mnemonics and word wrap, measured without a font.
// gtest first: Xlib defines macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "gtk_label.h"

#include "vx_theme.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(GtkLabel, MnemonicTable) {
    // A single & is dropped and the character after it stays, while a pair gives one literal &.
    // "&&&x" is read from the left as a pair and then a mark on x, which gives "&x". A mark at the
    // very end has nothing to mark and vanishes.
    const std::pair<std::string, std::string> cases[] = {
        {"&File", "File"}, {"a&&b", "a&b"}, {"end&", "end"}, {"&&&x", "&x"},
        {"&", ""}, {"", ""}, {"no marks", "no marks"}, {"&&", "&"},
    };
    GtkLabel l;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        l.text = c.first;
        EXPECT_EQ(l.wrap_lines(SStyle()), Lines{c.second});
    }
    l.use_mnemonic = false;
    l.text = "&File";
    EXPECT_EQ(l.wrap_lines(SStyle()), Lines{"&File"});
}

TEST(GtkLabel, WrapTable) {
    struct Case {
        const char* name;
        int width;  // w; flat padding 2 leaves w - 4 for text
        bool wrap;
        std::string text;
        Lines lines;
    };
    // Width 44 leaves 40 px, room for the 5 bytes of "ab cd"; at 43 the 39 px left are too few.
    // Marks are removed before measuring, so "&ab &cd" takes 5 bytes and not 7. A word wider than
    // the label gets a line of its own and is not cut.
    const Case cases[] = {
        {"off keeps newlines in one line", 44, false, "ab cd\nef", {"ab cd\nef"}},
        {"fits", 44, true, "ab cd", {"ab cd"}},
        {"one pixel short", 43, true, "ab cd", {"ab", "cd"}},
        {"breaks at spaces", 44, true, "ab cd ef gh", {"ab cd", "ef gh"}},
        {"long word alone", 44, true, "abcdefghij k", {"abcdefghij", "k"}},
        {"no spaces never breaks", 20, true, "abcdefghijklmnop", {"abcdefghijklmnop"}},
        {"double space is an empty word", 60, true, "ab  cd", {"ab  cd"}},
        {"empty word at a break is absorbed", 36, true, "abcd  ef", {"abcd", "ef"}},
        {"mnemonics before wrapping", 44, true, "&ab &cd &ef", {"ab cd", "ef"}},
        {"empty", 44, true, "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The right edge is set from the left one, so the label's width is exactly the row's
        // value.
        GtkLabel* l = new_widget<GtkLabel>(VxWindowContext{}, 20, 17, 20 + c.width, 39);
        l->text = c.text;
        l->wrap = c.wrap;
        EXPECT_EQ(l->wrap_lines(SStyle()), c.lines);
        delete l;
    }
}

TEST(GtkLabel, RoundedPaddingNarrowsWrapWidth) {
    GtkLabel l;
    l.x1 = 0, l.x2 = 100, l.y2 = 22;
    l.wrap = true;
    l.text = "abcd efgh ijk";  // 104 px; 9 bytes = 72 px
    // The design is global state, so it is saved here and put back at the end for the tests that
    // follow.
    xf::Design saved = xf::design_ref();
    EXPECT_EQ(l.wrap_lines(SStyle()), (Lines{"abcd efgh", "ijk"}));
    xf::design_ref().applied = true;  // padding lround(16 * 0.9) = 14: 72 px left
    EXPECT_EQ(l.wrap_lines(SStyle()), (Lines{"abcd efgh", "ijk"}));
    xf::design_ref().base_radius = 20;  // 18: 64 px left
    // "abcd efgh" needs 72 px and no longer fits in 64. The break moves forward, and "efgh ijk"
    // with 8 bytes fills the second line exactly.
    EXPECT_EQ(l.wrap_lines(SStyle()), (Lines{"abcd", "efgh ijk"}));
    xf::design_ref() = saved;
}

TEST(GtkLabel, DefaultsAndSetText) {
    vx_theme_active_ref() = nullptr;
    GtkLabel* l = new_widget<GtkLabel>(VxWindowContext{}, 20, 57, 135, 79);
    l->text = "Top N:";
    EXPECT_EQ(l->type_name, "GtkLabel");
    EXPECT_DOUBLE_EQ(l->yalign, 0.5);
    EXPECT_EQ(l->selection_bg.r, 160);
    l->sel_start = 1;
    l->sel_end = 3;
    // The old selection offsets would point into text that is gone, so new text resets both to -1.
    l->set_text("status");
    EXPECT_EQ(l->text, "status");
    EXPECT_EQ(l->sel_start, -1);
    EXPECT_EQ(l->sel_end, -1);
    delete l;
    vx_theme_active_ref() = vx_theme_by_name("dracula");
    // The colours are read during construction, so the theme needs to be active only for this
    // line.
    GtkLabel t;
    vx_theme_active_ref() = nullptr;
    EXPECT_EQ(t.disabled_fg.r, 0x62);  // muted
    EXPECT_EQ(t.selection_bg.r, 0x34);  // surface
}

}  // namespace

// Text view rows, cursor movement and the read-only key rules, without a
// display: no font, so every byte is 8 pixels and every row 16.
// gtest first: Xlib defines macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "gtk_text_view.h"

#include "vx_theme.h"

#include <random>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<GtkTextView::Row>;

// Flat look: pad 6, so the text width available for wrapping is w - 16.
GtkTextView view_for_width(int avail, const std::string& text) {
    // The wrapping width is the view's width less two pads of 6 and 4 more pixels, so x2 adds 16
    // to avail. The view does not start at 0, so mouse tests must add the origin: text begins at
    // x1 + 6 and the first row at y 26.
    GtkTextView v;
    v.x1 = 10;
    v.y1 = 20;
    v.x2 = 10 + avail + 16;
    v.y2 = 20 + 12 + 16 * 5;  // five visible rows
    // Unlike the entry, set_text here leaves the cursor at 0 and the view at the top.
    v.set_text(text);
    return v;
}

// A row is a start byte and a length. The newline belongs to no row: "ab\n" gives {0, 2} and then
// {3, 0}.
Rows rows_of(const GtkTextView& v) {
    Rows r;
    r.push_back({99, 99});  // build_lines must clear what it is given
    v.build_lines(r);
    return r;
}

TEST(GtkTextViewRows, Table) {
    struct Case {
        const char* name;
        int avail;
        bool wrap;
        std::string text;
        Rows rows;
    };
    // At 80 pixels ten bytes fit in a row. In "aaaa bbbb cccc" the tenth byte is a space, so the
    // row ends after it. In "aaaaaaaaaa bb" the space is the eleventh byte and does not fit, so
    // the word is cut at 10 and the space opens the next row. A width of 10 or less turns wrapping
    // off, while 11 wraps with one byte per row.
    const std::vector<Case> cases = {
        {"empty text", 80, true, "", {{0, 0}}},
        {"final newline gives empty last row", 80, true, "ab\n", {{0, 2}, {3, 0}}},
        {"blank paragraphs", 80, true, "\n\n", {{0, 0}, {1, 0}, {2, 0}}},
        {"fits exactly", 80, true, "0123456789", {{0, 10}}},
        {"space stays on upper row", 80, true, "aaaa bbbb cccc", {{0, 10}, {10, 4}}},
        {"last fitting space wins", 80, true, "aa bb cc dd ee", {{0, 9}, {9, 5}}},
        {"space that overflows is not a break", 80, true, "aaaaaaaaaa bb", {{0, 10}, {10, 3}}},
        {"long word breaks inside", 80, true, "abcdefghijklmnopqrstuvwxy", {{0, 10}, {10, 10}, {20, 5}}},
        {"no wrap keeps one row", 80, false, "aaaa bbbb cccc dddd", {{0, 19}}},
        {"narrow view never wraps", 10, true, "aaaa bbbb cccc", {{0, 14}}},
        {"wider than one byte row", 11, true, "abc", {{0, 1}, {1, 1}, {2, 1}}},
        {"paragraphs wrap separately", 80, true, "aaaa bbbb cccc\nxy", {{0, 10}, {10, 4}, {15, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtkTextView v = view_for_width(c.avail, c.text);
        // wrap changes after the text is set and must still take effect, since build_lines works
        // the rows out when called.
        v.wrap = c.wrap;
        EXPECT_EQ(rows_of(v), c.rows);
    }
}

// The plain rule: grow each row a byte at a time until it no longer fits.
Rows reference_rows(const std::string& text, int avail, bool wrap) {
    // Counts bytes where the view measures code points, so the two agree just for ASCII text like
    // that of the random test below.
    Rows rows;
    const int n = static_cast<int>(text.size());
    int p = 0;
    for (;;) {
        // p is the start of the paragraph and e its end, at the newline or at the end of the text.
        int e = p;
        while (e < n && text[e] != '\n') ++e;
        if (!wrap || avail <= 10) {
            rows.push_back({p, e - p});
        } else {
            int s = p;
            for (;;) {
                // This test also keeps the scan below in bounds: it runs only when the rest is
                // wider than avail, so the width stops it before s + i - 1 reaches e.
                if ((e - s) * 8 <= avail) {
                    rows.push_back({s, e - s});
                    break;
                }
                // i is the length being tried and space the longest fitting length that ends in a
                // space. For "aaaa bbbb cccc" at 80 pixels, i stops at 11 with space at 10, giving
                // {0, 10}; the remaining four bytes fit and give {10, 4}.
                int i = 1, space = 0;
                for (;; ++i) {
                    if (i * 8 > avail) break;
                    if (text[s + i - 1] == ' ') space = i;
                }
                // Without a space the row takes the i - 1 bytes that fit. A length of at least 1
                // keeps s moving forward, without which the loop would not end.
                int len = space ? space : std::max(1, i - 1);
                rows.push_back({s, len});
                s += len;
                if (s >= e) break;
            }
        }
        // A text that ends in a newline does not stop here: e is n - 1, p becomes n, and the next
        // round adds the empty last row {n, 0}.
        if (e >= n) break;
        p = e + 1;
    }
    if (rows.empty()) rows.push_back({0, 0});
    return rows;
}

TEST(GtkTextViewRows, MatchesByteAtATimeRuleOnRandomTexts) {
    // A fixed seed, and plain remainders instead of the standard distributions, whose results may
    // differ between libraries. mt19937 itself is fully specified, so the texts are the same on
    // each platform.
    std::mt19937 rng(7);
    // Two spaces make break points more frequent. Taking the remainder by 5 leaves the newline
    // out, so one round in five is a single paragraph.
    const char alphabet[] = "abc  \n";
    for (int round = 0; round < 300; ++round) {
        std::string t;
        // Include paragraphs longer than any row so the long-rest path runs.
        const int len = static_cast<int>(rng() % (round % 3 == 0 ? 2000 : 120));
        for (int i = 0; i < len; ++i) t.push_back(alphabet[rng() % (round % 5 == 0 ? 5 : 6)]);
        // Runs from 0 to 299, so widths of 10 and less, where nothing wraps, are covered as well.
        const int avail = static_cast<int>(rng() % 300);
        GtkTextView v = view_for_width(avail, t);
        // A failure prints the width and the text, enough to turn it into a row of the table
        // above.
        SCOPED_TRACE(::testing::Message() << "avail " << avail << " text " << t);
        ASSERT_EQ(rows_of(v), reference_rows(t, avail, true));
    }
}

TEST(GtkTextView, CursorRowAtWrapPointIsUpper) {
    GtkTextView v = view_for_width(80, "aaaa bbbb cccc");
    const Rows r = rows_of(v);
    // Position 10 is both the end of row 0 and the start of row 1, and it counts as row 0.
    v.cursor = 10;
    EXPECT_EQ(v.cursor_row(r), 0);
    v.cursor = 11;
    EXPECT_EQ(v.cursor_row(r), 1);
    // Scrolling follows the same rule: one visible row, the wrap point stays on it.
    v.y2 = v.y1 + 12 + 16;
    ASSERT_EQ(v.visible_rows(), 1);
    v.has_focus = true;
    v.cursor = 9;
    // The cursor goes from 9 to 10, which still belongs to the upper row, so the view stays; the
    // next step to 11 scrolls.
    EXPECT_TRUE(v.on_key(XK_Right, ""));
    EXPECT_EQ(v.top_row, 0);
    EXPECT_TRUE(v.on_key(XK_Right, ""));
    EXPECT_EQ(v.top_row, 1);
    // Home goes to the start of row 1, byte 10. As that position counts as the upper row, the view
    // scrolls back up.
    EXPECT_TRUE(v.on_key(XK_Home, ""));
    EXPECT_EQ(v.top_row, 0);
}

TEST(GtkTextView, PadAndVisibleRowsFollowDesign) {
    GtkTextView v = view_for_width(80, "");
    EXPECT_EQ(v.pad_px(), 6);
    EXPECT_EQ(v.visible_rows(), 5);
    xf::Design saved = xf::design_ref();
    xf::design_ref().applied = true;
    EXPECT_EQ(v.pad_px(), 14);
    // 92 is the height that view_for_width gives: (92 - 28) / 16 = 4 rows. min_pad then raises the
    // padding to 20, being larger than the design's 14.
    EXPECT_EQ(v.visible_rows(), (92 - 28) / 16);
    v.min_pad = 20;
    EXPECT_EQ(v.pad_px(), 20);
    xf::design_ref() = saved;
    v.y2 = v.y1 + 3;  // shorter than the padding
    // No room is left for text, yet one row is reported, so paging and scrolling do not have to
    // work with zero rows.
    EXPECT_EQ(v.visible_rows(), 1);
}

std::string numbered_lines(int n) {
    // n must be at least 1, because pop_back on an empty string is undefined. Dropping the last
    // newline makes n lines exactly n rows, with no empty one at the end.
    std::string t;
    for (int i = 0; i < n; ++i) t += "line " + std::to_string(i) + "\n";
    t.pop_back();
    return t;
}

// A read-only view of 100 one-row lines showing 20 rows.
GtkTextView hundred_lines() {
    // 200 pixels hold 25 bytes and the longest line has 7, so no line wraps and row numbers equal
    // line numbers.
    GtkTextView v = view_for_width(200, numbered_lines(100));
    v.y2 = v.y1 + 12 + 16 * 20;
    v.has_focus = true;
    v.editable = false;
    return v;
}

int line_start(const GtkTextView& v, int line) {
    return line == 0 ? 0 : static_cast<int>(numbered_lines(line).size()) + 1;
}

TEST(GtkTextViewKeys, PageKeysMoveCursorWithTheView) {
    GtkTextView v = hundred_lines();
    ASSERT_EQ(v.visible_rows(), 20);
    ASSERT_EQ(v.total_rows(), 100);
    // (top row, cursor's line) after each Page Down, then each Page Up.
    const std::pair<int, int> downs[] = {{20, 20}, {40, 40}, {60, 60}, {80, 80}, {80, 99}};
    for (auto want : downs) {
        EXPECT_TRUE(v.on_key(XK_Page_Down, ""));
        EXPECT_EQ(v.top_row, want.first);
        EXPECT_EQ(v.cursor, line_start(v, want.second));
    }
    // Already on the last row: to the end of the text.
    EXPECT_TRUE(v.on_key(XK_Page_Down, ""));
    EXPECT_EQ(v.cursor, static_cast<int>(v.text.size()));
    EXPECT_TRUE(v.on_key(XK_Home, ""));
    const std::pair<int, int> ups[] = {{60, 79}, {40, 59}, {20, 39}, {0, 19}, {0, 0}};
    for (auto want : ups) {
        EXPECT_TRUE(v.on_key(XK_Page_Up, ""));
        EXPECT_EQ(v.top_row, want.first);
        EXPECT_EQ(v.cursor, line_start(v, want.second));
    }
}

TEST(GtkTextViewKeys, ManyPageDownsThenDownStaysAtTheBottom) {
    GtkTextView v = hundred_lines();
    // Far more presses than the text has pages: the surplus must not pile up in top_row, or the
    // arrow keys that follow would start from beyond the end.
    for (int i = 0; i < 100; ++i) v.on_key(XK_Page_Down, "");
    EXPECT_EQ(v.top_row, 80);
    EXPECT_TRUE(v.on_key(XK_Down, ""));
    EXPECT_EQ(v.top_row, 80);
    EXPECT_TRUE(v.on_key(XK_Up, ""));
    EXPECT_EQ(v.top_row, 80);
    EXPECT_EQ(v.cursor, line_start(v, 98) + 7);
    EXPECT_TRUE(v.on_key(XK_Home, "", ControlMask));
    EXPECT_EQ(v.cursor, 0);
    EXPECT_EQ(v.top_row, 0);
    EXPECT_TRUE(v.on_key(XK_End, "", ControlMask));
    EXPECT_EQ(v.cursor, static_cast<int>(v.text.size()));
    EXPECT_EQ(v.top_row, 80);
    // Ctrl+A keeps the reader's place.
    v.top_row = 10;
    EXPECT_TRUE(v.on_key(XK_a, "\x01", ControlMask));
    EXPECT_EQ(v.top_row, 10);
    EXPECT_EQ(v.selected_text(), v.text);
}

TEST(GtkTextViewKeys, SelectionCopyAndSelectAll) {
    GtkTextView v = view_for_width(400, "hello world\nab");
    v.has_focus = true;
    v.editable = false;
    std::vector<std::string> copied;
    v.on_copy = [&](const std::string& t) { copied.push_back(t); };
    EXPECT_TRUE(v.on_key(XK_c, "\x03", ControlMask));  // nothing selected: nothing copied
    EXPECT_TRUE(v.on_key(XK_End, "", ShiftMask));
    EXPECT_EQ(v.selected_text(), "hello world");
    // Column 11 does not exist in "ab", so the cursor stops at that line's end and the selection
    // reaches the end of the text.
    EXPECT_TRUE(v.on_key(XK_Down, "", ShiftMask));
    EXPECT_EQ(v.selected_text(), "hello world\nab");
    EXPECT_TRUE(v.on_key(XK_c, "\x03", ControlMask));
    EXPECT_TRUE(v.on_key(XK_Left, ""));  // collapses
    EXPECT_EQ(v.selected_text(), "");
    EXPECT_TRUE(v.on_key(XK_a, "\x01", ControlMask));
    EXPECT_EQ(v.selected_text(), v.text);
    EXPECT_TRUE(v.on_key(XK_Insert, "", ControlMask));
    // Two entries for three copy keys: the first Ctrl+C had no selection and reported nothing,
    // though it returned true.
    EXPECT_EQ(copied, (std::vector<std::string>{"hello world\nab", v.text}));
}

TEST(GtkTextViewKeys, Utf8CursorNeverInsideASequence) {
    // "a", "ü" (2 bytes), "中" (3 bytes), "b", a stray byte, "c".
    const std::string t = "a\xC3\xBC\xE4\xB8\xAD" "b\xFF" "c";
    GtkTextView v = view_for_width(400, t);
    v.has_focus = true;
    // The offsets after each character. The stray byte at 7 counts as a step of its own, and a
    // further Right at the end stays at 9.
    const int stops[] = {1, 3, 6, 7, 8, 9, 9};
    for (int want : stops) {
        EXPECT_TRUE(v.on_key(XK_Right, ""));
        EXPECT_EQ(v.cursor, want);
    }
    const int back[] = {8, 7, 6, 3, 1, 0};
    for (int want : back) {
        EXPECT_TRUE(v.on_key(XK_Left, ""));
        EXPECT_EQ(v.cursor, want);
    }
    // Only the cursor is assigned, and the key must act as if nothing were selected: Backspace
    // removes the three bytes of 中 before position 6 and nothing else.
    v.cursor = 6;
    EXPECT_TRUE(v.on_key(XK_BackSpace, ""));
    EXPECT_EQ(v.text, "a\xC3\xBC" "b\xFF" "c");
    // The keysym is 0, so the insertion rests on the text alone. Three bytes go in at 3 and the
    // cursor ends at 6.
    EXPECT_TRUE(v.on_key(0, "\xE2\x82\xAC"));  // the euro sign, typed
    EXPECT_EQ(v.text, "a\xC3\xBC\xE2\x82\xAC" "b\xFF" "c");
    EXPECT_EQ(v.cursor, 6);
    // Rows measure code points: 8 pixels each without a font.
    GtkTextView narrow = view_for_width(24, "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC");
    // 24 pixels hold three code points, which are six bytes here; a width counted in bytes would
    // split the second ü.
    EXPECT_EQ(rows_of(narrow), (Rows{{0, 6}, {6, 2}}));
}

// Removing what stood between a stray lead byte and a stray continuation
// byte joins them into one sequence: the cursor must not stay inside it.
TEST(GtkTextViewKeys, DeletingBetweenStrayBytesKeepsCursorOnABoundary) {
    struct Case {
        const char* name;
        KeySym key;
        int cursor;
    };
    // The x is byte 2, between \xC3 and \xA9. Once it is gone those two form é at bytes 1 and 2.
    // Either key would leave the cursor at 2, inside é, so it is moved back to the start of the
    // character, 1.
    const Case cases[] = {{"BackSpace after x", XK_BackSpace, 3}, {"Delete before x", XK_Delete, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtkTextView v = view_for_width(400, "a\xC3x\xA9" "b");
        v.has_focus = true;
        // Both ends are set, since the anchor is checked as well and must be moved to the boundary
        // with the cursor.
        v.cursor = v.anchor = c.cursor;
        EXPECT_TRUE(v.on_key(c.key, ""));
        EXPECT_EQ(v.text, "a\xC3\xA9" "b");
        EXPECT_EQ(v.cursor, 1);
        EXPECT_EQ(v.anchor, 1);
    }
}

TEST(GtkTextViewMouse, WheelScrollsWithoutFocusOrCursor) {
    GtkTextView v = hundred_lines();
    v.has_focus = false;
    // Button 5 is the wheel down and 4 the wheel up, three rows a notch. The view needs no focus
    // for this, but the pointer must be over it.
    EXPECT_TRUE(v.on_button_press(100, 100, 5));
    EXPECT_EQ(v.top_row, 3);
    EXPECT_TRUE(v.on_button_press(100, 100, 5));
    EXPECT_EQ(v.top_row, 6);
    EXPECT_TRUE(v.on_button_press(100, 100, 4));
    EXPECT_EQ(v.top_row, 3);
    // 40 notches would be 120 rows; the view stops at 100 - 20 = 80 on the way down and at 0 on
    // the way up.
    for (int i = 0; i < 40; ++i) v.on_button_press(100, 100, 5);
    EXPECT_EQ(v.top_row, 80);
    for (int i = 0; i < 40; ++i) v.on_button_press(100, 100, 4);
    EXPECT_EQ(v.top_row, 0);
    EXPECT_FALSE(v.has_focus);
    EXPECT_EQ(v.cursor, 0);
    EXPECT_FALSE(v.on_button_press(v.x2 + 5, 100, 5));  // not over the view
    // A short text does not scroll.
    GtkTextView s = view_for_width(200, "one\ntwo");
    // The press is still taken, although two rows in a view of five leave nothing to scroll.
    EXPECT_TRUE(s.on_button_press(50, 40, 5));
    EXPECT_EQ(s.top_row, 0);
}

TEST(GtkTextViewMouse, ScrollBarGeometryPagesAndDrag) {
    GtkTextView v = hundred_lines();
    EXPECT_FALSE(view_for_width(200, "short").scroll_bar().shown);
    GtkTextView::Bar b = v.scroll_bar();
    ASSERT_TRUE(b.shown);
    EXPECT_EQ(b.x1, v.x2 - 3);
    // The bar's coordinates include both ends, hence the + 1 here and in the track and thumb
    // lengths below.
    EXPECT_EQ(b.x1 - b.x0 + 1, GtkTextView::kBarWidth);
    // The bar stays in the margin the wrapped text never reaches.
    EXPECT_GT(b.x0, v.x1 + v.pad_px() + (v.w() - 2 * v.pad_px() - 4));
    const int track = b.track_y1 - b.track_y0 + 1;
    // The thumb takes the same share of the track as the visible rows do of the text, 20 of 100.
    EXPECT_EQ(b.thumb_y1 - b.thumb_y0 + 1, track * 20 / 100);
    EXPECT_EQ(b.thumb_y0, b.track_y0);

    const int bx = (b.x0 + b.x1) / 2;
    EXPECT_TRUE(v.on_button_press(bx, b.thumb_y1 + 5, 1));  // below the thumb: a page
    EXPECT_TRUE(v.on_button_release(bx, b.thumb_y1 + 5, 1));
    EXPECT_EQ(v.top_row, 20);
    EXPECT_EQ(v.cursor, 0);  // the bar moves the view only
    // A Bar is a snapshot, so it is fetched again after the view has moved; the old thumb position
    // would put the next press in the wrong place.
    b = v.scroll_bar();
    EXPECT_TRUE(v.on_button_press(bx, b.thumb_y0 - 1, 1));  // above: a page back
    v.on_button_release(bx, b.thumb_y0 - 1, 1);
    EXPECT_EQ(v.top_row, 0);

    // Dragging the thumb by the full free track reaches the last page.
    b = v.scroll_bar();
    const int grab_y = b.thumb_y0 + 10;
    ASSERT_TRUE(v.on_button_press(bx, grab_y, 1));
    // The track the thumb can still travel. Half of it stands for half of the 80 possible top
    // rows, 40, with one row allowed for rounding.
    const int room = track - (b.thumb_y1 - b.thumb_y0 + 1);
    // The pointer is 30 pixels off the bar to the side: once the thumb is held, the vertical
    // position alone counts.
    EXPECT_TRUE(v.on_motion(bx + 30, grab_y + room / 2));
    EXPECT_NEAR(v.top_row, 40, 1);
    // 50 pixels past the end of the track, and later y 0 above the view: the result is clamped to
    // the last and the first top row.
    EXPECT_TRUE(v.on_motion(bx, grab_y + room + 50));
    EXPECT_EQ(v.top_row, 80);
    EXPECT_EQ(v.scroll_bar().thumb_y1, b.track_y1);
    EXPECT_TRUE(v.on_motion(bx, 0));
    EXPECT_EQ(v.top_row, 0);
    EXPECT_TRUE(v.on_button_release(bx, 0, 1));
    EXPECT_FALSE(v.on_motion(bx, 200));  // released
    EXPECT_EQ(v.selected_text(), "");
}

TEST(GtkTextViewMouse, DragSelectsAndReportsPrimary) {
    GtkTextView v = view_for_width(400, "hello world\nsecond line");
    v.editable = false;
    std::vector<std::string> primary;
    v.on_select = [&](const std::string& t) { primary.push_back(t); };
    const int rx = v.x1 + 6;
    ASSERT_TRUE(v.on_button_press(rx + 6 * 8, 26, 1));
    // The press is at byte 6. Row 1 starts at byte 12, so the motion to its column 3 gives byte
    // 15, and bytes 6 to 14 are "world", the newline and "sec".
    EXPECT_TRUE(v.on_motion(rx + 3 * 8, 26 + 16));
    EXPECT_EQ(v.selected_text(), "world\nsec");
    // The release is at another x than the last motion, yet the selection reported is the one the
    // motion made.
    EXPECT_TRUE(v.on_button_release(rx, 26 + 16, 1));
    // A click without a drag selects nothing and reports nothing.
    ASSERT_TRUE(v.on_button_press(rx, 26, 1));
    EXPECT_TRUE(v.on_button_release(rx, 26, 1));
    EXPECT_EQ(primary, (std::vector<std::string>{"world\nsec"}));
}

// Presses in a row at one place: the word, then the line (the report's
// row), each PRIMARY at once; Shift+moves and Ctrl+A are PRIMARY as well.
TEST(GtkTextViewMouse, DoubleAndTripleClicksAndKeySelectionsArePrimary) {
    GtkTextView v = view_for_width(400, "  620  git status\n  255  ls");
    v.editable = false;
    std::vector<std::string> primary;
    v.on_select = [&](const std::string& t) { primary.push_back(t); };
    const int rx = v.x1 + 6;
    const int x = rx + 10 * 8, y = 26;  // in "status"
    ASSERT_TRUE(v.on_button_press(x, y, 1, 1000));
    EXPECT_TRUE(v.on_button_release(x, y, 1));
    ASSERT_TRUE(v.on_button_press(x, y, 1, 1200));
    // Ten bytes in is the boundary right after "git", which fills bytes 7 to 9, so the double
    // click takes that word.
    EXPECT_EQ(v.selected_text(), "git");
    v.on_button_release(x, y, 1);
    ASSERT_TRUE(v.on_button_press(x, y, 1, 1400));
    EXPECT_EQ(v.selected_text(), "  620  git status");
    v.on_button_release(x, y, 1);
    // A fourth starts over; a slow second is a plain click.
    ASSERT_TRUE(v.on_button_press(x, y, 1, 1500));
    EXPECT_EQ(v.selected_text(), "");
    v.on_button_release(x, y, 1);
    ASSERT_TRUE(v.on_button_press(x, y, 1, 1500 + GtkTextView::kDoubleClickMs + 1));
    EXPECT_EQ(v.selected_text(), "");
    v.on_button_release(x, y, 1);
    // One report per selection; the single, fourth and slow presses add nothing to the list.
    EXPECT_EQ(primary, (std::vector<std::string>{"git", "  620  git status"}));
    primary.clear();
    ASSERT_TRUE(v.on_key(XK_End, "", ShiftMask));
    ASSERT_TRUE(v.on_key(XK_a, "a", ControlMask));
    // The last click left the cursor at byte 10, so Shift+End selects from the space before
    // "status" to the end of the row at 17.
    EXPECT_EQ(primary, (std::vector<std::string>{" status", "  620  git status\n  255  ls"}));
}

TEST(GtkTextViewKeys, MovementTable) {
    const std::string t = "hello world\nab\n\nlong line here";
    struct Case {
        const char* name;
        int cursor;
        KeySym key;
        int want;
    };
    // The lines start at 0, 12, 15 and 16, and the text ends at 30. From 8, Down looks for column
    // 8 in "ab" and stops at its end, 14. From 28, column 12, Up reaches the empty line at 15.
    // Right from 11 steps over the newline to 12.
    const Case cases[] = {
        {"down keeps column", 1, XK_Down, 13},
        {"down onto shorter line clamps", 8, XK_Down, 14},
        {"down onto empty line", 13, XK_Down, 15},
        {"down from empty line", 15, XK_Down, 16},
        {"down on last line stays", 20, XK_Down, 20},
        {"up onto empty line clamps", 28, XK_Up, 15},
        {"up keeps column", 13, XK_Up, 1},
        {"up on first line stays", 5, XK_Up, 5},
        {"home", 20, XK_Home, 16},
        {"home on first line", 5, XK_Home, 0},
        {"end", 13, XK_End, 14},
        {"end on last line", 17, XK_End, 30},
        {"left at 0", 0, XK_Left, 0},
        {"right at end", 30, XK_Right, 30},
        {"right", 11, XK_Right, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each row, so no column or scroll position carries over from the row
        // before.
        GtkTextView v = view_for_width(400, t);
        v.has_focus = true;
        v.cursor = c.cursor;
        EXPECT_TRUE(v.on_key(c.key, ""));
        EXPECT_EQ(v.cursor, c.want);
    }
}

TEST(GtkTextViewKeys, ReadOnlyRefusesEdits) {
    GtkTextView v = view_for_width(200, "abc\ndef");
    v.editable = false;
    int changes = 0;
    v.on_change = [&] { ++changes; };
    EXPECT_FALSE(v.on_key(XK_Down, ""));  // no focus yet
    v.has_focus = true;
    v.cursor = 2;
    const std::pair<KeySym, const char*> refused[] = {
        {'x', "x"}, {XK_Return, "\r"}, {XK_KP_Enter, "\r"}, {XK_Tab, "\t"},
        {XK_BackSpace, ""}, {XK_Delete, ""}};
    // A false result tells the caller that the key was not used, so it can act on it elsewhere.
    // Moving keys still work, as the Down below shows.
    for (auto k : refused) EXPECT_FALSE(v.on_key(k.first, k.second));
    EXPECT_EQ(v.text, "abc\ndef");
    EXPECT_EQ(v.cursor, 2);
    EXPECT_TRUE(v.on_key(XK_Down, ""));
    // Column 2 of "abc" becomes column 2 of "def", which starts at 4.
    EXPECT_EQ(v.cursor, 6);
    EXPECT_EQ(changes, 0);
}

TEST(GtkTextViewKeys, EditingTable) {
    struct Case {
        const char* name;
        std::string start;
        int cursor;
        int max_length;
        bool accept;  // accept_tab and accept_return
        KeySym key;
        const char* typed;
        bool result;
        std::string text;
        int want_cursor, changes;
    };
    // A max_length of 0 means no limit. A full view treats the keys differently: typed text still
    // reports a change though nothing goes in, while Return and Tab are taken without one. Typed
    // text may be null or empty, and a key with such text and no meaning of its own is refused.
    const Case cases[] = {
        {"type", "ac", 1, 0, true, 'b', "b", true, "abc", 2, 1},
        {"type skips controls", "", 0, 0, true, 'a', "a\x02z", true, "az", 2, 1},
        {"control first refused", "", 0, 0, true, 0, "\x1b", false, "", 0, 0},
        {"empty text refused", "ab", 1, 0, true, XK_Shift_L, "", false, "ab", 1, 0},
        {"null text refused", "ab", 1, 0, true, XK_F1, nullptr, false, "ab", 1, 0},
        {"full still notifies", "abc", 3, 3, true, 'x', "x", true, "abc", 3, 1},
        {"stops at max", "ab", 1, 3, true, 'x', "xyz", true, "axb", 2, 1},
        {"return inserts newline", "ab", 1, 0, true, XK_Return, "\r", true, "a\nb", 2, 1},
        {"kp enter inserts newline", "ab", 2, 0, true, XK_KP_Enter, "\r", true, "ab\n", 3, 1},
        {"return refused", "ab", 1, 0, false, XK_Return, "\r", false, "ab", 1, 0},
        {"return when full", "ab", 1, 2, true, XK_Return, "\r", true, "ab", 1, 0},
        {"tab inserts", "ab", 0, 0, true, XK_Tab, "\t", true, "\tab", 1, 1},
        {"tab refused", "ab", 0, 0, false, XK_Tab, "\t", false, "ab", 0, 0},
        {"tab when full", "ab", 0, 2, true, XK_Tab, "\t", true, "ab", 0, 0},
        {"backspace", "abc", 2, 0, true, XK_BackSpace, "", true, "ac", 1, 1},
        {"backspace at 0", "abc", 0, 0, true, XK_BackSpace, "", true, "abc", 0, 0},
        {"delete", "abc", 0, 0, true, XK_Delete, "", true, "bc", 0, 1},
        {"delete at end", "abc", 3, 0, true, XK_Delete, "", true, "abc", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtkTextView v = view_for_width(200, c.start);
        v.has_focus = true;
        v.cursor = c.cursor;
        // Set after the start text, so set_text does not cut it; the limit acts on the typed key
        // alone.
        v.max_length = c.max_length;
        v.accept_tab = v.accept_return = c.accept;
        int changes = 0;
        v.on_change = [&] { ++changes; };
        EXPECT_EQ(v.on_key(c.key, c.typed), c.result);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.cursor, c.want_cursor);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(GtkTextViewKeys, TypingScrollsCursorRowIntoView) {
    GtkTextView v = view_for_width(200, numbered_lines(30));
    v.has_focus = true;
    v.cursor = static_cast<int>(v.text.size());
    EXPECT_TRUE(v.on_key('!', "!"));
    // Assigning the cursor did not scroll, the typed key did: the cursor's row 29 becomes the last
    // of the five visible ones.
    EXPECT_EQ(v.top_row, 29 - 5 + 1);
    // Delete does not scroll.
    v.top_row = 0;
    v.cursor = static_cast<int>(v.text.size()) - 1;
    EXPECT_TRUE(v.on_key(XK_Delete, ""));
    EXPECT_EQ(v.top_row, 0);
    // Home scrolls again because it moves the cursor; the top row returns to 25, where row 29 is
    // the lowest one shown.
    v.on_key(XK_Home, "");
    EXPECT_EQ(v.top_row, 25);
}

// Scrolled to the bottom, deleting rows must not leave the view past the
// end of the text: it keeps showing a full last page.
TEST(GtkTextViewKeys, DeletingRowsAtTheBottomKeepsTheViewFull) {
    for (KeySym key : {XK_BackSpace, XK_Delete}) {
        SCOPED_TRACE(key == XK_BackSpace ? "BackSpace" : "Delete");
        GtkTextView v = view_for_width(200, numbered_lines(12));
        v.wrap = false;  // joined lines stay one row each
        v.has_focus = true;
        EXPECT_TRUE(v.on_key(XK_End, "", ControlMask));
        ASSERT_EQ(v.top_row, 12 - 5);
        // Delete eats what follows the end of line 5; BackSpace the text's end.
        if (key == XK_Delete) v.cursor = v.anchor = static_cast<int>(v.text.find("\nline 6"));
        // The guard ends the loop if a key stops removing text. Going from twelve rows to six
        // takes far fewer than 200 presses.
        for (int guard = 0; v.total_rows() > 6 && guard < 200; ++guard) {
            ASSERT_TRUE(v.on_key(key, ""));
            // Checked after each key, not just at the end, because the view must be full at every
            // step while rows disappear.
            ASSERT_EQ(v.top_row, v.max_top_row());
        }
        EXPECT_EQ(v.total_rows(), 6);
        EXPECT_EQ(v.top_row, 1);
    }
}

TEST(GtkTextViewMouse, ClickPlacesCursor) {
    // Rows of 10 bytes: "aaaa bbbb " / "cccc" / "xy"; rows start at y 26.
    GtkTextView v = view_for_width(80, "aaaa bbbb cccc\nxy");
    const int rx = v.x1 + 6;
    struct Case {
        const char* name;
        int x, y, want;
    };
    // The tie is halfway between bytes 1 and 2 and goes to 1. In the second row three columns give
    // 10 + 3 = 13. Points outside the text go to the nearest row: left of it to the row's start,
    // below the last row at the right edge to the end of the text, 17.
    const Case cases[] = {
        {"first row", rx + 16, 26, 2},
        {"tie keeps lower", rx + 12, 26, 1},
        {"second row", rx + 24, 26 + 16, 13},
        {"left of the text", v.x1 + 1, 26 + 16, 10},
        {"below the last row", v.x2, v.y2 - 1, 17},
        {"above the first row", rx + 8, v.y1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An impossible position, so that a press which failed to set the cursor could not pass on
        // the result of the row before.
        v.cursor = -1;
        EXPECT_TRUE(v.on_button_press(c.x, c.y, 1));
        EXPECT_EQ(v.cursor, c.want);
    }
    EXPECT_TRUE(v.has_focus);
    EXPECT_EQ(v.top_row, 0);
    EXPECT_FALSE(v.on_button_press(rx, 26, 3));
    EXPECT_FALSE(v.on_button_press(v.x2 + 1, 26, 1));
}

TEST(GtkTextViewMouse, ClickHonoursScrollAndAlignment) {
    GtkTextView v = view_for_width(200, numbered_lines(30));
    v.top_row = 10;
    ASSERT_TRUE(v.on_button_press(v.x1 + 6, 26, 1));
    EXPECT_EQ(v.cursor, static_cast<int>(numbered_lines(10).size()) + 1);
    GtkTextView r = view_for_width(200, "ab");
    r.align = 2;  // right: free width 216 - 12 - 16
    // 216 is the view's width, 12 the two pads and 16 the text, so "ab" starts 188 pixels into the
    // text area. Eight more is the boundary after "a".
    ASSERT_TRUE(r.on_button_press(r.x1 + 6 + 188 + 8, 26, 1));
    EXPECT_EQ(r.cursor, 1);
}

TEST(GtkTextView, DefaultsAndSetText) {
    vx_theme_active_ref() = nullptr;
    GtkTextView v;
    EXPECT_EQ(v.type_name, "GtkTextView");
    EXPECT_TRUE(v.editable);
    EXPECT_TRUE(v.wrap);
    EXPECT_EQ(v.bg.r, 255);
    EXPECT_EQ(v.disabled_bg.r, 235);
    v.max_length = 4;
    // Cursor, top row and a share mark are given other values first, so that the checks below show
    // set_text resetting them.
    v.cursor = 3;
    v.top_row = 2;
    int changes = 0;
    v.on_change = [&] { ++changes; };
    v.share_marks.push_back({0, 2, 0.5});  // the old text's bars go with it
    v.set_text("abcdefgh");
    EXPECT_EQ(v.text, "abcd");
    EXPECT_EQ(v.cursor, 0);
    EXPECT_EQ(v.top_row, 0);
    EXPECT_TRUE(v.share_marks.empty());
    // Replacing the text from the program is not an edit by the user, so on_change stays silent,
    // as in the entry.
    EXPECT_EQ(changes, 0);
}

}  // namespace

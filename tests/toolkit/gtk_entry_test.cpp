// Entry behaviour without a display: no style manager means no font, so
// every byte measures 8 pixels.
// gtest first: Xlib defines macros (None, Bool) that clash with it.
#include <gtest/gtest.h>

#include "gtk_entry.h"

#include "vx_theme.h"
#include "vx_theme_contrast.h"

#include <string>
#include <vector>

namespace {

// What one key press hands to on_key. The text decides what is inserted, not the keysym: the
// table's key 'a' with the text "a", a control byte and "b" leaves "ab".
struct Key {
    KeySym sym;
    const char* text;
};

const Key kA{'a', "a"}, kB{'b', "b"}, kC{'c', "c"}, kX{'x', "x"}, k7{'7', "7"};
const Key kBack{XK_BackSpace, ""}, kDel{XK_Delete, ""}, kLeft{XK_Left, ""},
    kRight{XK_Right, ""}, kHome{XK_Home, ""}, kEnd{XK_End, ""}, kShift{XK_Shift_L, ""};

// A focused 200-pixel field: inset 8, inner width 184.
GtkEntry focused(const std::string& text) {
    // The geometry goes in before the text because set_text puts the cursor at the end and scrolls
    // to it. Forty bytes measure 320 pixels, so such a field comes back with scroll_x at 320 - 184
    // = 136. A caller that needs another cursor, anchor or focus state sets it afterwards.
    GtkEntry e;
    e.x1 = 0;
    e.y1 = 0;
    e.x2 = 200;
    e.y2 = 32;
    e.set_text(text);
    e.has_focus = true;
    return e;
}

// One row of the key table. last_result is what the last key of the row returned; earlier results
// are overwritten. changes counts the calls of on_change, which also runs for an accepted key that
// leaves the text as it was. The rows are filled by position, so a new field in the middle shifts
// the values after it.
struct KeyCase {
    const char* name;
    std::string start;
    int cursor, anchor;
    void (*setup)(GtkEntry&);
    std::vector<Key> keys;
    bool last_result;
    std::string text;
    int want_cursor, want_anchor, changes;
};

// The setup functions are plain functions so that they fit the function pointer in KeyCase. They
// run on an empty field, before the row's start text is assigned.
void none(GtkEntry&) {}
void digits(GtkEntry& e) { e.digits_only = true; }
// The limit counts code points, not bytes: the UTF-8 test further down fits six bytes into a limit
// of 3. Zero means no limit.
void max5(GtkEntry& e) { e.max_length = 5; }
void upper(GtkEntry& e) { e.case_mode = 1; }
void lower(GtkEntry& e) { e.case_mode = 2; }
// Read-only refuses typing and Backspace with false, while cursor keys still work and return true.
void readonly(GtkEntry& e) { e.editable = false; }

TEST(GtkEntryKeys, Table) {
    // Selections run between cursor and anchor in either order. With cursor 4 and anchor 1 in
    // "abcdef", Backspace removes bytes 1 to 3 and leaves "aef" with both at 1. In "max length mid
    // insert" there is one free place, so x goes in, y and z are dropped, and the key still counts
    // as one change. Typing over a selection is one change too, not a removal and an insertion.
    const std::vector<KeyCase> cases = {
        {"type three", "", 0, 0, none, {kA, kB, kC}, true, "abc", 3, 3, 3},
        {"shift alone", "ab", 2, 2, none, {kShift}, false, "ab", 2, 2, 0},
        {"control byte first", "ab", 2, 2, none, {{'\t', "\t"}}, false, "ab", 2, 2, 0},
        {"digits refuse x but change runs", "1", 1, 1, digits, {kX}, true, "1", 1, 1, 1},
        {"digits take 7", "1", 1, 1, digits, {k7}, true, "17", 2, 2, 1},
        {"multi-byte text skips controls", "", 0, 0, none, {{'a', "a\x01" "b"}}, true, "ab", 2, 2, 1},
        {"max length stops", "abcde", 5, 5, max5, {kX, kX}, true, "abcde", 5, 5, 2},
        {"max length mid insert", "abcd", 2, 2, max5, {{'x', "xyz"}}, true, "abxcd", 3, 3, 1},
        {"upper case", "", 0, 0, upper, {kA, {'B', "B"}}, true, "AB", 2, 2, 2},
        {"lower case", "", 0, 0, lower, {{'A', "A"}, kB}, true, "ab", 2, 2, 2},
        {"backspace at 0", "ab", 0, 0, none, {kBack}, true, "ab", 0, 0, 0},
        {"delete at end", "ab", 2, 2, none, {kDel}, true, "ab", 2, 2, 0},
        {"backspace", "abc", 2, 2, none, {kBack}, true, "ac", 1, 1, 1},
        {"delete", "abc", 1, 1, none, {kDel}, true, "ac", 1, 1, 1},
        {"backspace selection", "abcdef", 4, 1, none, {kBack}, true, "aef", 1, 1, 1},
        {"delete selection at end", "abcdef", 6, 2, none, {kDel}, true, "ab", 2, 2, 1},
        {"typing replaces selection", "abcdef", 1, 5, none, {kX}, true, "axf", 2, 2, 1},
        {"left collapses to left end", "abcdef", 4, 1, none, {kLeft}, true, "abcdef", 1, 1, 0},
        {"right collapses to right end", "abcdef", 1, 4, none, {kRight}, true, "abcdef", 4, 4, 0},
        {"left at 0", "ab", 0, 0, none, {kLeft}, true, "ab", 0, 0, 0},
        {"right at end", "ab", 2, 2, none, {kRight}, true, "ab", 2, 2, 0},
        {"home end", "abc", 1, 1, none, {kEnd}, true, "abc", 3, 3, 0},
        {"home", "abc", 2, 0, none, {kHome}, true, "abc", 0, 0, 0},
        {"read-only refuses typing", "ab", 2, 2, readonly, {kX}, false, "ab", 2, 2, 0},
        {"read-only refuses backspace", "ab", 2, 2, readonly, {kBack}, false, "ab", 2, 2, 0},
        {"read-only still moves", "ab", 2, 2, readonly, {kLeft}, true, "ab", 1, 1, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start text is assigned directly instead of passed to focused(), because set_text
        // would filter it by the row's setup and move the cursor to the end. The positions follow,
        // so the keys start from exactly the state in the row.
        GtkEntry e = focused("");
        c.setup(e);
        e.text = c.start;
        e.cursor = c.cursor;
        e.anchor = c.anchor;
        int changes = 0;
        // Hooked up after the state is prepared, so the counter reflects the keys alone.
        e.on_change = [&] { ++changes; };
        bool r = false;
        for (const Key& k : c.keys) r = e.on_key(k.sym, k.text);
        EXPECT_EQ(r, c.last_result);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.cursor, c.want_cursor);
        EXPECT_EQ(e.anchor, c.want_anchor);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(GtkEntryKeys, NoFocusOrDisabledIgnoresKeys) {
    // Focus and enabled are switched off one at a time, so each refusal has a single cause. The
    // disabled field is tried with Return, which an enabled one accepts even when it is read-only.
    GtkEntry e = focused("ab");
    e.has_focus = false;
    EXPECT_FALSE(e.on_key(kA.sym, kA.text));
    e.has_focus = true;
    e.enabled = false;
    EXPECT_FALSE(e.on_key(XK_Return, ""));
    EXPECT_EQ(e.text, "ab");
}

TEST(GtkEntryKeys, ReturnAndKpEnterActivateWithoutChange) {
    GtkEntry e = focused("ab");
    // Read-only on purpose: Return and keypad Enter activate the field without editing it, so they
    // must work here and leave on_change alone.
    e.editable = false;
    int act = 0, changes = 0;
    e.on_activate = [&] { ++act; };
    e.on_change = [&] { ++changes; };
    EXPECT_TRUE(e.on_key(XK_Return, "\r"));
    EXPECT_TRUE(e.on_key(XK_KP_Enter, "\r"));
    EXPECT_EQ(act, 2);
    EXPECT_EQ(changes, 0);
    // Empty callbacks are skipped.
    GtkEntry plain = focused("ab");
    // Calling an empty std::function throws std::bad_function_call, so the entry has to test
    // on_activate and on_change before it calls them.
    EXPECT_TRUE(plain.on_key(XK_Return, ""));
    EXPECT_TRUE(plain.on_key('x', "x"));
}

TEST(GtkEntry, SetTextFiltersCutsAndDoesNotNotify) {
    GtkEntry e = focused("");
    int changes = 0;
    e.on_change = [&] { ++changes; };
    e.digits_only = true;
    e.max_length = 5;
    // Filtering comes before cutting. The digits of this text are 123456, cut to 12345; cutting to
    // five characters first would keep "a1b2c" and leave just "12".
    e.set_text("a1b2c3d4e5f6");
    EXPECT_EQ(e.text, "12345");
    EXPECT_EQ(e.cursor, 5);
    EXPECT_EQ(e.anchor, 5);
    e.digits_only = false;
    e.case_mode = 1;
    // Zero lifts the limit, so the next text is kept at full length while case_mode still turns it
    // to upper case.
    e.max_length = 0;
    e.set_text("ab\tc");  // control bytes are kept by set_text
    EXPECT_EQ(e.text, "AB\tC");
    EXPECT_EQ(changes, 0);
}

TEST(GtkEntry, DefaultsAndThemeColours) {
    // The active theme is shared by the whole process, so the plain look is set explicitly before
    // the default colours are read.
    vx_theme_active_ref() = nullptr;
    GtkEntry e;
    EXPECT_EQ(e.type_name, "GtkEntry");
    EXPECT_EQ(e.text, "Sample text");
    EXPECT_EQ(e.cursor, 11);
    EXPECT_EQ(e.anchor, 11);
    EXPECT_EQ(e.placeholder, "Type here...");
    EXPECT_EQ(e.selection_bg.r, 180);
    EXPECT_EQ(e.placeholder_fg.g, 150);
    vx_theme_active_ref() = vx_theme_by_name("nord");
    // A failed ASSERT leaves the test at once, skipping the reset below. That leaks no theme,
    // since it fails just when the reference is null already.
    ASSERT_NE(vx_theme_active_ref(), nullptr);
    GtkEntry t;
    // Reset before the colours are compared: the entry took them when it was constructed, so t
    // keeps Nord's values after the theme is gone.
    vx_theme_active_ref() = nullptr;
    EXPECT_EQ(t.bg.r, 0x3b);  // surface
    EXPECT_EQ(t.focus_border.r, 0x88);  // accent
    // Nord's own selection colour hardly differs from its field, so the
    // band is the derived one.
    EXPECT_NE(t.selection_bg.r, 0x43);
    // The expected value comes from the helper that derives the band, so this checks that the
    // entry uses it and not which colour comes out. The theme pointer can be dereferenced because
    // the ASSERT above found "nord".
    EXPECT_EQ(t.selection_bg.r, vx_theme_readable(*vx_theme_by_name("nord")).band.r);
    EXPECT_EQ(t.cursor_fg.r, 0xec);  // fg
}

TEST(GtkEntry, CharXBounds) {
    // Four bytes of 8 pixels. Positions outside the text are clamped, so -3 measures as 0 and 99
    // as the full 32.
    GtkEntry e = focused("abcd");
    EXPECT_EQ(e.char_x(-3), 0);
    EXPECT_EQ(e.char_x(0), 0);
    EXPECT_EQ(e.char_x(3), 24);
    EXPECT_EQ(e.char_x(99), 32);
}

TEST(GtkEntry, ScrollFollowsCursor) {
    // 40 bytes = 320 px in a field whose inner width is 184.
    GtkEntry e = focused(std::string(40, 'x'));
    // The cursor stands at 320 pixels after set_text, and the field scrolls just far enough to put
    // it on the right edge.
    EXPECT_EQ(e.scroll_x, 320 - 184);
    EXPECT_TRUE(e.on_key(XK_Home, ""));
    EXPECT_EQ(e.scroll_x, 0);
    for (int i = 0; i < 24; ++i) e.on_key(XK_Right, "");
    EXPECT_EQ(e.scroll_x, 8);  // cursor at 192 px, 8 past the inner width
    // On screen the cursor sits at 192 - 8 = 184, exactly the inner width, so that edge still
    // counts as visible.
    EXPECT_EQ(e.char_x(e.cursor) - e.scroll_x, 184);
}

TEST(GtkEntryMouse, ClickPicksNearestBoundaryTiesLow) {
    GtkEntry e = focused("abcdef");
    // Starts without focus, because the click itself has to give it; the check after the loop
    // relies on this.
    e.has_focus = false;
    const int x0 = e.text_origin();
    ASSERT_EQ(x0, 8);
    struct { int x; int pos; } cases[] = {
        {x0, 0}, {x0 + 3, 0}, {x0 + 4, 0} /* tie between 0 and 1 */, {x0 + 5, 1},
        {x0 + 20, 2} /* tie between 2 and 3 */, {x0 + 21, 3}, {199, 6}, {0, 0},
    };
    // One entry takes all the presses without a release between them. Each press must set cursor
    // and anchor together, so nothing of the previous position stays selected. The presses at 199
    // and 0 lie beyond the text on either side and go to its nearest end.
    for (auto c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_TRUE(e.on_button_press(c.x, 10, 1));
        EXPECT_EQ(e.cursor, c.pos);
        EXPECT_EQ(e.anchor, c.pos);
        EXPECT_TRUE(e.dragging);
    }
    EXPECT_TRUE(e.has_focus);
}

TEST(GtkEntryMouse, RefusedPresses) {
    GtkEntry e = focused("abc");
    e.has_focus = false;
    // Each press here fails for one reason: the wrong button, a point right of x2, a disabled
    // field, a hidden field. enabled is set back to true before visible is cleared, so that the
    // last refusal is due to visible alone.
    EXPECT_FALSE(e.on_button_press(50, 10, 3));
    EXPECT_FALSE(e.on_button_press(201, 10, 1));
    e.enabled = false;
    EXPECT_FALSE(e.on_button_press(50, 10, 1));
    e.enabled = true;
    e.visible = false;
    EXPECT_FALSE(e.on_button_press(50, 10, 1));
    // Checked once at the end for the whole series: a refused press must neither take the focus
    // nor start a drag.
    EXPECT_FALSE(e.has_focus);
    EXPECT_FALSE(e.dragging);
}

TEST(GtkEntryMouse, DragExtendsSelection) {
    GtkEntry e = focused("abcdefgh");
    const int x0 = e.text_origin();
    // Motion counts only after a press has set dragging. The press then lands at 16 / 8 = 2 and
    // fixes the anchor, and the motion to 40 / 8 = 5 moves the cursor alone.
    EXPECT_FALSE(e.on_motion(x0 + 40, 10));  // no drag yet
    ASSERT_TRUE(e.on_button_press(x0 + 16, 10, 1));
    EXPECT_TRUE(e.on_motion(x0 + 40, 10));
    EXPECT_EQ(e.anchor, 2);
    EXPECT_EQ(e.cursor, 5);
    // A key collapses what the drag selected.
    e.dragging = false;
    // With bytes 2 to 4 selected, Left goes to the left end of the selection, 2, not one step back
    // from the cursor to 4.
    EXPECT_TRUE(e.on_key(XK_Left, ""));
    EXPECT_EQ(e.cursor, 2);
    EXPECT_EQ(e.anchor, 2);
}

TEST(GtkEntryMouse, SelectOnClickSelectsAll) {
    GtkEntry e = focused("abcdef");
    e.select_on_click = true;
    ASSERT_TRUE(e.on_button_press(20, 10, 1));
    // The anchor is at the start and the cursor at the end, wherever in the field the press
    // landed.
    EXPECT_EQ(e.anchor, 0);
    EXPECT_EQ(e.cursor, 6);
}

TEST(GtkEntry, AlignmentMovesOnlyNarrowNonEmptyText) {
    GtkEntry e = focused("abcd");  // 32 px in 184
    e.align = 1;
    // Centred text starts at 8 + 76 = 84 and right-aligned text at 8 + 152 = 160. An align value
    // that is neither, such as -1, counts as left.
    EXPECT_EQ(e.text_origin(), 8 + (184 - 32) / 2);
    e.align = 2;
    EXPECT_EQ(e.text_origin(), 8 + 184 - 32);
    e.align = -1;
    EXPECT_EQ(e.text_origin(), 8);
    e.align = 2;
    e.set_text("");
    EXPECT_EQ(e.text_origin(), 8);
    e.set_text(std::string(30, 'x'));  // wider than the field
    // Thirty bytes are 240 pixels, and right alignment would put their start at 8 + 184 - 240 =
    // -48. The origin stays at the inset instead, and it does not include scroll_x.
    EXPECT_EQ(e.text_origin(), 8);
}

TEST(GtkEntry, RoundedDesignWidensInset) {
    // The design is shared by the process, so it is copied here and put back below. The checks in
    // between are EXPECTs, which do not leave the test, so the restoring line is reached even when
    // one fails.
    xf::Design saved = xf::design_ref();
    xf::design_ref().applied = true;
    GtkEntry e = focused("ab");
    EXPECT_EQ(e.pad(), 14);  // lround(16 * 0.9)
    EXPECT_EQ(e.inner_width(), 200 - 28);
    xf::design_ref().base_radius = 100;  // capped at 40
    // The radius of 100 is capped at 40, and 40 * 0.9 = 36. pad() reads the design at each call,
    // so the same entry follows the change without being rebuilt.
    EXPECT_EQ(e.pad(), 36);
    xf::design_ref() = saved;
    EXPECT_EQ(e.pad(), 8);
}

TEST(GtkEntry, StalePositionsAreClampedBeforeEditing) {
    GtkEntry e = focused("abcdef");
    e.text = "ab";  // assigned directly; cursor still says 6
    // Cursor and anchor are pulled back from 6 to 2, the new length, before the key acts.
    // Backspace then removes the "b" and leaves the cursor at 1.
    EXPECT_TRUE(e.on_key(XK_BackSpace, ""));
    EXPECT_EQ(e.text, "a");
    EXPECT_EQ(e.cursor, 1);
}

// Keys with modifiers over UTF-8 text: "grüße wörld" is g r ü(2) ß(2) e
// space w ö(2) r l d, 14 bytes; words at [0, 7) and [8, 14).
struct ModKey {
    KeySym sym;
    const char* text;
    // The X modifier mask, passed as on_key's third argument; the earlier tables leave that
    // argument out.
    unsigned state;
};
constexpr unsigned kSh = ShiftMask, kCt = ControlMask;

TEST(GtkEntryKeys, ModifiedKeysOnUtf8Table) {
    // The literal is split before "e" because a hex escape takes in every hex digit that follows
    // it, and e is one. The same holds for the split strings in the rows below.
    const std::string t = "gr\xC3\xBC\xC3\x9F" "e w\xC3\xB6rld";
    struct Case {
        const char* name;
        int cursor, anchor;
        std::vector<ModKey> keys;
        std::string text;
        int want_cursor, want_anchor;
    };
    // Positions are byte offsets, but keys move by whole characters or words. Ctrl+Backspace at 4
    // removes from the word start at 0 up to the cursor, so "grü" goes and "ße" stays. Ctrl+Delete
    // at 7 takes the space and the word after it. Ctrl+A leaves the anchor at 0 and the cursor at
    // 14.
    const std::vector<Case> cases = {
        {"right steps over a sequence", 2, 2, {{XK_Right, "", 0}}, t, 4, 4},
        {"left steps over a sequence", 4, 4, {{XK_Left, "", 0}}, t, 2, 2},
        {"shift right extends", 1, 1, {{XK_Right, "", kSh}, {XK_Right, "", kSh}}, t, 4, 1},
        {"shift left then right shrinks", 4, 4, {{XK_Left, "", kSh}, {XK_Right, "", kSh}}, t, 4, 4},
        {"shift home", 6, 6, {{XK_Home, "", kSh}}, t, 0, 6},
        {"shift end", 6, 6, {{XK_End, "", kSh}}, t, 14, 6},
        {"ctrl right to word end", 0, 0, {{XK_Right, "", kCt}}, t, 7, 7},
        {"ctrl right twice", 0, 0, {{XK_Right, "", kCt}, {XK_Right, "", kCt}}, t, 14, 14},
        {"ctrl left to word start", 11, 11, {{XK_Left, "", kCt}}, t, 8, 8},
        {"ctrl shift left selects a word", 14, 14, {{XK_Left, "", kCt | kSh}}, t, 8, 14},
        {"ctrl a", 3, 3, {{XK_a, "\x01", kCt}}, t, 14, 0},
        {"backspace a sequence", 4, 4, {{XK_BackSpace, "", 0}}, "gr\xC3\x9F" "e w\xC3\xB6rld", 2, 2},
        {"delete a sequence", 2, 2, {{XK_Delete, "", 0}}, "gr\xC3\x9F" "e w\xC3\xB6rld", 2, 2},
        {"ctrl backspace a word", 14, 14, {{XK_BackSpace, "", kCt}}, "gr\xC3\xBC\xC3\x9F" "e ", 8, 8},
        {"ctrl backspace mid word", 4, 4, {{XK_BackSpace, "", kCt}}, "\xC3\x9F" "e w\xC3\xB6rld", 0, 0},
        {"ctrl delete a word", 0, 0, {{XK_Delete, "", kCt}}, " w\xC3\xB6rld", 0, 0},
        {"ctrl delete from a space", 7, 7, {{XK_Delete, "", kCt}}, "gr\xC3\xBC\xC3\x9F" "e", 7, 7},
        {"typed utf-8", 14, 14, {{0, "\xE4\xB8\xAD", 0}}, t + "\xE4\xB8\xAD", 17, 17},
        {"typed replaces selection", 0, 7, {{0, "\xC3\x84", 0}}, "\xC3\x84 w\xC3\xB6rld", 2, 2},
        {"ctrl letter types nothing", 4, 4, {{XK_b, "\x02", kCt}}, t, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GtkEntry e = focused("");
        e.text = t;
        e.cursor = c.cursor;
        e.anchor = c.anchor;
        // The return values are not compared in this table, just the text and both positions.
        for (const ModKey& k : c.keys) e.on_key(k.sym, k.text, k.state);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.cursor, c.want_cursor);
        EXPECT_EQ(e.anchor, c.want_anchor);
    }
}

TEST(GtkEntryClipboard, CopyCutPasteHooks) {
    GtkEntry e = focused("hello world");
    std::vector<std::string> copied;
    int paste_requests = 0, changes = 0;
    // The entry hands out copied text and asks for pastes through these hooks. The text changes on
    // a paste only when the owner calls paste().
    e.on_copy = [&](const std::string& t) { copied.push_back(t); };
    e.on_paste_request = [&] { ++paste_requests; };
    e.on_change = [&] { ++changes; };
    // The key counts as used, but on_copy is not called: the list checked below has one "hello"
    // each for Ctrl+C, Ctrl+Insert and Ctrl+X.
    EXPECT_TRUE(e.on_key(XK_c, "\x03", kCt));  // nothing selected
    e.anchor = 0;
    e.cursor = 5;
    EXPECT_TRUE(e.on_key(XK_c, "\x03", kCt));
    EXPECT_TRUE(e.on_key(XK_Insert, "", kCt));
    EXPECT_EQ(e.text, "hello world");
    EXPECT_TRUE(e.on_key(XK_x, "\x18", kCt));
    EXPECT_EQ(e.text, " world");
    EXPECT_EQ(e.selected_text(), "");
    EXPECT_TRUE(e.on_key(XK_v, "\x16", kCt));
    EXPECT_TRUE(e.on_key(XK_Insert, "", kSh));
    EXPECT_EQ(paste_requests, 2);
    EXPECT_EQ(copied, (std::vector<std::string>{"hello", "hello", "hello"}));
    // The application answers the request with the clipboard's text.
    EXPECT_TRUE(e.paste("one\ttwo\r\nthree\x1b\xC3\xBC"));
    // The cut left the cursor at 0. Tab, CR, LF and escape are dropped from the pasted text, so 11
    // letters and the two bytes of ü go in and the cursor ends at 13.
    EXPECT_EQ(e.text, "onetwothree\xC3\xBC world");
    EXPECT_EQ(e.cursor, 13);
    EXPECT_FALSE(e.paste("\n\r\t"));  // nothing left to insert
    EXPECT_EQ(changes, 2);  // the cut and the paste
    e.select_all();
    e.on_key(XK_Delete, "", kSh);  // Shift+Delete cuts too
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(copied.back(), "onetwothree\xC3\xBC world");
    // Filters and limits apply to pasted text as to typing.
    GtkEntry n = focused("");
    n.digits_only = true;
    n.max_length = 3;
    EXPECT_TRUE(n.paste("a1b2c3d4"));
    EXPECT_EQ(n.text, "123");
    GtkEntry ro = focused("abc");
    ro.editable = false;
    ro.select_all();
    ro.on_copy = [&](const std::string& t) { copied.push_back(t); };
    // Ctrl+X is reported as used on a read-only field, because it still copies the selection.
    EXPECT_TRUE(ro.on_key(XK_x, "\x18", kCt));  // copies, does not cut
    EXPECT_EQ(ro.text, "abc");
    EXPECT_EQ(copied.back(), "abc");
    EXPECT_FALSE(ro.paste("x"));
}

TEST(GtkEntryMouse, DoubleClickSelectsWordAndPrimaryHooks) {
    GtkEntry e = focused("alpha beta gamma");
    const int x0 = e.text_origin();
    std::vector<std::string> primary;
    e.on_select = [&](const std::string& t) { primary.push_back(t); };
    // 56 pixels into the text is byte 7, inside "beta" at 6 to 9. The fourth argument is the press
    // time in milliseconds, and 200 ms between presses is close enough for a double click.
    ASSERT_TRUE(e.on_button_press(x0 + 8 * 7, 10, 1, 1000));
    EXPECT_TRUE(e.on_button_release(x0 + 8 * 7, 10, 1));
    EXPECT_EQ(e.selected_text(), "");
    ASSERT_TRUE(e.on_button_press(x0 + 8 * 7, 10, 1, 1200));
    EXPECT_EQ(e.selected_text(), "beta");
    EXPECT_TRUE(e.on_button_release(x0 + 8 * 7, 10, 1));
    // A third press in place: the whole line.
    ASSERT_TRUE(e.on_button_press(x0 + 8 * 7, 10, 1, 1350));
    EXPECT_EQ(e.selected_text(), "alpha beta gamma");
    EXPECT_TRUE(e.on_button_release(x0 + 8 * 7, 10, 1));
    // Too slow for a double click: a plain click.
    ASSERT_TRUE(e.on_button_press(x0 + 8 * 13, 10, 1, 5000));
    ASSERT_TRUE(e.on_button_press(x0 + 8 * 13, 10, 1, 5000 + GtkEntry::kDoubleClickMs + 1));
    // The last press fixed the anchor at byte 13, so the drag below to byte 16 selects "mma".
    EXPECT_EQ(e.selected_text(), "");
    // A drag selection goes to PRIMARY on release.
    EXPECT_TRUE(e.on_motion(x0 + 8 * 16, 10));
    EXPECT_TRUE(e.on_button_release(x0 + 8 * 16, 10, 1));
    EXPECT_EQ(primary, (std::vector<std::string>{"beta", "alpha beta gamma", "mma"}));
    // Shift+arrows and Ctrl+A select from the keyboard: PRIMARY too.
    primary.clear();
    ASSERT_TRUE(e.on_key(XK_Home, ""));
    ASSERT_TRUE(e.on_key(XK_Right, "", ShiftMask));
    ASSERT_TRUE(e.on_key(XK_Right, "", ShiftMask));
    ASSERT_TRUE(e.on_key(XK_a, "a", ControlMask));
    EXPECT_EQ(primary, (std::vector<std::string>{"a", "al", "alpha beta gamma"}));
    // The middle button asks for PRIMARY at the point clicked, without focus.
    GtkEntry m = focused("abcd");
    m.has_focus = false;
    // x0 from the first entry serves here too, as both fields have the same geometry and left
    // alignment.
    EXPECT_FALSE(m.on_button_press(x0 + 16, 10, 2));  // no hook: not used
    int asked = 0;
    m.on_primary_paste_request = [&] { ++asked; };
    EXPECT_TRUE(m.on_button_press(x0 + 16, 10, 2));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.cursor, 2);
    EXPECT_FALSE(m.has_focus);
    // paste() works without focus and inserts at 2, where the middle click put the cursor.
    EXPECT_TRUE(m.paste("XY"));
    EXPECT_EQ(m.text, "abXYcd");
}

TEST(GtkEntry, Utf8SetTextCountsCodePointsAndDropsStrayBytes) {
    GtkEntry e = focused("");
    e.max_length = 3;
    // The stray \xFF is dropped and does not count towards the limit. ü, a and 中 fill the three
    // places, so "b" is cut and six bytes remain.
    e.set_text("\xC3\xBC\xFF" "a\xE4\xB8\xAD" "b");
    EXPECT_EQ(e.text, "\xC3\xBC" "a\xE4\xB8\xAD");
    EXPECT_EQ(e.char_x(2), 8);  // 8 pixels a code point without a font
    EXPECT_EQ(e.char_x(3), 16);
    EXPECT_EQ(e.char_x(4), 16);  // inside the sequence: its start
    e.cursor = 4;  // a position assigned inside a sequence is taken back
    EXPECT_TRUE(e.on_key(XK_Right, ""));
    EXPECT_EQ(e.cursor, 6);
}

}  // namespace

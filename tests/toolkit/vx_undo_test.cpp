// Field undo: steps back and forward, a run of typing as one step, the
// cursor kept with each state, the oldest steps dropped past the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gtk_entry.h"
#include "vx_undo.h"

namespace {

VxFieldState st(const std::string& text, int cursor) {
    VxFieldState s;
    s.text = text;
    s.cursor = s.anchor = cursor;
    return s;
}

// Typing "ab", moving the cursor, typing "c", then a paste.
TEST(VxUndo, TypingRunsAreOneStepAndMovesEndThem) {
    VxUndo u;
    u.record(st("", 0), st("a", 1), true);
    u.record(st("a", 1), st("ab", 2), true);
    u.record(st("ab", 2), st("ab", 0), false);  // Home: no change, the run ends
    u.record(st("ab", 0), st("cab", 1), true);
    u.record(st("cab", 1), st("cXYab", 3), false);
    EXPECT_EQ(u.undo_steps(), 3u);

    VxFieldState now = st("cXYab", 3);
    const std::vector<std::string> back = {"cab", "ab", ""};
    for (const std::string& want : back) {
        ASSERT_TRUE(u.undo(now));
        EXPECT_EQ(now.text, want);
    }
    EXPECT_FALSE(u.undo(now));
    EXPECT_EQ(now.text, "");
    for (const std::string& want : {"ab", "cab", "cXYab"}) {
        ASSERT_TRUE(u.redo(now));
        EXPECT_EQ(now.text, want);
    }
    EXPECT_FALSE(u.redo(now));
    EXPECT_EQ(now.cursor, 3);

    // A new edit after an undo drops what could be redone.
    ASSERT_TRUE(u.undo(now));
    u.record(now, st("cab!", 4), false);
    EXPECT_EQ(u.redo_steps(), 0u);
    // After an undo, typing starts a step of its own.
    VxUndo t;
    t.record(st("", 0), st("a", 1), true);
    VxFieldState x = st("a", 1);
    ASSERT_TRUE(t.undo(x));
    t.record(x, st("b", 1), true);
    t.record(st("b", 1), st("bc", 2), true);
    EXPECT_EQ(t.undo_steps(), 1u);
}

TEST(VxUndo, KeepsOnlyTheNewestStepsAndRestoresIntoAField) {
    VxUndo u(3);
    for (int i = 0; i < 5; ++i) u.record(st(std::string(i, 'x'), i), st(std::string(i + 1, 'x'), i + 1), false);
    EXPECT_EQ(u.undo_steps(), 3u);
    VxFieldState now = st("xxxxx", 5);
    while (u.undo(now)) {
    }
    EXPECT_EQ(now.text, "xx");

    GtkEntry e;
    e.set_text("old");
    VxFieldState s = st("hello", 9);  // a cursor past the end is clamped
    s.anchor = 1;
    vx_set_field_state(e, s);
    EXPECT_EQ(e.text, "hello");
    EXPECT_EQ(e.cursor, 5);
    EXPECT_EQ(e.anchor, 1);
    EXPECT_EQ(vx_field_state(e).text, "hello");
}

}  // namespace

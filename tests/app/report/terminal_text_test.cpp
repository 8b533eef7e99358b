// Control bytes of keys as they are shown on a terminal: escaped where a
// terminal would obey them, kept where they are text.
#include "terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks terminal_text and terminal_text_unescape as a pair. Each row gives the bytes of a key and
// the text to be shown for it; the test compares that text and then turns it back into the same
// bytes. A second test feeds the reverse function text that the escaping does not produce and
// expects a refusal.
struct Case {
    const char* name;
    std::string in, out;
};

TEST(TerminalText, EscapesControlsAndKeepsText) {
    // The doubled backslash keeps the way back unambiguous: a key that really contains the four
    // characters \x1b must not look like an escaped ESC. In a broken sequence the bytes are judged
    // one by one, so for E2 82 the E2 stays and the 82, which falls in the C1 range 80 to 9F, is
    // escaped. The string with a NUL gives its length, or it would end at the first byte.
    const Case cases[] = {
        {"plain", "git status", "git status"},
        {"empty", "", ""},
        {"osc 52 clipboard", "\x1b]52;c;aGVsbG8=\x07", "\\x1b]52;c;aGVsbG8=\\x07"},
        {"clear screen", "\x1b[2J", "\\x1b[2J"},
        {"every C0 edge", std::string("\0\x01\t\n\r\x1f ", 7), "\\x00\\x01\\x09\\x0a\\x0d\\x1f "},
        {"DEL and tilde", "~\x7f", "~\\x7f"},
        {"backslash doubled", "a\\x1b\\", "a\\\\x1b\\\\"},
        {"2-, 3-, 4-byte UTF-8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        // Continuation bytes 0x80-0x9F inside valid sequences are text.
        {"C1 range inside sequences", "\xe2\x80\x9c\xc4\x9b\xf0\x90\x80\x80",
         "\xe2\x80\x9c\xc4\x9b\xf0\x90\x80\x80"},
        {"lone C1 bytes (CSI K)", "\x9bK\x80\x9f", "\\x9bK\\x80\\x9f"},
        {"UTF-8 encoded CSI K", "\xc2\x9bK", "\\xc2\\x9bK"},
        {"U+00A0 is text", "\xc2\xa0", "\xc2\xa0"},
        {"truncated sequence", "\xe2\x82", "\xe2\\x82"},
        {"overlong ESC", "\xc0\x9b", "\xc0\\x9b"},
        {"overlong 3-byte", "\xe0\x80\x9b", "\xe0\\x80\\x9b"},
        {"surrogate", "\xed\xa0\x80", "\xed\xa0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\xf4\\x90\\x80\\x80"},
        {"Latin-1 letters stay", "caf\xe9 \xff", "caf\xe9 \xff"},
        // Bidirectional controls reorder the text after them.
        {"RLO U+202E", "ls \xe2\x80\xaetxt.exe", "ls \\xe2\\x80\\xaetxt.exe"},
        {"LRE..RLO and the isolates", "\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9",
         "\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
        {"LRM, RLM, ALM", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c"},
        {"their neighbours are text", "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8d\xd8\x9b",
         "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x80\x8d\xd8\x9b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(terminal_text(c.in), c.out);
        std::string back;
        // Asserted, because after a refusal the content of back would say nothing.
        ASSERT_TRUE(terminal_text_unescape(c.out, back));
        EXPECT_EQ(back, c.in);
    }
}

TEST(TerminalText, UnescapeRefusesWhatEscapingNeverWrites) {
    // A lone backslash, missing or wrong digits and other letters are refused. So is \x1B, since
    // the escapes are written with lower-case digits and one byte is to have one spelling.
    for (const char* bad : {"\\", "a\\", "\\x", "\\x1", "\\x1B", "\\xg0", "\\n", "\\u001b"}) {
        std::string out;
        EXPECT_FALSE(terminal_text_unescape(bad, out)) << bad;
    }
}

}  // namespace

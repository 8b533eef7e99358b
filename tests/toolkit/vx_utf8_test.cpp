// UTF-8 boundaries, the replacement rule, words and the clipboard
// conversions.
#include <gtest/gtest.h>

#include "vx_utf8.h"

#include <string>
#include <vector>

namespace {

// "a" "ü" (2) "中" (3) "😀" (4) then a stray continuation byte, a cut
// sequence, an overlong slash and a surrogate.
const std::string kMixed = "a\xC3\xBC\xE4\xB8\xAD\xF0\x9F\x98\x80";
const std::string kBad = "\x80" "\xE4\xB8" "\xC0\xAF" "\xED\xA0\x80";

TEST(Utf8, BoundariesStepWholeSequencesAndStrayBytes) {
    std::vector<int> fwd;
    for (int i = 0; i < static_cast<int>(kMixed.size()); i = vx::utf8_next(kMixed, i))
        fwd.push_back(vx::utf8_next(kMixed, i));
    EXPECT_EQ(fwd, (std::vector<int>{1, 3, 6, 10}));
    std::vector<int> back;
    for (int i = 10; i > 0; i = vx::utf8_prev(kMixed, i)) back.push_back(vx::utf8_prev(kMixed, i));
    EXPECT_EQ(back, (std::vector<int>{6, 3, 1, 0}));
    // Positions inside a sequence fall back to its start.
    const int floors[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10};
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(vx::utf8_floor(kMixed, i), floors[i]) << i;
    // Every byte of invalid input is a code point of its own.
    for (int i = 0; i < static_cast<int>(kBad.size()); ++i) {
        EXPECT_EQ(vx::utf8_next(kBad, i), i + 1) << i;
        EXPECT_EQ(vx::utf8_floor(kBad, i), i) << i;
    }
    EXPECT_EQ(vx::utf8_next(kMixed, 99), 10);
    EXPECT_EQ(vx::utf8_prev(kMixed, -1), 0);
}

TEST(Utf8, DecodeAndSanitizeKeepTheQuestionMarkRule) {
    EXPECT_EQ(vx::utf8_decode(kMixed), (std::vector<unsigned>{'a', 0xFC, 0x4E2D, 0x1F600}));
    EXPECT_EQ(vx::utf8_decode(kBad), std::vector<unsigned>(kBad.size(), '?'));
    EXPECT_EQ(vx::utf8_sanitize(kMixed + kBad + "z"), kMixed + std::string(kBad.size(), '?') + "z");
    EXPECT_EQ(vx::utf8_sanitize("plain\ttext\n"), "plain\ttext\n");
    for (unsigned cp : {0x41u, 0xFCu, 0x4E2Du, 0x1F600u})
        EXPECT_EQ(vx::utf8_decode(vx::utf8_encode(cp)), std::vector<unsigned>{cp});
    EXPECT_EQ(vx::utf8_encode(0xD800), "?");
    EXPECT_EQ(vx::utf8_encode(0x110000), "?");
}

TEST(Utf8, WordMotionTable) {
    // Non-ASCII letters count as word characters.
    const std::string s = "gr\xC3\xBC\xC3\x9F" "e, w\xC3\xB6rld  x_1";
    // Words at [0, 7) "grüße", [9, 15) "wörld", [17, 20) "x_1".
    struct Case {
        int at, left, right;
    };
    const Case cases[] = {
        {0, 0, 7}, {7, 0, 15}, {8, 0, 15}, {10, 9, 15}, {15, 9, 20}, {17, 9, 20}, {20, 17, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(vx::utf8_word_left(s, c.at), c.left);
        EXPECT_EQ(vx::utf8_word_right(s, c.at), c.right);
    }
    // A double click: the word, or the run of separators, under the point.
    EXPECT_EQ(vx::utf8_word_at(s, 3), std::make_pair(0, 7));
    EXPECT_EQ(vx::utf8_word_at(s, 7), std::make_pair(0, 7));  // just after a word
    EXPECT_EQ(vx::utf8_word_at(s, 16), std::make_pair(15, 17));
    EXPECT_EQ(vx::utf8_word_at(s, 20), std::make_pair(17, 20));
    EXPECT_EQ(vx::utf8_word_at("", 0), std::make_pair(0, 0));
}

TEST(Utf8, PasteCleaningAndLatin1) {
    EXPECT_EQ(vx::utf8_clean_line("a\tb\r\nc\x7F" "d\xC2\x85" "e\xE2\x80\xA8" "f" "\xFF" "\xC3\xBC"),
              "abcdef\xC3\xBC");
    EXPECT_EQ(vx::utf8_to_latin1("caf\xC3\xA9 \xE4\xB8\xAD"), "caf\xE9 ?");
    EXPECT_EQ(vx::latin1_to_utf8("caf\xE9"), "caf\xC3\xA9");
}

}  // namespace

// Cells, joined Arabic forms and the drawing order of right-to-left runs.
#include <gtest/gtest.h>

#include "vx_script.h"
#include "vx_utf8.h"

#include <string>
#include <vector>

namespace {

using Cps = std::vector<unsigned>;

TEST(Script, CellsTable) {
    struct Case {
        unsigned cp;
        int cells;
    };
    const Case cases[] = {
        {'a', 1},    {0xFC, 1},    {0x0628, 1},  {0x4E2D, 2},  {0x3042, 2},  {0xD55C, 2},  {0xFF21, 2},
        {0x1F600, 2}, {0x2764, 1}, {0x2705, 2},  {0xFE0F, 0},  {0x200D, 0},  {0x20000, 2}, {0x0FFF, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(vx::cp_cells(c.cp), c.cells) << std::hex << c.cp;
}

TEST(Script, ArabicJoinedAndReversedTable) {
    struct Case {
        const char* text;
        Cps drawn;
    };
    const Case cases[] = {
        {"git log", {'g', 'i', 't', ' ', 'l', 'o', 'g'}},
        // beh, hah, theh: initial, medial, final, drawn right to left.
        {"\xD8\xA8\xD8\xAD\xD8\xAB", {0xFE9A, 0xFEA4, 0xFE91}},
        // seen, lam-alef (joined to the seen), meem alone after the alef.
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", {0xFEE1, 0xFEFC, 0xFEB3}},
        {"\xD9\x84\xD8\xA7", {0xFEFB}},
        // A right-joining letter (dal) ends the join: the beh after it stands alone.
        {"\xD8\xAF\xD8\xA8", {0xFE8F, 0xFEA9}},
        // Two words: the run takes the space between them, not the ones outside.
        {"x \xD8\xA8\xD8\xAD\xD8\xAB \xD8\xA8 y", {'x', ' ', 0xFE8F, ' ', 0xFE9A, 0xFEA4, 0xFE91, ' ', 'y'}},
        // A mark between two letters leaves their join alone.
        {"\xD8\xA8\xD9\x8E\xD8\xAD", {0xFEA2, 0x064E, 0xFE91}},
        // Hebrew has no forms; its run is reversed.
        {"\xD7\xA9\xD7\x9C", {0x05DC, 0x05E9}},
    };
    for (const Case& c : cases) EXPECT_EQ(vx::visual_order(vx::utf8_decode(c.text)), c.drawn) << c.text;
}

}  // namespace

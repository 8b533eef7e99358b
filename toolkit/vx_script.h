// What a line of code points needs before it meets a face: the cells each
// one takes, and the order and forms in which they are drawn. Pure; no
// display.
//
// Arabic is shaped with the presentation forms of Unicode's Arabic
// Presentation Forms-B block (isolated, final, initial, medial, and the
// lam-alef ligatures), by the joining types of the letters U+0621..U+064A,
// and every right-to-left run (Arabic, Hebrew, and the spaces between their
// letters) is reversed. That is the whole of the bidirectional rule here:
// digits and Latin text inside a right-to-left run keep their own order,
// and a line is always laid out left to right.
#ifndef VX_SCRIPT_H
#define VX_SCRIPT_H

#include <vector>

namespace vx {

// Cells a code point takes in a fixed-width line: 2 for East Asian wide and
// full-width characters and emoji, 0 for the invisible joiners and
// variation selectors, else 1.
int cp_cells(unsigned cp);
// True for a code point of a right-to-left script (Hebrew, Arabic and its
// presentation forms).
bool cp_rtl(unsigned cp);
// The code points as they are drawn, left to right: Arabic letters in their
// joined forms, right-to-left runs reversed. Text with neither comes back
// unchanged.
std::vector<unsigned> visual_order(const std::vector<unsigned>& logical);

}  // namespace vx

#endif

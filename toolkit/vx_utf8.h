// UTF-8 helpers for the text widgets: code point boundaries, decoding with
// the display's replacement rule, word boundaries and the conversions the
// clipboard needs. Pure functions on bytes; no display.
//
// The replacement rule: a byte that does not start a complete, shortest-form
// sequence (U+0000..U+10FFFF, no surrogates) counts as one code point of its
// own and is shown as '?', as the report always showed non-ASCII bytes.
#ifndef VX_UTF8_H
#define VX_UTF8_H

#include <cstddef>
#include <string>
#include <vector>

namespace vx {

// Length of the valid sequence starting at s[i], or 0 when s[i] is no start
// of one (a stray byte, a cut or overlong sequence, a surrogate).
int utf8_seq_len(const std::string& s, int i);
// Boundary after / before position i (one code point, a stray byte counting
// as one); clamped to 0..size.
int utf8_next(const std::string& s, int i);
int utf8_prev(const std::string& s, int i);
// The nearest boundary at or before i, so a position never lies inside a
// sequence.
int utf8_floor(const std::string& s, int i);
// Code points of s; stray bytes become '?'.
std::vector<unsigned> utf8_decode(const std::string& s);
// The code point's UTF-8 bytes; surrogates and values past U+10FFFF give "?".
std::string utf8_encode(unsigned cp);
bool utf8_is_ascii(const char* p, std::size_t n);
inline bool utf8_is_ascii(const std::string& s) { return utf8_is_ascii(s.data(), s.size()); }
// Valid sequences kept, every stray byte replaced by '?'.
std::string utf8_sanitize(const std::string& s);

// Word motion as Ctrl+Left/Right do it: a word is a run of letters, digits,
// '_' and any non-ASCII code point but U+00A0. word_left skips non-word code
// points before i, then the word, landing on its start; word_right skips
// non-word code points after i, then the word, landing on its end.
int utf8_word_left(const std::string& s, int i);
int utf8_word_right(const std::string& s, int i);
// The word (or the run of non-word code points) holding position i, as a
// double click selects it: [first, second).
std::pair<int, int> utf8_word_at(const std::string& s, int i);

// Pasted text for a one-line field: control characters (C0, DEL, C1) and
// line breaks dropped, stray bytes dropped, the rest kept.
std::string utf8_clean_line(const std::string& s);
// ISO 8859-1 for the STRING target: code points past U+00FF become '?'.
std::string utf8_to_latin1(const std::string& s);
std::string latin1_to_utf8(const std::string& s);

}  // namespace vx

#endif

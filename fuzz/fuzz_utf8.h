// UTF-8 rules for the fuzz targets' checks, written apart from the
// toolkit's helpers so a fault there cannot hide itself.
#ifndef FUZZ_UTF8_H
#define FUZZ_UTF8_H

#include <cstddef>
#include <string>

namespace {

// Independent of the toolkit's helpers: shortest form, no surrogates,
// nothing past U+10FFFF. Returns the sequence length at s[i], 0 if invalid.
inline int seq_len(const std::string& s, std::size_t i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int n;
    unsigned cp;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

inline unsigned decode(const std::string& s, std::size_t i, int n) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (n == 1) return b;
    unsigned cp = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

inline bool valid(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const int n = seq_len(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Positions a cursor may take: sequence starts, each stray byte and the end.
inline bool on_boundary(const std::string& s, int p) {
    if (p < 0 || p > static_cast<int>(s.size())) return false;
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<int>(i) == p) return true;
        if (static_cast<int>(i) > p) return false;
        const int n = seq_len(s, i);
        i += n > 0 ? n : 1;
    }
    return p == static_cast<int>(s.size());
}

}  // namespace

#endif

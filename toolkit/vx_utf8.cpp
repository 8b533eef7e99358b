/*
 * Every operation here rests on one decoder, which either accepts a complete, valid sequence or
 * reports length 0, and the callers then treat that single byte as a unit of its own. Boundary
 * steps build on it, and word motion builds on the boundary steps, so cursor movement, selection
 * and decoding agree on where code points lie. Positions are byte offsets, not code point counts.
 * Nothing is kept between calls.
 */
#include "vx_utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vx {

namespace {

unsigned char byte_at(const std::string& s, int i) {
    return static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
}

bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the valid sequence at i; returns its length (0 for a stray byte).
int decode_at(const std::string& s, int i, unsigned& cp) {
    // `cp` is written only on success, so a caller's preset value survives a return of 0. The
    // index must already be inside the string, since the first byte is read without a check.
    const int n = static_cast<int>(s.size());
    const unsigned char c = byte_at(s, i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int len;
    unsigned v;
    unsigned min;
    // Leads C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so these
    // ranges leave them out, along with bare continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        v = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        v = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        v = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > n) return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char d = byte_at(s, i + k);
        if (!is_cont(d)) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        v = (v << 6) | (d & 0x3F);
    }
    // The lead byte alone cannot exclude these: E0 80 80 decodes to 0, below the 0x800 minimum for
    // three bytes, and ED A0 80 decodes to the surrogate D800.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    cp = v;
    return len;
}

bool word_cp(unsigned cp) {
    if (cp >= 0x80) return cp != 0xA0;  // no-break space separates words too
    return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
           cp == '_';
}

// Code point at boundary i (a stray byte gives '?').
unsigned cp_at(const std::string& s, int i) {
    unsigned cp = '?';
    if (decode_at(s, i, cp) == 0) cp = '?';
    return cp;
}

}  // namespace

int utf8_seq_len(const std::string& s, int i) {
    if (i < 0 || i >= static_cast<int>(s.size())) return 0;
    unsigned cp;
    return decode_at(s, i, cp);
}

int utf8_next(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    if (i < 0) return 0;
    if (i >= n) return n;
    // A stray byte has length 0; the minimum of 1 keeps loops that step with this function moving.
    return i + std::max(1, utf8_seq_len(s, i));
}

int utf8_floor(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    if (i <= 0) return 0;
    if (i >= n) return n;
    // A boundary is where a valid sequence starts or a stray byte stands;
    // look back at most three bytes for a sequence covering i.
    for (int k = 1; k <= 3 && i - k >= 0; ++k) {
        // In E2 82 AC with i = 2, the byte at 1 is a continuation, so the search goes on to 0,
        // where length 3 reaches past i and 0 is returned.
        const int st = i - k;
        const int len = utf8_seq_len(s, st);
        if (len > k) return st;
        // A sequence that ends at or before i, or a stray byte that is no continuation, proves
        // that nothing earlier can cover i, so i itself is a boundary.
        if (len != 0 || !is_cont(byte_at(s, st))) break;
    }
    return i;
}

int utf8_prev(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    if (i > n) i = n;
    if (i <= 0) return 0;
    return utf8_floor(s, i - 1);
}

std::vector<unsigned> utf8_decode(const std::string& s) {
    std::vector<unsigned> out;
    out.reserve(s.size());
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n;) {
        unsigned cp = '?';
        const int len = decode_at(s, i, cp);
        out.push_back(len ? cp : '?');
        i += len ? len : 1;
    }
    return out;
}

std::string utf8_encode(unsigned cp) {
    std::string o;
    if (cp < 0x80) {
        o.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        o.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        o.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) return "?";
        o.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        o.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        o.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        o.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        o.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        o.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        o.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        return "?";
    }
    return o;
}

bool utf8_is_ascii(const char* p, std::size_t n) {
    // Eight bytes at a time: the text views ask this of every range they
    // measure.
    std::uint64_t acc = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        // The bytes are only ORed together, so one test of each byte's top bit at the end answers
        // for the whole range, in either byte order; an empty range counts as ASCII.
        acc |= w;
    }
    for (; i < n; ++i) acc |= static_cast<unsigned char>(p[i]);
    return (acc & 0x8080808080808080ULL) == 0;
}

std::string utf8_sanitize(const std::string& s) {
    if (utf8_is_ascii(s)) return s;
    std::string out;
    out.reserve(s.size());
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n;) {
        const int len = utf8_seq_len(s, i);
        if (len == 0) {
            // One '?' per stray byte keeps the result as long as the input, so byte offsets into
            // the one hold for the other.
            out.push_back('?');
            ++i;
        } else {
            out.append(s, static_cast<std::size_t>(i), static_cast<std::size_t>(len));
            i += len;
        }
    }
    return out;
}

int utf8_word_left(const std::string& s, int i) {
    i = utf8_floor(s, std::min(i, static_cast<int>(s.size())));
    while (i > 0 && !word_cp(cp_at(s, utf8_prev(s, i)))) i = utf8_prev(s, i);
    while (i > 0 && word_cp(cp_at(s, utf8_prev(s, i)))) i = utf8_prev(s, i);
    return i;
}

int utf8_word_right(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    i = utf8_floor(s, std::max(i, 0));
    while (i < n && !word_cp(cp_at(s, i))) i = utf8_next(s, i);
    while (i < n && word_cp(cp_at(s, i))) i = utf8_next(s, i);
    return i;
}

std::pair<int, int> utf8_word_at(const std::string& s, int i) {
    const int n = static_cast<int>(s.size());
    if (n == 0) return {0, 0};
    i = utf8_floor(s, std::max(0, std::min(i, n)));
    // At the end (or right after a word) the code point before i decides.
    int probe = i;
    // In "ab cd" with i = 2, the space follows a word, so the probe moves back to 'b' and the
    // result is {0, 2}.
    if (probe == n || (probe > 0 && !word_cp(cp_at(s, probe)) && word_cp(cp_at(s, utf8_prev(s, probe)))))
        probe = utf8_prev(s, probe);
    const bool w = word_cp(cp_at(s, probe));
    int a = probe;
    while (a > 0 && word_cp(cp_at(s, utf8_prev(s, a))) == w) a = utf8_prev(s, a);
    int b = utf8_next(s, probe);
    while (b < n && word_cp(cp_at(s, b)) == w) b = utf8_next(s, b);
    return {a, b};
}

std::string utf8_clean_line(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n;) {
        unsigned cp = 0;
        const int len = decode_at(s, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        // Tab and newline are below 0x20 and vanish without a space in their place, so "a\tb"
        // becomes "ab".
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) ||
                             cp == 0x2028 || cp == 0x2029;
        if (!control) out.append(s, static_cast<std::size_t>(i), static_cast<std::size_t>(len));
        i += len;
    }
    return out;
}

std::string utf8_to_latin1(const std::string& s) {
    std::string out;
    for (unsigned cp : utf8_decode(s)) out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    return out;
}

std::string latin1_to_utf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Bytes from 0x80 up become two bytes each, so the result may outgrow the reserved size. The
    // cast to unsigned char keeps them from turning into huge code points where char is signed.
    for (char c : s) out += utf8_encode(static_cast<unsigned char>(c));
    return out;
}

}  // namespace vx

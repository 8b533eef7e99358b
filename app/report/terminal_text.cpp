// Escaping of control bytes for output to a terminal.
#include "terminal_text.h"

namespace {

bool in(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

// Length of the well-formed UTF-8 sequence (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF) of two or more bytes at s[i], or
// 0 when there is none.
size_t utf8_sequence(const std::string& s, size_t i) {
    const size_t left = s.size() - i;
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = at(0);
    if (in(c, 0xC2, 0xDF)) return left >= 2 && in(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in(c, 0xE0, 0xEF)) {
        if (left < 3) return 0;
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(c, 0xF0, 0xF4)) {
        if (left < 4) return 0;
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The code points a terminal acts on although they print nothing: the C1
// controls (U+0080-U+009F) and the bidirectional controls, which reorder
// the text around them (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069).
bool acts(const std::string& s, size_t i, size_t n) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (n == 2) return (at(0) == 0xC2 && at(1) <= 0x9F) || (at(0) == 0xD8 && at(1) == 0x9C);
    if (n != 3 || at(0) != 0xE2) return false;
    if (at(1) == 0x80) return at(2) == 0x8E || at(2) == 0x8F || in(at(2), 0xAA, 0xAE);
    return at(1) == 0x81 && in(at(2), 0xA6, 0xA9);
}

void put_escape(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string terminal_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            put_escape(out, c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t n = utf8_sequence(text, i)) {
            if (acts(text, i, n)) {
                for (size_t k = 0; k < n; ++k) put_escape(out, static_cast<unsigned char>(text[i + k]));
            } else {
                out.append(text, i, n);
            }
            i += n;
        } else {
            // Not UTF-8: a stray C1 byte is a control to a terminal that
            // reads bytes; any other byte is shown as the terminal will.
            if (c <= 0x9F) put_escape(out, c);
            else out += static_cast<char>(c);
            ++i;
        }
    }
    return out;
}

bool terminal_text_unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            i += 1;
        } else {
            if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
            const int hi = hex_value(text[i + 2]), lo = hex_value(text[i + 3]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 3;
        }
    }
    return true;
}

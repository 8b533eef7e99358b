// Terminal escaping of keys: what it writes holds no byte a terminal
// would obey and unescapes to the input, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "terminal_text.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Decoded here independently of the module: the code point of the UTF-8
// sequence at s[i] and its length, or length 0 when it is not well formed.
size_t decode(const std::string& s, size_t i, uint32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (d & 0x3F);
    }
    static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string out = terminal_text(in);

    for (size_t i = 0; i < out.size();) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        check(c >= 0x20 && c != 0x7F);  // no C0 control, no DEL
        uint32_t cp = 0;
        if (size_t n = decode(out, i, cp)) {
            check(cp >= 0xA0);  // no C1 control, even encoded
            i += n;
        } else {
            check(c < 0x80 || c > 0x9F);  // no stray C1 byte
            ++i;
        }
    }

    std::string back;
    check(terminal_text_unescape(out, back));
    check(back == in);
    // Text without controls or backslashes is shown as it is.
    if (out.size() == in.size()) check(out == in);
    return 0;
}

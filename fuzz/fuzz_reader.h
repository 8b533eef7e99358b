// The fuzz input read as a stream of choices: a byte at a time (0 once it
// runs out), or a length-prefixed chunk of raw bytes.
#ifndef FUZZ_READER_H
#define FUZZ_READER_H

#include <cstddef>
#include <cstdint>
#include <string>

struct Reader {
    const uint8_t* p;
    std::size_t n;
    uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    // Up to max - 1 bytes, the length taken from the input first.
    std::string chunk(std::size_t max) {
        std::size_t len = byte() % max;
        std::string s;
        while (len-- > 0 && n > 0) s += static_cast<char>(byte());
        return s;
    }
};

#endif

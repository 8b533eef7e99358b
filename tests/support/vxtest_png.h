// Reading back the PNG files the program writes, to compare their pixels.
#ifndef VXTEST_PNG_H
#define VXTEST_PNG_H

#include <cstdint>
#include <string>
#include <vector>

namespace vxtest {

// A picture, 0x00RRGGBB per pixel, row-major.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool empty() const { return px.empty(); }
};

// Decodes what our encoder writes: 8-bit RGB, not interlaced, filter 0 on
// every row, the IDAT chunks joined into one zlib stream (inflated by zlib,
// which also checks the Adler-32). Anything else gives an empty picture and,
// when `why` is given, the reason.
Picture decode_png(const std::string& png, std::string* why = nullptr);

}  // namespace vxtest

#endif

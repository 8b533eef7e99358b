// The PNG encoder against zlib: random sizes and pixels are encoded, the
// file is taken apart chunk by chunk (CRCs checked with zlib's crc32), the
// image data is inflated by zlib and must give back the input rows. The
// encoder's own CRC-32 and Adler-32 must agree with zlib's on any bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vx_png.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void check_checksums(const uint8_t* data, size_t size) {
    const size_t cut = size ? data[0] % (size + 1) : 0;  // continuation across a split
    const uint32_t crc = vx_crc32(data + cut, size - cut, vx_crc32(data, cut));
    check(crc == uint32_t(crc32(0, data, uInt(size))));
    const uint32_t ad = vx_adler32(data + cut, size - cut, vx_adler32(data, cut));
    check(ad == uint32_t(adler32(1, data, uInt(size))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check_checksums(data, size);
    if (size < 4) return 0;
    // Sizes up to 1,024 x 64: long enough for data past one stored block.
    // Now and then a width of 0 or pixels that do not fit, to be refused.
    const int width = (data[3] & 0x40) ? 0 : ((data[0] | data[1] << 8) & 0x3FF) + 1;
    const int height = data[2] % 64 + 1;
    const size_t extra = (data[3] & 0x80) ? 1 + data[3] % 5 : 0;
    const bool wrong_size = extra != 0;
    data += 4;
    size -= 4;
    const size_t want = size_t(width) * 3 * size_t(height);
    std::vector<unsigned char> rgb(want + extra);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = size ? data[i % size] ^ uint8_t(i / size) : uint8_t(i);

    std::vector<unsigned char> png;
    std::string error;
    const bool ok = vx_encode_png_rgb(width, height, rgb, png, error);
    if (wrong_size || width < 1) {
        check(!ok && !error.empty());
        return 0;
    }
    check(ok);

    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    check(png.size() >= 8 && std::memcmp(png.data(), sig, 8) == 0);
    std::vector<unsigned char> zdata;
    std::vector<std::string> types;
    size_t at = 8;
    while (at < png.size()) {
        check(png.size() - at >= 12);
        const uint32_t len = be32(&png[at]);
        check(png.size() - at - 12 >= len);
        const unsigned char* type = &png[at + 4];
        check(uint32_t(crc32(0, type, 4 + len)) == be32(type + 4 + len));
        types.emplace_back(reinterpret_cast<const char*>(type), 4);
        if (types.back() == "IHDR") {
            check(len == 13 && be32(type + 4) == uint32_t(width) &&
                  be32(type + 8) == uint32_t(height));
            check(type[12] == 8 && type[13] == 2 && type[14] == 0 && type[15] == 0 &&
                  type[16] == 0);
        }
        if (types.back() == "IDAT") zdata.insert(zdata.end(), type + 4, type + 4 + len);
        at += 12 + len;
    }
    check(types.size() >= 3 && types.front() == "IHDR" && types.back() == "IEND");

    // Each row is its filter byte (0, none) and then the row's pixels.
    const size_t row = size_t(width) * 3;
    std::vector<unsigned char> raw(height * (row + 1) + 1);
    uLongf got = uLongf(raw.size());
    check(uncompress(raw.data(), &got, zdata.data(), uLong(zdata.size())) == Z_OK);
    check(got == height * (row + 1));
    for (int y = 0; y < height; ++y) {
        check(raw[y * (row + 1)] == 0);
        check(std::memcmp(&raw[y * (row + 1) + 1], &rgb[y * row], row) == 0);
    }
    return 0;
}

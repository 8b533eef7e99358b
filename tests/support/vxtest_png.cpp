/*
 * Turns a PNG held in memory into packed pixels: header fields are checked first, the IDAT data is
 * gathered and inflated in one call, then each row is unpacked. A failed check leaves at once
 * through fail(), so a caller never gets a half-filled picture.
 */
#include "vxtest_png.h"

#include <zlib.h>

namespace vxtest {

namespace {

std::uint32_t be32(const std::string& b, size_t at) {
    // Without the unsigned cast a byte such as 0x89 could sign-extend and fill the upper bits.
    auto u = [&](size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

Picture fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return Picture{};
}

}  // namespace

Picture decode_png(const std::string& png, std::string* why) {
    if (png.size() < 33 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return fail(why, "not a PNG");
    const std::uint32_t w = be32(png, 16), h = be32(png, 20);
    if (png[24] != 8 || png[25] != 2 || png[28] != 0) return fail(why, "not 8-bit RGB without interlace");
    if (w == 0 || h == 0 || w > 1u << 14 || h > 1u << 14) return fail(why, "implausible size");
    std::string z;
    for (size_t p = 8; p + 12 <= png.size();) {
        const std::uint32_t len = be32(png, p);
        // A chunk is 12 bytes plus its data. The subtraction cannot wrap, because the loop
        // condition ensures that p + 12 fits.
        if (len > png.size() - p - 12) return fail(why, "chunk runs past the end");
        if (png.compare(p + 4, 4, "IDAT") == 0) z.append(png, p + 8, len);
        p += 12 + size_t(len);
    }
    // One filter byte, then three per pixel: at w = 2 a row is 7 bytes and pixel (1, 1) starts at
    // 7 + 1 + 3 = 11.
    const size_t row = 1 + 3 * size_t(w);
    std::string raw(row * h, '\0');
    uLongf n = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(&raw[0]), &n, reinterpret_cast<const Bytef*>(z.data()),
                   static_cast<uLong>(z.size())) != Z_OK ||
        n != raw.size())
        return fail(why, "bad image data");
    Picture pic;
    pic.w = int(w);
    pic.h = int(h);
    pic.px.resize(size_t(w) * h);
    for (size_t y = 0; y < h; ++y) {
        if (raw[y * row] != 0) return fail(why, "row filter other than 0");
        for (size_t x = 0; x < w; ++x) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(&raw[y * row + 1 + 3 * x]);
            pic.px[y * w + x] = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    }
    return pic;
}

}  // namespace vxtest

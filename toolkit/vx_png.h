// A self-contained PNG encoder for 8-bit RGB and RGBA images: the pixel rows go into
// stored (uncompressed) deflate blocks inside one zlib stream, so no
// compression library is needed. The checksums are our own.
#ifndef VX_PNG_H
#define VX_PNG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// CRC-32 of PNG and zlib (reflected polynomial 0xEDB88320). Pass the result
// of an earlier call as `crc` to continue over more bytes; start with 0.
uint32_t vx_crc32(const uint8_t* data, size_t n, uint32_t crc = 0);

// Adler-32 of zlib. Continue with an earlier result; start with 1.
uint32_t vx_adler32(const uint8_t* data, size_t n, uint32_t adler = 1);

// Length of the zlib stream for `filtered_len` bytes of filtered rows.
size_t vx_png_zlib_size(size_t filtered_len);

// Encodes width x height pixels of `channels` bytes each (3: RGB, 4: RGBA
// with straight alpha; rows top to bottom, exactly width * height *
// channels bytes) as a whole PNG file in `out`. Returns false, with `error`
// set, when the sizes do not fit the data.
bool vx_encode_png(int width, int height, int channels, const std::vector<unsigned char>& pixels,
                   std::vector<unsigned char>& out, std::string& error);

// vx_encode_png of RGB pixels.
bool vx_encode_png_rgb(int width, int height, const std::vector<unsigned char>& rgb,
                       std::vector<unsigned char>& out, std::string& error);

// Writes the image as a PNG file at `path`, creating its parent directories.
// On any failure (open, write or close) sets `error` to
// "cannot write screenshot <path>", removes a partial file and returns false.
bool vx_write_png_rgb(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& rgb, std::string& error);

#endif

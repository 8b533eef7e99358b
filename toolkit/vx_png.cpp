// PNG encoder: signature, IHDR, one IDAT holding a zlib stream of stored
// deflate blocks, IEND. The encoder builds the whole file in memory; the file
// writer only creates directories and moves the bytes to disk.
#include "vx_png.h"

#include <cstdio>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "vx_os.h"

namespace {

// ---- checksums ------------------------------------------------------------

// Slicing-by-16 tables (16 KiB, fits in L1), built at compile time so no
// thread races on first use.
struct CrcTables {
    uint32_t t[16][256];
    constexpr CrcTables() : t{} {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (int s = 1; s < 16; ++s)
            for (uint32_t i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};
constexpr CrcTables kCrc{};

inline uint32_t load_le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Run of bytes between two modulo reductions of the Adler sums (zlib's
// figure, the largest that keeps them in 32 bits).
constexpr size_t kAdlerRun = 5552;
constexpr uint32_t kAdlerMod = 65521;

// ---- file layout ----------------------------------------------------------

constexpr size_t kStoredMax = 65535;  // largest stored deflate block

inline uint8_t* put_be32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
    return p + 4;
}

inline uint8_t* put_le16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    return p + 2;
}

// A chunk is length, type, data, CRC of type and data. The writer fills the
// data in between begin and end.
uint8_t* chunk_begin(uint8_t* p, const char* type, uint32_t len) {
    p = put_be32(p, len);
    std::memcpy(p, type, 4);
    return p + 4;
}

uint8_t* chunk_end(uint8_t* type_at, uint8_t* data_end) {
    uint32_t crc = vx_crc32(type_at, size_t(data_end - type_at));
    return put_be32(data_end, crc);
}

uint8_t* write_signature(uint8_t* p) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::memcpy(p, sig, 8);
    return p + 8;
}

uint8_t* write_ihdr(uint8_t* p, uint32_t width, uint32_t height, int channels) {
    uint8_t* type_at = p + 4;
    p = chunk_begin(p, "IHDR", 13);
    p = put_be32(p, width);
    p = put_be32(p, height);
    *p++ = 8;                         // bit depth
    *p++ = channels == 4 ? 6 : 2;     // truecolour RGBA or RGB
    *p++ = 0;  // deflate
    *p++ = 0;  // adaptive filtering (every row uses None)
    *p++ = 0;  // no interlace
    return chunk_end(type_at, p);
}

// Streams the filtered rows into stored blocks, cutting a block every
// kStoredMax bytes wherever that falls inside a row. The Adler-32 of the
// filtered data and the chunk CRC are updated on each piece while it is
// still in cache.
struct StoredBlocks {
    uint8_t* p;
    size_t block_left = 0;     // bytes still to go into the open block
    size_t data_left;          // filtered bytes not yet in any block
    uint32_t adler = 1;

    void open_block() {
        size_t n = data_left < kStoredMax ? data_left : kStoredMax;
        data_left -= n;
        *p++ = data_left == 0 ? 1 : 0;  // BFINAL on the last block, type stored
        p = put_le16(p, uint32_t(n));
        p = put_le16(p, uint32_t(n) ^ 0xFFFFu);
        block_left = n;
    }

    void emit(const uint8_t* src, size_t n) {
        while (n > 0) {
            if (block_left == 0) open_block();
            size_t k = n < block_left ? n : block_left;
            std::memcpy(p, src, k);
            adler = vx_adler32(p, k, adler);
            p += k;
            src += k;
            n -= k;
            block_left -= k;
        }
    }
};

uint8_t* write_idat(uint8_t* p, uint32_t width, uint32_t height, int channels, const uint8_t* pixels,
                    size_t filtered_len) {
    size_t zlen = vx_png_zlib_size(filtered_len);
    uint8_t* type_at = p + 4;
    p = chunk_begin(p, "IDAT", uint32_t(zlen));
    *p++ = 0x78;  // deflate, 32 KiB window
    *p++ = 0x01;  // no dictionary, fastest; (0x7801 % 31 == 0)

    uint32_t crc = vx_crc32(type_at, size_t(p - type_at));
    StoredBlocks blocks{p, 0, filtered_len};
    const size_t row_bytes = size_t(width) * size_t(channels);
    const uint8_t filter_none = 0;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row_start = blocks.p;
        blocks.emit(&filter_none, 1);
        blocks.emit(pixels + size_t(y) * row_bytes, row_bytes);
        crc = vx_crc32(row_start, size_t(blocks.p - row_start), crc);
    }
    p = put_be32(blocks.p, blocks.adler);
    crc = vx_crc32(p - 4, 4, crc);
    return put_be32(p, crc);
}

uint8_t* write_iend(uint8_t* p) {
    uint8_t* type_at = p + 4;
    p = chunk_begin(p, "IEND", 0);
    return chunk_end(type_at, p);
}

}  // namespace

uint32_t vx_crc32(const uint8_t* p, size_t n, uint32_t crc) {
    const auto& t = kCrc.t;
    crc = ~crc;
    while (n >= 16) {
        uint32_t a = load_le32(p) ^ crc;
        uint32_t b = load_le32(p + 4);
        uint32_t c = load_le32(p + 8);
        uint32_t d = load_le32(p + 12);
        crc = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
              t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
              t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
              t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24];
        p += 16;
        n -= 16;
    }
    while (n--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t vx_adler32(const uint8_t* p, size_t n, uint32_t adler) {
    uint64_t s1 = adler & 0xFFFF;
    uint64_t s2 = adler >> 16;
    while (n > 0) {
        size_t run = n < kAdlerRun ? n : kAdlerRun;
        n -= run;
#ifdef __SSE2__
        // 16 bytes a step: s1 gains the byte sum; s2 gains 16 * s1 (as it
        // was before the step) plus each byte weighted 16..1 by how many of
        // the step's additions it is part of.
        size_t vecs = run / 16;
        if (vecs > 0) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i w_lo = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i w_hi = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i v1 = zero, v1_before = zero, v2 = zero;
            for (size_t i = 0; i < vecs; ++i) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
                v1_before = _mm_add_epi32(v1_before, v1);
                v1 = _mm_add_epi32(v1, _mm_sad_epu8(v, zero));
                v2 = _mm_add_epi32(v2, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), w_lo));
                v2 = _mm_add_epi32(v2, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), w_hi));
            }
            auto hsum = [](__m128i x) {
                alignas(16) uint32_t l[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(l), x);
                return uint64_t(l[0]) + l[1] + l[2] + l[3];
            };
            s2 += 16 * (s1 * vecs + hsum(v1_before)) + hsum(v2);
            s1 += hsum(v1);
            p += 16 * vecs;
            run -= 16 * vecs;
        }
#endif
        while (run--) {
            s1 += *p++;
            s2 += s1;
        }
        s1 %= kAdlerMod;
        s2 %= kAdlerMod;
    }
    return uint32_t(s2 << 16 | s1);
}

size_t vx_png_zlib_size(size_t filtered_len) {
    size_t blocks = (filtered_len + kStoredMax - 1) / kStoredMax;
    if (blocks == 0) blocks = 1;  // an empty stream still needs its final block
    return 2 + filtered_len + 5 * blocks + 4;
}

bool vx_encode_png(int width, int height, int channels, const std::vector<unsigned char>& pixels,
                   std::vector<unsigned char>& out, std::string& error) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4) ||
        size_t(width) * size_t(channels) * size_t(height) != pixels.size()) {
        error = "invalid image " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    size_t filtered = size_t(height) * (1 + size_t(channels) * size_t(width));
    size_t zlen = vx_png_zlib_size(filtered);
    if (zlen > 0x7FFFFFFFu) {  // a chunk length is at most 2^31 - 1
        error = "image too large " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    out.resize(57 + zlen);
    uint8_t* p = out.data();
    p = write_signature(p);
    p = write_ihdr(p, uint32_t(width), uint32_t(height), channels);
    p = write_idat(p, uint32_t(width), uint32_t(height), channels, pixels.data(), filtered);
    write_iend(p);
    return true;
}

bool vx_encode_png_rgb(int width, int height, const std::vector<unsigned char>& rgb,
                       std::vector<unsigned char>& out, std::string& error) {
    return vx_encode_png(width, height, 3, rgb, out, error);
}

bool vx_write_png_rgb(const std::string& path, int width, int height,
                      const std::vector<unsigned char>& rgb, std::string& error) {
    std::vector<unsigned char> png;
    if (!vx_encode_png_rgb(width, height, rgb, png, error)) return false;

    vx_make_parent_dirs(path);
    FILE* f = vx_fopen_utf8(path.c_str(), "wb");
    if (!f) {
        error = "cannot write screenshot " + path;
        return false;
    }
    // Only a regular file we truncated is ours to remove after a failure;
    // never unlink a device or pipe someone pointed us at.
    bool regular = vx_is_regular_file(f);
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        if (regular) vx_remove_file_utf8(path);
        error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

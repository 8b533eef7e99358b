// PNG encoder and file writer, checked against zlib as an independent
// decoder (and pngcheck where it exists).
#include "vx_png.h"
#include "vx_os.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vxtest.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// PNG keeps lengths, dimensions and CRCs high byte first. Each byte is widened before its shift,
// since a value of 0x80 or more shifted by 24 would not fit a signed int. There is no bounds
// check: at + 3 must lie inside b.
uint32_t be32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
           uint32_t(b[at + 3]);
}

// Repeatable noise: the same n and seed give the same bytes, so a failing case can be rerun
// exactly.
Bytes pattern(size_t n, unsigned seed) {
    Bytes b(n);
    uint32_t x = seed * 2654435761u + 1;
    for (auto& c : b) {
        x = x * 1103515245u + 12345u;
        // Keeps bits 23 to 30 of the state, because the low bits of such a generator repeat after
        // short periods.
        c = (unsigned char)(x >> 23);
    }
    return b;
}

// The rows as the encoder must filter them: a 0 byte, then the row.
Bytes filtered(int w, int h, const Bytes& px, int channels) {
    Bytes f;
    // The size_t row also makes y * row a size_t product; px must hold h rows of this length.
    const size_t row = size_t(w) * size_t(channels);
    for (int y = 0; y < h; ++y) {
        f.push_back(0);
        f.insert(f.end(), px.begin() + y * row, px.begin() + (y + 1) * row);
    }
    return f;
}

Bytes inflate_all(const unsigned char* z, size_t n, size_t expect) {
    // The 16 spare bytes let a slightly too long stream decode in full, so it shows up as a size
    // mismatch in the caller's comparison.
    Bytes out(expect + 16);
    z_stream s{};
    EXPECT_EQ(inflateInit(&s), Z_OK);
    s.next_in = const_cast<unsigned char*>(z);
    s.avail_in = uInt(n);
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    // One call is enough because all input and all output room are supplied at once; any other
    // result means the stream is cut short, corrupt or too long for the buffer.
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);  // also checks the Adler-32
    EXPECT_EQ(s.avail_in, 0u) << "bytes after the zlib stream";
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

struct StoredBlock {
    unsigned char header;
    size_t len;
};

// Walks the stored blocks of a zlib stream, checking LEN/NLEN.
std::vector<StoredBlock> blocks_of(const unsigned char* z, size_t n) {
    std::vector<StoredBlock> out;
    // Starts after the two-byte zlib header. The loop needs room for a five-byte block header
    // before the four-byte Adler-32, and n - 4 is unsigned, so n must be at least 4.
    size_t at = 2;
    while (at + 5 <= n - 4) {
        unsigned len = z[at + 1] | z[at + 2] << 8;
        unsigned nlen = z[at + 3] | z[at + 4] << 8;
        // NLEN is the one's complement of LEN: a length of 7 is stored as 07 00 F8 FF.
        EXPECT_EQ(len ^ 0xFFFFu, nlen) << "block at " << at;
        out.push_back({z[at], len});
        at += 5 + len;
        // Bit 0 marks the final block. Stopping here lets the check below notice data left between
        // that block and the checksum.
        if (out.back().header & 1) break;
    }
    EXPECT_EQ(at, n - 4) << "the Adler-32 follows the last block";
    return out;
}

// Checks the whole file layout of an encoded image and returns its blocks.
std::vector<StoredBlock> check_png(const Bytes& png, int w, int h, const Bytes& px, int channels = 3) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(std::memcmp(png.data(), sig, 8), 0);
    EXPECT_EQ(be32(png, 8), 13u);
    EXPECT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
    EXPECT_EQ(be32(png, 16), uint32_t(w));
    EXPECT_EQ(be32(png, 20), uint32_t(h));
    // Bit depth 8, colour type 6 for RGBA or 2 for RGB, then compression, filter and interlace
    // methods, all 0.
    const unsigned char ihdr_tail[5] = {8, static_cast<unsigned char>(channels == 4 ? 6 : 2), 0, 0, 0};
    EXPECT_EQ(std::memcmp(&png[24], ihdr_tail, 5), 0);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 bytes from offset 12.
    EXPECT_EQ(be32(png, 29), crc32(0, &png[12], 17));

    size_t n = be32(png, 33);
    // 8 signature bytes, 25 for IHDR, 12 + n for IDAT and 12 for the empty IEND make 57 + n.
    EXPECT_EQ(png.size(), 57 + n);
    EXPECT_EQ(std::memcmp(&png[37], "IDAT", 4), 0);
    EXPECT_EQ(be32(png, 41 + n), crc32(0, &png[37], uInt(4 + n)));
    EXPECT_EQ(be32(png, 45 + n), 0u);
    const unsigned char iend[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::memcmp(&png[49 + n], iend, 8), 0);

    const unsigned char* z = &png[41];
    EXPECT_EQ(z[0], 0x78);
    EXPECT_EQ(z[1], 0x01);
    Bytes f = filtered(w, h, px, channels);
    // Header, data, five bytes per stored block rounded up, checksum. For 65536 filtered bytes
    // that is 2 + 65536 + 10 + 4 = 65552.
    EXPECT_EQ(n, 2 + f.size() + 5 * ((f.size() + 65534) / 65535) + 4);
    EXPECT_EQ(inflate_all(z, n, f.size()), f);
    return blocks_of(z, n);
}

TEST(VxPng, TwoPixelFileByteForByte) {
    Bytes rgb = {0xFF, 0, 0, 0, 0xFF, 0};
    Bytes png;
    std::string err;
    ASSERT_TRUE(vx_encode_png_rgb(2, 1, rgb, png, err));
    // The one row filters to 7 bytes, so the zlib stream takes 2 + 5 + 7 + 4 = 18 and the file 57
    // + 18.
    ASSERT_EQ(png.size(), 75u);
    // The last four bytes are the Adler-32 of the filtered row: the byte sum is 1 + 255 + 255 =
    // 0x01FF and the sum of its running values is 0x07FF.
    const Bytes zlib_stream = {0x78, 0x01, 0x01, 0x07, 0x00, 0xF8, 0xFF, 0x00, 0xFF,
                               0x00, 0x00, 0x00, 0xFF, 0x00, 0x07, 0xFF, 0x01, 0xFF};
    EXPECT_EQ(be32(png, 33), 18u);
    EXPECT_EQ(Bytes(png.begin() + 41, png.begin() + 59), zlib_stream);
    check_png(png, 2, 1, rgb);
}

// Block splitting at the 65535-byte limit of a stored block.
TEST(VxPng, StoredBlockSplit) {
    struct Case {
        int w, h, channels;
        std::vector<size_t> lens;  // expected LEN of each block
    };
    // A row filters to w * channels + 1 bytes: 28 x 771 RGB gives 85 * 771 = 65535, and 85 x 256
    // RGB gives 256 * 256 = 65536. An empty lens skips the exact comparison.
    const Case cases[] = {
        {200, 150, 3, {65535, 150 * 601 - 65535}},
        {28, 771, 3, {65535}},        // exactly 65535 filtered bytes: one final block
        {85, 256, 3, {65535, 1}},     // 65536: a second block of one byte
        {1, 1, 3, {4}},
        {760, 560, 3, {}},            // many blocks; only the general checks
        {1, 1, 4, {5}},               // RGBA
        {64, 256, 4, {65535, 256 * 257 - 65535}},
        {256, 256, 4, {}},            // the largest icon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
        Bytes px = pattern(size_t(c.w) * c.h * c.channels, unsigned(c.w + c.h));
        Bytes png;
        std::string err;
        ASSERT_TRUE(c.channels == 3 ? vx_encode_png_rgb(c.w, c.h, px, png, err)
                                    : vx_encode_png(c.w, c.h, c.channels, px, png, err));
        auto blocks = check_png(png, c.w, c.h, px, c.channels);
        // With no blocks the loop below would pass without checking anything.
        ASSERT_FALSE(blocks.empty());
        for (size_t i = 0; i < blocks.size(); ++i) {
            bool last = i + 1 == blocks.size();
            EXPECT_EQ(blocks[i].header, last ? 1 : 0) << "block " << i;
            if (!last) {
                EXPECT_EQ(blocks[i].len, 65535u) << "block " << i;
            }
        }
        if (!c.lens.empty()) {
            ASSERT_EQ(blocks.size(), c.lens.size());
            for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i].len, c.lens[i]);
        }
    }
}

TEST(VxPng, ChecksumsMatchZlib) {
    Bytes data = pattern(300000, 7);
    Bytes ones(300000, 0xFF);  // largest sums: catches a missing modulo
    for (const Bytes* b : {&data, &ones}) {
        for (size_t off : {0, 1, 3, 7}) {
            // Lengths sit on both sides of 8, 16 and 5552, the most bytes zlib's Adler-32 sums
            // before it must reduce; the offsets vary the alignment of the start.
            for (size_t n : {0, 1, 7, 8, 15, 16, 17, 5551, 5552, 5553, 65536, 299990}) {
                SCOPED_TRACE("off " + std::to_string(off) + " n " + std::to_string(n));
                const unsigned char* p = b->data() + off;
                EXPECT_EQ(vx_crc32(p, n), crc32(0, p, uInt(n)));
                EXPECT_EQ(vx_adler32(p, n), adler32(1, p, uInt(n)));
            }
        }
    }
    // Continuing over a split gives the value of the whole.
    EXPECT_EQ(vx_crc32(data.data() + 1000, 5000, vx_crc32(data.data(), 1000)),
              vx_crc32(data.data(), 6000));
    EXPECT_EQ(vx_adler32(data.data() + 1000, 9000, vx_adler32(data.data(), 1000)),
              vx_adler32(data.data(), 10000));
    EXPECT_EQ(vx_crc32(reinterpret_cast<const unsigned char*>("IEND"), 4), 0xAE426082u);
}

TEST(VxPng, RejectsSizesThatDoNotMatchTheData) {
    Bytes png;
    std::string err;
    EXPECT_FALSE(vx_encode_png_rgb(0, 1, {}, png, err));
    EXPECT_FALSE(vx_encode_png_rgb(2, 2, Bytes(11), png, err));
    // The product -1 * -3 * 3 is 9, equal to the data size, so only a check on the signs can
    // refuse this.
    EXPECT_FALSE(vx_encode_png_rgb(-1, -3, Bytes(9), png, err));
    EXPECT_FALSE(vx_encode_png(2, 2, 4, Bytes(12), png, err));  // RGB bytes for RGBA
    EXPECT_FALSE(vx_encode_png(1, 1, 2, Bytes(2), png, err));   // neither RGB nor RGBA
    EXPECT_FALSE(err.empty());
}

bool is_dir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR;
}

TEST(VxPng, WriterCreatesParentDirsAndWritesTheEncoding) {
    vxtest::TempDir tmp;
    const int w = 37, h = 11;
    Bytes rgb = pattern(w * h * 3, 3);
    Bytes expect;
    std::string err;
    ASSERT_TRUE(vx_encode_png_rgb(w, h, rgb, expect, err));

    std::string path = tmp.path() + "/new/dir/x.png";
    ASSERT_TRUE(vx_write_png_rgb(path, w, h, rgb, err)) << err;
    std::string got = vxtest::read_file(path);
    EXPECT_EQ(Bytes(got.begin(), got.end()), expect);

    // An existing file is truncated, not appended to.
    ASSERT_TRUE(vx_write_png_rgb(path, 2, 1, {1, 2, 3, 4, 5, 6}, err));
    // The first image's file is 1300 bytes, so leftover or appended data would change this size.
    EXPECT_EQ(vxtest::read_file(path).size(), 75u);

#ifndef _WIN32
    auto r = vxtest::run({"pngcheck", path});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
#endif
}

TEST(VxPng, ParentDirRule) {
    vxtest::TempDir tmp;
    const std::string base = tmp.path();
    // "." and empty components are skipped; everything before the last "/"
    // is created, left to right.
    vx_make_parent_dirs(base + "/a//b/./c/f.png");
    EXPECT_TRUE(is_dir(base + "/a/b/c"));
    // The parent already exists here, which must be harmless.
    vx_make_parent_dirs(base + "/plain.png");
    vx_make_parent_dirs("noslash.png");  // nothing to create, must not crash
    vx_make_parent_dirs("/root-level.png");

#ifndef _WIN32
    // Relative paths resolve against the working directory; "./" is skipped.
    char old[4096];
    ASSERT_TRUE(getcwd(old, sizeof old));
    ASSERT_EQ(chdir(base.c_str()), 0);
    vx_make_parent_dirs("./rel/sub/x.png");
    EXPECT_TRUE(is_dir(base + "/rel/sub"));
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(chdir(old), 0);
#endif
}

TEST(VxPng, OpenFailureNamesThePath) {
    vxtest::TempDir tmp;
    std::string blocker = tmp.write("file", "x");
    const std::string paths[] = {
        blocker + "/sub/x.png",  // a parent is a regular file
        tmp.path(),              // the target is a directory
    };
    for (const auto& path : paths) {
        std::string err;
        EXPECT_FALSE(vx_write_png_rgb(path, 2, 1, Bytes(6, 9), err));
        EXPECT_EQ(err, "cannot write screenshot " + path);
    }
    // The failed write must leave the file standing in the parent's place untouched.
    EXPECT_EQ(vxtest::read_file(blocker), "x");
}

}  // namespace

// cmdlens_icon: writes the program's icon as files for the platforms that
// want one on disk.
//   cmdlens_icon DIR   ->  DIR/cmdlens-<N>.png for N in 16 32 48 64 128 256
//                          and DIR/cmdlens.ico (16, 32, 48 and 256 pixels)
// The PNG files carry RGBA (colour type 6), which the toolkit's RGB encoder
// does not; they are built the same way, from its checksums, with stored
// deflate blocks, so the bytes depend on nothing but the drawing.
//
// ICO layout (Microsoft's "Icons" reference, all fields little-endian):
//   ICONDIR       u16 reserved = 0, u16 type = 1 (icon), u16 count
//   ICONDIRENTRY  u8 width, u8 height (0 means 256), u8 colour count = 0,
//                 u8 reserved = 0, u16 planes = 1, u16 bits per pixel = 32,
//                 u32 bytes of the image, u32 offset of the image in the file
//   the images    one complete PNG file each (Windows Vista and later).
#include <cstdio>
#include <string>
#include <vector>

#include "app_icon.h"
#include "vx_os.h"
#include "vx_png.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put_be32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

void put_le16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put_le32(Bytes& b, uint32_t v) {
    put_le16(b, v & 0xFFFF);
    put_le16(b, v >> 16);
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
    put_be32(png, static_cast<uint32_t>(data.size()));
    size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put_be32(png, vx_crc32(png.data() + at, png.size() - at));
}

// A whole PNG file of size x size RGBA pixels.
Bytes encode_png_rgba(int size, const Bytes& rgba) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes png(kSignature, kSignature + 8);

    Bytes ihdr;
    put_be32(ihdr, static_cast<uint32_t>(size));
    put_be32(ihdr, static_cast<uint32_t>(size));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);

    // Each row is filter byte 0 followed by its pixels.
    const size_t row = static_cast<size_t>(size) * 4;
    Bytes raw;
    raw.reserve((row + 1) * size);
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
    }
    Bytes z = {0x78, 0x01};  // deflate, 32 KiB window, no preset dictionary
    for (size_t at = 0; at < raw.size() || at == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        put_le16(z, static_cast<uint32_t>(n));
        put_le16(z, static_cast<uint32_t>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
        if (last) break;
    }
    put_be32(z, vx_adler32(raw.data(), raw.size()));
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

Bytes encode_ico(const std::vector<int>& sizes) {
    std::vector<Bytes> images;
    for (int s : sizes) images.push_back(encode_png_rgba(s, app_icon_rgba(s)));
    Bytes ico;
    put_le16(ico, 0);
    put_le16(ico, 1);
    put_le16(ico, static_cast<uint32_t>(sizes.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
    for (size_t k = 0; k < sizes.size(); ++k) {
        ico.push_back(static_cast<uint8_t>(sizes[k] >= 256 ? 0 : sizes[k]));
        ico.push_back(static_cast<uint8_t>(sizes[k] >= 256 ? 0 : sizes[k]));
        ico.push_back(0);
        ico.push_back(0);
        put_le16(ico, 1);
        put_le16(ico, 32);
        put_le32(ico, static_cast<uint32_t>(images[k].size()));
        put_le32(ico, offset);
        offset += static_cast<uint32_t>(images[k].size());
    }
    for (const Bytes& img : images) ico.insert(ico.end(), img.begin(), img.end());
    return ico;
}

bool write_file(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: cmdlens_icon DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    vx_make_parent_dirs(dir + "/cmdlens.ico");
    for (int s : {16, 32, 48, 64, 128, 256}) {
        std::string path = dir + "/cmdlens-" + std::to_string(s) + ".png";
        if (!write_file(path, encode_png_rgba(s, app_icon_rgba(s)))) {
            std::fprintf(stderr, "cmdlens_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!write_file(dir + "/cmdlens.ico", encode_ico({16, 32, 48, 256}))) {
        std::fprintf(stderr, "cmdlens_icon: cannot write %s/cmdlens.ico\n", dir.c_str());
        return 1;
    }
    return 0;
}

// cmdlens_icon: writes the program's icon as files for the platforms that
// want one on disk.
//   cmdlens_icon DIR   ->  DIR/cmdlens-<N>.png for N in 16 32 48 64 128 256
//                          and DIR/cmdlens.ico (16, 32, 48 and 256 pixels)
// The PNG files carry RGBA (colour type 6) from the toolkit's encoder, with
// stored deflate blocks, so the bytes depend on nothing but the drawing.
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

void put_le16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put_le32(Bytes& b, uint32_t v) {
    put_le16(b, v & 0xFFFF);
    put_le16(b, v >> 16);
}

// A whole PNG file of size x size RGBA pixels (empty if it cannot be made).
Bytes encode_png_rgba(int size, const Bytes& rgba) {
    Bytes png;
    std::string error;
    if (!vx_encode_png(size, size, 4, rgba, png, error)) png.clear();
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

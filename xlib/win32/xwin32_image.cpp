// Client-side images: plain copies of the backings' 0x00RRGGBB words, plus
// 1-bit images (least significant bit first).
#include "xwin32_gc_internal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

using namespace xw;

namespace {

bool inside(const XImage* img, int x, int y) {
    return img && img->data && x >= 0 && y >= 0 && x < img->width && y < img->height;
}

// The source value XPutImage moves for image point (x, y): 0 outside.
uint32_t sample(const XImage* img, int x, int y) {
    if (!inside(img, x, y)) return 0;
    const char* row = img->data + static_cast<ptrdiff_t>(y) * img->bytes_per_line;
    if (img->bits_per_pixel == 1) return (static_cast<unsigned char>(row[x / 8]) >> (x % 8)) & 1u;
    uint32_t word;
    std::memcpy(&word, row + static_cast<ptrdiff_t>(x) * 4, 4);
    return word & 0xFFFFFF;
}

XImage* new_image() { return static_cast<XImage*>(std::calloc(1, sizeof(XImage))); }

// One row of the direct path: out[off + i] for i in [i0, i1) gets the
// source value of image point (src_x + i, sy).
void put_row(const XImage* img, uint32_t* out, long long off, int src_x, int sy, int i0, int i1) {
    if (sy < 0 || sy >= img->height) {
        for (int i = i0; i < i1; ++i) out[off + i] = 0;
        return;
    }
    if (img->bits_per_pixel == 1) {
        for (int i = i0; i < i1; ++i) out[off + i] = sample(img, src_x + i, sy);
        return;
    }
    const char* row = img->data + static_cast<ptrdiff_t>(sy) * img->bytes_per_line;
    // Columns whose source lies inside the image; the rest arrive as 0.
    long long s0 = std::max<long long>(i0, -static_cast<long long>(src_x));
    long long s1 = std::min<long long>(i1, static_cast<long long>(img->width) - src_x);
    if (s1 < s0) s0 = s1 = i1;
    for (long long i = i0; i < s0; ++i) out[off + i] = 0;
    for (long long i = s0; i < s1; ++i) {
        uint32_t word;
        std::memcpy(&word, row + (src_x + i) * 4, 4);
        out[off + i] = word & 0xFFFFFF;
    }
    for (long long i = s1; i < i1; ++i) out[off + i] = 0;
}

}  // namespace

extern "C" {

XImage* XCreateImage(Display*, Visual*, unsigned int depth, int format, int offset, char* data,
                     unsigned int width, unsigned int height, int bitmap_pad,
                     int bytes_per_line) {
    XImage* img = new_image();
    if (!img) return nullptr;
    img->width = static_cast<int>(width);
    img->height = static_cast<int>(height);
    img->xoffset = offset;
    img->format = format;
    img->data = data;
    img->byte_order = LSBFirst;
    img->bitmap_unit = 32;
    img->bitmap_bit_order = LSBFirst;
    img->bitmap_pad = bitmap_pad ? bitmap_pad : 32;
    img->depth = static_cast<int>(depth);
    if (depth <= 1) {
        img->bits_per_pixel = 1;
        img->bytes_per_line = bytes_per_line ? bytes_per_line : static_cast<int>((width + 7) / 8);
    } else {
        img->bits_per_pixel = 32;
        img->bytes_per_line = bytes_per_line ? bytes_per_line : static_cast<int>(4 * width);
    }
    img->red_mask = 0xFF0000;
    img->green_mask = 0xFF00;
    img->blue_mask = 0xFF;
    return img;
}

int XDestroyImage(XImage* image) {
    if (!image) return 0;
    std::free(image->data);
    std::free(image);
    return 1;
}

unsigned long XGetPixel(XImage* image, int x, int y) {
    if (!inside(image, x, y)) return 0;
    return sample(image, x, y);
}

int XPutPixel(XImage* image, int x, int y, unsigned long pixel) {
    if (!inside(image, x, y)) return 0;
    char* row = image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
    if (image->bits_per_pixel == 1) {
        unsigned char bit = static_cast<unsigned char>(1u << (x % 8));
        unsigned char& byte = reinterpret_cast<unsigned char&>(row[x / 8]);
        byte = pixel ? (byte | bit) : (byte & ~bit);
    } else {
        uint32_t word = static_cast<uint32_t>(pixel);
        std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &word, 4);
    }
    return 1;
}

XImage* XGetImage(Display*, Drawable id, int x, int y, unsigned int width, unsigned int height,
                  unsigned long, int format) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(id);
    if (!d || !d->bits) return nullptr;
    // bytes_per_line is an int: refuse sizes it cannot describe.
    if (width > INT_MAX / 4 || height > INT_MAX) return nullptr;
    size_t words = static_cast<size_t>(width) * height;
    auto* data = static_cast<uint32_t*>(std::malloc((words ? words : 1) * 4));
    if (!data) return nullptr;
    XImage* img = new_image();
    if (!img) {
        std::free(data);
        return nullptr;
    }
    img->width = static_cast<int>(width);
    img->height = static_cast<int>(height);
    img->format = format;
    img->data = reinterpret_cast<char*>(data);
    img->byte_order = LSBFirst;
    img->bitmap_unit = 32;
    img->bitmap_bit_order = LSBFirst;
    img->bitmap_pad = 32;
    img->depth = 32;
    img->bytes_per_line = static_cast<int>(4 * width);
    img->bits_per_pixel = 32;
    img->red_mask = 0xFF0000;
    img->green_mask = 0xFF00;
    img->blue_mask = 0xFF;

    GdiFlush();  // pending GDI drawing must land before the words are read
    // Each row: zeros left of the backing, its words, zeros right of it.
    long long x0 = std::max<long long>(x, 0), x1 = std::min<long long>(d->width, 0LL + x + width);
    if (x1 < x0) x1 = x0 = x;
    for (long long j = 0; j < height; ++j) {
        uint32_t* dst = data + j * width;
        long long sy = y + j;
        if (sy < 0 || sy >= d->height || x0 == x1) {
            std::memset(dst, 0, static_cast<size_t>(width) * 4);
            continue;
        }
        std::memset(dst, 0, static_cast<size_t>(x0 - x) * 4);
        std::memcpy(dst + (x0 - x), d->bits + sy * d->width + x0, static_cast<size_t>(x1 - x0) * 4);
        std::memset(dst + (x1 - x), 0, static_cast<size_t>(x + width - x1) * 4);
    }
    return img;
}

int XPutImage(Display*, Drawable id, GC gc, XImage* image, int src_x, int src_y, int dest_x,
              int dest_y, unsigned int width, unsigned int height) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(id);
    if (!d || !d->bits || !image || !image->data) return 0;
    if (width > INT_MAX || height > INT_MAX) return 0;
    int w = static_cast<int>(width), h = static_cast<int>(height);
    _XGC* g = resolve_gc(gc);
    GdiFlush();
    // Only target points inside the backing are written: columns [i0, i1)
    // and rows [j0, j1) of the rectangle.
    long long i0 = std::max<long long>(0, -static_cast<long long>(dest_x));
    long long i1 = std::min<long long>(w, static_cast<long long>(d->width) - dest_x);
    long long j0 = std::max<long long>(0, -static_cast<long long>(dest_y));
    long long j1 = std::min<long long>(h, static_cast<long long>(d->height) - dest_y);
    if (i0 >= i1 || j0 >= j1) return 1;
    if (!g || (!g->clip_mask && !g->has_clip_rects)) {
        for (long long j = j0; j < j1; ++j) {
            uint32_t* out = d->bits + (dest_y + j) * d->width;
            put_row(image, out, dest_x, src_x, static_cast<int>(src_y + j), static_cast<int>(i0),
                    static_cast<int>(i1));
        }
        return 1;
    }
    // Clipped: stage the part that lands on the backing in a temporary
    // backing and let GDI clip the copy.
    int sw = static_cast<int>(i1 - i0), sh = static_cast<int>(j1 - j0);
    DrawableImpl tmp;
    if (!make_dib(tmp, sw, sh)) return 0;
    for (int j = 0; j < sh; ++j)
        put_row(image, tmp.bits + static_cast<size_t>(j) * sw, -i0, src_x, static_cast<int>(src_y + j0 + j),
                static_cast<int>(i0), static_cast<int>(i1));
    {
        Applied a = apply_gc(*d, *g, true);
        BitBlt(a.hdc, static_cast<int>(dest_x + i0), static_cast<int>(dest_y + j0), sw, sh, tmp.mem_dc, 0, 0,
               SRCCOPY);
    }
    free_dib(tmp);
    return 1;
}

}  // extern "C"

// The layer raises no X errors: a read it cannot make is already a null image.
XImage* VXXGetImageTolerant(Display* display, Drawable drawable, int x, int y, unsigned int width,
                            unsigned int height, unsigned long plane_mask, int format) {
    return XGetImage(display, drawable, x, y, width, height, plane_mask, format);
}

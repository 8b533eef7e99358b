// Images: layout of created images, pixel access, and the transfers
// between images and backings (edges, 1-bit sources, clipped puts).
#include "xw_canvas.h"

#include <cstdlib>
#include <cstring>

namespace {

using Image = XwCanvas;

TEST(ImageLayout, CreateImageDerivesBitsAndStride) {
    struct Case {
        unsigned depth, width;
        int bytes_per_line, expect_bpl, expect_bpp;
    } cases[] = {
        {32, 10, 0, 40, 32}, {24, 10, 0, 40, 32}, {1, 10, 0, 2, 1},
        {0, 17, 0, 3, 1},    {32, 10, 64, 64, 32}, {1, 10, 4, 4, 1},
    };
    char buffer[16];
    for (const Case& c : cases) {
        XImage* img = XCreateImage(nullptr, nullptr, c.depth, ZPixmap, 0, buffer, c.width, 5, 0,
                                   c.bytes_per_line);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->bytes_per_line, c.expect_bpl) << c.depth << " " << c.width;
        EXPECT_EQ(img->bits_per_pixel, c.expect_bpp) << c.depth;
        EXPECT_EQ(img->data, buffer);
        EXPECT_EQ(img->byte_order, LSBFirst);
        EXPECT_EQ(img->bitmap_pad, 32);
        EXPECT_EQ(img->red_mask, 0xFF0000u);
        EXPECT_EQ(img->f.get_pixel, nullptr);
        img->data = nullptr;  // the buffer is ours
        EXPECT_EQ(XDestroyImage(img), 1);
    }
    EXPECT_EQ(XDestroyImage(nullptr), 0);
}

TEST(ImagePixels, GetAndPutPixelOn32And1Bit) {
    uint32_t words[6] = {};
    XImage* img = XCreateImage(nullptr, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(words), 3,
                               2, 32, 0);
    EXPECT_EQ(XPutPixel(img, 2, 1, 0xAB123456), 1);
    EXPECT_EQ(words[5], 0xAB123456u);  // stored whole
    EXPECT_EQ(XGetPixel(img, 2, 1), 0x123456u);  // read as 24 bits
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        EXPECT_EQ(XGetPixel(img, x, y), 0u);
        EXPECT_EQ(XPutPixel(img, x, y, 1), 0);
    }
    EXPECT_EQ(XGetPixel(nullptr, 0, 0), 0u);
    img->data = nullptr;
    EXPECT_EQ(XGetPixel(img, 0, 0), 0u);
    XDestroyImage(img);

    unsigned char bits[4] = {0x00, 0xFF, 0x00, 0x00};
    XImage* bm = XCreateImage(nullptr, nullptr, 1, XYBitmap, 0, reinterpret_cast<char*>(bits), 10,
                              2, 8, 0);
    EXPECT_EQ(XGetPixel(bm, 0, 0), 0u);
    XPutPixel(bm, 9, 0, 5);  // any nonzero sets the bit
    EXPECT_EQ(bits[1], 0xFF);
    EXPECT_EQ(XGetPixel(bm, 9, 0), 1u);
    XPutPixel(bm, 3, 1, 1);
    EXPECT_EQ(bits[2], 0x08);
    XPutPixel(bm, 3, 1, 0);
    EXPECT_EQ(bits[2], 0x00);
    bm->data = nullptr;
    XDestroyImage(bm);
}

TEST_F(Image, GetImageBeyondTheEdgesReadsZeros) {
    paint(0x123456);
    XImage* img = XGetImage(dpy, pm, -10, -10, 100, 50, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 100);
    EXPECT_EQ(img->bytes_per_line, 400);
    EXPECT_EQ(img->bits_per_pixel, 32);
    EXPECT_EQ(img->depth, 32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            bool inside = x >= 10 && x < 10 + W && y >= 10 && y < 10 + H;
            ASSERT_EQ(XGetPixel(img, x, y), inside ? 0x123456u : 0u) << x << "," << y;
        }
    XDestroyImage(img);

    EXPECT_EQ(XGetImage(dpy, 0, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
    EXPECT_EQ(XGetImage(dpy, 424242, 0, 0, 1, 1, AllPlanes, ZPixmap), nullptr);
}

TEST_F(Image, PutImageWritesOnlyInsideAndPadsWithZero) {
    std::vector<uint32_t> src(20 * 20, 0xFF00AA00);  // top byte is not a colour
    XImage* img = XCreateImage(dpy, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(src.data()),
                               20, 20, 32, 0);
    ASSERT_EQ(XPutImage(dpy, pm, gc, img, 0, 0, -5, -5, 20, 20), 1);
    std::vector<uint32_t> px = pixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(px[y * W + x], x < 15 && y < 15 ? 0x00AA00u : kPaper) << x << "," << y;

    // A source rectangle reaching past the image's edges brings zeros.
    paint(kPaper);
    XPutImage(dpy, pm, nullptr, img, 15, -2, 0, 0, 10, 4);
    EXPECT_EQ(picture(11, 5), rows({"##########.",
                                    "##########.",
                                    "ooooo#####.",
                                    "ooooo#####.",
                                    "..........."}));
    EXPECT_EQ(XPutImage(dpy, pm, gc, img, 0, 0, 0, 0, 5, 0), 1);
    EXPECT_EQ(XPutImage(dpy, 0, gc, img, 0, 0, 0, 0, 5, 5), 0);
    EXPECT_EQ(XPutImage(dpy, pm, gc, nullptr, 0, 0, 0, 0, 5, 5), 0);
    img->data = nullptr;
    EXPECT_EQ(XPutImage(dpy, pm, gc, img, 0, 0, 0, 0, 5, 5), 0);
    XDestroyImage(img);
}

TEST_F(Image, OneBitImageWritesZeroAndOne) {
    unsigned char bits[2] = {0x05, 0x00};
    XImage* img = XCreateImage(dpy, nullptr, 1, XYBitmap, 0, reinterpret_cast<char*>(bits), 4, 2, 8, 1);
    XPutImage(dpy, pm, gc, img, 0, 0, 0, 0, 4, 2);
    std::vector<uint32_t> px = pixels();
    EXPECT_EQ(std::vector<uint32_t>(px.begin(), px.begin() + 5),
              (std::vector<uint32_t>{1, 0, 1, 0, kPaper}));
    EXPECT_EQ(px[W + 0], 0u);
    img->data = nullptr;
    XDestroyImage(img);
}

// With a clip the rectangle goes through GDI and only the clip area changes.
TEST_F(Image, ClippedPutHonoursTheGcClip) {
    std::vector<uint32_t> src(8 * 8, 0x3377BB);
    XImage* img = XCreateImage(dpy, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(src.data()),
                               8, 8, 32, 0);
    XRectangle r{2, 2, 2, 1};
    XSetClipRectangles(dpy, gc, 1, 0, &r, 1, Unsorted);
    ASSERT_EQ(XPutImage(dpy, pm, gc, img, 0, 0, 0, 0, 8, 8), 1);
    EXPECT_EQ(picture(6, 4), rows({"......",
                                   "......",
                                   "...oo.",
                                   "......"}));
    EXPECT_EQ(at(3, 2), 0x3377BBu);

    // Partly off the backing, with a clip that lets everything through:
    // only the part inside arrives, each pixel from its own source point.
    src[8 * 2 + 3] = 0x010203;  // source (3, 2) lands on (0, 0)
    XRectangle all{0, 0, W, H};
    XSetClipRectangles(dpy, gc, 0, 0, &all, 1, Unsorted);
    paint(kPaper);
    XPutImage(dpy, pm, gc, img, 0, 0, -3, -2, 8, 8);
    EXPECT_EQ(at(0, 0), 0x010203u);
    EXPECT_EQ(picture(7, 7), rows({"ooooo..",
                                   "ooooo..",
                                   "ooooo..",
                                   "ooooo..",
                                   "ooooo..",
                                   "ooooo..",
                                   "......."}));

    // Clip off again: the direct path writes everything, function ignored.
    XSetClipMask(dpy, gc, None);
    XSetFunction(dpy, gc, GXxor);
    XPutImage(dpy, pm, gc, img, 0, 0, 0, 0, 8, 8);
    EXPECT_EQ(at(7, 7), 0x3377BBu);
    img->data = nullptr;
    XDestroyImage(img);
}

// An image made from a window reads what was drawn even while the window
// has never been shown; putting it back is lossless.
TEST_F(Image, RoundTripThroughAWindowBacking) {
    const int w = 720, h = 316;
    Window win = XCreateSimpleWindow(dpy, 1, 0, 0, w + 40, h + 40, 1, 0, 0x101010);
    ASSERT_NE(win, 0u);
    std::vector<uint32_t> src(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    XImage* img = XCreateImage(dpy, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(src.data()), w,
                               h, 32, 0);
    XPutImage(dpy, win, nullptr, img, 0, 0, 20, 20, w, h);
    img->data = nullptr;
    XDestroyImage(img);
    XImage* back = XGetImage(dpy, win, 20, 20, w, h, AllPlanes, ZPixmap);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(back->data, src.data(), src.size() * 4), 0);
    EXPECT_EQ(XGetPixel(back, 0, 0), src[0]);
    XDestroyImage(back);
    XImage* corner = XGetImage(dpy, win, 0, 0, 1, 1, AllPlanes, ZPixmap);
    EXPECT_EQ(XGetPixel(corner, 0, 0), 0x101010u);
    XDestroyImage(corner);
    XDestroyWindow(dpy, win);
}

}  // namespace

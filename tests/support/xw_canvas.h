// Test fixture for the drawing tests: a pixmap of the Win32 layer with its
// own GC, read back through XGetImage.
#ifndef XW_CANVAS_H
#define XW_CANVAS_H

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

class XwCanvas : public ::testing::Test {
protected:
    static constexpr int W = 40, H = 30;
    static constexpr uint32_t kInk = 0x000000, kPaper = 0xFFFFFF;
    Display* dpy = nullptr;
    Pixmap pm = 0;
    GC gc = nullptr;

    void SetUp() override {
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
        pm = XCreatePixmap(dpy, 1, W, H, 32);
        ASSERT_NE(pm, 0u);
        gc = XCreateGC(dpy, pm, 0, nullptr);
        ASSERT_NE(gc, nullptr);
        paint(kPaper);
        XSetForeground(dpy, gc, kInk);
    }
    void TearDown() override {
        if (dpy) {
            XFreeGC(dpy, gc);
            XFreePixmap(dpy, pm);
        }
    }
    void paint(uint32_t pixel) {
        GC g = XCreateGC(dpy, pm, 0, nullptr);
        XSetForeground(dpy, g, pixel);
        XFillRectangle(dpy, pm, g, 0, 0, W, H);
        XFreeGC(dpy, g);
    }
    // Every pixel of the pixmap, row-major, as the backing holds it.
    std::vector<uint32_t> pixels(Drawable d = 0) const {
        XImage* img = XGetImage(dpy, d ? d : pm, 0, 0, W, H, AllPlanes, ZPixmap);
        if (!img) return {};
        const uint32_t* words = reinterpret_cast<const uint32_t*>(img->data);
        std::vector<uint32_t> out(words, words + W * H);
        XDestroyImage(img);
        for (uint32_t& p : out) p &= 0xFFFFFF;
        return out;
    }
    uint32_t at(int x, int y) const { return pixels()[static_cast<size_t>(y) * W + x]; }
    // The top-left w x h corner: '#' ink, '.' paper, 'o' anything else.
    std::string picture(int w, int h) const {
        std::vector<uint32_t> px = pixels();
        std::string s;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t p = px[static_cast<size_t>(y) * W + x];
                s += p == kInk ? '#' : p == kPaper ? '.' : 'o';
            }
            s += '\n';
        }
        return s;
    }
    // Ink pixels in the whole pixmap.
    int ink_count() const {
        int n = 0;
        for (uint32_t p : pixels()) n += p == kInk;
        return n;
    }
    // Ink pixels within two pixels of (x, y).
    int ink_near(int x, int y) const {
        std::vector<uint32_t> px = pixels();
        int n = 0;
        for (int yy = y - 2; yy <= y + 2; ++yy)
            for (int xx = x - 2; xx <= x + 2; ++xx)
                if (xx >= 0 && yy >= 0 && xx < W && yy < H) n += px[static_cast<size_t>(yy) * W + xx] == kInk;
        return n;
    }
    static std::string rows(std::initializer_list<const char*> lines) {
        std::string s;
        for (const char* l : lines) s += std::string(l) + "\n";
        return s;
    }
};

#endif

// Window screenshot: sync, wait for drawing to land, read back, retry while
// the picture is solid black (a window not drawn yet), then encode.
#include "vx_screenshot.h"

#include <chrono>
#include <thread>
#include <vector>

#include "vx_png.h"

namespace {

constexpr int kAttempts = 3;
constexpr int kSettleMs = 300;

bool all_zero(const std::vector<unsigned char>& bytes) {
    for (unsigned char b : bytes)
        if (b != 0) return false;
    return true;
}

}  // namespace

bool vx_screenshot_window(Display* display, Window window, int width, int height,
                          const std::string& path, std::string& error) {
    XWindowAttributes attrs;
    // The current size replaces the caller's, because XGetImage fails when the rectangle reaches
    // outside the window.
    if (XGetWindowAttributes(display, window, &attrs)) {
        width = attrs.width;
        height = attrs.height;
    }
    if (width < 1 || height < 1) {
        // No size to capture: the read-back has nothing to return.
        error = "XGetImage failed";
        return false;
    }

    // One buffer serves all attempts, since each overwrites every byte. Widening before the
    // multiplication keeps the product out of int range limits.
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // XSync returns once the server has handled the requests sent so far; the pause gives
        // drawing by others time to land. It comes before the first read too, so a call that reads
        // the window blocks for at least 300 ms.
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        XImage* img = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height),
                                AllPlanes, ZPixmap);
        if (!img) {
            error = "XGetImage failed";
            return false;
        }
        unsigned char* out = rgb.data();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
                // 0xFF8000 becomes 255, 128, 0.
                unsigned long p = XGetPixel(img, x, y);
                *out++ = (unsigned char)((p >> 16) & 0xFF);
                *out++ = (unsigned char)((p >> 8) & 0xFF);
                *out++ = (unsigned char)(p & 0xFF);
            }
        }
        XDestroyImage(img);
        // A single nonzero byte is enough to accept the picture. The writer's result is returned
        // directly, so a failed write is not retried.
        if (!all_zero(rgb)) return vx_write_png_rgb(path, width, height, rgb, error);
    }
    error = "screenshot is solid black after retries";
    return false;
}

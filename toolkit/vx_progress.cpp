#include "vx_progress.h"

#include <cmath>

VxProgress::VxProgress() { type_name = "VxProgress"; }

void VxProgress::set(long long done, long long total) {
    if (total <= 0 || done <= 0) {
        fraction_ = 0;
        return;
    }
    fraction_ = done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
}

// The fill lies inside the outline: one pixel in from each edge.
int VxProgress::filled_width() const {
    const int inner = x2 - x1 - 1;
    if (inner <= 0) return 0;
    return static_cast<int>(std::floor(fraction_ * inner));
}

void VxProgress::draw() {
    if (!visible || !display || x2 <= x1 + 1 || y2 <= y1 + 1) return;
    const SStyle s = resolve_style();
    // Square, in plain fills: a rounded or shaded end would hide a small
    // fraction's fill.
    const unsigned w = static_cast<unsigned>(x2 - x1), h = static_cast<unsigned>(y2 - y1);
    XSetForeground(display, gc, pixel_of(trough));
    XFillRectangle(display, window, gc, x1, y1, w + 1, h + 1);
    const int done = filled_width();
    if (done > 0) {
        XSetForeground(display, gc, pixel_of(fill));
        XFillRectangle(display, window, gc, x1 + 1, y1 + 1, static_cast<unsigned>(done), h - 1);
    }
    XSetForeground(display, gc, s.border_pixel);
    XGCValues one;
    one.line_width = 1;
    XChangeGC(display, gc, GCLineWidth, &one);
    XDrawRectangle(display, window, gc, x1, y1, w, h);
    XFlush(display);
}

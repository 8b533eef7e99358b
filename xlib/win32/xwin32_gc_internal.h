// Graphics contexts of the Win32 Xlib layer and their translation into GDI
// state, shared by the drawing, image and text sources.
#ifndef XWIN32_GC_INTERNAL_H
#define XWIN32_GC_INTERNAL_H

#include "xwin32_internal.h"

#include <vector>

// A GC: the X values a drawing call needs; GDI objects are made per call.
struct _XGC {
    uint32_t foreground = 0;
    uint32_t background = 0xFFFFFF;
    int line_width = 1;
    int line_style = LineSolid;
    int cap_style = CapButt;
    int join_style = JoinMiter;
    int function = GXcopy;
    int arc_mode = ArcPieSlice;
    Font font = 0;
    Pixmap clip_mask = 0;
    int clip_x_origin = 0;
    int clip_y_origin = 0;
    std::vector<XRectangle> clip_rects;
    bool has_clip_rects = false;
};

namespace xw {

// Every GC of the process; a GC lives until XFreeGC or XCloseDisplay.
std::vector<std::unique_ptr<_XGC>>& g_gcs();

// The GC a drawing call uses: the given one, or the display's default GC.
inline GC resolve_gc(GC gc) {
    if (gc) return gc;
    return g_display ? g_display->default_gc : nullptr;
}

// 0x00RRGGBB to GDI's 0x00BBGGRR.
inline COLORREF to_colorref(uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The GDI state apply_gc put on a memory DC; the destructor puts the DC
// back as it was, so no GC state lingers between calls.
struct Applied {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HRGN clip_region = nullptr;
    HGDIOBJ old_pen = nullptr;
    HGDIOBJ old_brush = nullptr;
    HGDIOBJ old_font = nullptr;
    int old_rop2 = 0;
    HDC hdc = nullptr;

    Applied() = default;
    Applied(const Applied&) = delete;
    Applied& operator=(const Applied&) = delete;
    Applied(Applied&& o) noexcept { *this = std::move(o); }
    Applied& operator=(Applied&& o) noexcept;
    ~Applied() { undo(); }
    void undo();
};

// Pen, brush (the null brush when no_fill), text colours, font, clip region
// and raster operation of gc selected into d's memory DC.
Applied apply_gc(DrawableImpl& d, const _XGC& gc, bool no_fill);

// The clip region gc puts in force, or null for no clipping.
HRGN make_clip_region(const _XGC& gc);

// Fonts (xwin32_font.cpp): the GDI font of a loaded font id, else null.
HFONT font_handle(Font fid);
// The glyph of a code point past U+FFFF in the font selected into dc, from
// its cmap (xwin32_faces.cpp); false when it has none.
bool astral_glyph(Font fid, HDC dc, unsigned cp, WORD& glyph);

}  // namespace xw

#endif

// Graphics contexts, their translation into GDI state, and pixmaps.
#include "xwin32_gc_internal.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace xw;

namespace xw {
// Keeps X graphics contexts as plain values and turns them into GDI pens, brushes, regions and
// raster modes only while something is drawn; also creates and frees pixmaps. The setters just
// store fields under g_mu, so bad or stale values surface at the next apply_gc, which selects
// fresh objects into the drawable's memory DC and returns an Applied whose undo takes them out
// again. Clip masks are read straight from another drawable's pixel words, so pending GDI output
// has to be flushed first. The list below owns each context, and the display's default_gc is a
// bare pointer that has to be cleared when its context goes.
std::vector<std::unique_ptr<_XGC>>& g_gcs() {
    static std::vector<std::unique_ptr<_XGC>> gcs;
    return gcs;
}
}  // namespace xw

void vx_free_all_gcs() {
    XLock lock(g_mu);
    // This destroys the contexts, so a default_gc left set would dangle and resolve_gc would hand
    // it to the next drawing call that passes no GC.
    g_gcs().clear();
    if (g_display) g_display->default_gc = nullptr;
}

// ---- applying a GC to a memory DC ----------------------------------------

namespace xw {

// Our own state is undone first, because overwriting the handles would leak them and leave them
// selected. Clearing o.hdc is what turns the source's later undo into a no-op, so each object is
// deleted once.
Applied& Applied::operator=(Applied&& o) noexcept {
    if (this != &o) {
        undo();
        pen = o.pen;
        brush = o.brush;
        clip_region = o.clip_region;
        old_pen = o.old_pen;
        old_brush = o.old_brush;
        old_font = o.old_font;
        old_rop2 = o.old_rop2;
        hdc = o.hdc;
        o.hdc = nullptr;
        o.pen = nullptr;
        o.brush = nullptr;
        o.clip_region = nullptr;
    }
    return *this;
}

// A null hdc means nothing is applied, so a second call or a moved-from object does nothing. The
// old objects go back before any delete, since GDI objects must not be deleted while selected into
// a DC.
void Applied::undo() {
    if (!hdc) return;
    SelectObject(hdc, old_pen);
    SelectObject(hdc, old_brush);
    if (old_font) SelectObject(hdc, old_font);
    SelectClipRgn(hdc, nullptr);
    SetROP2(hdc, old_rop2);
    if (pen) DeleteObject(pen);
    // The null brush is a stock object: not ours to delete.
    if (brush && brush != GetStockObject(NULL_BRUSH)) DeleteObject(brush);
    // SelectClipRgn works on a copy of the region, so this handle stayed ours and has to be
    // deleted here.
    if (clip_region) DeleteObject(clip_region);
    hdc = nullptr;
    pen = nullptr;
    brush = nullptr;
    clip_region = nullptr;
}

}  // namespace xw

namespace {

HPEN make_pen(const _XGC& gc) {
    COLORREF colour = to_colorref(gc.foreground);
    bool dashed = gc.line_style == LineOnOffDash || gc.line_style == LineDoubleDash;
    DWORD cap = gc.cap_style == CapRound        ? PS_ENDCAP_ROUND
                : gc.cap_style == CapProjecting ? PS_ENDCAP_SQUARE
                                                : PS_ENDCAP_FLAT;
    DWORD join = gc.join_style == JoinRound   ? PS_JOIN_ROUND
                 : gc.join_style == JoinBevel ? PS_JOIN_BEVEL
                                              : PS_JOIN_MITER;
    // X allows line width 0 for a thin line; it becomes a one-pixel pen.
    int width = std::max(gc.line_width, 1);
    // The default GC gets a cosmetic pen: exact one-pixel lines.
    if (join == PS_JOIN_MITER && gc.line_width <= 1 && !dashed && cap == PS_ENDCAP_FLAT)
        return CreatePen(PS_SOLID, 1, colour);
    // Only a geometric pen takes a width together with dashes, caps and joins. If it cannot be
    // made, the plain solid pen below keeps width and colour but loses the rest.
    LOGBRUSH lb{BS_SOLID, colour, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | (dashed ? PS_DASH : PS_SOLID) | cap | join,
                            static_cast<DWORD>(width), &lb, 0, nullptr);
    if (!pen) pen = CreatePen(PS_SOLID, width, colour);
    return pen;
}

// Functions without a case of their own draw as a plain copy.
int rop2_for(int function) {
    switch (function) {
    case GXclear: return R2_BLACK;
    case GXnoop: return R2_NOP;
    case GXxor: return R2_XORPEN;
    case GXinvert: return R2_NOT;
    case GXset: return R2_WHITE;
    default: return R2_COPYPEN;
    }
}

// One region from many rectangles in a single call; an empty list gives
// an empty region.
HRGN region_from_rects(const std::vector<RECT>& rects) {
    if (rects.empty()) return CreateRectRgn(0, 0, 0, 0);
    RECT bound = rects[0];
    for (const RECT& r : rects) {
        bound.left = std::min(bound.left, r.left);
        bound.top = std::min(bound.top, r.top);
        bound.right = std::max(bound.right, r.right);
        bound.bottom = std::max(bound.bottom, r.bottom);
    }
    // The block is a header followed directly by the rectangles: with a 32-byte header and 16-byte
    // RECTs, three rectangles take 32 + 48 = 80 bytes.
    size_t bytes = sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT);
    std::vector<char> buffer(bytes);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    data->rdh.rcBound = bound;
    std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    HRGN rgn = ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data);
    if (rgn) return rgn;
    // Fall back to combining one by one.
    rgn = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(rgn, rgn, part, RGN_OR);
        DeleteObject(part);
    }
    return rgn;
}

}  // namespace

namespace xw {

// The result has three meanings: null is no clipping, an empty region clips everything away, and
// anything else limits drawing to it. A mask takes precedence over rectangles, and a mask id
// without pixels gives null. The caller owns the region.
HRGN make_clip_region(const _XGC& gc) {
    std::vector<RECT> rects;
    if (gc.clip_mask) {
        DrawableImpl* mask = find_drawable(gc.clip_mask);
        if (!mask || !mask->bits) return nullptr;
        // GDI batches its calls, so drawing into the mask may not have reached the words read
        // below until this flush.
        GdiFlush();
        int ox = gc.clip_x_origin, oy = gc.clip_y_origin;
        for (int y = 0; y < mask->height; ++y) {
            const uint32_t* row = mask->bits + static_cast<size_t>(y) * mask->width;
            int x = 0;
            // Each run of non-zero words becomes one rectangle a pixel high, with right and bottom
            // exclusive. Row 2 holding 0 1 1 0 1 with origin (10, 5) gives {11, 7, 13, 8} and {14,
            // 7, 15, 8}.
            while (x < mask->width) {
                while (x < mask->width && row[x] == 0) ++x;
                if (x == mask->width) break;
                int x0 = x;
                while (x < mask->width && row[x] != 0) ++x;
                rects.push_back(RECT{x0 + ox, y + oy, x + ox, y + oy + 1});
            }
        }
        return region_from_rects(rects);
    }
    if (gc.has_clip_rects) {
        for (const XRectangle& r : gc.clip_rects) {
            int x = r.x + gc.clip_x_origin, y = r.y + gc.clip_y_origin;
            // Empty rectangles add no area. If all are skipped, the region is empty and nothing is
            // drawn, which differs from having no clip.
            if (r.width == 0 || r.height == 0) continue;
            rects.push_back(RECT{x, y, x + r.width, y + r.height});
        }
        return region_from_rects(rects);
    }
    return nullptr;
}

Applied apply_gc(DrawableImpl& d, const _XGC& gc, bool no_fill) {
    Applied a;
    HDC hdc = d.mem_dc;
    if (!hdc) return a;
    a.pen = make_pen(gc);
    a.brush = no_fill ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                      : CreateSolidBrush(to_colorref(gc.foreground));
    a.old_pen = SelectObject(hdc, a.pen);
    a.old_brush = SelectObject(hdc, a.brush);
    // Text colours and background mode are not saved in the Applied; every call sets them afresh
    // from its GC.
    SetTextColor(hdc, to_colorref(gc.foreground));
    SetBkColor(hdc, to_colorref(gc.background));
    SetBkMode(hdc, TRANSPARENT);
    // A font id that is 0 or no longer loaded leaves the DC's current font in place, and old_font
    // stays null so undo skips it.
    if (gc.font) {
        if (HFONT f = font_handle(gc.font)) a.old_font = SelectObject(hdc, f);
    }
    a.clip_region = make_clip_region(gc);
    // A null region removes any clipping from the DC.
    SelectClipRgn(hdc, a.clip_region);
    a.old_rop2 = SetROP2(hdc, rop2_for(gc.function));
    // Set last: undo acts only once hdc is filled in, when all the old values it restores are
    // known.
    a.hdc = hdc;
    return a;
}

}  // namespace xw

// ---- pixmaps -------------------------------------------------------------

extern "C" {

Pixmap XCreatePixmap(Display*, Drawable, unsigned int width, unsigned int height,
                     unsigned int depth) {
    XLock lock(g_mu);
    // Identifiers count from the display's root, so a pixmap needs one.
    if (!g_display || width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return 0;
    auto d = std::make_unique<DrawableImpl>();
    d->depth = depth;
    if (!make_dib(*d, static_cast<int>(width), static_cast<int>(height))) return 0;
    // Every pixel takes a 32-bit word whatever the depth, so the size is width * height * 4 even
    // for a 1-bit pixmap.
    std::memset(d->bits, 0, static_cast<size_t>(d->width) * d->height * 4);
    return add_drawable(std::move(d));
}

Pixmap XCreateBitmapFromData(Display* display, Drawable drawable, const char* data,
                             unsigned int width, unsigned int height) {
    // XCreatePixmap takes g_mu again below, so the lock has to be one the same thread can enter
    // twice.
    XLock lock(g_mu);
    if (!data) return 0;
    Pixmap id = XCreatePixmap(display, drawable, width, height, 1);
    DrawableImpl* d = find_drawable(id);
    if (!d) return 0;
    // Rows are padded to whole bytes: a width of 10 gives (10 + 7) / 8 = 2 bytes.
    size_t stride = (width + 7) / 8;
    for (unsigned int y = 0; y < height; ++y) {
        const unsigned char* row = reinterpret_cast<const unsigned char*>(data) + y * stride;
        uint32_t* out = d->bits + static_cast<size_t>(y) * width;
        // The lowest bit is the leftmost pixel, so x = 10 reads bit 2 of byte 1. Each bit widens
        // to a word of 0 or 1, which make_clip_region can test directly.
        for (unsigned int x = 0; x < width; ++x) out[x] = (row[x / 8] >> (x % 8)) & 1u;
    }
    return id;
}

int XFreePixmap(Display*, Pixmap pixmap) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(pixmap);
    // Window and root backings are refused, so only a pixmap's pixels can be released here.
    if (!d || d->is_window || d->is_root) return 0;
    free_dib(*d);
    return 1;
}

// ---- graphics contexts ---------------------------------------------------

GC XCreateGC(Display* display, Drawable, unsigned long valuemask, XGCValues* values) {
    XLock lock(g_mu);
    // The list holds pointers, so a GC handed out keeps its address when the vector grows or
    // another entry is erased.
    g_gcs().push_back(std::make_unique<_XGC>());
    GC gc = g_gcs().back().get();
    if (values && valuemask) XChangeGC(display, gc, valuemask, values);
    return gc;
}

int XChangeGC(Display*, GC gc, unsigned long valuemask, XGCValues* values) {
    if (!gc || !values) return 0;
    XLock lock(g_mu);
    const XGCValues& v = *values;
    if (valuemask & GCFunction) gc->function = v.function;
    if (valuemask & GCForeground) gc->foreground = static_cast<uint32_t>(v.foreground);
    if (valuemask & GCBackground) gc->background = static_cast<uint32_t>(v.background);
    if (valuemask & GCLineWidth) gc->line_width = v.line_width;
    if (valuemask & GCLineStyle) gc->line_style = v.line_style;
    if (valuemask & GCCapStyle) gc->cap_style = v.cap_style;
    if (valuemask & GCJoinStyle) gc->join_style = v.join_style;
    if (valuemask & GCFont) gc->font = v.font;
    if (valuemask & GCClipXOrigin) gc->clip_x_origin = v.clip_x_origin;
    if (valuemask & GCClipYOrigin) gc->clip_y_origin = v.clip_y_origin;
    // A new mask replaces clip rectangles, and a mask of 0 therefore turns clipping off
    // altogether.
    if (valuemask & GCClipMask) {
        gc->clip_mask = v.clip_mask;
        gc->clip_rects.clear();
        gc->has_clip_rects = false;
    }
    if (valuemask & GCArcMode) gc->arc_mode = v.arc_mode;
    return 1;
}

int XFreeGC(Display*, GC gc) {
    XLock lock(g_mu);
    auto& gcs = g_gcs();
    // The handle is only compared by address, never dereferenced, so null or an already freed GC
    // ends in a return of 0.
    auto it = std::find_if(gcs.begin(), gcs.end(), [gc](const auto& p) { return p.get() == gc; });
    if (it == gcs.end()) return 0;
    if (g_display && g_display->default_gc == gc) g_display->default_gc = nullptr;
    gcs.erase(it);
    return 1;
}

int XSetForeground(Display*, GC gc, unsigned long foreground) {
    XLock lock(g_mu);
    if (gc) gc->foreground = static_cast<uint32_t>(foreground);
    return 1;
}

int XSetBackground(Display*, GC gc, unsigned long background) {
    XLock lock(g_mu);
    if (gc) gc->background = static_cast<uint32_t>(background);
    return 1;
}

// Only the id is kept; apply_gc looks the font up at each draw, so the font must stay loaded as
// long as text is drawn with this GC.
int XSetFont(Display*, GC gc, Font font) {
    XLock lock(g_mu);
    if (gc) gc->font = font;
    return 1;
}

int XSetFunction(Display*, GC gc, int function) {
    XLock lock(g_mu);
    if (gc) gc->function = function;
    return 1;
}

int XSetLineAttributes(Display*, GC gc, unsigned int line_width, int line_style, int cap_style,
                       int join_style) {
    XLock lock(g_mu);
    if (gc) {
        gc->line_width = static_cast<int>(line_width);
        gc->line_style = line_style;
        gc->cap_style = cap_style;
        gc->join_style = join_style;
    }
    return 1;
}

int XSetClipMask(Display*, GC gc, Pixmap pixmap) {
    XLock lock(g_mu);
    if (gc) {
        // The mask is kept by id and scanned again at each draw, so later changes to the pixmap's
        // contents change the clip too.
        gc->clip_mask = pixmap;
        gc->clip_rects.clear();
        gc->has_clip_rects = false;
    }
    return 1;
}

// Stored rectangles stay relative to the origin, so moving it shifts them as well as a mask: a
// rectangle at x = 5 with origin 10 clips from 15.
int XSetClipOrigin(Display*, GC gc, int clip_x_origin, int clip_y_origin) {
    XLock lock(g_mu);
    if (gc) {
        gc->clip_x_origin = clip_x_origin;
        gc->clip_y_origin = clip_y_origin;
    }
    return 1;
}

int XSetClipRectangles(Display*, GC gc, int clip_x_origin, int clip_y_origin,
                       XRectangle* rectangles, int n, int) {
    XLock lock(g_mu);
    if (gc) {
        // make_clip_region looks at the mask first, so a mask left here would hide the rectangles.
        gc->clip_mask = 0;
        gc->clip_x_origin = clip_x_origin;
        gc->clip_y_origin = clip_y_origin;
        gc->clip_rects.clear();
        if (rectangles && n > 0) gc->clip_rects.assign(rectangles, rectangles + n);
        // Set even when the list is empty, since that means draw nothing rather than draw
        // unclipped. The rectangles were copied, so the caller's array is not needed afterwards.
        gc->has_clip_rects = true;
    }
    return 1;
}

}  // extern "C"

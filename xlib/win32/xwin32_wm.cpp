// What an X window manager reads, done by Win32: _NET_WM_NAME (UTF-8) is the
// title, _NET_WM_ICON the big and small icons, WM_NORMAL_HINTS' minimum and
// maximum sizes the limits of WM_GETMINMAXINFO. WM_CLASS and _NET_WM_PID
// are kept as properties only.
#include "xwin32_internal.h"

#include <cstdlib>
#include <cstring>
#include <map>

using namespace xw;

namespace {

struct WmState {
    int min_width = 0, min_height = 0;
    int max_width = 0, max_height = 0;
    HICON big = nullptr, small = nullptr;
};

std::map<Window, WmState>& g_wm() {
    static std::map<Window, WmState> table;
    return table;
}

Atom atom(const char* name) { return XInternAtom(g_display, name, False); }

HWND hwnd_of(Window w) {
    DrawableImpl* d = find_window(w);
    return d ? d->hwnd : nullptr;
}

void destroy_icons(WmState& s) {
    if (s.big) DestroyIcon(s.big);
    if (s.small && s.small != s.big) DestroyIcon(s.small);
    s.big = s.small = nullptr;
}

struct IconImage {
    const uint32_t* pixels;
    int width, height;
};

// The images of a _NET_WM_ICON value: width, height, then width x height
// ARGB pixels, repeated. A truncated or absurd entry ends the list.
std::vector<IconImage> icon_images(const PropertyValue& v) {
    std::vector<IconImage> out;
    const auto* p = reinterpret_cast<const uint32_t*>(v.data.data());
    size_t n = v.data.size() / 4, i = 0;
    while (i + 2 <= n) {
        uint32_t w = p[i], h = p[i + 1];
        if (w == 0 || h == 0 || w > 1024 || h > 1024 || n - i - 2 < static_cast<size_t>(w) * h) break;
        out.push_back({p + i + 2, static_cast<int>(w), static_cast<int>(h)});
        i += 2 + static_cast<size_t>(w) * h;
    }
    return out;
}

// The smallest image at least size wide, else the largest.
const IconImage* pick(const std::vector<IconImage>& images, int size) {
    const IconImage* best = nullptr;
    for (const IconImage& im : images) {
        if (!best) {
            best = &im;
        } else if (best->width < size) {
            if (im.width > best->width) best = &im;
        } else if (im.width >= size && im.width < best->width) {
            best = &im;
        }
    }
    return best;
}

// A 32-bit DIB holds 0xAARRGGBB little-endian as B, G, R, A: X's pixels as
// they are. The mask is ignored for an icon with alpha but must exist.
HICON make_icon(const IconImage& im) {
    BITMAPV5HEADER bh{};
    bh.bV5Size = sizeof bh;
    bh.bV5Width = im.width;
    bh.bV5Height = -im.height;
    bh.bV5Planes = 1;
    bh.bV5BitCount = 32;
    bh.bV5Compression = BI_BITFIELDS;
    bh.bV5RedMask = 0x00FF0000;
    bh.bV5GreenMask = 0x0000FF00;
    bh.bV5BlueMask = 0x000000FF;
    bh.bV5AlphaMask = 0xFF000000;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&bh), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
    if (screen) ReleaseDC(nullptr, screen);
    if (!color || !bits) {
        if (color) DeleteObject(color);
        return nullptr;
    }
    std::memcpy(bits, im.pixels, static_cast<size_t>(im.width) * im.height * 4);
    std::vector<unsigned char> zeros(static_cast<size_t>((im.width + 15) / 16 * 2) * im.height, 0);
    HBITMAP mask = CreateBitmap(im.width, im.height, 1, 1, zeros.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(color);
    if (mask) DeleteObject(mask);
    return icon;
}

void set_icons(Window w, HWND hwnd, const PropertyValue& v) {
    std::vector<IconImage> images = icon_images(v);
    if (images.empty()) return;
    WmState& s = g_wm()[w];
    HICON big = make_icon(*pick(images, GetSystemMetrics(SM_CXICON)));
    HICON small = make_icon(*pick(images, GetSystemMetrics(SM_CXSMICON)));
    if (!big || !small) {
        if (big) DestroyIcon(big);
        if (small) DestroyIcon(small);
        return;
    }
    // Set after any icon of the class or resource: the program's wins.
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    destroy_icons(s);
    s.big = big;
    s.small = small;
}

// Outer size for a client area, in the window's own style.
POINT outer(HWND hwnd, int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    return POINT{r.right - r.left, r.bottom - r.top};
}

}  // namespace

namespace xw {

void wm_property_changed(Window w, Atom property) {
    HWND hwnd = hwnd_of(w);
    const PropertyValue* v = find_property(w, property);
    if (hwnd && property == atom("XdndAware")) drop_aware_changed(w, hwnd, v != nullptr);
    if (!hwnd || !v) return;
    if (property == atom("_NET_WM_NAME") && v->type == atom("UTF8_STRING") && v->format == 8) {
        std::string utf8(v->data.begin(), v->data.end());
        SetWindowTextW(hwnd, widen(utf8.c_str()).c_str());
    } else if (property == atom("_NET_WM_ICON") && v->type == XA_CARDINAL && v->format == 32) {
        set_icons(w, hwnd, *v);
    }
}

void wm_min_max(Window w, HWND hwnd, MINMAXINFO* info) {
    auto it = g_wm().find(w);
    if (it == g_wm().end() || !info) return;
    const WmState& s = it->second;
    if (s.min_width > 0 || s.min_height > 0) {
        POINT p = outer(hwnd, s.min_width, s.min_height);
        if (s.min_width > 0) info->ptMinTrackSize.x = p.x;
        if (s.min_height > 0) info->ptMinTrackSize.y = p.y;
    }
    if (s.max_width > 0 || s.max_height > 0) {
        POINT p = outer(hwnd, s.max_width, s.max_height);
        if (s.max_width > 0) info->ptMaxTrackSize.x = p.x;
        if (s.max_height > 0) info->ptMaxTrackSize.y = p.y;
    }
}

void wm_forget(Window w) {
    auto it = g_wm().find(w);
    if (it == g_wm().end()) return;
    destroy_icons(it->second);
    g_wm().erase(it);
}

void wm_free_all() {
    for (auto& [w, s] : g_wm()) destroy_icons(s);
    g_wm().clear();
}

}  // namespace xw

extern "C" {

void XSetWMNormalHints(Display*, Window w, XSizeHints* hints) {
    XLock lock(g_mu);
    if (!hints || !hwnd_of(w)) return;
    WmState& s = g_wm()[w];
    s.min_width = s.min_height = s.max_width = s.max_height = 0;
    if (hints->flags & PMinSize) {
        s.min_width = hints->min_width > 0 ? hints->min_width : 0;
        s.min_height = hints->min_height > 0 ? hints->min_height : 0;
    }
    if (hints->flags & PMaxSize) {
        s.max_width = hints->max_width > 0 ? hints->max_width : 0;
        s.max_height = hints->max_height > 0 ? hints->max_height : 0;
    }
}

XSizeHints* XAllocSizeHints(void) {
    return static_cast<XSizeHints*>(std::calloc(1, sizeof(XSizeHints)));
}

XClassHint* XAllocClassHint(void) {
    return static_cast<XClassHint*>(std::calloc(1, sizeof(XClassHint)));
}

// WM_CLASS as X stores it: the name and the class, each zero-terminated.
int XSetClassHint(Display*, Window w, XClassHint* hint) {
    XLock lock(g_mu);
    if (!hint || !hwnd_of(w)) return 0;
    std::string value;
    value += hint->res_name ? hint->res_name : "";
    value += '\0';
    value += hint->res_class ? hint->res_class : "";
    value += '\0';
    PropertyValue v;
    v.type = XA_STRING;
    v.format = 8;
    v.data.assign(value.begin(), value.end());
    store_property(w, XA_WM_CLASS, std::move(v));
    return 1;
}

}  // extern "C"

// The display, the drawable table, windows with their backing bitmaps, and
// presentation: pixels reach the screen only at WM_PAINT, XFlush and
// XMapWindow; everything else changes the backing alone.
#include "xwin32_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace xw;

namespace xw {

// Null until XOpenDisplay. Later opens return the same pointer without counting, so a single
// XCloseDisplay ends it for every holder.
_XDisplay* g_display = nullptr;
// Owns the entries. Slots can be null, which is why the loops over the table test each one.
std::vector<std::unique_ptr<DrawableImpl>> g_drawables;
// Recursive because exported functions call each other under the lock, as XMoveResizeWindow does,
// and because Win32 calls such as DestroyWindow run the window procedure on the same thread before
// they return.
std::recursive_mutex g_mu;

}  // namespace xw

namespace {

const wchar_t kWindowClass[] = L"VentrixXWin32";
const DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

HINSTANCE module_instance() { return GetModuleHandleW(nullptr); }

void register_window_class() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The two redraw flags invalidate the whole client area on a size change, not just the newly
    // exposed strip. CS_DBLCLKS makes Windows replace the second press of a double click with a
    // double-click message.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = wnd_proc;
    wc.hInstance = module_instance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The program's icon, resource 1, for the title bar and the task bar;
    // a program without one gets the system's.
    wc.hIcon = static_cast<HICON>(LoadImageW(module_instance(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(module_instance(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);  // already registered by an earlier display: fine
}

// Outer window size for a client area of width x height.
SIZE outer_size(int width, int height, DWORD style = kWindowStyle) {
    // AdjustWindowRect moves the left and top edges below zero, so the size is a difference of
    // edges. With a frame of 8 and a top of 31, 800x600 becomes (-8, -31, 808, 608), hence
    // 816x639. WS_POPUP has no frame and leaves the size unchanged.
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, style, FALSE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// A window whose X geometry, border included, covers the screen from its
// corner is what X full screen is: on Windows a frameless window exactly
// on its monitor, the backing grown to match.
bool covers_screen(int x, int y, long long width, long long height, long long border) {
    // The sums are 64-bit because the sizes come from unsigned arguments. On a 1920-wide screen, x
    // = -2 with width 1920 and border 2 reaches 1922, which covers it. Only the primary monitor is
    // measured.
    return x <= 0 && y <= 0 && x + width + 2 * border >= GetSystemMetrics(SM_CXSCREEN) &&
           y + height + 2 * border >= GetSystemMetrics(SM_CYSCREEN);
}

void fit_to_monitor(HWND hwnd) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // If the monitor can't be queried, the window keeps the size it was created with.
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi)) return;
    const RECT& r = mi.rcMonitor;
    // The size message resizes the backing.
    SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

// Copies the whole backing to the client area of a mapped window.
void present(DrawableImpl& d) {
    // This test leaves out pixmaps, the root, windows not yet mapped and windows whose handle
    // XDestroyWindow has cleared, so XFlush can pass in every entry.
    if (!d.is_window || !d.mapped || !d.hwnd || !d.mem_dc) return;
    HDC dc = GetDC(d.hwnd);
    if (!dc) return;
    BitBlt(dc, 0, 0, d.width, d.height, d.mem_dc, 0, 0, SRCCOPY);
    ReleaseDC(d.hwnd, dc);
}

// A valid window entry that still has its Win32 window.
DrawableImpl* find_hwnd(XID id) {
    DrawableImpl* d = find_window(id);
    return d && d->hwnd ? d : nullptr;
}

// Takes 64-bit input so that an unsigned or summed value is limited before it is narrowed to int:
// 40000 limited to 0x7FFF gives 32767.
int clamp_int(long long v, long long lo, long long hi) {
    return static_cast<int>(std::min(std::max(v, lo), hi));
}

}  // namespace

namespace xw {

// Fills in the backing fields only on success; after a failure d is unchanged. It overwrites old
// handles without freeing them, so d must have no backing yet. At 32 bits a pixel the rows need no
// padding, and pixel (x, y) is bits[y * width + x].
bool make_dib(DrawableImpl& d, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The DC is made only once the bitmap exists, so the single test of mem below covers both
    // failures.
    HDC mem = dib && bits ? CreateCompatibleDC(screen) : nullptr;
    if (screen) ReleaseDC(nullptr, screen);
    if (!mem) {
        if (dib) DeleteObject(dib);
        return false;
    }
    // The bitmap stays selected until free_dib, so GDI drawing through mem_dc and direct writes
    // through bits reach the same memory.
    SelectObject(mem, dib);
    d.mem_dc = mem;
    d.dib = dib;
    d.bits = static_cast<uint32_t*>(bits);
    d.width = width;
    d.height = height;
    return true;
}

// The DC goes first, because a bitmap can't be deleted while it is selected into one. Clearing the
// fields makes a second call do nothing.
void free_dib(DrawableImpl& d) {
    if (d.mem_dc) DeleteDC(d.mem_dc);
    if (d.dib) DeleteObject(d.dib);
    d.mem_dc = nullptr;
    d.dib = nullptr;
    d.bits = nullptr;
    d.width = 0;
    d.height = 0;
}

// x1 and y1 are exclusive. Coordinates are not checked against the backing, so callers clip first,
// as XClearArea does; an empty or reversed rectangle is ignored.
void fill_bits(DrawableImpl& d, int x0, int y0, int x1, int y1, uint32_t pixel) {
    if (!d.bits || x0 >= x1 || y0 >= y1) return;
    GdiFlush();  // queued GDI drawing must land before the memory is written
    // Row starts are computed in size_t so that a large backing can't overflow int. In a backing
    // 100 wide, row 2 from x0 = 5 starts at index 205.
    for (int y = y0; y < y1; ++y)
        std::fill_n(d.bits + static_cast<size_t>(y) * d.width + x0, x1 - x0, pixel);
}

// Builds the new backing completely before it frees the old one, so a failed allocation leaves the
// picture as it was. Going from 100x50 to 80x70 keeps 80 pixels of each of the 50 rows and leaves
// 20 background rows below. Copies of bits or mem_dc taken before the call are stale after it.
void resize_dib(DrawableImpl& d, int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == d.width && height == d.height) return;
    DrawableImpl fresh;
    if (!make_dib(fresh, width, height)) return;
    fresh.background = d.background;
    fill_bits(fresh, 0, 0, width, height, d.background);
    if (d.bits) {
        // The old pixels are read straight from memory, so queued GDI drawing has to reach them
        // first.
        GdiFlush();
        int w = std::min(width, d.width), h = std::min(height, d.height);
        for (int y = 0; y < h; ++y)
            std::memcpy(fresh.bits + static_cast<size_t>(y) * width,
                        d.bits + static_cast<size_t>(y) * d.width, sizeof(uint32_t) * w);
    }
    free_dib(d);
    // The handles now belong to d. Calling free_dib on fresh here would destroy the backing just
    // installed.
    d.mem_dc = fresh.mem_dc;
    d.dib = fresh.dib;
    d.bits = fresh.bits;
    d.width = fresh.width;
    d.height = fresh.height;
}

// Converts in two passes, one to measure and one to fill. The input needs no terminator, and n is
// limited to what an int holds because the API takes int lengths. A four-byte UTF-8 character
// becomes two units, a surrogate pair. Null, empty, oversized and failed input all give an empty
// string, so callers can't tell them apart.
std::wstring utf16_of(const char* utf8, size_t n) {
    std::wstring out;
    if (!utf8 || n == 0 || n > 0x7FFFFFFF) return out;
    const int len = static_cast<int>(n);
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, len, nullptr, 0);
    if (units <= 0) return out;
    out.resize(static_cast<size_t>(units));
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, len, &out[0], units) != units) out.clear();
    return out;
}

// The reverse of utf16_of, with the same limits and the same empty result on failure. The last two
// arguments must be null for CP_UTF8.
std::string utf8_of(const wchar_t* utf16, size_t n) {
    std::string out;
    if (!utf16 || n == 0 || n > 0x7FFFFFFF) return out;
    const int len = static_cast<int>(n);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, len, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return out;
    out.resize(static_cast<size_t>(bytes));
    if (WideCharToMultiByte(CP_UTF8, 0, utf16, len, &out[0], bytes, nullptr, nullptr) != bytes) out.clear();
    return out;
}

std::wstring widen(const char* utf8) { return utf8 ? utf16_of(utf8, std::strlen(utf8)) : std::wstring(); }

}  // namespace xw

extern "C" {

Status XInitThreads(void) { return 1; }

Display* XOpenDisplay(const char*) {
    XLock lock(g_mu);
    if (g_display) return g_display;
    g_display = new _XDisplay();
    g_drawables.clear();
    auto root = std::make_unique<DrawableImpl>();
    root->is_root = true;
    // Without a backing the root simply has no pixels.
    make_dib(*root, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // The root enters the freshly cleared table before anything else, because XCreateGC below and
    // VXXRootWindow refer to it as id 1.
    add_drawable(std::move(root));
    register_window_class();
    g_display->default_gc = XCreateGC(g_display, 1, 0, nullptr);
    publish_work_area();
    return g_display;
}

int XCloseDisplay(Display*) {
    XLock lock(g_mu);
    if (!g_display) return 0;
    for (auto& d : g_drawables) {
        if (!d) continue;
        if (d->hwnd) {
            // The handle is taken out of the entry first, because DestroyWindow sends messages to
            // the window procedure before it returns, and by then the entry must no longer claim a
            // window.
            HWND hwnd = d->hwnd;
            d->hwnd = nullptr;
            d->mapped = false;
            DestroyWindow(hwnd);
        }
    }
    for (auto& d : g_drawables)
        if (d) free_dib(*d);
    g_drawables.clear();
    vx_free_all_fonts();
    vx_free_all_gcs();
    vx_free_all_window_state();
    delete g_display;
    g_display = nullptr;
    return 0;
}

// Takes the same mutex as the functions here, so the holder can go on calling them while other
// threads wait. Each lock needs its own unlock from the same thread.
void XLockDisplay(Display*) { g_mu.lock(); }
void XUnlockDisplay(Display*) { g_mu.unlock(); }

// Each call advances the counter, so two calls in a row return different numbers. XFlush advances
// it too. The increment is atomic, so g_mu is not needed.
unsigned long XNextRequest(Display* display) {
    if (!display) return 0;
    return __atomic_add_fetch(&display->requests, 1u, __ATOMIC_RELAXED);
}

Bool XQueryExtension(Display*, const char*, int* major_opcode, int* first_event,
                     int* first_error) {
    if (major_opcode) *major_opcode = 0;
    if (first_event) *first_event = 0;
    if (first_error) *first_error = 0;
    return False;
}

int XFree(void* data) {
    // Only memory from the malloc family may be passed in; null is accepted and does nothing.
    std::free(data);
    return 1;
}

Window XCreateSimpleWindow(Display* display, Window, int x, int y, unsigned int width,
                           unsigned int height, unsigned int border_width, unsigned long,
                           unsigned long background) {
    XLock lock(g_mu);
    if (!display) XOpenDisplay(nullptr);
    if (!g_display) return 0;
    auto d = std::make_unique<DrawableImpl>();
    d->is_window = true;
    d->depth = 32;
    d->background = static_cast<uint32_t>(background);
    // Checked before the casts below, which would turn larger values negative. A zero size gets
    // past this and is refused by make_dib, so it also returns 0.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return 0;
    if (!make_dib(*d, static_cast<int>(width), static_cast<int>(height))) return 0;
    fill_bits(*d, 0, 0, d->width, d->height, d->background);
    const bool full = covers_screen(x, y, width, height, border_width);
    const DWORD style = full ? WS_POPUP : kWindowStyle;
    SIZE outer = outer_size(d->width, d->height, style);
    HWND hwnd = CreateWindowExW(0, kWindowClass, L"Ventrix", style, x, y, outer.cx, outer.cy,
                                nullptr, nullptr, module_instance(), nullptr);
    if (!hwnd) {
        free_dib(*d);
        return 0;
    }
    d->hwnd = hwnd;
    XID id = add_drawable(std::move(d));
    // Messages sent during CreateWindowExW arrive before this line, when the window's user data is
    // still zero.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(id));
    // Comes after the id is stored, because SetWindowPos delivers the size message before it
    // returns.
    if (full) fit_to_monitor(hwnd);
    return id;
}

int XMapWindow(Display*, Window w) {
    XLock lock(g_mu);
    DrawableImpl* d = find_hwnd(w);
    if (!d) return 0;
    // Set before the window is shown, because present skips unmapped windows and the calls below
    // can already trigger painting.
    d->mapped = true;
    ShowWindow(d->hwnd, SW_SHOW);
    UpdateWindow(d->hwnd);
    // UpdateWindow may have run the window procedure: look the entry up again.
    d = find_hwnd(w);
    if (d) {
        GdiFlush();
        present(*d);
    }
    return 1;
}

int XUnmapWindow(Display*, Window w) {
    XLock lock(g_mu);
    DrawableImpl* d = find_hwnd(w);
    if (!d) return 0;
    d->mapped = false;
    ShowWindow(d->hwnd, SW_HIDE);
    return 1;
}

int XDestroyWindow(Display*, Window w) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(w);
    if (!d) return 0;
    HWND hwnd = d->hwnd;
    // Cleared before DestroyWindow for the same reason as in XCloseDisplay. d is not used after
    // that call, since the window procedure may have run.
    d->hwnd = nullptr;
    d->mapped = false;
    if (hwnd) DestroyWindow(hwnd);
    return 1;
}

int XStoreName(Display*, Window w, const char* name) {
    XLock lock(g_mu);
    if (DrawableImpl* d = find_hwnd(w)) SetWindowTextW(d->hwnd, widen(name).c_str());
    return 1;
}

int XSelectInput(Display*, Window w, long mask) {
    XLock lock(g_mu);
    // Replaces the previous mask; bits from earlier calls are not kept.
    if (DrawableImpl* d = find_drawable(w)) d->event_mask = static_cast<uint32_t>(mask);
    return 1;
}

int XMoveWindow(Display*, Window w, int x, int y) {
    XLock lock(g_mu);
    if (DrawableImpl* d = find_hwnd(w))
        SetWindowPos(d->hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

int XResizeWindow(Display*, Window w, unsigned int width, unsigned int height) {
    XLock lock(g_mu);
    DrawableImpl* d = find_hwnd(w);
    if (!d) return 0;
    // A zero passes this clamp, but resize_dib ignores it and keeps the old backing.
    int cw = clamp_int(width, 0, 0x7FFF), ch = clamp_int(height, 0, 0x7FFF);
    // Uses the window's current style, since a full-screen window has no frame to add.
    SIZE outer = outer_size(cw, ch, static_cast<DWORD>(GetWindowLongW(d->hwnd, GWL_STYLE)));
    // The size message this sends normally resizes the backing already.
    SetWindowPos(d->hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The entry is looked up again because SetWindowPos may have run the window procedure. If the
    // size message already did the work, resize_dib sees equal sizes and returns.
    if ((d = find_window(w)) != nullptr) resize_dib(*d, cw, ch);
    return 1;
}

int XMoveResizeWindow(Display* display, Window w, int x, int y, unsigned int width,
                      unsigned int height) {
    // Held across both calls so that no other thread gets in between the move and the resize.
    XLock lock(g_mu);
    XMoveWindow(display, w, x, y);
    return XResizeWindow(display, w, width, height);
}

int XRaiseWindow(Display*, Window w) {
    XLock lock(g_mu);
    if (DrawableImpl* d = find_hwnd(w)) {
        SetWindowPos(d->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(d->hwnd);
    }
    return 1;
}

int XSetWindowBackground(Display*, Window w, unsigned long pixel) {
    XLock lock(g_mu);
    // Changes no pixels yet; the colour is used by the next clear or by the area a resize adds.
    if (DrawableImpl* d = find_drawable(w)) d->background = static_cast<uint32_t>(pixel);
    return 1;
}

Status XGetWindowAttributes(Display*, Window w, XWindowAttributes* attributes) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(w);
    if (!d || !attributes) return 0;
    std::memset(attributes, 0, sizeof(*attributes));
    RECT r{};
    if (d->hwnd && GetWindowRect(d->hwnd, &r)) {
        // The position is that of the outer frame on the screen, while the width and height below
        // are those of the backing. Without a Win32 window it stays 0, 0.
        attributes->x = r.left;
        attributes->y = r.top;
    }
    attributes->width = d->width;
    attributes->height = d->height;
    attributes->depth = static_cast<int>(d->depth);
    attributes->visual = g_display ? &g_display->visual : nullptr;
    attributes->root = 1;
    attributes->c_class = TrueColor;
    attributes->colormap = 1;
    attributes->map_state = d->mapped ? IsViewable : IsUnmapped;
    attributes->all_event_masks = static_cast<long>(d->event_mask);
    attributes->your_event_mask = static_cast<long>(d->event_mask);
    return 1;
}

Status XGetGeometry(Display*, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                    unsigned int* height, unsigned int* border_width, unsigned int* depth) {
    XLock lock(g_mu);
    // Accepts any drawable, not just windows, and reports the position as 0, 0. Each result
    // pointer may be null.
    DrawableImpl* d = find_drawable(drawable);
    if (!d) return 0;
    if (root) *root = 1;
    if (x) *x = 0;
    if (y) *y = 0;
    if (width) *width = static_cast<unsigned int>(d->width);
    if (height) *height = static_cast<unsigned int>(d->height);
    if (border_width) *border_width = 0;
    if (depth) *depth = d->depth;
    return 1;
}

int XClearWindow(Display*, Window w) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(w);
    if (!d || !d->bits) return 0;
    fill_bits(*d, 0, 0, d->width, d->height, d->background);
    return 1;
}

int XClearArea(Display*, Window w, int x, int y, unsigned int width, unsigned int height,
               Bool exposures) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(w);
    if (!d || !d->bits) return 0;
    // 64-bit sums: a huge width must not wrap round to a small one.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // With x = -10 and width 30 the cleared span is 0 to 20. An area wholly to the right of the
    // backing gives x1 below x0, which fill_bits ignores.
    int x1 = clamp_int(static_cast<long long>(x) + width, 0, d->width);
    int y1 = clamp_int(static_cast<long long>(y) + height, 0, d->height);
    fill_bits(*d, x0, y0, x1, y1, d->background);
    if (exposures) {
        XEvent ev{};
        ev.xexpose.type = Expose;
        ev.xexpose.window = w;
        // The event carries the rectangle as requested, not the clipped one.
        ev.xexpose.x = x;
        ev.xexpose.y = y;
        ev.xexpose.width = static_cast<int>(width);
        ev.xexpose.height = static_cast<int>(height);
        ev.xexpose.count = 0;
        enqueue(ev);
    }
    return 1;
}

int XFlush(Display*) {
    XLock lock(g_mu);
    if (g_display) __atomic_add_fetch(&g_display->requests, 1u, __ATOMIC_RELAXED);
    GdiFlush();  // drawing into the backings completes before it is copied
    for (auto& d : g_drawables)
        if (d) present(*d);
    GdiFlush();
    return 0;
}

}  // extern "C"

int VXXDefaultScreen(Display*) { return 0; }
Window VXXRootWindow(Display*, int) { return 1; }
unsigned long VXXBlackPixel(Display*, int) { return 0; }
unsigned long VXXWhitePixel(Display*, int) { return 0xFFFFFF; }
int VXXDefaultDepth(Display*, int) { return 32; }
Visual* VXXDefaultVisual(Display* display, int) { return display ? &display->visual : nullptr; }
GC VXXDefaultGC(Display* display, int) { return display ? display->default_gc : nullptr; }
Colormap VXXDefaultColormap(Display*, int) { return 1; }
// Read afresh on each call, whereas the root's backing keeps the size the screen had when the
// display was opened.
int VXXDisplayWidth(Display*, int) { return GetSystemMetrics(SM_CXSCREEN); }
int VXXDisplayHeight(Display*, int) { return GetSystemMetrics(SM_CYSCREEN); }
bool VXXRequestsRoundTrip() { return false; }

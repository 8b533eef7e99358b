// Private records of the Win32 Xlib layer, shared by its source files: the
// display, the drawable table, the display lock, event stamping and the
// backing bitmaps. Public callers see only the X11/ headers.
#ifndef XWIN32_INTERNAL_H
#define XWIN32_INTERNAL_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The X11/ headers and the toolkit's boundary calls this layer implements.
#include "vx_xlib.h"
#include <X11/Xatom.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

static_assert(sizeof(XID) == 4, "identifiers are 32 bits wide");

// The one display. VXXDefaultVisual hands out &visual, so it comes first.
struct _XDisplay {
    Visual visual{33, TrueColor, 0xFF0000, 0xFF00, 0xFF, 8, 256};
    GC default_gc = nullptr;
    uint32_t requests = 0;
    std::deque<XEvent> queue;
};

// A window, a pixmap or the root; all draw into the same kind of backing.
struct DrawableImpl {
    bool is_window = false;
    bool is_root = false;
    HWND hwnd = nullptr;
    HDC mem_dc = nullptr;
    HBITMAP dib = nullptr;
    uint32_t* bits = nullptr;  // pixel (x, y) at y * width + x, 0x00RRGGBB
    int32_t width = 0;
    int32_t height = 0;
    uint32_t depth = 32;
    uint32_t background = 0;
    uint32_t event_mask = 0;
    uint32_t wm_protocol = 0;
    bool mapped = false;
};

// The layer's own names live in xw, so they cannot clash with the
// application's (it has a g_display of its own); each of the layer's sources
// opens the namespace for itself with a using-directive.
namespace xw {

// Process-wide state; every access holds g_mu (recursive: layer functions
// call each other while holding it).
extern _XDisplay* g_display;
extern std::vector<std::unique_ptr<DrawableImpl>> g_drawables;
extern std::recursive_mutex g_mu;
extern uint32_t g_serial;  // last event serial handed out; survives XCloseDisplay

using XLock = std::lock_guard<std::recursive_mutex>;

// Identifier = index + 1. Null for 0, out of range or an empty slot.
inline DrawableImpl* find_drawable(XID id) {
    if (id == 0 || id > g_drawables.size()) return nullptr;
    return g_drawables[id - 1].get();
}
// A drawable made by XCreateSimpleWindow (its Win32 window may be gone).
inline DrawableImpl* find_window(XID id) {
    DrawableImpl* d = find_drawable(id);
    return d && d->is_window ? d : nullptr;
}
// Appends and returns the new identifier.
inline XID add_drawable(std::unique_ptr<DrawableImpl> d) {
    g_drawables.push_back(std::move(d));
    return static_cast<XID>(g_drawables.size());
}

// Backings: a 32-bit top-down DIB in a memory DC (see xwin32_display.cpp).
bool make_dib(DrawableImpl& d, int width, int height);
// New size keeping the top-left overlap, the rest filled with background.
void resize_dib(DrawableImpl& d, int width, int height);
// Deletes mem_dc and dib and clears bits, width and height.
void free_dib(DrawableImpl& d);
// Sets the pixels of [x0, x1) x [y0, y1), already clipped, to pixel.
void fill_bits(DrawableImpl& d, int x0, int y0, int x1, int y1, uint32_t pixel);

// UTF-8 to UTF-16 and back over `n` code units, embedded zeros kept; an
// invalid sequence becomes U+FFFD. The layer's one pair of conversions.
std::wstring utf16_of(const char* utf8, size_t n);
std::string utf8_of(const wchar_t* utf16, size_t n);
// A zero-terminated UTF-8 text as UTF-16; empty for null.
std::wstring widen(const char* utf8);

// Stamps serial, send_event and display, then appends; dropped (serial still
// consumed) when no display is open.
void enqueue(XEvent event);

// Keys (xwin32_keys.cpp).
unsigned int state_mask();
// Keysym for a key message, 0 when the key is not translated.
KeySym vk_to_keysym(WPARAM vk, LPARAM lparam);
// Records the just-queued key event's keysym (and text for presses).
void record_key_event(uint32_t serial, bool press, WPARAM vk, LPARAM lparam, KeySym keysym);

// Typed characters (xwin32_im.cpp). A key press forgets the characters
// of the press before; a translated press remembers the UTF-16 it typed,
// so that the WM_CHAR messages repeating it are not queued twice.
void chars_key_down();
void chars_of_press(const wchar_t* text, int n);
// WM_CHAR: a KeyPress with keycode 0 for a character no key press gave.
void queue_char(HWND hwnd, Window window, WPARAM wparam);
// The text and keysym recorded for a key event (xwin32_keys.cpp).
bool recorded_text(uint32_t serial, std::string* text);
KeySym recorded_keysym_of(uint32_t serial);
void record_text_event(uint32_t serial, KeySym keysym, const std::string& text);

// Window properties (xwin32_property.cpp). Format 32 items are 4 bytes.
struct PropertyValue {
    Atom type = 0;
    int format = 0;
    std::vector<unsigned char> data;
};
const PropertyValue* find_property(Window w, Atom property);
void store_property(Window w, Atom property, PropertyValue value);
void erase_property(Window w, Atom property);
void forget_properties(Window w);
void free_all_properties();
// The root's _NET_WORKAREA (xwin32_work_area.cpp): stored from the system's
// work area; is_work_area tells a read of it.
void publish_work_area();
bool is_work_area(Window w, Atom property);

// Selections over the clipboard (xwin32_selection.cpp): WM_RENDERFORMAT,
// WM_RENDERALLFORMATS and WM_DESTROYCLIPBOARD of a window.
void clipboard_message(HWND hwnd, Window window, UINT message, WPARAM wparam);
// Window manager hints (xwin32_wm.cpp): a changed property the window
// manager reads (title, icon), and the size limits of WM_GETMINMAXINFO.
void wm_property_changed(Window w, Atom property);
void wm_min_max(Window w, HWND hwnd, MINMAXINFO* info);
void wm_forget(Window w);
void wm_free_all();
// Dropped files (xwin32_drop.cpp): XdndAware set or removed, WM_DROPFILES
// turned into XDND messages, XdndSelection converted, a window's drop
// forgotten.
void drop_aware_changed(Window w, HWND hwnd, bool aware);
void drop_files(HWND hwnd, Window window, WPARAM hdrop);
bool drop_convert(Atom selection, Atom target, Atom property, Window requestor, Time time);
void drop_forget(Window w);
void drop_free_all();
// A window's Win32 window is being destroyed: its selections, properties
// and icons go with it.
void window_gone(Window w);

// Events (xwin32_events.cpp).
LRESULT CALLBACK wnd_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void pump_messages();

}  // namespace xw

// Defined by the drawing side (GCs, fonts): XCloseDisplay releases them.
void vx_free_all_gcs();
void vx_free_all_fonts();
// Properties, selection owners and window-manager state of every window.
void vx_free_all_window_state();

#endif

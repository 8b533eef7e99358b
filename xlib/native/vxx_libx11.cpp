// libX11 loaded when the window first needs it, so a console run does not pay
// for mapping and relocating it and the five libraries under it (about half
// of the start of a short run). Each Xlib function the toolkit calls has a
// forwarding definition below with the prototype of <X11/Xlib.h>; the
// program is not linked with libX11, so a call to one without a forwarder
// fails at link time, never at run time. The package still depends on
// libx11-6 (cmake/install.cmake).
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "vx_xlib.h"

namespace {

using InitThreadsFn = Status (*)();

// XInitThreads must come before every other Xlib call: asked for early, it is
// made when the library is loaded, which is before the first other call.
bool g_init_threads = false;

// The static inside is initialised by the first caller and the language makes concurrent first
// callers wait, so the load happens once. A failed load is remembered as well: the null handle
// stays in lib and later calls get it back without another attempt or another message. The handle
// is not closed anywhere here, because the forwarders keep pointers into the library for the rest
// of the run.
void* libx11() {
    static void* const lib = [] {
        // RTLD_NOW binds the library's own undefined symbols during this call, so a broken
        // dependency fails here, where it can be reported, and not in the middle of a later Xlib
        // call. RTLD_LOCAL keeps its names out of the global scope, which costs nothing because
        // lookups go through this handle.
        void* h = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            // dlerror describes the latest failure and clears it when read, so it is read once,
            // before any other dl call.
            std::fprintf(stderr, "cmdlens: %s\n", dlerror());
            return h;
        }
        // The flag is looked at only during this one initialisation. Setting it after the first
        // forwarded call has no effect, so XInitThreads has to be called before anything that
        // reaches libx11().
        if (g_init_threads) {
            // The lookup goes straight to dlsym because symbol() calls libx11(), which would
            // re-enter the initialisation of lib while it is still running. If the symbol is
            // missing the step is skipped and the load still counts as good.
            if (auto init = reinterpret_cast<InitThreadsFn>(dlsym(h, "XInitThreads"))) init();
        }
        return h;
    }();
    return lib;
}

// Past XOpenDisplay the library is loaded; a symbol it lacks is a broken
// installation, reported, not a state the program can go on from.
void* symbol(const char* name) {
    // A failed load and a missing symbol meet in the same null test, so after a failed load the
    // message below follows the loader's own. Only XOpenDisplay checks for the library beforehand.
    // A forwarder that needs no display, such as XSetErrorHandler or XSupportsLocale, ends the
    // program here if it is called when the library cannot be loaded.
    void* lib = libx11();
    void* p = lib ? dlsym(lib, name) : nullptr;
    if (!p) {
        std::fprintf(stderr, "cmdlens: libX11.so.6 has no %s\n", name);
        // Returning null is not an option: each caller stores the result in a static and calls
        // through it at once, with no test of its own.
        std::abort();
    }
    return p;
}

}  // namespace

// This only records the wish, since forwarding it would load the library at startup. True is
// returned before the real call has been made, so it says nothing about that call's outcome. The
// flag is a plain bool, so set it before starting threads that use Xlib.
Status XInitThreads() {
    g_init_threads = true;
    return True;
}

// No library is the same answer as no server: the caller's "cannot open
// display" road, after the loader's own message.
Display* XOpenDisplay(const char* display_name) {
    // This test must stay ahead of the static below, because symbol() aborts on a null handle.
    // With it, a machine without the library gets null here on every call and the caller can carry
    // on without a window.
    if (!libx11()) return nullptr;
    using Fn = Display* (*)(const char*);
    // Reached only once the library is loaded, so the abort in symbol() is left for a library that
    // lacks this one function.
    static const Fn f = reinterpret_cast<Fn>(symbol("XOpenDisplay"));
    return f(display_name);
}

// params and args are parenthesised lists, so the commas inside them do not split the macro's
// arguments. For XFlush the expansion is int XFlush(Display* display), a static f set from
// symbol("XFlush"), and return f(display). Returning a void call is valid C++, so void functions
// need no second macro. The parameter types must match the header exactly: a mismatch would define
// a C++ overload instead, and callers of the declared function would fail to link.
#define VXX_FORWARD(ret, name, params, args)                              \
    ret name params {                                                     \
        using Fn = ret(*) params;                                         \
        static const Fn f = reinterpret_cast<Fn>(symbol(#name));          \
        return f args;                                                    \
    }

// Each forwarder looks its symbol up on its first call and keeps the pointer, so later calls cost
// a guard check and an indirect call. The order of the list has no effect. To use another Xlib
// function, add a line here with its types and its argument names in the same order, as swapped
// arguments of one type would compile unnoticed.
VXX_FORWARD(Status, XAllocColor, (Display* display, Colormap colormap, XColor* screen_in_out), (display, colormap, screen_in_out))
VXX_FORWARD(int, XChangeGC, (Display* display, GC gc, unsigned long valuemask, XGCValues* values), (display, gc, valuemask, values))
VXX_FORWARD(int, XClearArea, (Display* display, Window w, int x, int y, unsigned int width, unsigned int height, Bool exposures), (display, w, x, y, width, height, exposures))
VXX_FORWARD(int, XClearWindow, (Display* display, Window w), (display, w))
VXX_FORWARD(int, XCloseDisplay, (Display* display), (display))
VXX_FORWARD(int, XCopyArea, (Display* display, Drawable src, Drawable dest, GC gc, int src_x, int src_y, unsigned int width, unsigned int height, int dest_x, int dest_y), (display, src, dest, gc, src_x, src_y, width, height, dest_x, dest_y))
VXX_FORWARD(GC, XCreateGC, (Display* display, Drawable d, unsigned long valuemask, XGCValues* values), (display, d, valuemask, values))
VXX_FORWARD(XImage*, XCreateImage, (Display* display, Visual* visual, unsigned int depth, int format, int offset, char* data, unsigned int width, unsigned int height, int bitmap_pad, int bytes_per_line), (display, visual, depth, format, offset, data, width, height, bitmap_pad, bytes_per_line))
VXX_FORWARD(Pixmap, XCreatePixmap, (Display* display, Drawable d, unsigned int width, unsigned int height, unsigned int depth), (display, d, width, height, depth))
VXX_FORWARD(Window, XCreateSimpleWindow, (Display* display, Window parent, int x, int y, unsigned int width, unsigned int height, unsigned int border_width, unsigned long border, unsigned long background), (display, parent, x, y, width, height, border_width, border, background))
VXX_FORWARD(int, XDrawArc, (Display* display, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height, int angle1, int angle2), (display, d, gc, x, y, width, height, angle1, angle2))
VXX_FORWARD(int, XDrawLine, (Display* display, Drawable d, GC gc, int x1, int y1, int x2, int y2), (display, d, gc, x1, y1, x2, y2))
VXX_FORWARD(int, XDrawRectangle, (Display* display, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height), (display, d, gc, x, y, width, height))
VXX_FORWARD(int, XDrawString, (Display* display, Drawable d, GC gc, int x, int y, const char* string, int length), (display, d, gc, x, y, string, length))
VXX_FORWARD(int, XFillArc, (Display* display, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height, int angle1, int angle2), (display, d, gc, x, y, width, height, angle1, angle2))
VXX_FORWARD(int, XFillRectangle, (Display* display, Drawable d, GC gc, int x, int y, unsigned int width, unsigned int height), (display, d, gc, x, y, width, height))
VXX_FORWARD(int, XFillRectangles, (Display* display, Drawable d, GC gc, XRectangle* rectangles, int nrectangles), (display, d, gc, rectangles, nrectangles))
VXX_FORWARD(int, XFlush, (Display* display), (display))
VXX_FORWARD(int, XFreeGC, (Display* display, GC gc), (display, gc))
VXX_FORWARD(int, XFreePixmap, (Display* display, Pixmap pixmap), (display, pixmap))
VXX_FORWARD(Status, XGetGeometry, (Display* display, Drawable d, Window* root_return, int* x_return, int* y_return, unsigned int* width_return, unsigned int* height_return, unsigned int* border_width_return, unsigned int* depth_return), (display, d, root_return, x_return, y_return, width_return, height_return, border_width_return, depth_return))
VXX_FORWARD(XImage*, XGetImage, (Display* display, Drawable d, int x, int y, unsigned int width, unsigned int height, unsigned long plane_mask, int format), (display, d, x, y, width, height, plane_mask, format))
VXX_FORWARD(Status, XGetWindowAttributes, (Display* display, Window w, XWindowAttributes* window_attributes_return), (display, w, window_attributes_return))
VXX_FORWARD(Atom, XInternAtom, (Display* display, const char* atom_name, Bool only_if_exists), (display, atom_name, only_if_exists))
VXX_FORWARD(XFontStruct*, XLoadQueryFont, (Display* display, const char* name), (display, name))
VXX_FORWARD(void, XLockDisplay, (Display* display), (display))
VXX_FORWARD(int, XLookupString, (XKeyEvent* event_struct, char* buffer_return, int bytes_buffer, KeySym* keysym_return, XComposeStatus* status_in_out), (event_struct, buffer_return, bytes_buffer, keysym_return, status_in_out))
VXX_FORWARD(int, XMapWindow, (Display* display, Window w), (display, w))
VXX_FORWARD(int, XNextEvent, (Display* display, XEvent* event_return), (display, event_return))
VXX_FORWARD(int, XPutImage, (Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dest_x, int dest_y, unsigned int width, unsigned int height), (display, d, gc, image, src_x, src_y, dest_x, dest_y, width, height))
VXX_FORWARD(int, XSelectInput, (Display* display, Window w, long event_mask), (display, w, event_mask))
VXX_FORWARD(int, XSetFont, (Display* display, GC gc, Font font), (display, gc, font))
VXX_FORWARD(int, XSetForeground, (Display* display, GC gc, unsigned long foreground), (display, gc, foreground))
VXX_FORWARD(int, XSetClipRectangles, (Display* display, GC gc, int clip_x_origin, int clip_y_origin, XRectangle* rectangles, int n, int ordering), (display, gc, clip_x_origin, clip_y_origin, rectangles, n, ordering))
VXX_FORWARD(int, XSetClipMask, (Display* display, GC gc, Pixmap pixmap), (display, gc, pixmap))
VXX_FORWARD(XErrorHandler, XSetErrorHandler, (XErrorHandler handler), (handler))
VXX_FORWARD(Status, XSetWMProtocols, (Display* display, Window w, Atom* protocols, int count), (display, w, protocols, count))
VXX_FORWARD(int, XStoreName, (Display* display, Window w, const char* window_name), (display, w, window_name))
VXX_FORWARD(int, XSync, (Display* display, Bool discard), (display, discard))
VXX_FORWARD(int, XTextWidth, (XFontStruct* font_struct, const char* string, int count), (font_struct, string, count))
VXX_FORWARD(void, XUnlockDisplay, (Display* display), (display))

// Text, properties, selections and window-manager hints.
VXX_FORWARD(int, XDrawString16, (Display* display, Drawable d, GC gc, int x, int y, const XChar2b* string, int length), (display, d, gc, x, y, string, length))
VXX_FORWARD(int, XDrawImageString16, (Display* display, Drawable d, GC gc, int x, int y, const XChar2b* string, int length), (display, d, gc, x, y, string, length))
VXX_FORWARD(int, XTextWidth16, (XFontStruct* font_struct, const XChar2b* string, int count), (font_struct, string, count))
VXX_FORWARD(int, XFree, (void* data), (data))
VXX_FORWARD(int, XChangeProperty, (Display* display, Window w, Atom property, Atom type, int format, int mode, const unsigned char* data, int nelements), (display, w, property, type, format, mode, data, nelements))
VXX_FORWARD(int, XGetWindowProperty, (Display* display, Window w, Atom property, long long_offset, long long_length, Bool del, Atom req_type, Atom* actual_type_return, int* actual_format_return, unsigned long* nitems_return, unsigned long* bytes_after_return, unsigned char** prop_return), (display, w, property, long_offset, long_length, del, req_type, actual_type_return, actual_format_return, nitems_return, bytes_after_return, prop_return))
VXX_FORWARD(int, XDeleteProperty, (Display* display, Window w, Atom property), (display, w, property))
VXX_FORWARD(int, XSetSelectionOwner, (Display* display, Atom selection, Window owner, Time time), (display, selection, owner, time))
VXX_FORWARD(Window, XGetSelectionOwner, (Display* display, Atom selection), (display, selection))
VXX_FORWARD(int, XConvertSelection, (Display* display, Atom selection, Atom target, Atom property, Window requestor, Time time), (display, selection, target, property, requestor, time))
VXX_FORWARD(Status, XSendEvent, (Display* display, Window w, Bool propagate, long event_mask, XEvent* event_send), (display, w, propagate, event_mask, event_send))
VXX_FORWARD(int, XPending, (Display* display), (display))
VXX_FORWARD(Bool, XCheckTypedEvent, (Display* display, int event_type, XEvent* event_return), (display, event_type, event_return))
VXX_FORWARD(XSizeHints*, XAllocSizeHints, (void), ())
VXX_FORWARD(XClassHint*, XAllocClassHint, (void), ())
VXX_FORWARD(void, XSetWMNormalHints, (Display* display, Window w, XSizeHints* hints), (display, w, hints))
VXX_FORWARD(int, XSetClassHint, (Display* display, Window w, XClassHint* class_hints), (display, w, class_hints))
VXX_FORWARD(char*, XResourceManagerString, (Display* display), (display))
VXX_FORWARD(int, XRefreshKeyboardMapping, (XMappingEvent* event_map), (event_map))
VXX_FORWARD(int, XResizeWindow, (Display* display, Window w, unsigned int width, unsigned int height), (display, w, width, height))
VXX_FORWARD(int, XMoveResizeWindow, (Display* display, Window w, int x, int y, unsigned int width, unsigned int height), (display, w, x, y, width, height))

// The input method, for UTF-8 key text.
VXX_FORWARD(XIM, XOpenIM, (Display* display, struct _XrmHashBucketRec* rdb, char* res_name, char* res_class), (display, rdb, res_name, res_class))
VXX_FORWARD(Status, XCloseIM, (XIM im), (im))
VXX_FORWARD(void, XDestroyIC, (XIC ic), (ic))
VXX_FORWARD(void, XSetICFocus, (XIC ic), (ic))
VXX_FORWARD(void, XUnsetICFocus, (XIC ic), (ic))
VXX_FORWARD(Bool, XFilterEvent, (XEvent* event, Window window), (event, window))
VXX_FORWARD(int, Xutf8LookupString, (XIC ic, XKeyPressedEvent* event, char* buffer_return, int bytes_buffer, KeySym* keysym_return, Status* status_return), (ic, event, buffer_return, bytes_buffer, keysym_return, status_return))
VXX_FORWARD(char*, XSetLocaleModifiers, (const char* modifier_list), (modifier_list))
VXX_FORWARD(Bool, XSupportsLocale, (void), ())

// XCreateIC takes name/value pairs up to a null name; there is no va_list
// form to forward them to, so the pairs are read here (the toolkit passes
// three) and handed on as fixed arguments.
XIC XCreateIC(XIM im, ...) {
    using Fn = XIC (*)(XIM, ...);
    // The pointer type keeps the ellipsis because a variadic function may be called differently
    // from one with fixed parameters; on x86-64, for instance, the caller also passes a count of
    // vector registers.
    static const Fn f = reinterpret_cast<Fn>(symbol("XCreateIC"));
    // There are four slots for three usable pairs: the fourth exists to notice a list that is too
    // long. Starting from null makes every unread slot a valid end of list for the call below.
    const char* name[4] = {nullptr, nullptr, nullptr, nullptr};
    void* value[4] = {nullptr, nullptr, nullptr, nullptr};
    va_list ap;
    va_start(ap, im);
    // The end of the list is a null name with no value after it, so the loop leaves before reading
    // a value that was not passed. With three pairs, rounds 0 to 2 fill the slots, round 3 reads
    // the null name and breaks, and name[3] stays null.
    for (int i = 0; i < 4; ++i) {
        name[i] = va_arg(ap, const char*);
        if (!name[i]) break;
        value[i] = va_arg(ap, void*);
    }
    // This stands before both returns, since every va_start needs its va_end in the same function.
    va_end(ap);
    // A fourth name means the list may go on, and passing on only the first three pairs would
    // silently lose attributes. Null is also what Xlib gives when it cannot create a context, so
    // callers need no extra case.
    if (name[3]) return nullptr;  // more pairs than this program ever passes
    // The closing nullptr ends the list when all three pairs are in use. With two pairs name[2] is
    // already null, so the callee stops there and the arguments after it go unread.
    return f(im, name[0], value[0], name[1], value[1], name[2], value[2], nullptr);
}

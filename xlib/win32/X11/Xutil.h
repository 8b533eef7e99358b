/* Xutil part of the Win32 layer's Xlib subset: key lookup, size hints and
   the image pixel functions (plain functions here, not Xlib's macros). */
#ifndef VX_X11_XUTIL_H
#define VX_X11_XUTIL_H

#include <X11/Xlib.h>

#define NoValue 0x0000
#define XValue 0x0001
#define YValue 0x0002
#define WidthValue 0x0004
#define HeightValue 0x0008
#define AllValues 0x000F
#define XNegative 0x0010
#define YNegative 0x0020

#define USPosition (1L << 0)
#define USSize (1L << 1)
#define PPosition (1L << 2)
#define PSize (1L << 3)
#define PMinSize (1L << 4)
#define PMaxSize (1L << 5)
#define PResizeInc (1L << 6)
#define PAspect (1L << 7)
#define PBaseSize (1L << 8)
#define PWinGravity (1L << 9)

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    long flags;
    int x, y;
    int width, height;
    int min_width, min_height;
    int max_width, max_height;
    int width_inc, height_inc;
    struct {
        int x;
        int y;
    } min_aspect, max_aspect;
    int base_width, base_height;
    int win_gravity;
} XSizeHints;

typedef struct {
    XPointer compose_ptr;
    int chars_matched;
} XComposeStatus;

typedef struct {
    char* res_name;
    char* res_class;
} XClassHint;

/* Xutf8LookupString's status values. */
#define XBufferOverflow -1
#define XLookupNone 1
#define XLookupChars 2
#define XLookupKeySym 3
#define XLookupBoth 4

/* The layer reads the keyboard layout on every key, so there is nothing
   to refresh. */
int XRefreshKeyboardMapping(XMappingEvent* event_map);
int XLookupString(XKeyEvent* event_struct, char* buffer_return, int bytes_buffer,
                  KeySym* keysym_return, XComposeStatus* status_in_out);
KeySym XLookupKeysym(XKeyEvent* key_event, int index);
void XSetWMNormalHints(Display* display, Window w, XSizeHints* hints);
XSizeHints* XAllocSizeHints(void);
XClassHint* XAllocClassHint(void);
int XSetClassHint(Display* display, Window w, XClassHint* class_hints);
/* The UTF-8 text of a key press: keys, and characters that arrived
   without a key the layer knows (WM_CHAR of an input method or a pasted
   character), as KeyPress events with keycode 0. */
int Xutf8LookupString(XIC ic, XKeyPressedEvent* event, char* buffer_return, int bytes_buffer,
                      KeySym* keysym_return, Status* status_return);

int XDestroyImage(XImage* ximage);
unsigned long XGetPixel(XImage* ximage, int x, int y);
int XPutPixel(XImage* ximage, int x, int y, unsigned long pixel);

#ifdef __cplusplus
}
#endif

#endif

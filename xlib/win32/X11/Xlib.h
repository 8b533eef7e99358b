/* The Xlib subset of the Win32 layer: Xlib's names, argument orders and
   structure members, over USER32/GDI32. Only what the toolkit calls exists.
   Pixels are 0x00RRGGBB; identifiers are 32 bits; the root window is 1. */
#ifndef VX_X11_XLIB_H
#define VX_X11_XLIB_H

#include <X11/X.h>

#define XlibSpecificationRelease 6
#define X_PROTOCOL 11

typedef int Bool;
/* Non-zero is success. It is a plain int, so the compiler does not tell it from an error code,
   where zero is success. */
typedef int Status;
typedef char* XPointer;
#define True 1
#define False 0
#define QueuedAlready 0
#define QueuedAfterReading 1
#define QueuedAfterFlush 2
/* With a 32-bit long this is 0xFFFFFFFF, which selects every bit of a pixel. */
#define AllPlanes ((unsigned long)~0L)

#ifdef __cplusplus
extern "C" {
#endif

/* The structure is left incomplete, so code including this header cannot reach into it. Screen
   properties are asked for through the VXX accessors of vx_xlib.h instead of Xlib's macros, which
   read the structure directly. */
typedef struct _XDisplay Display;
/* A pointer, unlike windows, pixmaps and fonts, which are XID numbers. */
typedef struct _XGC* GC;

/* The one visual; Xlib's members without the extension hook. */
typedef struct {
    VisualID visualid;
    /* Named c_class because class is a keyword in C++; Xlib's own header uses the same name there. */
    int c_class;
    /* Each mask marks the bits of one channel in a pixel. In the 0x00RRGGBB form the pixel
       0x00336699 has red 0x33 in bits 16 to 23, green 0x66 in bits 8 to 15 and blue 0x99 in bits 0
       to 7. */
    unsigned long red_mask, green_mask, blue_mask;
    int bits_per_rgb;
    int map_entries;
} Visual;

typedef struct {
    /* A caller fills only the members whose bits it puts in valuemask and may leave the others
       unset. A member assigned without its bit is simply not applied. */
    int function;
    unsigned long plane_mask;
    unsigned long foreground;
    unsigned long background;
    int line_width;
    int line_style;
    int cap_style;
    int join_style;
    int fill_style;
    int fill_rule;
    int arc_mode;
    Pixmap tile;
    Pixmap stipple;
    int ts_x_origin;
    int ts_y_origin;
    Font font;
    int subwindow_mode;
    Bool graphics_exposures;
    int clip_x_origin;
    int clip_y_origin;
    Pixmap clip_mask;
    int dash_offset;
    char dashes;
} XGCValues;

/* Xlib's members without the trailing screen pointer. */
typedef struct {
    /* The position is relative to the parent window, not to the screen, and the size leaves out
       the border. */
    int x, y;
    int width, height;
    int border_width;
    int depth;
    Visual* visual;
    Window root;
    int c_class;
    int bit_gravity;
    int win_gravity;
    int backing_store;
    unsigned long backing_planes;
    unsigned long backing_pixel;
    Bool save_under;
    Colormap colormap;
    Bool map_installed;
    int map_state;
    /* In Xlib's terms this joins the selections of all clients, while your_event_mask is what this
       client selected. To add an event, OR it into your_event_mask and pass the result to
       XSelectInput. */
    long all_event_masks;
    long your_event_mask;
    long do_not_propagate_mask;
    Bool override_redirect;
} XWindowAttributes;

typedef struct {
    /* Coordinates are 16 bits here although the single-shape drawing calls take int. A value
       outside -32768 to 32767 changes when it is stored, so clip long shapes before filling an
       array of points. */
    short x, y;
} XPoint;

typedef struct {
    short x, y;
    /* Unsigned, so a computed size of -1 becomes 65535 and covers nearly everything. Check for an
       empty or negative size before storing it. */
    unsigned short width, height;
} XRectangle;

typedef struct {
    short x1, y1, x2, y2;
} XSegment;

typedef struct {
    short x, y;
    unsigned short width, height;
    /* Angles count 64ths of a degree, anticlockwise from three o'clock. A full circle is 360 * 64
       = 23040, which still fits a short. angle2 is the extent from angle1, not the end angle. */
    short angle1, angle2;
} XArc;

typedef struct {
    /* The result of XAllocColor, which takes the three channels as input and writes this member. */
    unsigned long pixel;
    /* Channels run from 0 to 65535. An 8-bit value is widened by multiplying by 257, so 0x33
       becomes 0x3333 and 0xFF becomes 0xFFFF. */
    unsigned short red, green, blue;
    char flags;
    char pad;
} XColor;

/* A 16-bit character: byte1 is the high byte (UCS-2 here). */
typedef struct {
    /* U+0416 is byte1 0x04 and byte2 0x16. The order is fixed by the structure, so on a
       little-endian machine an array of 16-bit integers cannot be cast to this type; each
       character has to be split. */
    unsigned char byte1;
    unsigned char byte2;
} XChar2b;

/* Metrics members are 32-bit integers in this layer. */
typedef struct {
    /* Distance from the drawing origin to the left edge of the ink; negative when the glyph
       reaches back over the previous one. */
    int lbearing;
    int rbearing;
    /* The advance to the next character, which may be less or more than the inked width. */
    int width;
    int ascent;
    int descent;
    int attributes;
} XCharStruct;

typedef struct {
    Atom name;
    unsigned long card32;
} XFontProp;

/* Xlib's members without the leading extension hook. */
typedef struct {
    /* The number to give XSetFont or a GC; measuring calls such as XTextWidth take the structure
       itself. */
    Font fid;
    unsigned direction;
    /* For a two-byte font this pair bounds byte2 and the next pair bounds byte1. Xlib indexes
       per_char by row and column: with byte1 from 0 and byte2 from 0 to 255, U+0416 is entry 4 *
       256 + 22 = 1046. */
    unsigned min_char_or_byte2;
    unsigned max_char_or_byte2;
    unsigned min_byte1;
    unsigned max_byte1;
    Bool all_chars_exist;
    /* Drawn in place of a character the font lacks, so text that draws without an error may still
       be missing glyphs. */
    unsigned default_char;
    int n_properties;
    XFontProp* properties;
    XCharStruct min_bounds;
    XCharStruct max_bounds;
    /* In Xlib null means that all characters share the metrics in min_bounds and max_bounds, so
       test it before indexing. */
    XCharStruct* per_char;
    /* With descent this gives the line height, ascent + descent. The values in max_bounds describe
       single glyphs and can differ from it. */
    int ascent;
    int descent;
} XFontStruct;

/* Xlib's layout; obdata and every entry of f stay null here (XGetPixel,
   XPutPixel and XDestroyImage are plain functions). */
typedef struct _XImage {
    int width, height;
    int xoffset;
    int format;
    /* Under Xlib's contract XDestroyImage releases this buffer together with the structure, so the
       buffer handed to XCreateImage should come from malloc and not be freed separately. */
    char* data;
    int byte_order;
    int bitmap_unit;
    int bitmap_bit_order;
    int bitmap_pad;
    int depth;
    /* The step from one row to the next, padding included: row y starts at data + y *
       bytes_per_line. Five pixels of 24 bits take 15 bytes, and a bitmap_pad of 32 rounds that up
       to 16. */
    int bytes_per_line;
    /* The storage per pixel, which can exceed depth: a depth of 24 is often kept in 32 bits. Use
       this member, not depth, to step along a row. */
    int bits_per_pixel;
    unsigned long red_mask;
    unsigned long green_mask;
    unsigned long blue_mask;
    XPointer obdata;
    /* Code meant for both platforms calls XGetPixel(image, x, y) and not image->f.get_pixel, since
       the latter would jump through a null pointer here. */
    struct funcs {
        struct _XImage* (*create_image)(Display*, Visual*, unsigned int, int, int, char*, unsigned int,
                                        unsigned int, int, int);
        int (*destroy_image)(struct _XImage*);
        unsigned long (*get_pixel)(struct _XImage*, int, int);
        int (*put_pixel)(struct _XImage*, int, int, unsigned long);
        struct _XImage* (*sub_image)(struct _XImage*, int, int, unsigned int, unsigned int);
        int (*add_pixel)(struct _XImage*, long);
    } f;
} XImage;

/* Events */
typedef struct {
    /* Every event structure below starts with type, serial, send_event and display, followed by
       one Window. This common start lets xany be read whatever the event is, so new members belong
       after it. */
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
} XAnyEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    /* x and y are relative to window, x_root and y_root to the root. A drag that moves the window
       should use the root pair, as the other pair shifts with the window. */
    int x, y;
    int x_root, y_root;
    unsigned int state;
    /* Identifies the key, not its symbol or text; XLookupString or Xutf8LookupString derives those
       from the whole event, state included. */
    unsigned int keycode;
    Bool same_screen;
} XKeyEvent;
typedef XKeyEvent XKeyPressedEvent;
typedef XKeyEvent XKeyReleasedEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    /* The state just before the event: a press of button 1 arrives without Button1Mask and its
       release arrives with it. Read button to learn which one changed. */
    unsigned int state;
    unsigned int button;
    Bool same_screen;
} XButtonEvent;
typedef XButtonEvent XButtonPressedEvent;
typedef XButtonEvent XButtonReleasedEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    unsigned int state;
    char is_hint;
    Bool same_screen;
} XMotionEvent;
typedef XMotionEvent XPointerMovedEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Window root;
    Window subwindow;
    Time time;
    int x, y;
    int x_root, y_root;
    int mode;
    /* NotifyInferior on a LeaveNotify means that the pointer went into a child window, so it is
       still within this window's area. */
    int detail;
    Bool same_screen;
    Bool focus;
    unsigned int state;
} XCrossingEvent;
typedef XCrossingEvent XEnterWindowEvent;
typedef XCrossingEvent XLeaveWindowEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    int mode;
    int detail;
} XFocusChangeEvent;
typedef XFocusChangeEvent XFocusInEvent;
typedef XFocusChangeEvent XFocusOutEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    int x, y;
    int width, height;
    /* How many Expose events of the same batch are still to come. Code that redraws the whole
       window can wait for 0; code that redraws only the rectangles must handle each one. */
    int count;
} XExposeEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    /* The window the event was selected on, while the next member is the window that changed. They
       differ when a parent watches its children with SubstructureNotifyMask. */
    Window event;
    Window window;
    Bool from_configure;
} XUnmapEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window event;
    Window window;
    Bool override_redirect;
} XMapEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window event;
    Window window;
} XDestroyWindowEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window event;
    Window window;
    int x, y;
    /* A plain move can be reported with this event too, so compare with the last known size before
       laying out again. */
    int width, height;
    int border_width;
    Window above;
    Bool override_redirect;
} XConfigureEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Atom message_type;
    /* Chooses the union member: 8 for b, 16 for s, 32 for l. With a 32-bit long each view covers
       the same 20 bytes. A window manager's close request is a format 32 message with the
       WM_DELETE_WINDOW atom in l[0]. */
    int format;
    union {
        char b[20];
        short s[10];
        long l[5];
    } data;
} XClientMessageEvent;

/* Selections and properties: never masked, always delivered. */
typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Atom atom;
    Time time;
    int state; /* PropertyNewValue or PropertyDelete */
} XPropertyEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Atom selection;
    Time time;
} XSelectionClearEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    /* The owner answers by storing the converted data in property on requestor with
       XChangeProperty and then sending an XSelectionEvent with XSendEvent. A refusal has to be
       sent too, or the requestor waits for nothing. */
    Window owner;
    Window requestor;
    Atom selection;
    Atom target;
    Atom property;
    Time time;
} XSelectionRequestEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    /* The answer to XConvertSelection. The data is not in the event; it is read from property on
       this window with XGetWindowProperty. */
    Window requestor;
    Atom selection;
    Atom target;
    Atom property; /* None when the conversion was refused */
    Time time;
} XSelectionEvent;

typedef struct {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window; /* unused */
    int request;   /* MappingModifier, MappingKeyboard or MappingPointer */
    int first_keycode;
    int count;
} XMappingEvent;

typedef union _XEvent {
    /* Overlays the first member of every structure, so read it first and then use only the union
       member that belongs to that type. */
    int type;
    XAnyEvent xany;
    XKeyEvent xkey;
    XButtonEvent xbutton;
    XMotionEvent xmotion;
    XCrossingEvent xcrossing;
    XFocusChangeEvent xfocus;
    XExposeEvent xexpose;
    XUnmapEvent xunmap;
    XMapEvent xmap;
    XDestroyWindowEvent xdestroywindow;
    XConfigureEvent xconfigure;
    XClientMessageEvent xclient;
    XPropertyEvent xproperty;
    XSelectionClearEvent xselectionclear;
    XSelectionRequestEvent xselectionrequest;
    XSelectionEvent xselection;
    XMappingEvent xmapping;
    /* Sets a least size of 24 longs, 96 bytes with a 32-bit long, larger than any structure above. */
    long pad[24];
} XEvent;

/* Display and threads */
Status XInitThreads(void);
Display* XOpenDisplay(const char* display_name);
int XCloseDisplay(Display* display);
void XLockDisplay(Display* display);
void XUnlockDisplay(Display* display);
unsigned long XNextRequest(Display* display);
Bool XQueryExtension(Display* display, const char* name, int* major_opcode_return,
                     int* first_event_return, int* first_error_return);
/* For memory the library handed out, such as prop_return of XGetWindowProperty. Fonts and images
   have their own release calls. */
int XFree(void* data);
/* The resource string: here only "Xft.dpi:\tN\n", the monitor's DPI. */
char* XResourceManagerString(Display* display);

/* Windows */
Window XCreateSimpleWindow(Display* display, Window parent, int x, int y, unsigned int width,
                           unsigned int height, unsigned int border_width, unsigned long border,
                           unsigned long background);
int XMapWindow(Display* display, Window w);
int XUnmapWindow(Display* display, Window w);
int XDestroyWindow(Display* display, Window w);
int XStoreName(Display* display, Window w, const char* window_name);
/* Replaces the earlier mask and does not add to it. Call it before XMapWindow so that the first
   Expose is not missed. */
int XSelectInput(Display* display, Window w, long event_mask);
int XMoveWindow(Display* display, Window w, int x, int y);
int XResizeWindow(Display* display, Window w, unsigned int width, unsigned int height);
int XMoveResizeWindow(Display* display, Window w, int x, int y, unsigned int width,
                      unsigned int height);
int XRaiseWindow(Display* display, Window w);
/* Takes effect at the next clear or exposure; what is already on the screen stays until then. */
int XSetWindowBackground(Display* display, Window w, unsigned long background_pixel);
Status XGetWindowAttributes(Display* display, Window w, XWindowAttributes* window_attributes_return);
/* Test the result before reading the outputs, since a zero Status means that they were not
   delivered. */
Status XGetGeometry(Display* display, Drawable d, Window* root_return, int* x_return, int* y_return,
                    unsigned int* width_return, unsigned int* height_return,
                    unsigned int* border_width_return, unsigned int* depth_return);
int XClearWindow(Display* display, Window w);
/* In Xlib a width or height of 0 reaches to the window's right or bottom edge, so an empty
   rectangle must be skipped by the caller. */
int XClearArea(Display* display, Window w, int x, int y, unsigned int width, unsigned int height,
               Bool exposures);
int XFlush(Display* display);

/* Atoms and the window manager */
Atom XInternAtom(Display* display, const char* atom_name, Bool only_if_exists);
char* XGetAtomName(Display* display, Atom atom);
Status XSetWMProtocols(Display* display, Window w, Atom* protocols, int count);

/* Properties and selections. Format 32 items are longs, 32 bits here as
   in Xlib on LLP64. CLIPBOARD is the Win32 clipboard; PRIMARY and the
   other selections stay inside the process. */
int XChangeProperty(Display* display, Window w, Atom property, Atom type, int format, int mode,
                    const unsigned char* data, int nelements);
/* Offset and length count 32-bit units whatever the format, while nitems counts items of that
   format. For a 10-byte property of format 8, offset 0 and length 2 give 8 items with 2 bytes left
   over; the next read starts at offset 2. Deletion takes place only on a read that leaves nothing
   over. */
int XGetWindowProperty(Display* display, Window w, Atom property, long long_offset,
                       long long_length, Bool delete_, Atom req_type, Atom* actual_type_return,
                       int* actual_format_return, unsigned long* nitems_return,
                       unsigned long* bytes_after_return, unsigned char** prop_return);
int XDeleteProperty(Display* display, Window w, Atom property);
int XSetSelectionOwner(Display* display, Atom selection, Window owner, Time time);
Window XGetSelectionOwner(Display* display, Atom selection);
/* Only starts the transfer. The result comes later as a SelectionNotify event, so the caller must
   return to its event loop. */
int XConvertSelection(Display* display, Atom selection, Atom target, Atom property,
                      Window requestor, Time time);
Status XSendEvent(Display* display, Window w, Bool propagate, long event_mask,
                  XEvent* event_send);

/* Keys */
char* XKeysymToString(KeySym keysym);
KeySym XStringToKeysym(const char* string);

/* Input methods: stand-ins that give text with Xutf8LookupString (in
   Xutil.h). There is no preedit or status area; XFilterEvent filters
   nothing. */
typedef struct _XIM* XIM;
typedef struct _XIC* XIC;
typedef unsigned long XIMStyle;
#define XNInputStyle "inputStyle"
#define XNClientWindow "clientWindow"
#define XNFocusWindow "focusWindow"
#define XIMPreeditArea 0x0001L
#define XIMPreeditCallbacks 0x0002L
#define XIMPreeditPosition 0x0004L
/* A style joins one preedit flag with one status flag; neither drawn by the client is 0x0008 |
   0x0400 = 0x0408. */
#define XIMPreeditNothing 0x0008L
#define XIMPreeditNone 0x0010L
#define XIMStatusArea 0x0100L
#define XIMStatusCallbacks 0x0200L
#define XIMStatusNothing 0x0400L
#define XIMStatusNone 0x0800L
struct _XrmHashBucketRec;
XIM XOpenIM(Display* display, struct _XrmHashBucketRec* rdb, char* res_name, char* res_class);
Status XCloseIM(XIM im);
/* The pairs are not type-checked. Give each value the exact type its name calls for and end the
   list with a null pointer: a plain 0 is an int, narrower than the pointer being read on Win64. */
XIC XCreateIC(XIM im, ...);
void XDestroyIC(XIC ic);
void XSetICFocus(XIC ic);
void XUnsetICFocus(XIC ic);
Bool XFilterEvent(XEvent* event, Window w);
char* XSetLocaleModifiers(const char* modifier_list);
Bool XSupportsLocale(void);

/* Events */
int XSync(Display* display, Bool discard);
int XPending(Display* display);
/* Blocks while the queue is empty; call XPending first where the caller must not wait. */
int XNextEvent(Display* display, XEvent* event_return);
int XPeekEvent(Display* display, XEvent* event_return);
/* Returns at once with False when no such event is queued. Selection events have no mask bit, so
   they are picked out by type and not with XCheckMaskEvent. */
Bool XCheckTypedEvent(Display* display, int event_type, XEvent* event_return);
Bool XCheckMaskEvent(Display* display, long event_mask, XEvent* event_return);

/* Pixmaps */
Pixmap XCreatePixmap(Display* display, Drawable d, unsigned int width, unsigned int height,
                     unsigned int depth);
Pixmap XCreateBitmapFromData(Display* display, Drawable d, const char* data, unsigned int width,
                             unsigned int height);
int XFreePixmap(Display* display, Pixmap pixmap);

/* Graphics contexts */
GC XCreateGC(Display* display, Drawable d, unsigned long valuemask, XGCValues* values);
int XChangeGC(Display* display, GC gc, unsigned long valuemask, XGCValues* values);
int XFreeGC(Display* display, GC gc);
int XSetForeground(Display* display, GC gc, unsigned long foreground);
int XSetBackground(Display* display, GC gc, unsigned long background);
int XSetFont(Display* display, GC gc, Font font);
int XSetFunction(Display* display, GC gc, int function);
int XSetLineAttributes(Display* display, GC gc, unsigned int line_width, int line_style,
                       int cap_style, int join_style);
/* Passing None removes clipping altogether, including a list set with XSetClipRectangles. */
int XSetClipMask(Display* display, GC gc, Pixmap pixmap);
int XSetClipOrigin(Display* display, GC gc, int clip_x_origin, int clip_y_origin);
/* The rectangles are relative to the clip origin. A list with n of 0 lets nothing be drawn, which
   is the opposite of having no clip. */
int XSetClipRectangles(Display* display, GC gc, int clip_x_origin, int clip_y_origin,
                       XRectangle* rectangles, int n, int ordering);

/* Drawing */
int XDrawPoint(Display* display, Drawable d, GC gc, int x, int y);
int XDrawPoints(Display* display, Drawable d, GC gc, XPoint* points, int npoints, int mode);
int XDrawLine(Display* display, Drawable d, GC gc, int x1, int y1, int x2, int y2);
int XDrawLines(Display* display, Drawable d, GC gc, XPoint* points, int npoints, int mode);
/* The outline covers one pixel more than the size each way: a width of 10 touches 11 columns.
   XFillRectangle covers exactly 10, so an outline around the same area needs width - 1 and height
   - 1. */
int XDrawRectangle(Display* display, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height);
int XDrawRectangles(Display* display, Drawable d, GC gc, XRectangle* rectangles, int nrectangles);
int XFillRectangle(Display* display, Drawable d, GC gc, int x, int y, unsigned int width,
                   unsigned int height);
int XFillRectangles(Display* display, Drawable d, GC gc, XRectangle* rectangles, int nrectangles);
/* A quarter from twelve to nine o'clock is angle1 = 90 * 64 = 5760 and angle2 = 5760, the second
   being the sweep. */
int XDrawArc(Display* display, Drawable d, GC gc, int x, int y, unsigned int width,
             unsigned int height, int angle1, int angle2);
int XFillArc(Display* display, Drawable d, GC gc, int x, int y, unsigned int width,
             unsigned int height, int angle1, int angle2);
int XFillPolygon(Display* display, Drawable d, GC gc, XPoint* points, int npoints, int shape,
                 int mode);
int XCopyArea(Display* display, Drawable src, Drawable dest, GC gc, int src_x, int src_y,
              unsigned int width, unsigned int height, int dest_x, int dest_y);

/* Images (XGetPixel, XPutPixel and XDestroyImage are in Xutil.h) */
XImage* XCreateImage(Display* display, Visual* visual, unsigned int depth, int format, int offset,
                     char* data, unsigned int width, unsigned int height, int bitmap_pad,
                     int bytes_per_line);
XImage* XGetImage(Display* display, Drawable d, int x, int y, unsigned int width,
                  unsigned int height, unsigned long plane_mask, int format);
int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y, int dest_x,
              int dest_y, unsigned int width, unsigned int height);

/* Fonts and text */
XFontStruct* XLoadQueryFont(Display* display, const char* name);
int XFreeFont(Display* display, XFontStruct* font_struct);
int XTextWidth(XFontStruct* font_struct, const char* string, int count);
/* y is the baseline, so text whose top should be at t is drawn at t + ascent. length is given
   explicitly and the string needs no terminating zero. */
int XDrawString(Display* display, Drawable d, GC gc, int x, int y, const char* string, int length);
/* Also fills the box behind the text with the background colour, so old text beneath it needs no
   separate clear. */
int XDrawImageString(Display* display, Drawable d, GC gc, int x, int y, const char* string,
                     int length);
/* UCS-2 text; fonts named with the iso10646-1 registry report two bytes. */
int XTextWidth16(XFontStruct* font_struct, const XChar2b* string, int count);
/* length counts XChar2b items, not bytes. */
int XDrawString16(Display* display, Drawable d, GC gc, int x, int y, const XChar2b* string,
                  int length);
int XDrawImageString16(Display* display, Drawable d, GC gc, int x, int y, const XChar2b* string,
                       int length);

/* Colours */
Status XAllocColor(Display* display, Colormap colormap, XColor* screen_in_out);
int XQueryColor(Display* display, Colormap colormap, XColor* def_in_out);
Status XAllocNamedColor(Display* display, Colormap colormap, const char* color_name,
                        XColor* screen_def_return, XColor* exact_def_return);

#ifdef __cplusplus
}
#endif

#endif

/* Protocol constants of the Xlib subset on Win32: identifiers, event types,
   input masks, GC values and the like, with X11's names and numbers. */
#ifndef VX_X11_X_H
#define VX_X11_X_H

/* Identifiers are 32 bits wide: unsigned long is 32 bits on Win64 (LLP64). */
typedef unsigned long XID;
typedef unsigned long Mask;
typedef unsigned long Atom;
typedef unsigned long VisualID;
typedef unsigned long Time;
/* The identifier types are all the same integer type, so the compiler does not notice a Pixmap
   passed where a Font is expected. */
typedef XID Window;
/* Stands for either a Window or a Pixmap in the drawing calls. */
typedef XID Drawable;
typedef XID Font;
typedef XID Pixmap;
typedef XID Cursor;
typedef XID Colormap;
typedef XID GContext;
typedef XID KeySym;
typedef unsigned char KeyCode;

/* A macro, so it replaces the word None in any header included afterwards, enumerators included. */
#define None 0L
#define ParentRelative 1L
#define CopyFromParent 0L
#define PointerWindow 0L
#define InputFocus 1L
#define PointerRoot 1L
#define AnyPropertyType 0L
#define AnyKey 0L
#define AnyButton 0L
#define AllTemporary 0L
#define CurrentTime 0L
#define NoSymbol 0L

/* Input masks */
#define NoEventMask 0L
/* A mask bit is not the event's type number: KeyPress is type 2 but is selected with bit 0. Masks
   are combined with OR, and the highest, bit 24, fits a 32-bit long. */
#define KeyPressMask (1L << 0)
#define KeyReleaseMask (1L << 1)
#define ButtonPressMask (1L << 2)
#define ButtonReleaseMask (1L << 3)
#define EnterWindowMask (1L << 4)
#define LeaveWindowMask (1L << 5)
#define PointerMotionMask (1L << 6)
#define PointerMotionHintMask (1L << 7)
/* The five button motion bits, 8 to 12, are the same bits as Button1Mask to Button5Mask below. */
#define Button1MotionMask (1L << 8)
#define Button2MotionMask (1L << 9)
#define Button3MotionMask (1L << 10)
#define Button4MotionMask (1L << 11)
#define Button5MotionMask (1L << 12)
#define ButtonMotionMask (1L << 13)
#define KeymapStateMask (1L << 14)
#define ExposureMask (1L << 15)
#define VisibilityChangeMask (1L << 16)
#define StructureNotifyMask (1L << 17)
#define ResizeRedirectMask (1L << 18)
#define SubstructureNotifyMask (1L << 19)
#define SubstructureRedirectMask (1L << 20)
#define FocusChangeMask (1L << 21)
#define PropertyChangeMask (1L << 22)
#define ColormapChangeMask (1L << 23)
#define OwnerGrabButtonMask (1L << 24)

/* Event types */
#define KeyPress 2
/* Types start at 2 because the X protocol uses 0 for errors and 1 for replies. */
#define KeyRelease 3
#define ButtonPress 4
#define ButtonRelease 5
#define MotionNotify 6
#define EnterNotify 7
#define LeaveNotify 8
#define FocusIn 9
#define FocusOut 10
#define KeymapNotify 11
#define Expose 12
#define GraphicsExpose 13
#define NoExpose 14
#define VisibilityNotify 15
#define CreateNotify 16
#define DestroyNotify 17
#define UnmapNotify 18
#define MapNotify 19
#define MapRequest 20
#define ReparentNotify 21
#define ConfigureNotify 22
#define ConfigureRequest 23
#define GravityNotify 24
#define ResizeRequest 25
#define CirculateNotify 26
#define CirculateRequest 27
#define PropertyNotify 28
#define SelectionClear 29
#define SelectionRequest 30
#define SelectionNotify 31
#define ColormapNotify 32
#define ClientMessage 33
#define MappingNotify 34
#define GenericEvent 35
/* One past the highest type, so a table of LASTEvent entries can be indexed by type. */
#define LASTEvent 36

/* Modifier and button masks. Enumerators, not macros: <windows.h> has a
   structure member named ControlMask and may be included after this. */
enum {
    /* These are bits of an event's state member; Shift and Control held together give 1 | 4 = 5.
       Test with &, not ==, since Lock or a button may be set too. */
    ShiftMask = 1 << 0,
    LockMask = 1 << 1,
    ControlMask = 1 << 2,
    Mod1Mask = 1 << 3,
    Mod2Mask = 1 << 4,
    Mod3Mask = 1 << 5,
    Mod4Mask = 1 << 6,
    Mod5Mask = 1 << 7,
    /* Button n has bit n + 7, so button 3 is 1 << 10. The Button1 to Button5 numbers further down
       are plain values, not masks. */
    Button1Mask = 1 << 8,
    Button2Mask = 1 << 9,
    Button3Mask = 1 << 10,
    Button4Mask = 1 << 11,
    Button5Mask = 1 << 12,
    AnyModifier = 1 << 15,
};

#define Button1 1
#define Button2 2
#define Button3 3
#define Button4 4
#define Button5 5

/* Notify modes and details */
#define NotifyNormal 0
#define NotifyGrab 1
#define NotifyUngrab 2
#define NotifyWhileGrabbed 3
/* The numbers repeat across three groups: 1 is NotifyGrab in a mode, NotifyHint in is_hint and
   NotifyVirtual in a detail. Compare each only with its own member. */
#define NotifyHint 1
#define NotifyAncestor 0
#define NotifyVirtual 1
#define NotifyInferior 2
#define NotifyNonlinear 3
#define NotifyNonlinearVirtual 4
#define NotifyPointer 5
#define NotifyPointerRoot 6
#define NotifyDetailNone 7

/* Window classes, map states */
#define InputOutput 1
#define InputOnly 2
#define IsUnmapped 0
/* Mapped itself, but with an ancestor that is not, so nothing shows. */
#define IsUnviewable 1
#define IsViewable 2

/* Status values */
#define Success 0
/* Error codes are non-zero and Success is 0, the reverse of functions returning Status, where 0
   means failure. */
#define BadRequest 1
#define BadValue 2
#define BadWindow 3
#define BadPixmap 4
#define BadAtom 5
#define BadCursor 6
#define BadFont 7
#define BadMatch 8
#define BadDrawable 9
#define BadAccess 10
#define BadAlloc 11
#define BadColor 12
#define BadGC 13
#define BadIDChoice 14
#define BadName 15
#define BadLength 16
#define BadImplementation 17

/* Graphics functions */
#define GXclear 0x0
/* The value is a truth table: bit 0 is the result for source 1 and destination 1, bit 1 for 1 and
   0, bit 2 for 0 and 1, bit 3 for 0 and 0. GXxor is 0x6 because only the two mixed cases give 1. */
#define GXand 0x1
#define GXandReverse 0x2
#define GXcopy 0x3
#define GXandInverted 0x4
#define GXnoop 0x5
#define GXxor 0x6
#define GXor 0x7
#define GXnor 0x8
#define GXequiv 0x9
#define GXinvert 0xa
#define GXorReverse 0xb
#define GXcopyInverted 0xc
#define GXorInverted 0xd
#define GXnand 0xe
#define GXset 0xf

#define LineSolid 0
#define LineOnOffDash 1
#define LineDoubleDash 2
#define CapNotLast 0
#define CapButt 1
#define CapRound 2
#define CapProjecting 3
#define JoinMiter 0
#define JoinRound 1
#define JoinBevel 2
#define FillSolid 0
#define FillTiled 1
#define FillStippled 2
#define FillOpaqueStippled 3
#define EvenOddRule 0
#define WindingRule 1
#define ClipByChildren 0
#define IncludeInferiors 1
/* The ordering is a promise by the caller about its rectangles; Unsorted promises nothing and so
   fits any list. */
#define Unsorted 0
#define YSorted 1
#define YXSorted 2
#define YXBanded 3
#define CoordModeOrigin 0
/* Each point is an offset from the one before: (10,10) then (5,0) means (15,10). */
#define CoordModePrevious 1
#define Complex 0
#define Nonconvex 1
#define Convex 2
#define ArcChord 0
#define ArcPieSlice 1

/* GC value mask bits */
#define GCFunction (1L << 0)
/* Each bit names one XGCValues member. Bit numbers do not follow member order throughout: arc_mode
   comes right after fill_rule, yet its bit is 22. */
#define GCPlaneMask (1L << 1)
#define GCForeground (1L << 2)
#define GCBackground (1L << 3)
#define GCLineWidth (1L << 4)
#define GCLineStyle (1L << 5)
#define GCCapStyle (1L << 6)
#define GCJoinStyle (1L << 7)
#define GCFillStyle (1L << 8)
#define GCFillRule (1L << 9)
#define GCTile (1L << 10)
#define GCStipple (1L << 11)
#define GCTileStipXOrigin (1L << 12)
#define GCTileStipYOrigin (1L << 13)
#define GCFont (1L << 14)
#define GCSubwindowMode (1L << 15)
#define GCGraphicsExposures (1L << 16)
#define GCClipXOrigin (1L << 17)
#define GCClipYOrigin (1L << 18)
#define GCClipMask (1L << 19)
#define GCDashOffset (1L << 20)
#define GCDashList (1L << 21)
#define GCArcMode (1L << 22)
/* A bit number, not a mask; it is the position of GCArcMode. */
#define GCLastBit 22

/* Image formats and byte orders */
#define XYBitmap 0
#define XYPixmap 1
#define ZPixmap 2
#define LSBFirst 0
#define MSBFirst 1

/* Visual classes */
#define StaticGray 0
#define GrayScale 1
#define StaticColor 2
#define PseudoColor 3
#define TrueColor 4
#define DirectColor 5

/* Colour flags */
#define DoRed (1 << 0)
#define DoGreen (1 << 1)
#define DoBlue (1 << 2)

#define AllocNone 0
#define AllocAll 1

/* Property modes */
#define PropModeReplace 0
#define PropModePrepend 1
#define PropModeAppend 2

/* PropertyNotify states */
#define PropertyNewValue 0
#define PropertyDelete 1

#endif

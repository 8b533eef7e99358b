// Typed text beyond the key table: WM_CHAR's UTF-16 (surrogate pairs
// joined) as KeyPress events with keycode 0, the way an X input method
// commits text, and the input-method calls that read it as UTF-8. The
// input method and context are stand-ins: one text path on both platforms.
#include "xwin32_internal.h"

#include <cstring>

using namespace xw;

struct _XIM {
    int unused;
};
struct _XIC {
    int unused;
};

namespace {

// UTF-16 the last key press already put in its KeyPress; the WM_CHAR
// messages TranslateMessage makes of that press repeat it.
std::wstring g_press_chars;
// A high surrogate waiting for its low half.
wchar_t g_high_surrogate = 0;

_XIM g_im{0};
_XIC g_ic{0};

}  // namespace

namespace xw {

void chars_key_down() { g_press_chars.clear(); }

void chars_of_press(const wchar_t* text, int n) {
    g_press_chars.assign(text, static_cast<size_t>(n > 0 ? n : 0));
}

void queue_char(HWND hwnd, Window window, WPARAM wparam) {
    XLock lock(g_mu);
    wchar_t c = static_cast<wchar_t>(wparam & 0xFFFF);
    if (!g_press_chars.empty() && g_press_chars[0] == c) {
        g_press_chars.erase(0, 1);
        return;
    }
    g_press_chars.clear();
    if (c >= 0xD800 && c < 0xDC00) {
        g_high_surrogate = c;
        return;
    }
    wchar_t units[2] = {c, 0};
    size_t n = 1;
    if (c >= 0xDC00 && c < 0xE000) {
        if (!g_high_surrogate) return;  // a lone low half is no character
        units[0] = g_high_surrogate;
        units[1] = c;
        n = 2;
    }
    g_high_surrogate = 0;
    // Control characters always come with a key the table translates.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return;

    XEvent ev{};
    XKeyEvent& k = ev.xkey;
    k.type = KeyPress;
    k.window = window;
    k.root = 1;
    k.time = GetTickCount();
    POINT pt{};
    if (GetCursorPos(&pt)) ScreenToClient(hwnd, &pt);
    k.x = pt.x;
    k.y = pt.y;
    k.state = state_mask();
    k.keycode = 0;
    k.same_screen = True;
    enqueue(ev);
    record_text_event(g_serial, NoSymbol, utf8_of(units, n));
}

}  // namespace xw

extern "C" {

XIM XOpenIM(Display* display, struct _XrmHashBucketRec*, char*, char*) {
    return display ? &g_im : nullptr;
}

Status XCloseIM(XIM) { return 1; }

XIC XCreateIC(XIM im, ...) { return im ? &g_ic : nullptr; }

void XDestroyIC(XIC) {}
void XSetICFocus(XIC) {}
void XUnsetICFocus(XIC) {}

Bool XFilterEvent(XEvent*, Window) { return False; }

char* XSetLocaleModifiers(const char*) {
    static char empty[1] = "";
    return empty;
}

Bool XSupportsLocale(void) { return True; }

// Xlib's rules: a buffer too small gets nothing and XBufferOverflow with
// the size needed; the text is not zero-terminated. Key releases carry no
// text. The ic may be null: every context reads the same text.
int Xutf8LookupString(XIC, XKeyPressedEvent* event, char* buffer, int nbytes, KeySym* keysym,
                      Status* status) {
    XLock lock(g_mu);
    Status dummy;
    if (!status) status = &dummy;
    *status = XLookupNone;
    if (!event) return 0;
    uint32_t serial = static_cast<uint32_t>(event->serial);
    std::string text;
    if (event->type != KeyPress || !recorded_text(serial, &text)) text.clear();
    KeySym sym = recorded_keysym_of(serial);
    if (!text.empty() && (!buffer || nbytes < static_cast<int>(text.size()))) {
        *status = XBufferOverflow;
        return static_cast<int>(text.size());
    }
    if (keysym) *keysym = sym;
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    if (!text.empty())
        *status = sym != NoSymbol ? XLookupBoth : XLookupChars;
    else if (sym != NoSymbol)
        *status = XLookupKeySym;
    return static_cast<int>(text.size());
}

}  // extern "C"

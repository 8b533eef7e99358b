// Selections. CLIPBOARD is the Win32 clipboard; PRIMARY and every other
// selection live inside the process (Windows has no primary selection).
//
// Owning CLIPBOARD: XSetSelectionOwner makes the window the clipboard owner
// (EmptyClipboard) with CF_UNICODETEXT promised for later (delayed
// rendering), and queues the owner a SelectionRequest for UTF8_STRING into
// the layer's own property _VX_CLIPBOARD_RENDER, requestor the owner
// itself. The program answers it like any request (XChangeProperty, then
// XSendEvent of a SelectionNotify); the layer takes that answer instead of
// queueing it, keeps the text and puts its UTF-16 on the clipboard at once.
// WM_RENDERFORMAT, for a reader quicker than the program's answer, gives
// the text kept, if any. Another program emptying the clipboard
// (WM_DESTROYCLIPBOARD) is a SelectionClear for the owner.
//
// Converting CLIPBOARD that the program owns is a SelectionRequest to its
// owner, as on X. When another program owns the clipboard the layer reads
// CF_UNICODETEXT, stores it in the requestor's property as UTF8_STRING,
// STRING (Latin-1, '?' for the rest) or TARGETS and queues SelectionNotify.
// Clipboard text has CR LF line ends, X text LF.
#include "xwin32_internal.h"

#include <cwchar>
#include <map>

using namespace xw;

namespace {

struct Owner {
    Window window = None;
    Time time = CurrentTime;
};

std::map<Atom, Owner>& g_owners() {
    static std::map<Atom, Owner> owners;
    return owners;
}

// The owner's answer to the layer's request, UTF-16 with CR LF.
std::wstring g_clip_text;
bool g_clip_ready = false;
// Set while the layer empties the clipboard itself: the WM_DESTROYCLIPBOARD
// that sends to our own windows is no loss of the selection.
bool g_taking = false;

Atom atom(const char* name) { return XInternAtom(g_display, name, False); }
Atom clipboard_atom() { return atom("CLIPBOARD"); }
Atom render_atom() { return atom("_VX_CLIPBOARD_RENDER"); }

HWND hwnd_of(Window w) {
    DrawableImpl* d = find_window(w);
    return d ? d->hwnd : nullptr;
}

// Another process may hold the clipboard open for a moment.
bool open_clipboard(HWND hwnd) {
    for (int i = 0; i < 50; ++i) {
        if (OpenClipboard(hwnd)) return true;
        Sleep(5);
    }
    return false;
}

void queue_selection_clear(Window w, Atom selection, Time time) {
    XEvent ev{};
    ev.xselectionclear.type = SelectionClear;
    ev.xselectionclear.window = w;
    ev.xselectionclear.selection = selection;
    ev.xselectionclear.time = time;
    enqueue(ev);
}

void queue_notify(Window requestor, Atom selection, Atom target, Atom property, Time time) {
    XEvent ev{};
    ev.xselection.type = SelectionNotify;
    ev.xselection.requestor = requestor;
    ev.xselection.selection = selection;
    ev.xselection.target = target;
    ev.xselection.property = property;
    ev.xselection.time = time;
    enqueue(ev);
}

void queue_request(Window owner, Window requestor, Atom selection, Atom target, Atom property,
                   Time time) {
    XEvent ev{};
    XSelectionRequestEvent& r = ev.xselectionrequest;
    r.type = SelectionRequest;
    r.owner = owner;
    r.requestor = requestor;
    r.selection = selection;
    r.target = target;
    r.property = property;
    r.time = time;
    enqueue(ev);
}

std::wstring to_crlf(const std::wstring& lf) {
    std::wstring out;
    for (size_t i = 0; i < lf.size(); ++i) {
        if (lf[i] == L'\n' && (i == 0 || lf[i - 1] != L'\r')) out += L'\r';
        out += lf[i];
    }
    return out;
}

std::wstring to_lf(const std::wstring& crlf) {
    std::wstring out;
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == L'\r' && i + 1 < crlf.size() && crlf[i + 1] == L'\n')) out += crlf[i];
    return out;
}

// Movable global memory holding text and its terminating zero.
HGLOBAL global_text(const std::wstring& text) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!mem) return nullptr;
    auto* p = static_cast<wchar_t*>(GlobalLock(mem));
    if (!p) {
        GlobalFree(mem);
        return nullptr;
    }
    std::wmemcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    return mem;
}

// With the clipboard open: hands the text over, or keeps the memory.
void set_clipboard_text(const std::wstring& text) {
    HGLOBAL mem = global_text(text);
    if (mem && !SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
}

// Makes hwnd the clipboard owner with text promised; false when the
// clipboard could not be opened.
bool take_clipboard(HWND hwnd) {
    if (!hwnd || !open_clipboard(hwnd)) return false;
    g_taking = true;
    EmptyClipboard();
    g_taking = false;
    SetClipboardData(CF_UNICODETEXT, nullptr);
    CloseClipboard();
    return true;
}

void release_clipboard(HWND hwnd) {
    if (!hwnd || GetClipboardOwner() != hwnd || !open_clipboard(hwnd)) return;
    g_taking = true;
    EmptyClipboard();
    g_taking = false;
    CloseClipboard();
}

// The CLIPBOARD owner of the table, dropped (with its SelectionClear) when
// another program took the clipboard and the message saying so is still
// on its way.
Window clipboard_owner() {
    auto& owners = g_owners();
    auto it = owners.find(clipboard_atom());
    if (it == owners.end() || it->second.window == None) return None;
    HWND hwnd = hwnd_of(it->second.window);
    if (hwnd && GetClipboardOwner() == hwnd) return it->second.window;
    Window lost = it->second.window;
    owners.erase(it);
    g_clip_text.clear();
    g_clip_ready = false;
    queue_selection_clear(lost, clipboard_atom(), CurrentTime);
    return None;
}

Window owner_of(Atom selection) {
    if (selection == clipboard_atom()) return clipboard_owner();
    auto it = g_owners().find(selection);
    return it == g_owners().end() ? None : it->second.window;
}

// The clipboard's text with LF line ends; false when there is none.
bool read_clipboard(HWND hwnd, std::wstring* text) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !open_clipboard(hwnd)) return false;
    bool ok = false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data) {
        const auto* p = static_cast<const wchar_t*>(GlobalLock(data));
        if (p) {
            size_t max = GlobalSize(data) / sizeof(wchar_t);
            *text = to_lf(std::wstring(p, wcsnlen(p, max)));
            ok = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return ok;
}

std::string latin1_of(const std::wstring& w) {
    std::string out;
    for (size_t i = 0; i < w.size(); ++i) {
        wchar_t c = w[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size()) ++i;  // one '?' for a pair
        out += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return out;
}

// Another program's clipboard text into the requestor's property; the
// property, or None when there is nothing or the target is not text.
Atom convert_foreign(Window requestor, Atom target, Atom property) {
    Atom utf8 = atom("UTF8_STRING"), targets = atom("TARGETS"), text_atom = atom("TEXT");
    PropertyValue value;
    if (target == targets) {
        const long list[] = {static_cast<long>(targets), static_cast<long>(utf8),
                             static_cast<long>(XA_STRING), static_cast<long>(text_atom)};
        value.type = XA_ATOM;
        value.format = 32;
        auto* bytes = reinterpret_cast<const unsigned char*>(list);
        value.data.assign(bytes, bytes + sizeof list);
    } else if (target == utf8 || target == text_atom || target == XA_STRING) {
        std::wstring text;
        if (!read_clipboard(hwnd_of(requestor), &text)) return None;
        std::string bytes = target == XA_STRING ? latin1_of(text) : utf8_of(text.data(), text.size());
        value.type = target == XA_STRING ? XA_STRING : utf8;
        value.format = 8;
        value.data.assign(bytes.begin(), bytes.end());
    } else {
        return None;
    }
    store_property(requestor, property, std::move(value));
    return property;
}

// The owner's answer to the layer's own request: kept, and put on the
// clipboard while the window still owns it.
void take_answer(const XSelectionEvent& answer) {
    Window owner = clipboard_owner();
    const PropertyValue* v = find_property(answer.requestor, answer.property);
    if (owner == answer.requestor && v && v->format == 8) {
        std::string utf8(v->data.begin(), v->data.end());
        g_clip_text = to_crlf(utf16_of(utf8.data(), utf8.size()));
        g_clip_ready = true;
        HWND hwnd = hwnd_of(owner);
        if (hwnd && open_clipboard(hwnd)) {
            if (GetClipboardOwner() == hwnd) set_clipboard_text(g_clip_text);
            CloseClipboard();
        }
    }
    erase_property(answer.requestor, answer.property);
}

}  // namespace

namespace xw {

void clipboard_message(HWND hwnd, Window window, UINT message, WPARAM wparam) {
    XLock lock(g_mu);
    auto& owners = g_owners();
    auto it = owners.find(clipboard_atom());
    bool owns = it != owners.end() && it->second.window == window;
    switch (message) {
    case WM_DESTROYCLIPBOARD:
        if (owns && !g_taking) {
            owners.erase(it);
            g_clip_text.clear();
            g_clip_ready = false;
            queue_selection_clear(window, clipboard_atom(), CurrentTime);
        }
        break;
    case WM_RENDERFORMAT:
        // The clipboard is already open for the reader: no Open/Close here.
        if (owns && g_clip_ready && wparam == CF_UNICODETEXT) set_clipboard_text(g_clip_text);
        break;
    case WM_RENDERALLFORMATS:
        if (owns && g_clip_ready && open_clipboard(hwnd)) {
            if (GetClipboardOwner() == hwnd) set_clipboard_text(g_clip_text);
            CloseClipboard();
        }
        break;
    default:
        break;
    }
}

// X drops the selections of a destroyed window without a SelectionClear.
// What the clipboard holds stays there for other programs.
void window_gone(Window w) {
    auto& owners = g_owners();
    for (auto it = owners.begin(); it != owners.end();)
        it = it->second.window == w ? owners.erase(it) : std::next(it);
    forget_properties(w);
    wm_forget(w);
    drop_forget(w);
}

}  // namespace xw

void vx_free_all_window_state() {
    XLock lock(g_mu);
    g_owners().clear();
    g_clip_text.clear();
    g_clip_ready = false;
    free_all_properties();
    wm_free_all();
    drop_free_all();
}

extern "C" {

int XSetSelectionOwner(Display*, Atom selection, Window owner, Time time) {
    XLock lock(g_mu);
    if (selection == None) return 0;
    if (owner != None && !hwnd_of(owner)) return 0;  // BadWindow
    auto& owners = g_owners();
    Owner old = owners.count(selection) ? owners[selection] : Owner{};
    // A request older than the current ownership changes nothing.
    if (time != CurrentTime && old.window != None && old.time != CurrentTime && time < old.time)
        return 1;
    bool clipboard = selection == clipboard_atom();
    if (clipboard) {
        g_clip_text.clear();
        g_clip_ready = false;
        if (owner != None && !take_clipboard(hwnd_of(owner))) owner = None;
        if (owner == None && old.window != None) release_clipboard(hwnd_of(old.window));
    }
    if (old.window != None && old.window != owner) queue_selection_clear(old.window, selection, time);
    if (owner == None) {
        owners.erase(selection);
        return 1;
    }
    owners[selection] = Owner{owner, time};
    if (clipboard) queue_request(owner, owner, selection, atom("UTF8_STRING"), render_atom(), time);
    return 1;
}

// A window of the program, or the root while another program's text is on
// the clipboard, or None.
Window XGetSelectionOwner(Display*, Atom selection) {
    XLock lock(g_mu);
    Window owner = owner_of(selection);
    if (owner == None && selection == clipboard_atom() && IsClipboardFormatAvailable(CF_UNICODETEXT))
        return 1;
    return owner;
}

int XConvertSelection(Display*, Atom selection, Atom target, Atom property, Window requestor,
                      Time time) {
    XLock lock(g_mu);
    if (!hwnd_of(requestor)) return 0;  // BadWindow
    if (drop_convert(selection, target, property, requestor, time)) return 1;
    Window owner = owner_of(selection);
    if (owner != None) {
        queue_request(owner, requestor, selection, target, property, time);
        return 1;
    }
    Atom stored = None;
    if (selection == clipboard_atom())
        stored = convert_foreign(requestor, target, property != None ? property : target);
    queue_notify(requestor, selection, target, stored, time);
    return 1;
}

// Everything is in this process: the event goes to the queue as it is,
// marked as sent, whatever the mask and propagation.
Status XSendEvent(Display*, Window w, Bool, long, XEvent* event) {
    XLock lock(g_mu);
    if (!event || !find_drawable(w)) return 0;
    if (event->type == SelectionNotify && event->xselection.property == render_atom() &&
        event->xselection.selection == clipboard_atom()) {
        take_answer(event->xselection);
        return 1;
    }
    XEvent copy = *event;
    enqueue(copy);
    if (g_display && !g_display->queue.empty()) g_display->queue.back().xany.send_event = True;
    return 1;
}

}  // extern "C"

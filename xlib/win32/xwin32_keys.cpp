// Keyboard translation and atoms: the modifier mask, the virtual-key table,
// each key event's keysym and text recorded by serial for XLookupString,
// keysym names, and the process-wide atom table.
#include "xwin32_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

using namespace xw;

namespace {

// Key s: the text typed by press s; key s + 0x80000000: its keysym in decimal.
std::unordered_map<uint32_t, std::string>& key_text() {
    // Built on first use, so it does not depend on the order in which source files are
    // initialised. Entries are not removed while the process runs; a serial counter that survives
    // XCloseDisplay keeps old entries from being taken for those of new events.
    static std::unordered_map<uint32_t, std::string> table;
    return table;
}
// Keeps both records of one event in one table: for serial 5 the text is under 5 and the keysym
// under 0x80000005. The two ranges stay apart as long as serials are below 0x80000000.
const uint32_t kKeysymSlot = 0x80000000u;

// The predefined atoms keep X11's numbers (those of <X11/Xatom.h>); new
// names are numbered from 100.
struct Atoms {
    // The two maps mirror each other: whatever adds a name must write both, or XInternAtom would
    // return an atom that XGetAtomName does not know.
    std::map<std::string, Atom> by_name;
    std::map<Atom, std::string> names;
    // Must stay above the largest predefined number, or a new name would share an atom with a
    // predefined one.
    uint32_t next = 100;
    Atoms() {
        static const std::pair<const char*, Atom> predefined[] = {
            {"PRIMARY", XA_PRIMARY},
            {"SECONDARY", XA_SECONDARY},
            {"ATOM", XA_ATOM},
            {"BITMAP", XA_BITMAP},
            {"CARDINAL", XA_CARDINAL},
            {"COLORMAP", XA_COLORMAP},
            {"CURSOR", XA_CURSOR},
            {"DRAWABLE", XA_DRAWABLE},
            {"FONT", XA_FONT},
            {"INTEGER", XA_INTEGER},
            {"PIXMAP", XA_PIXMAP},
            {"STRING", XA_STRING},
            {"VISUALID", XA_VISUALID},
            {"WINDOW", XA_WINDOW},
            {"WM_COMMAND", XA_WM_COMMAND},
            {"WM_HINTS", XA_WM_HINTS},
            {"WM_CLIENT_MACHINE", XA_WM_CLIENT_MACHINE},
            {"WM_ICON_NAME", XA_WM_ICON_NAME},
            {"WM_ICON_SIZE", XA_WM_ICON_SIZE},
            {"WM_NAME", XA_WM_NAME},
            {"WM_NORMAL_HINTS", XA_WM_NORMAL_HINTS},
            {"WM_SIZE_HINTS", XA_WM_SIZE_HINTS},
            {"WM_CLASS", XA_WM_CLASS},
            {"WM_TRANSIENT_FOR", XA_WM_TRANSIENT_FOR},
        };
        for (const auto& [name, atom] : predefined) {
            by_name.emplace(name, atom);
            names.emplace(atom, name);
        }
    }
};
// One table for the whole process, not tied to a display, so an atom keeps its number after
// XCloseDisplay. It has no lock of its own; the callers here hold g_mu.
Atoms& atoms() {
    static Atoms a;
    return a;
}

// The high bit means pressed. GetKeyState reports the state as of the last message this thread
// took from its queue, so modifiers match the key message being handled rather than the keyboard
// at this instant.
bool down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
// The low bit is the toggle, which stays set while Caps Lock is on even though the key itself is
// up.
bool caps_on() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }

// US-layout punctuation: unshifted and shifted keysyms.
struct Punct {
    WPARAM vk;
    KeySym plain, shifted;
};
// Latin-1 keysyms equal their character codes, so plain character literals serve as keysyms.
const Punct kPunct[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

// Gives 0 (NoSymbol) for a serial that was not recorded. The keysym is kept as decimal text
// because the table holds strings; base 10 must match the std::to_string that wrote it.
KeySym recorded_keysym(uint32_t serial) {
    auto& t = key_text();
    auto it = t.find(serial + kKeysymSlot);
    return it == t.end() ? 0 : std::strtoul(it->second.c_str(), nullptr, 10);
}

}  // namespace

namespace xw {

// Computed afresh at each call from the key state, so call it while handling the message whose
// event it describes. VK_SHIFT, VK_CONTROL and VK_MENU cover the left and right keys alike.
unsigned int state_mask() {
    unsigned int s = 0;
    if (down(VK_SHIFT)) s |= ShiftMask;
    if (caps_on()) s |= LockMask;
    if (down(VK_CONTROL)) s |= ControlMask;
    if (down(VK_MENU)) s |= Mod1Mask;
    if (down(VK_LBUTTON)) s |= Button1Mask;
    if (down(VK_MBUTTON)) s |= Button2Mask;
    if (down(VK_RBUTTON)) s |= Button3Mask;
    return s;
}

KeySym vk_to_keysym(WPARAM vk, LPARAM lparam) {
    bool shift = down(VK_SHIFT);
    switch (vk) {
    case 0x08: return XK_BackSpace;
    case 0x09: return shift ? XK_ISO_Left_Tab : XK_Tab;
    // Bit 24 of lparam marks an extended key; both Enter keys send the same virtual key and only
    // this bit tells the keypad one.
    case 0x0D: return (lparam & (1 << 24)) ? XK_KP_Enter : XK_Return;
    case 0x10: return XK_Shift_L;
    case 0x11: return XK_Control_L;
    case 0x12: return XK_Alt_L;
    case 0x14: return XK_Caps_Lock;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x21: return XK_Page_Up;
    case 0x22: return XK_Page_Down;
    case 0x23: return XK_End;
    case 0x24: return XK_Home;
    case 0x25: return XK_Left;
    case 0x26: return XK_Up;
    case 0x27: return XK_Right;
    case 0x28: return XK_Down;
    case 0x2D: return XK_Insert;
    case 0x2E: return XK_Delete;
    case 0x6A: return XK_KP_Multiply;
    case 0x6B: return XK_KP_Add;
    case 0x6D: return XK_KP_Subtract;
    case 0x6E: return XK_KP_Decimal;
    case 0x6F: return XK_KP_Divide;
    default: break;
    }
    // Virtual keys of digits and letters are their ASCII codes, which are also the keysyms, so no
    // table is needed.
    if (vk >= 0x30 && vk <= 0x39) return vk;
    // Shift and Caps Lock cancel each other: with exactly one of them active 0x41 stays 'A',
    // otherwise 0x41 + 0x20 = 0x61 gives 'a'.
    if (vk >= 0x41 && vk <= 0x5A) return shift != caps_on() ? vk : vk + 0x20;
    if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
    // Maps the function keys in one step: 0x70 + 0xFF4E = 0xFFBE is XK_F1, and 0x87 gives 0xFFD5,
    // XK_F24.
    if (vk >= 0x70 && vk <= 0x87) return vk + 0xFF4E;
    for (const Punct& p : kPunct)
        if (p.vk == vk) return shift ? p.shifted : p.plain;
    return NoSymbol;
}

// False means no text was recorded, as for a release; a press that typed nothing gives true with
// an empty string. A null text only asks whether there is an entry.
bool recorded_text(uint32_t serial, std::string* text) {
    auto& t = key_text();
    auto it = t.find(serial);
    if (it == t.end()) return false;
    if (text) *text = it->second;
    return true;
}

KeySym recorded_keysym_of(uint32_t serial) { return recorded_keysym(serial); }

void record_text_event(uint32_t serial, KeySym keysym, const std::string& text) {
    auto& table = key_text();
    table[serial] = text;
    table[serial + kKeysymSlot] = std::to_string(keysym);
}

// The serial must be the one the queued event carries, since XLookupString later finds the record
// by it alone. A release stores just the keysym.
void record_key_event(uint32_t serial, bool press, WPARAM vk, LPARAM lparam, KeySym keysym) {
    auto& table = key_text();
    if (press) {
        std::string text;
        BYTE state[256];
        if (GetKeyboardState(state)) {
            wchar_t wide[7];
            // Bits 16 to 23 of lparam hold the scan code.
            UINT scan = static_cast<UINT>((lparam >> 16) & 0xFF);
            // With flags 0 this call can change the layout's pending dead-key state, so it must
            // run once per press. A dead key returns a negative count and an untranslated key 0;
            // both leave the text empty.
            int n = ToUnicodeEx(static_cast<UINT>(vk), scan, state, wide, 7, 0, GetKeyboardLayout(0));
            if (n > 0) {
                // Passes on all n units, before the text is cut at a zero, so the WM_CHAR messages
                // repeating them can be matched.
                chars_of_press(wide, n);
                text = utf8_of(wide, static_cast<size_t>(n));
                text.resize(std::strlen(text.c_str()));  // up to a zero unit
            }
        }
        // Stored even when empty, which is how recorded_text tells a silent press from an unknown
        // serial.
        table[serial] = text;
    }
    table[serial + kKeysymSlot] = std::to_string(keysym);
}

}  // namespace xw

extern "C" {

// Nothing to refresh: each press asks for the current keyboard layout when it is recorded.
int XRefreshKeyboardMapping(XMappingEvent*) { return 0; }

// Works only from what was recorded under the event's serial; the event's keycode and state are
// not read. No zero byte is added, so the caller must use the returned count as the length.
int XLookupString(XKeyEvent* event, char* buffer, int nbytes, KeySym* keysym, XComposeStatus*) {
    XLock lock(g_mu);
    if (keysym) *keysym = 0;
    if (!event) return 0;
    uint32_t serial = static_cast<uint32_t>(event->serial);
    // Set before the text checks, so a release or a call without a buffer still gets its keysym
    // along with a count of 0.
    if (keysym) *keysym = recorded_keysym(serial);
    auto& t = key_text();
    auto it = t.find(serial);
    if (it == t.end() || !buffer || nbytes <= 0) return 0;
    size_t n = std::min(static_cast<size_t>(nbytes), it->second.size());
    std::memcpy(buffer, it->second.data(), n);
    return static_cast<int>(n);
}

// The index has no effect, because one keysym is recorded per event.
KeySym XLookupKeysym(XKeyEvent* event, int) {
    XLock lock(g_mu);
    return event ? recorded_keysym(static_cast<uint32_t>(event->serial)) : 0;
}

char* XKeysymToString(KeySym keysym) {
    // The result points into this buffer: it must not be freed, and the next successful call on
    // the same thread overwrites it.
    static thread_local std::string buf;
    const char* name = nullptr;
    switch (keysym) {
    case XK_BackSpace: name = "BackSpace"; break;
    case XK_Tab: name = "Tab"; break;
    case XK_Return: name = "Return"; break;
    case XK_Escape: name = "Escape"; break;
    case XK_Home: name = "Home"; break;
    case XK_Left: name = "Left"; break;
    case XK_Up: name = "Up"; break;
    case XK_Right: name = "Right"; break;
    case XK_Down: name = "Down"; break;
    case XK_Page_Up: name = "Page_Up"; break;
    case XK_Page_Down: name = "Page_Down"; break;
    case XK_End: name = "End"; break;
    case XK_Insert: name = "Insert"; break;
    case XK_Delete: name = "Delete"; break;
    default: break;
    }
    if (name) {
        buf = name;
    } else if (keysym >= 0x20 && keysym <= 0x7E) {
        buf.assign(1, static_cast<char>(keysym));
    } else if (keysym >= 0xFFBE && keysym <= 0xFFE0) {
        // F1 is 0xFFBE, so 0xFFBE - 0xFFBD = 1 gives "F1"; the range ends at 0xFFE0, "F35".
        buf = "F" + std::to_string(keysym - 0xFFBD);
    } else {
        return nullptr;
    }
    return &buf[0];
}

KeySym XStringToKeysym(const char* string) {
    if (!string || !string[0]) return NoSymbol;
    // A single character is its own keysym. The unsigned cast keeps bytes above 0x7F from turning
    // into huge values by sign extension.
    if (!string[1]) return static_cast<unsigned char>(string[0]);
    static const std::map<std::string, KeySym> names = {
        {"BackSpace", XK_BackSpace}, {"Tab", XK_Tab},       {"Return", XK_Return},
        {"Escape", XK_Escape},       {"Delete", XK_Delete}, {"Home", XK_Home},
        {"Left", XK_Left},           {"Up", XK_Up},         {"Right", XK_Right},
        {"Down", XK_Down},           {"Page_Up", XK_Page_Up}, {"Page_Down", XK_Page_Down},
        {"End", XK_End},             {"Insert", XK_Insert}, {"space", XK_space},
    };
    auto it = names.find(string);
    return it == names.end() ? NoSymbol : it->second;
}

Atom XInternAtom(Display*, const char* name, Bool only_if_exists) {
    XLock lock(g_mu);
    Atoms& a = atoms();
    auto it = a.by_name.find(name ? name : "");
    if (it != a.by_name.end()) return it->second;
    if (only_if_exists || !name) return None;
    // The first new name gets 100, the next 101; asking again for a known name returns above
    // without using up a number.
    Atom atom = a.next++;
    a.by_name.emplace(name, atom);
    a.names.emplace(atom, name);
    return atom;
}

char* XGetAtomName(Display*, Atom atom) {
    XLock lock(g_mu);
    Atoms& a = atoms();
    auto it = a.names.find(atom);
    if (it == a.names.end()) return nullptr;
    // The caller owns this malloc'd copy, so it stays valid whatever happens to the table. Null
    // means an unknown atom or no memory.
    char* copy = static_cast<char*>(std::malloc(it->second.size() + 1));
    if (copy) std::memcpy(copy, it->second.c_str(), it->second.size() + 1);
    return copy;
}

Status XSetWMProtocols(Display*, Window w, Atom* protocols, int count) {
    XLock lock(g_mu);
    DrawableImpl* d = find_drawable(w);
    // Only the first protocol is kept, so the order of the list matters. The result is 1 even when
    // nothing was stored.
    if (d && protocols && count > 0) d->wm_protocol = static_cast<uint32_t>(protocols[0]);
    return 1;
}

}  // extern "C"

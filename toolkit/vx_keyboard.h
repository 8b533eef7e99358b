// Keys as UTF-8 text: the X input method when one opens (compose sequences,
// the keymap's characters), else XLookupString with the key's symbol
// widened to UTF-8. The application sets the locale (setlocale(LC_ALL, ""))
// before it creates this, so that the input method can open.
//
// Use: for every event, `if (keys.filter(ev)) continue;` first (the input
// method eats the parts of a compose sequence); for a KeyPress,
// keys.lookup(ev.xkey) gives the symbol and the text to hand to on_key.
#ifndef VX_KEYBOARD_H
#define VX_KEYBOARD_H

#include "vx_xlib.h"

#include <string>

struct VxKey {
    KeySym sym = 0;
    std::string text;  // UTF-8; empty for keys that type nothing
    unsigned state = 0;
};

class VxKeyInput {
public:
    // use_input_method false skips the input method: XLookupString only.
    VxKeyInput(Display* display, Window window, bool use_input_method = true);
    ~VxKeyInput();
    VxKeyInput(const VxKeyInput&) = delete;
    VxKeyInput& operator=(const VxKeyInput&) = delete;

    // True when an input method context is in use.
    bool has_input_method() const { return ic_ != nullptr; }
    // True when the input method took the event: the caller skips it.
    bool filter(XEvent& ev);
    VxKey lookup(XKeyEvent& ev);

private:
    XIM im_ = nullptr;
    XIC ic_ = nullptr;
};

// The text a key symbol stands for, by the keysym encoding: Latin-1
// symbols and the Unicode range (0x01000000 + code point); empty for the
// function keys and for symbols of other sets.
std::string vx_keysym_utf8(KeySym sym);

#endif

/*
 * Turns key events into a symbol plus UTF-8 text. The constructor tries to open an input method
 * and a context for the window; whether that context exists decides which path filter() and
 * lookup() take afterwards.
 */
#include "vx_keyboard.h"

#include "vx_utf8.h"

#include <vector>

std::string vx_keysym_utf8(KeySym sym) {
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF))
        return vx::utf8_encode(static_cast<unsigned>(sym));
    // Subtracting the offset leaves the code point: 0x010020AC gives U+20AC.
    if (sym >= 0x01000100 && sym <= 0x0110FFFF) return vx::utf8_encode(static_cast<unsigned>(sym - 0x01000000));
    return std::string();
}

VxKeyInput::VxKeyInput(Display* display, Window window, bool use_input_method) {
    if (!use_input_method) return;
    im_ = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!im_) return;
    ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                    window, XNFocusWindow, window, nullptr);
    // An input method without a context is of no use here, so it is closed and lookup() takes the
    // plain path.
    if (!ic_) {
        XCloseIM(im_);
        im_ = nullptr;
    }
}

VxKeyInput::~VxKeyInput() {
    // The context belongs to the input method and has to go first.
    if (ic_) XDestroyIC(ic_);
    if (im_) XCloseIM(im_);
}

bool VxKeyInput::filter(XEvent& ev) { return ic_ && XFilterEvent(&ev, 0); }

VxKey VxKeyInput::lookup(XKeyEvent& ev) {
    VxKey k;
    k.state = ev.state;
    if (ic_) {
        std::vector<char> buf(64);
        Status status = 0;
        int n = Xutf8LookupString(ic_, &ev, buf.data(), static_cast<int>(buf.size()), &k.sym, &status);
        // On overflow n is the size needed and the buffer holds no valid text, so the same event
        // is looked up again with enough room.
        if (status == XBufferOverflow) {
            buf.resize(static_cast<std::size_t>(n) + 1);
            n = Xutf8LookupString(ic_, &ev, buf.data(), static_cast<int>(buf.size()), &k.sym, &status);
        }
        if (status == XLookupChars || status == XLookupBoth) k.text.assign(buf.data(), static_cast<std::size_t>(n > 0 ? n : 0));
        // With this status only text was returned, so the symbol carries no meaning.
        if (status == XLookupChars) k.sym = 0;
        if (status != XLookupKeySym && status != XLookupBoth && status != XLookupChars) k.sym = 0;
        return k;
    }
    char buf[32] = {0};
    // One byte is held back so that the buffer stays terminated.
    const int n = XLookupString(&ev, buf, static_cast<int>(sizeof buf - 1), &k.sym, nullptr);
    const std::string bytes(buf, static_cast<std::size_t>(n > 0 ? n : 0));
    // XLookupString gives Latin-1 at best; the symbol says more.
    if (vx::utf8_is_ascii(bytes) && !bytes.empty())
        k.text = bytes;
    else if (!bytes.empty() || k.sym > 0xFF)
        k.text = vx_keysym_utf8(k.sym);
    return k;
}

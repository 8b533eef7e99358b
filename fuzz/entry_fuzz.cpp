// The one-line entry driven by random keys, typed text, pastes and clicks
// without a display (no font: every byte is 8 pixels). After every step the
// cursor and anchor lie inside the text on code point boundaries, the text
// is valid UTF-8 (the field drops stray bytes), and no step adds a control
// character: typing and pasting filter them, only set_text may bring some.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_utf8.h"
#include "gtk_entry.h"
#include "fuzz_reader.h"

#include <X11/keysym.h>

namespace {

// The failing line goes to the log before the abort libFuzzer reports.
void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

int controls(const std::string& s) {
    int c = 0;
    for (std::size_t i = 0; i < s.size();) {
        const int n = seq_len(s, i);
        const unsigned cp = decode(s, i, n);
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) ++c;
        i += n;
    }
    return c;
}

const KeySym kKeys[] = {XK_Left,      XK_Right,    XK_Home,   XK_End,      XK_KP_Left, XK_KP_Right,
                        XK_KP_Home,   XK_KP_End,   XK_BackSpace, XK_Delete, XK_KP_Delete, XK_Insert,
                        XK_Return,    XK_KP_Enter, XK_Tab,    XK_Shift_L,  XK_a,       XK_c,
                        XK_v,         XK_x,        XK_Up,     XK_Down};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    Reader in{data, size};
    GtkEntry e;
    e.x1 = 0;
    e.y1 = 0;
    e.x2 = 40 + in.byte();  // narrow to wide, so the field scrolls
    e.y2 = 32;
    const uint8_t cfg = in.byte();
    e.digits_only = cfg & 1;
    e.case_mode = (cfg >> 1) % 3;
    e.password = cfg & 8;
    e.select_on_click = cfg & 16;
    e.editable = !(cfg & 32);
    e.align = (cfg >> 6) % 3;
    e.max_length = in.byte() % 24;
    std::string clip;
    e.on_copy = [&](const std::string& s) { clip = s; };
    e.on_select = [&](const std::string& s) { check(!s.empty()); };
    e.set_text(in.chunk(16));
    e.has_focus = true;
    unsigned long time = 1000;

    while (in.n > 0) {
        const std::string before = e.text;
        const int ctl = controls(before);
        const uint8_t op = in.byte();
        switch (op % 6) {
        case 0:
        case 1: {  // a key with modifiers
            const KeySym k = kKeys[in.byte() % (sizeof kKeys / sizeof kKeys[0])];
            const unsigned state = (op & 0x10 ? ShiftMask : 0) | (op & 0x20 ? ControlMask : 0);
            const std::string t = (state & ControlMask) && k >= XK_a && k <= XK_z
                                      ? std::string(1, static_cast<char>(k - XK_a + 1))
                                      : std::string();
            e.on_key(k, t.c_str(), state);
            break;
        }
        case 2: {  // typed text from the input method, any bytes
            const std::string t = in.chunk(16);
            e.on_key(t.size() == 1 ? static_cast<unsigned char>(t[0]) : 0, t.c_str(),
                     op & 0x10 ? ShiftMask : 0);
            break;
        }
        case 3:
            e.paste(in.chunk(16));
            break;
        case 4: {  // a press, maybe a double click, and a release
            const int x = in.byte() + (op & 0x10 ? 0 : e.w() / 2) - 64;
            const int button = 1 + (op >> 4) % 3;
            time += op & 0x20 ? 100 : 1000;
            e.on_button_press(x, 10, button, time);
            if (op & 0x40) e.on_motion(x + in.byte() - 128, 10);
            e.on_button_release(x, 10, button);
            break;
        }
        case 5:
            if (op & 0x10) e.select_all();
            else if (e.cut_selection().size() > before.size()) check(false);
            break;
        }
        check(valid(e.text));
        check(controls(e.text) <= ctl);
        check(on_boundary(e.text, e.cursor) && on_boundary(e.text, e.anchor));
        check(e.selected_text().size() <= e.text.size());
        if (!e.editable) check(e.text == before);
    }
    return 0;
}

// Text for a terminal: the bytes of a key that a terminal would act on
// (C0 controls, DEL, C1 controls) shown as visible escapes, so that no
// history line can clear the screen, move the cursor or set the clipboard.
#ifndef CMDLENS_TERMINAL_TEXT_H
#define CMDLENS_TERMINAL_TEXT_H

#include <string>

// `text` with every control byte written as "\xHH" (two lower-case hex
// digits) and every backslash as "\\", so an escape never reads like the
// text itself. Controls are 0x00-0x1F, 0x7F, a byte 0x80-0x9F that is not
// part of a valid UTF-8 sequence, and both bytes of a UTF-8 encoded C1
// control (U+0080-U+009F), which UTF-8 terminals obey as well, and every
// byte of a bidirectional control (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069), which would reorder what follows. Valid UTF-8 and every
// other byte stay as they are.
std::string terminal_text(const std::string& text);

// `text` as terminal_text shows it when it goes to a terminal, else as it is.
inline std::string shown_text(const std::string& text, bool terminal) {
    return terminal ? terminal_text(text) : text;
}

// The inverse of terminal_text: "\xHH" and "\\" back to their bytes, any
// other byte as it is. False (with `out` unspecified) on a backslash that
// starts neither form.
bool terminal_text_unescape(const std::string& text, std::string& out);

#endif

// What --verbose says of each file read: the format it was read as, and
// what decided it.
#ifndef CMDLENS_FORMAT_NOTE_H
#define CMDLENS_FORMAT_NOTE_H

#include <string>

#include "history_format.h"

// Why a file with first bytes [data, data + n), named `path`, is read as
// detect_shell reads it, in a few words ("its first line is a fish
// record"); `format` is the format the scan used. `forced` names what
// chose the format instead of the file when one did ("--shell", "your
// $SHELL's own history"), and is empty otherwise.
std::string format_reason(const char* data, size_t n, const char* path, Shell format, const std::string& forced);

// "cmdlens: FILE: read as zsh (its first line is an extended zsh line)".
std::string format_note(const std::string& path, Shell format, const std::string& reason);

#endif

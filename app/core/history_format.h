// Which shell wrote a history file: the content's first lines, the file's
// name, or the user's choice; and which file is read when none is given.
#ifndef CMDLENS_HISTORY_FORMAT_H
#define CMDLENS_HISTORY_FORMAT_H

#include <cstddef>
#include <string>

enum class Shell { kAuto, kBash, kZsh, kFish };

// "bash", "zsh", "fish" (kAuto for anything else, which callers reject).
Shell shell_from_name(const std::string& name);

// How many bytes of a file's start detection looks at.
constexpr size_t kDetectBytes = 64 * 1024;

// The format of a history whose first bytes are [data, data + n) (at most
// kDetectBytes of them), named `path` (may be empty). Decided on the
// first 20 non-empty lines only, so a bash history with a fish-like or
// zsh-like line further down stays bash:
// - fish when the first non-empty line is a `- cmd:` record;
// - zsh when the first non-empty line is an extended `: <digits>:<digits>;`
//   line, or more than half of those lines are;
// - otherwise zsh when the file's name is .zsh_history, .zhistory or
//   .histfile (plain zsh histories look like bash), else bash.
Shell detect_shell(const char* data, size_t n, const char* path);

// `: <digits>:<digits>;` at the start of [p, end); `text` is set past the ';'
// and `start` to the first number (clamped to 2^31 - 1). Inline: the zsh
// reader calls it once per line.
inline bool zsh_extended_line(const char* p, const char* end, const char*& text, long long& start) {
    if (end - p < 6 || p[0] != ':' || p[1] != ' ') return false;
    const char* s = p + 2;
    long long v = 0;
    const char* d = s;
    for (; s < end && *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        if (v > 2147483647LL) v = 2147483647LL;
    }
    if (s == d || s == end || *s != ':') return false;
    d = ++s;
    while (s < end && *s >= '0' && *s <= '9') ++s;
    if (s == d || s == end || *s != ';') return false;
    text = s + 1;
    start = v;
    return true;
}


// The history read when no file is given: `bash_history` (the bash
// history in `home`) when it exists; otherwise, for a $SHELL ending in
// "zsh", $HISTFILE or ~/.zsh_history, and for one ending in "fish",
// $XDG_DATA_HOME/fish/fish_history or ~/.local/share/fish/fish_history;
// else `bash_history`. Empty strings stand for unset variables.
std::string default_history_file(const std::string& home, const std::string& bash_history, bool bash_history_exists,
                                 const std::string& shell, const std::string& histfile,
                                 const std::string& xdg_data_home);

#endif

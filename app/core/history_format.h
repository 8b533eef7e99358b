// Which shell wrote a history file: the content's first lines, the file's
// name, or the user's choice; and which file is read when none is given.
#ifndef CMDLENS_HISTORY_FORMAT_H
#define CMDLENS_HISTORY_FORMAT_H

#include <cstddef>
#include <string>

enum class Shell { kAuto, kBash, kZsh, kFish, kPowerShell, kNu, kAtuin };

// "bash", "zsh", "fish", "powershell" (or "pwsh"), "nu" (kAuto for anything
// else, which callers reject).
Shell shell_from_name(const std::string& name);

// How many bytes of a file's start detection looks at.
constexpr size_t kDetectBytes = 64 * 1024;

// The format of a history whose first bytes are [data, data + n) (at most
// kDetectBytes of them), named `path` (may be empty). Decided on the
// first 20 non-empty lines only, so a bash history with a fish-like or
// zsh-like line further down stays bash:
// - fish when the first non-empty line is a `- cmd:` record;
// - zsh when the first non-empty line is an extended `: <digits>:<digits>;`
//   line, or when one of those lines is and none is a bash timestamp
//   (`#` and a digit): zsh users often turn EXTENDED_HISTORY on later;
// - otherwise zsh when the file's name is .zsh_history, .zhistory,
//   .histfile or .zsh_histfile (plain zsh histories look like bash), fish
//   when it is fish_history (fish 1.x files start with `#` lines), else bash.
Shell detect_shell(const char* data, size_t n, const char* path);

// Whether bash reads the history starting with [data, data + n) (a
// byte-order mark already skipped) as entries of several lines: readline
// joins the lines under a timestamp only when the file's first line is
// one, `#` followed by a digit.
inline bool bash_joins_lines(const char* data, size_t n) {
    return n >= 2 && data[0] == '#' && data[1] >= '0' && data[1] <= '9';
}

// Whether a file whose first bytes are [data, data + n) is plainly not a
// history: a known binary signature (executables, archives, images,
// compressed data), or NUL bytes in most of its first 4 KB.
bool looks_binary(const char* data, size_t n);

// `: <digits>:<digits>;` at the start of [p, end); `text` is set past the ';'
// and `start` to the first number (clamped to 253402300799, the last second
// of 9999: kMaxStamp). Inline: the zsh reader calls it once per line.
inline bool zsh_extended_line(const char* p, const char* end, const char*& text, long long& start) {
    if (end - p < 6 || p[0] != ':' || p[1] != ' ') return false;
    const char* s = p + 2;
    long long v = 0;
    const char* d = s;
    for (; s < end && *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        if (v > 253402300799LL) v = 253402300799LL;
    }
    if (s == d || s == end || *s != ':') return false;
    d = ++s;
    while (s < end && *s >= '0' && *s <= '9') ++s;
    if (s == d || s == end || *s != ';') return false;
    text = s + 1;
    start = v;
    return true;
}

// An elapsed value beyond this many seconds is not believed.
constexpr long long kMaxElapsed = 366LL * 86400;
// No elapsed field (not zsh's extended form).
constexpr long long kNoElapsed = -1;

// zsh's elapsed seconds of an extended line `line` whose text starts at
// `text` (as zsh_extended_line found it): the digits between the second
// ':' and the ';'. More than twelve digits, or a value over kMaxElapsed,
// reads as kMaxElapsed + 1: a time too long to believe, never a wrap.
inline long long zsh_elapsed(const char* line, const char* text) {
    const char* d = line + 2;
    while (*d != ':') ++d;
    ++d;
    const char* end = text - 1;
    if (end - d > 12) return kMaxElapsed + 1;
    long long v = 0;
    for (; d < end; ++d) v = v * 10 + (*d - '0');
    return v > kMaxElapsed ? kMaxElapsed + 1 : v;
}


// The history read when no file is given: `bash_history` (the bash
// history in `home`) when it exists; otherwise, for a $SHELL ending in
// "zsh", $HISTFILE or ~/.zsh_history, and for one ending in "fish",
// $XDG_DATA_HOME/fish/fish_history or ~/.local/share/fish/fish_history,
// and for one ending in "pwsh" PSReadLine's
// $XDG_DATA_HOME/powershell/PSReadLine/ConsoleHost_history.txt (or under
// ~/.local/share); else `bash_history`. Empty strings stand for unset variables.
std::string default_history_file(const std::string& home, const std::string& bash_history, bool bash_history_exists,
                                 const std::string& shell, const std::string& histfile,
                                 const std::string& xdg_data_home);

// The format of that file: zsh or fish when it is that shell's own history
// (whatever its name and first lines look like), else kAuto (detected).
Shell default_history_shell(bool bash_history_exists, const std::string& shell);

#endif

// The --verbose line of each file's format. The decision itself is
// detect_shell's; this only asks it again with less to go on, to tell
// which part decided.
#include "format_note.h"

#include <cstring>

namespace {

const char* shell_name(Shell s) {
    switch (s) {
    case Shell::kBash: return "bash";
    case Shell::kZsh: return "zsh";
    case Shell::kFish: return "fish";
    case Shell::kAuto: break;
    }
    return "bash";
}

// The first line that is not empty, without its line end.
std::string first_line(const char* data, size_t n) {
    // Steps over a UTF-8 byte order mark; n >= 3 is tested first so that memcmp stays inside a
    // shorter buffer.
    size_t at = n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    while (at < n) {
        const char* nl = static_cast<const char*>(std::memchr(data + at, '\n', n - at));
        size_t end = nl ? static_cast<size_t>(nl - data) : n;
        // For "\r\nls\r\n" the first line shrinks from end 1 to e 0, equals at and is skipped; at
        // becomes 2, and the next line, cut from 5 back to 4, gives "ls".
        size_t e = end;
        while (e > at && data[e - 1] == '\r') --e;
        if (e > at) return std::string(data + at, e - at);
        // With no newline left, end is n, so at becomes n + 1 and the loop ends.
        at = end + 1;
    }
    return std::string();
}

}  // namespace

std::string format_reason(const char* data, size_t n, const char* path, Shell format, const std::string& forced) {
    if (!forced.empty()) return forced;
    // The null path leaves detect_shell only the bytes to go on. kBash from it is taken below to
    // mean that the content settled nothing, so a scan in another format owes that to the file's
    // name.
    const Shell by_content = detect_shell(data, n, nullptr);
    const std::string first = first_line(data, n);
    if (by_content != Shell::kBash) {
        if (by_content == Shell::kFish) return "its first line is a fish record";
        const char* text;
        long long start;
        if (format == Shell::kZsh && zsh_extended_line(first.data(), first.data() + first.size(), text, start))
            return "its first line is an extended zsh line";
        if (format == Shell::kZsh) return "extended zsh lines among its first lines, no bash timestamp";
        return "its first lines";
    }
    if (format != Shell::kBash) return "its name";
    if (n == 0) return "it is empty";
    if (bash_joins_lines(first.data(), first.size()))
        return "no zsh or fish lines; its first line is a timestamp, so the lines under one are one entry";
    return "no zsh or fish lines, no timestamp first: one entry a line";
}

std::string format_note(const std::string& path, Shell format, const std::string& reason) {
    return "cmdlens: " + path + ": read as " + shell_name(format) + " (" + reason + ")";
}

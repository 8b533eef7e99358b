#include "history_format.h"

#include <cstring>

namespace {

bool starts_with(const char* p, const char* end, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, prefix, n) == 0;
}

bool ends_with(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The file name part of a path, either separator.
const char* base_name(const char* path) {
    const char* b = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') b = p + 1;
    return b;
}

}  // namespace

Shell shell_from_name(const std::string& name) {
    if (name == "bash") return Shell::kBash;
    if (name == "zsh") return Shell::kZsh;
    if (name == "fish") return Shell::kFish;
    return Shell::kAuto;
}

Shell detect_shell(const char* data, size_t n, const char* path) {
    const char* p = data;
    const char* end = data + n;
    if (starts_with(p, end, "\xEF\xBB\xBF")) p += 3;
    int lines = 0, extended = 0;
    bool first = true, first_extended = false;
    while (p < end && lines < 20) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* e = nl ? nl : end;
        const char* t = e;
        while (t > p && (t[-1] == '\r')) --t;
        if (t > p) {
            ++lines;
            const char* text;
            long long start;
            const bool ext = zsh_extended_line(p, t, text, start);
            extended += ext;
            if (first) {
                if (starts_with(p, t, "- cmd: ") || (t - p == 6 && starts_with(p, t, "- cmd:"))) return Shell::kFish;
                first_extended = ext;
                first = false;
            }
        }
        p = nl ? nl + 1 : end;
    }
    if (first_extended || extended * 2 > lines) return Shell::kZsh;
    if (path) {
        const char* b = base_name(path);
        if (std::strcmp(b, ".zsh_history") == 0 || std::strcmp(b, ".zhistory") == 0 ||
            std::strcmp(b, ".histfile") == 0)
            return Shell::kZsh;
    }
    return Shell::kBash;
}

std::string default_history_file(const std::string& home, const std::string& bash_history, bool bash_history_exists,
                                 const std::string& shell, const std::string& histfile,
                                 const std::string& xdg_data_home) {
    if (bash_history_exists) return bash_history;
    if (ends_with(shell, "zsh")) return histfile.empty() ? home + "/.zsh_history" : histfile;
    if (ends_with(shell, "fish"))
        return (xdg_data_home.empty() ? home + "/.local/share" : xdg_data_home) + "/fish/fish_history";
    return bash_history;
}

/*
 * Decides which shell's rules a history is read by, and where the history is when none is named.
 * The format comes from an explicit name, from the opening bytes with the path as a tie-breaker,
 * or from the login shell. kAuto means undecided, and detect_shell settles it with a concrete
 * format. The default file and its format come from two functions that test the same conditions in
 * the same order, working only on values the caller passes in.
 */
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
    // The result points into `path`; a path that ends in a separator gives an empty name.
    const char* b = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') b = p + 1;
    return b;
}

}  // namespace

// Names match exactly, case included; anything else gives kAuto.
Shell shell_from_name(const std::string& name) {
    if (name == "bash") return Shell::kBash;
    if (name == "zsh") return Shell::kZsh;
    if (name == "fish") return Shell::kFish;
    if (name == "powershell" || name == "pwsh") return Shell::kPowerShell;
    if (name == "nu") return Shell::kNu;
    return Shell::kAuto;
}

Shell detect_shell(const char* data, size_t n, const char* path) {
    const char* p = data;
    const char* end = data + n;
    if (starts_with(p, end, "\xEF\xBB\xBF")) p += 3;
    // Counts lines with text only, so leading blank lines neither use up the 20 nor stand as the
    // first line.
    int lines = 0;
    bool first = true, first_extended = false, any_extended = false, any_stamp = false;
    while (p < end && lines < 20) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* e = nl ? nl : end;
        // Without its CRs, a CRLF file's bare "- cmd:" still measures 6 bytes below.
        const char* t = e;
        while (t > p && (t[-1] == '\r')) --t;
        if (t > p) {
            ++lines;
            const char* text;
            long long start;
            const bool ext = zsh_extended_line(p, t, text, start);
            any_extended |= ext;
            any_stamp |= bash_joins_lines(p, static_cast<size_t>(t - p));
            if (first) {
                if (starts_with(p, t, "- cmd: ") || (t - p == 6 && starts_with(p, t, "- cmd:"))) return Shell::kFish;
                first_extended = ext;
                first = false;
            }
        }
        p = nl ? nl + 1 : end;
    }
    // One extended line further down is not enough beside bash stamps: a bash history with
    // `#1700000000` lines may hold a command that looks like `: 1:0;x`. On the first line it
    // settles the matter.
    if (first_extended || (any_extended && !any_stamp)) return Shell::kZsh;
    if (path) {
        const char* b = base_name(path);
        if (std::strcmp(b, ".zsh_history") == 0 || std::strcmp(b, ".zhistory") == 0 ||
            std::strcmp(b, ".histfile") == 0 || std::strcmp(b, ".zsh_histfile") == 0)
            return Shell::kZsh;
        if (std::strcmp(b, "fish_history") == 0) return Shell::kFish;
    }
    // Also the answer for empty input; PowerShell and nu are never detected here.
    return Shell::kBash;
}

bool looks_binary(const char* data, size_t n) {
    // Signatures that no history line starts with: ELF, PE ("MZ" with the
    // NUL bytes of its header), Mach-O, Java class, archives and compressed
    // data, images, SQLite, WebAssembly, PDF.
    struct Magic {
        const char* bytes;
        // Stated because strlen stops at a NUL: it would give 0 for "\0asm".
        size_t len;
    };
    // "\x7f" and "\xfd" are separate literals because a hex escape would swallow the E or 7 after
    // it.
    static const Magic kMagic[] = {
        {"\x7f" "ELF", 4},       {"\xfe\xed\xfa\xce", 4}, {"\xfe\xed\xfa\xcf", 4}, {"\xce\xfa\xed\xfe", 4},
        {"\xcf\xfa\xed\xfe", 4}, {"\xca\xfe\xba\xbe", 4}, {"PK\x03\x04", 4},        {"PK\x05\x06", 4},
        {"\x1f\x8b", 2},         {"\xfd" "7zXZ\0", 6},     {"\x28\xb5\x2f\xfd", 4},
        {"7z\xbc\xaf\x27\x1c", 6}, {"Rar!\x1a\x07", 6},     {"!<arch>\n", 8},        {"\x89PNG\r\n\x1a\n", 8},
        {"\xff\xd8\xff", 3},     {"GIF87a", 6},           {"GIF89a", 6},           {"SQLite format 3\0", 16},
        {"\0asm", 4},             {"%PDF-", 5},
    };
    for (const Magic& m : kMagic)
        if (n >= m.len && std::memcmp(data, m.bytes, m.len) == 0) return true;
    const size_t head = n < 4096 ? n : 4096;
    // bzip2: "BZh", the block size digit, the block magic.
    if (n >= 10 && std::memcmp(data, "BZh", 3) == 0 && data[3] >= '1' && data[3] <= '9' &&
        std::memcmp(data + 4, "1AY&SY", 6) == 0)
        return true;
    if (n >= 64 && data[0] == 'M' && data[1] == 'Z' && std::memchr(data + 2, '\0', 62)) return true;
    size_t nul = 0;
    for (size_t i = 0; i < head; ++i) nul += data[i] == '\0';
    // Strictly more than half: 2048 NULs in 4096 bytes still pass as text, 2049 do not. Empty
    // input is not binary.
    return head > 0 && nul * 2 > head;
}

std::string default_history_file(const std::string& home, const std::string& bash_history, bool bash_history_exists,
                                 const std::string& shell, const std::string& histfile,
                                 const std::string& xdg_data_home) {
    // An existing bash history wins whatever `shell` says.
    if (bash_history_exists) return bash_history;
    if (ends_with(shell, "zsh")) return histfile.empty() ? home + "/.zsh_history" : histfile;
    if (ends_with(shell, "fish"))
        return (xdg_data_home.empty() ? home + "/.local/share" : xdg_data_home) + "/fish/fish_history";
    if (ends_with(shell, "pwsh"))
        return (xdg_data_home.empty() ? home + "/.local/share" : xdg_data_home) +
               "/powershell/PSReadLine/ConsoleHost_history.txt";
    return bash_history;
}

// Keep these tests in step with default_history_file, or a file would be read by another shell's
// rules. An existing bash file gives kAuto, so its content decides.
Shell default_history_shell(bool bash_history_exists, const std::string& shell) {
    if (bash_history_exists) return Shell::kAuto;
    if (ends_with(shell, "zsh")) return Shell::kZsh;
    if (ends_with(shell, "fish")) return Shell::kFish;
    if (ends_with(shell, "pwsh")) return Shell::kPowerShell;
    return Shell::kAuto;
}

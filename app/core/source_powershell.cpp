/*
 * Tells PowerShell histories from others by path or by content, and spots UTF-16 text by its first
 * bytes. The path test looks only at the string and never opens the file, while the content test
 * takes the first word of each line and asks the cmdlet test about it. No state is kept between
 * calls, so the tests can run in any order.
 */
#include "source_powershell.h"

#include <cctype>

namespace {

// The size check comes first so that b[i] stays in range. The casts matter because std::tolower is
// undefined for negative char values.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view base_name(std::string_view path) {
    const size_t s = path.find_last_of("/\\");
    return s == std::string_view::npos ? path : path.substr(s + 1);
}

bool ends_with_ignoring_case(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && same_ignoring_case(s.substr(s.size() - suffix.size()), suffix);
}

}  // namespace

bool powershell_history_name(const char* path) {
    const std::string_view p(path);
    const std::string_view base = base_name(p);
    if (same_ignoring_case(base, "ConsoleHost_history.txt")) return true;
    if (!ends_with_ignoring_case(base, "_history.txt")) return false;
    // What precedes the name still ends in its separator, which has to go or base_name would
    // return "". "x/PSReadLine/Foo_history.txt" gives "x/PSReadLine/", then "x/PSReadLine", then
    // "PSReadLine".
    std::string_view dir = p.substr(0, p.size() - base.size());
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.remove_suffix(1);
    return same_ignoring_case(base_name(dir), "PSReadLine");
}

bool powershell_cmdlet(std::string_view word) {
    // PowerShell's approved verbs (Get-Verb), the ones history lines start with.
    static const char* const kVerbs[] = {
        "Add", "Approve", "Assert", "Backup", "Block", "Build", "Checkpoint", "Clear", "Close", "Compare",
        "Complete", "Compress", "Confirm", "Connect", "Convert", "ConvertFrom", "ConvertTo", "Copy", "Debug",
        "Deny", "Deploy", "Disable", "Disconnect", "Dismount", "Edit", "Enable", "Enter", "Exit", "Expand",
        "Export", "Find", "Format", "Get", "Grant", "Group", "Hide", "Import", "Initialize", "Install",
        "Invoke", "Join", "Limit", "Lock", "Measure", "Merge", "Mount", "Move", "New", "Open", "Optimize",
        "Out", "Ping", "Pop", "Protect", "Publish", "Push", "Read", "Receive", "Redo", "Register", "Remove",
        "Rename", "Repair", "Request", "Reset", "Resize", "Resolve", "Restart", "Restore", "Resume",
        "Revoke", "Save", "Search", "Select", "Send", "Set", "Show", "Skip", "Sort", "Split", "Start",
        "Step", "Stop", "Submit", "Suspend", "Switch", "Sync", "Tee", "Test", "Trace", "Unblock", "Undo",
        "Uninstall", "Unlock", "Unprotect", "Unpublish", "Unregister", "Update", "Use", "Wait", "Watch",
        "Where", "Write", "ForEach",
    };
    // The first dash splits the word: "Get-ChildItem" gives "Get" and "ChildItem". Requiring a
    // byte after it makes noun[0] valid below.
    const size_t dash = word.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 >= word.size()) return false;
    const std::string_view verb = word.substr(0, dash), noun = word.substr(dash + 1);
    if (!std::isalpha(static_cast<unsigned char>(noun[0]))) return false;
    for (char c : noun)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    for (const char* v : kVerbs)
        if (same_ignoring_case(verb, v)) return true;
    return false;
}

bool looks_powershell(const char* data, size_t n) {
    const char* p = data;
    const char* end = data + n;
    // Left in place, the mark would stick to the first word and keep its verb from matching.
    if (n >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    int lines = 0, cmdlets = 0;
    while (p < end && lines < 20) {
        const void* nlv = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* nl = nlv ? static_cast<const char*>(nlv) : end;
        const char* s = p;
        while (s < nl && (*s == ' ' || *s == '\t')) ++s;
        const char* w = s;
        while (w < nl && *w != ' ' && *w != '\t' && *w != '\r' && *w != ';' && *w != '|' && *w != '(') ++w;
        // Blank lines, and lines whose first character after blanks is ';', '|' or '(', give an
        // empty word and do not use up the 20.
        if (w > s) {
            ++lines;
            cmdlets += powershell_cmdlet(std::string_view(s, static_cast<size_t>(w - s)));
        }
        p = nlv ? nl + 1 : end;
    }
    // Of 20 lines, 7 cmdlets pass (21 >= 20) and 6 do not (18). The first condition turns away
    // input with no words, where 0 >= 0 would hold.
    return cmdlets > 0 && cmdlets * 3 >= lines;
}

bool utf16_text(const char* data, size_t n) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(data);
    if (n >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) return true;
    // Without a mark: ASCII text as UTF-16, a NUL beside every byte.
    if (n < 4) return false;
    // Two characters decide: "ls" is 6C 00 73 00 in little-endian order and 00 6C 00 73 in
    // big-endian. The size check above keeps u[3] in range.
    const bool le = u[0] && !u[1] && u[2] && !u[3];
    const bool be = !u[0] && u[1] && !u[2] && u[3];
    return le || be;
}

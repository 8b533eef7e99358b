// PowerShell's history as PSReadLine writes it (ConsoleHost_history.txt):
// one command a line, UTF-8 with or without a byte-order mark, LF or CR LF;
// a command of several lines has a backtick at the end of each but its
// last. It records no times.
#ifndef CMDLENS_SOURCE_POWERSHELL_H
#define CMDLENS_SOURCE_POWERSHELL_H

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Whether `path` names a PSReadLine history: ConsoleHost_history.txt, or
// another host's NAME_history.txt inside a PSReadLine folder (any case).
bool powershell_history_name(const char* path);

// Whether the first bytes [data, data + n) look like PowerShell's: at
// least a third of the first 20 non-empty lines (and one at the least)
// start with a verb-noun cmdlet of an approved verb (Get-ChildItem).
bool looks_powershell(const char* data, size_t n);

// Whether `word` is a verb-noun cmdlet name: an approved verb, '-', a noun.
bool powershell_cmdlet(std::string_view word);

// Whether the bytes start as UTF-16 text: its byte-order mark, or ASCII
// with a NUL after each byte.
bool utf16_text(const char* data, size_t n);

// Calls f(std::string_view command) for each command of [data, data + n),
// the byte-order mark skipped, the CRs and the continuing backticks taken
// out (the lines of one command joined with '\n'). Returns the commands.
template <class F>
long long powershell_commands(const char* data, size_t n, F f) {
    const char* p = data;
    const char* end = data + n;
    if (n >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
        static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    long long commands = 0;
    std::string joined;
    bool cont = false;
    while (p < end) {
        const void* nlv = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* nl = nlv ? static_cast<const char*>(nlv) : end;
        const char* e = nl;
        while (e > p && e[-1] == '\r') --e;
        const bool more = e > p && e[-1] == '`';
        const std::string_view line(p, static_cast<size_t>((more ? e - 1 : e) - p));
        p = nlv ? nl + 1 : end;
        if (cont) {
            joined += '\n';
            joined.append(line.data(), line.size());
        } else if (more) {
            joined.assign(line.data(), line.size());
        }
        cont = more && p < end;
        if (cont) continue;
        const std::string_view command = (more || !joined.empty()) ? std::string_view(joined) : line;
        if (!command.empty()) {
            f(command);
            ++commands;
        }
        joined.clear();
    }
    return commands;
}

#endif

// nushell's plain history.txt: one command a line, a newline inside a
// command written as the four bytes `<\n>`. No times.
#ifndef CMDLENS_SOURCE_NUSHELL_H
#define CMDLENS_SOURCE_NUSHELL_H

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Whether `path` is nushell's history.txt (in a folder named nushell).
bool nushell_history_name(const char* path);

// Calls f(std::string_view command) for each non-empty line of
// [data, data + n), its CR dropped and `<\n>` turned back into a newline.
template <class F>
void nushell_commands(const char* data, size_t n, F f) {
    const char* p = data;
    const char* end = data + n;
    std::string decoded;
    while (p < end) {
        const void* nlv = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* nl = nlv ? static_cast<const char*>(nlv) : end;
        const char* e = nl;
        while (e > p && e[-1] == '\r') --e;
        std::string_view line(p, static_cast<size_t>(e - p));
        p = nlv ? nl + 1 : end;
        if (line.empty()) continue;
        if (line.find("<\\n>") != std::string_view::npos) {
            decoded.clear();
            for (size_t i = 0; i < line.size();) {
                if (line.compare(i, 4, "<\\n>") == 0) {
                    decoded += '\n';
                    i += 4;
                } else {
                    decoded += line[i++];
                }
            }
            line = decoded;
        }
        f(line);
    }
}

#endif

#include "source_text_entries.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Lines {
    const char* p;
    const char* end;
    // The next line without its '\n' and trailing CRs; false at the end.
    bool next(std::string_view& line) {
        if (p >= end) return false;
        const void* nlv = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* nl = nlv ? static_cast<const char*>(nlv) : end;
        const char* e = nl;
        while (e > p && e[-1] == '\r') --e;
        line = std::string_view(p, static_cast<size_t>(e - p));
        p = nlv ? nl + 1 : end;
        return true;
    }
};

bool stamp_line(std::string_view l) { return l.size() >= 2 && l[0] == '#' && l[1] >= '0' && l[1] <= '9'; }

long long digits(std::string_view s, size_t& at) {
    long long v = 0;
    for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at) v = v > 25340230079LL ? 253402300799LL : v * 10 + (s[at] - '0');
    return v;
}

void bash(Lines lines, const std::function<void(const TextEntry&)>& f) {
    std::string_view first;
    Lines peek = lines;
    const bool joined = peek.next(first) && stamp_line(first);
    std::string text;
    long long ts = 0;
    bool open = false;
    auto flush = [&] {
        if (open && !text.empty()) f(TextEntry{text, ts, -1});
        text.clear();
        open = false;
    };
    std::string_view l;
    long long pending = 0;
    while (lines.next(l)) {
        if (l.empty() || l[0] == '\0') continue;
        if (stamp_line(l)) {
            if (joined) flush();
            size_t at = 1;
            pending = digits(l, at);
            if (joined) ts = pending, open = true;
            continue;
        }
        if (joined) {
            if (!open) ts = 0, open = true;
            if (!text.empty()) text += '\n';
            text.append(l.data(), l.size());
            continue;
        }
        f(TextEntry{l, pending, -1});
        pending = 0;
    }
    flush();
}

void unmetafy(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (static_cast<unsigned char>(in[i]) != 0x83) out += in[i];
        else if (i + 1 < in.size()) out += static_cast<char>(in[++i] ^ 0x20);
    }
}

void zsh(Lines lines, const std::function<void(const TextEntry&)>& f) {
    std::string text, decoded;
    long long ts = 0, elapsed = -1;
    bool cont = false;
    std::string_view l;
    while (lines.next(l)) {
        const bool more = !l.empty() && l.back() == '\\';
        std::string_view body = more ? l.substr(0, l.size() - 1) : l;
        if (cont) {
            text += '\n';
            text.append(body.data(), body.size());
        } else {
            ts = 0;
            elapsed = -1;
            size_t at = 2;
            if (body.size() >= 2 && body[0] == ':' && body[1] == ' ') {
                const long long start = digits(body, at);
                if (at > 2 && at < body.size() && body[at] == ':') {
                    const size_t e0 = ++at;
                    const long long el = digits(body, at);
                    if (at > e0 && at < body.size() && body[at] == ';') {
                        ts = start;
                        elapsed = el;
                        body = body.substr(at + 1);
                    }
                }
            }
            text.assign(body.data(), body.size());
        }
        cont = more;
        if (cont) continue;
        if (text.find('\x83') != std::string::npos) {
            unmetafy(text, decoded);
            text.swap(decoded);
        }
        f(TextEntry{text, ts, elapsed});
    }
    if (cont) f(TextEntry{text, ts, elapsed});
}

void fish(Lines lines, const std::function<void(const TextEntry&)>& f) {
    std::string text;
    long long ts = 0;
    bool open = false;
    auto flush = [&] {
        if (open) f(TextEntry{text, ts, -1});
        open = false;
    };
    std::string_view l;
    while (lines.next(l)) {
        if (l.compare(0, 6, "- cmd:") == 0) {
            flush();
            std::string_view v = l.substr(6);
            if (!v.empty() && v[0] == ' ') v.remove_prefix(1);
            text.clear();
            for (size_t i = 0; i < v.size(); ++i) {
                if (v[i] == '\\' && i + 1 < v.size() && (v[i + 1] == 'n' || v[i + 1] == '\\')) {
                    text += v[i + 1] == 'n' ? '\n' : '\\';
                    ++i;
                } else {
                    text += v[i];
                }
            }
            ts = 0;
            open = true;
        } else if (open && l.compare(0, 8, "  when: ") == 0) {
            size_t at = 8;
            ts = digits(l, at);
        }
    }
    flush();
}

}  // namespace

void text_entries(const char* data, size_t n, Shell shell, const std::function<void(const TextEntry&)>& f) {
    Lines lines{data, data + n};
    if (n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) lines.p += 3;
    if (shell == Shell::kZsh) zsh(lines, f);
    else if (shell == Shell::kFish) fish(lines, f);
    else bash(lines, f);
}

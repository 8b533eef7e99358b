// The entry reader: the scanner's line rules for each format, one line at
// a time (see scan_reference.cpp for the same rules as counts).
#include "history_entries.h"

#include <algorithm>
#include <cstring>

#include "command_table.h"
#include "line_rules.h"

namespace {

bool blank_text(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// One line: its bytes without the '\n', and its text (no trailing CRs,
// nothing from a NUL on).
struct RawLine {
    const char* p = nullptr;
    size_t n = 0;            // bytes without the '\n'
    size_t text_n = 0;       // bytes of its text
    bool newline = false;
};

// The 0x83 bytes of a line that are not part of a UTF-8 sequence: zsh's
// metafied marks (in UTF-8 text 0x83 is also a continuation byte).
size_t meta_marks(const char* p, size_t n) {
    if (!std::memchr(p, 0x83, n)) return 0;
    size_t marks = 0;
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
        for (size_t k = 1; k < len; ++k)
            if (i + k >= n || (static_cast<unsigned char>(p[i + k]) & 0xC0) != 0x80) len = 1;
        if (len == 1 && c == 0x83) ++marks;
        i += len;
    }
    return marks;
}

class Lines {
public:
    Lines(const char* data, size_t size, LineFacts* facts) : d_(data), size_(size), facts_(facts) {
        if (size_ >= 3 && std::memcmp(d_, "\xEF\xBB\xBF", 3) == 0) {
            at_ = 3;
            if (facts_) facts_->bom = true;
        }
        if (facts_) facts_->binary = looks_binary(data, size < kDetectBytes ? size : kDetectBytes);
    }

    // The lines of [data + begin, data + end), which starts at a line's
    // start past any byte-order mark: a part of a file.
    Lines(const char* data, size_t begin, size_t end, LineFacts* facts) : d_(data), size_(end), at_(begin), facts_(facts) {}

    bool next(RawLine& l) {
        if (at_ >= size_) return false;
        const char* p = d_ + at_;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_ - at_));
        l.p = p;
        l.n = nl ? static_cast<size_t>(nl - p) : size_ - at_;
        l.newline = nl != nullptr;
        at_ += l.n + (nl ? 1 : 0);
        size_t t = l.n;
        const bool cr = t > 0 && p[t - 1] == '\r';
        while (t > 0 && p[t - 1] == '\r') --t;
        const void* z = std::memchr(p, '\0', t);
        if (z) t = static_cast<size_t>(static_cast<const char*>(z) - p);
        l.text_n = t;
        ++number_;
        if (facts_) {
            ++facts_->lines;
            if (cr && nl) ++facts_->crlf;
            if (z || (t < l.n && std::memchr(p + t, '\0', l.n - t))) ++facts_->nul_lines;
            facts_->meta_bytes += meta_marks(p, l.n);
            if (l.n >= 2 && p[0] == '#' && p[1] >= '0' && p[1] <= '9') ++facts_->bash_stamps;
            const char* text;
            long long start;
            if (zsh_extended_line(p, p + l.n, text, start)) ++facts_->zsh_extended;
            if ((l.n == 6 && std::memcmp(p, "- cmd:", 6) == 0) || (l.n > 6 && std::memcmp(p, "- cmd: ", 7) == 0))
                ++facts_->fish_records;
        }
        return true;
    }
    size_t number() const { return number_; }

private:
    const char* d_;
    size_t size_;
    size_t at_ = 0;
    size_t number_ = 0;
    LineFacts* facts_;
};

// The number of the digits at the start of [p, end), as the scanner reads
// a stamp: 0 when it overflows 64 bits, clamped to kMaxStamp beyond that.
long long digits_value(const char* p, const char* end, const char** stop = nullptr) {
    unsigned long long v = 0;
    bool over = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        const unsigned long long next = v * 10 + static_cast<unsigned>(*p - '0');
        if (v > 922337203685477580ULL || next > 9223372036854775807ULL) over = true;
        else v = next;
    }
    if (stop) *stop = p;
    if (over) return 0;
    return static_cast<long long>(std::min<unsigned long long>(v, static_cast<unsigned long long>(kMaxStamp)));
}

// `joined_as`: 0 or 1 when a part of a file is read (the file's first line
// decided it), -1 to decide it by the first line read.
void bash_read(Lines& lines, HistoryEntrySink& sink, int joined_as = -1) {
    RawLine l;
    HistoryEntry e;
    bool have = false, pending = false, first = joined_as < 0, joined = joined_as == 1;
    long long pending_ts = 0;
    auto flush = [&] {
        if (have) sink.entry(e);
        have = false;
    };
    while (lines.next(l)) {
        if (first) joined = l.n >= 2 && l.p[0] == '#' && l.p[1] >= '0' && l.p[1] <= '9';
        first = false;
        size_t raw = l.n;
        if (raw > 0 && l.p[raw - 1] == '\r') --raw;
        if (raw == 0 || l.p[0] == '\0') continue;
        if (l.text_n >= 2 && l.p[0] == '#' && l.p[1] >= '0' && l.p[1] <= '9') {
            pending = true;
            pending_ts = digits_value(l.p + 1, l.p + l.text_n);
            continue;
        }
        if (joined && !pending && have) {
            e.lines.emplace_back(l.p, l.text_n);
            continue;
        }
        flush();
        e.lines.resize(1);
        e.lines[0].assign(l.p, l.text_n);
        e.ts = pending ? pending_ts : 0;
        e.has_elapsed = false;
        e.line = lines.number();
        have = true;
        pending = false;
    }
    flush();
}

// Decodes into `plain`, whose storage is reused line after line.
void unmeta(const char* p, size_t n, std::string& plain) {
    plain.clear();
    if (!std::memchr(p, 0x83, n)) {
        plain.assign(p, n);
        return;
    }
    for (size_t k = 0; k < n; ++k) {
        if (static_cast<unsigned char>(p[k]) != 0x83) {
            plain += p[k];
        } else if (k + 1 < n) {
            const char c = static_cast<char>(p[++k] ^ 0x20);
            if (c == '\0') break;
            plain += c;
        }
    }
}

void zsh_read(Lines& lines, HistoryEntrySink& sink) {
    RawLine l;
    HistoryEntry e;
    bool open = false;
    size_t used = 0;
    while (lines.next(l)) {
        const char* p = l.p;
        size_t n = l.text_n;
        const bool cont = n > 0 && p[n - 1] == '\\';
        if (cont) --n;
        if (!open) {
            used = 0;
            e.ts = 0;
            e.has_elapsed = false;
            e.elapsed = 0;
            e.line = lines.number();
            const char* text;
            long long start;
            if (zsh_extended_line(p, p + n, text, start)) {
                e.ts = start;
                e.has_elapsed = true;
                e.elapsed = zsh_elapsed(p, text);
                n -= static_cast<size_t>(text - p);
                p = text;
            } else if (n >= 2 && p[0] == '\\' && p[1] == ':') {
                ++p;
                --n;
            }
            open = true;
        }
        // The entry's strings keep their storage from entry to entry.
        if (used == e.lines.size()) e.lines.emplace_back();
        unmeta(p, n, e.lines[used++]);
        if (!cont) {
            e.lines.resize(used);
            sink.entry(e);
            open = false;
        }
    }
    if (open) {
        e.lines.resize(used);
        sink.entry(e);
    }
}

void fish1_read(Lines& lines, HistoryEntrySink& sink) {
    RawLine l;
    HistoryEntry e;
    while (lines.next(l)) {
        e.ts = 0;
        e.lines.clear();
        e.has_elapsed = false;
        if (l.text_n > 0 && l.p[0] == '#') {
            const char* end = l.p + l.text_n;
            const char* d = std::find_if(l.p, end, [](char c) { return c >= '0' && c <= '9'; });
            if (d != end) {
                const char* stop;
                e.ts = digits_value(d, end, &stop);
                for (; stop < end; ++stop)
                    if (!std::strchr(" \t\n\v\f\r", *stop)) {
                        e.ts = 0;
                        break;
                    }
            }
            if (!lines.next(l)) break;
        }
        e.line = lines.number();
        for (bool more = true; more;) {
            size_t run = 0;
            while (run < l.n && l.p[l.n - 1 - run] == '\\') ++run;
            more = l.newline && (run & 1);
            size_t t = l.text_n;
            if (more && t == l.n) --t;
            e.lines.emplace_back(l.p, t);
            if (more && !lines.next(l)) break;
        }
        sink.entry(e);
    }
}

void fish_read(Lines& lines, HistoryEntrySink& sink) {
    RawLine l;
    HistoryEntry e;
    bool open = false;
    while (lines.next(l)) {
        const std::string line(l.p, l.text_n);
        if (line == "- cmd:" || line.compare(0, 7, "- cmd: ") == 0) {
            if (open) sink.entry(e);
            e.lines.assign(1, std::string());
            e.ts = 0;
            e.line = lines.number();
            for (size_t k = line.size() > 6 ? 7 : 6; k < line.size(); ++k) {
                if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == 'n') {
                    e.lines.emplace_back();
                    ++k;
                    continue;
                }
                if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == '\\') ++k;
                e.lines.back() += line[k];
            }
            open = true;
            continue;
        }
        const size_t s = line.find_first_not_of(" \t");
        if (s != 0 && s != std::string::npos && line.compare(s, 5, "when:") == 0) {
            // A whole number after "when:", blanks around it (strtol's rule).
            size_t i = s + 5;
            while (i < line.size() && std::strchr(" \t\n\v\f\r", line[i])) ++i;
            bool neg = false;
            if (i < line.size() && (line[i] == '+' || line[i] == '-')) neg = line[i++] == '-';
            if (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                long long v = 0;
                for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) v = std::min(v * 10 + (line[i] - '0'), kMaxStamp);
                if (i == line.size() && !neg && v > 0) e.ts = v;
            }
        }
    }
    if (open) sink.entry(e);
}

}  // namespace

const std::string* HistoryEntry::keyed() const {
    for (const std::string& t : lines)
        if (!blank_text(t)) return &t;
    return nullptr;
}

Shell read_entries(const char* data, size_t size, Shell shell, const char* path, HistoryEntrySink& sink, LineFacts* facts) {
    if (shell == Shell::kAuto) shell = detect_shell(data, size < kDetectBytes ? size : kDetectBytes, path);
    Lines lines(data, size, facts);
    if (shell == Shell::kZsh) {
        zsh_read(lines, sink);
    } else if (shell == Shell::kFish) {
        const size_t bom = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
        if (size > bom && data[bom] == '#') fish1_read(lines, sink);
        else fish_read(lines, sink);
    } else {
        bash_read(lines, sink);
    }
    return shell;
}

namespace {

bool stamp_at(const char* p, const char* end) { return end - p >= 2 && p[0] == '#' && p[1] >= '0' && p[1] <= '9'; }

// Whether the line that ends just before `at` (a line start) lets an entry
// start at `at` in this format.
bool entry_starts(const char* data, size_t size, size_t at, Shell shell, bool joined) {
    const char* line = data + at;
    const char* end = static_cast<const char*>(std::memchr(line, '\n', size - at));
    if (!end) end = data + size;
    // The line before: its bytes without the '\n'.
    size_t from = at - 1;
    while (from > 0 && data[from - 1] != '\n') --from;
    const char* prev = data + from;
    const char* prev_end = data + at - 1;
    if (shell == Shell::kFish)
        return (end - line == 6 && std::memcmp(line, "- cmd:", 6) == 0) || (end - line > 6 && std::memcmp(line, "- cmd: ", 7) == 0);
    if (shell == Shell::kZsh) {
        // Not a continuation: the line before, its CRs and all from a NUL off, ends in no backslash.
        const char* t = prev_end;
        while (t > prev && t[-1] == '\r') --t;
        if (const void* z = std::memchr(prev, '\0', static_cast<size_t>(t - prev))) t = static_cast<const char*>(z);
        return !(t > prev && t[-1] == '\\');
    }
    // bash: joined entries start at a stamp; otherwise right after a
    // command line, which leaves no stamp waiting (empty lines are skipped
    // and a stamp above them still counts).
    if (joined) return stamp_at(line, end);
    const char* r = prev_end;
    if (r > prev && r[-1] == '\r') --r;
    return r > prev && prev[0] != '\0' && !stamp_at(prev, prev_end);
}

}  // namespace

std::vector<size_t> entry_cuts(const char* data, size_t size, Shell shell, size_t parts) {
    std::vector<size_t> cuts{0};
    const size_t bom = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    const bool fish1 = shell == Shell::kFish && size > bom && data[bom] == '#';
    const bool joined = shell == Shell::kBash && bash_joins_lines(data + bom, size - bom);
    if (parts > 1 && !fish1) {
        for (size_t k = 1; k < parts; ++k) {
            size_t at = size / parts * k;
            if (at <= cuts.back()) continue;
            // The first line start at or after `at`, then on to one where an entry starts.
            auto next_line = [&](size_t from) {
                const char* nl = static_cast<const char*>(std::memchr(data + from, '\n', size - from));
                return nl ? static_cast<size_t>(nl - data) + 1 : size;
            };
            at = next_line(at - 1);
            while (at < size && !entry_starts(data, size, at, shell, joined)) at = next_line(at);
            if (at >= size) break;
            cuts.push_back(at);
        }
    }
    cuts.push_back(size);
    return cuts;
}

void add_facts(LineFacts& to, const LineFacts& p) {
    to.lines += p.lines;
    to.crlf += p.crlf;
    to.nul_lines += p.nul_lines;
    to.meta_bytes += p.meta_bytes;
    to.bash_stamps += p.bash_stamps;
    to.zsh_extended += p.zsh_extended;
    to.fish_records += p.fish_records;
}

void read_entries_part(const char* data, size_t size, size_t begin, size_t end, Shell shell, HistoryEntrySink& sink,
                       LineFacts* facts) {
    const size_t bom = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    if (begin == 0) {
        Lines lines(data, end, facts);
        if (shell == Shell::kZsh) zsh_read(lines, sink);
        else if (shell == Shell::kFish && size > bom && data[bom] == '#') fish1_read(lines, sink);
        else if (shell == Shell::kFish) fish_read(lines, sink);
        else bash_read(lines, sink);
        return;
    }
    Lines lines(data, begin, end, facts);
    if (shell == Shell::kZsh) zsh_read(lines, sink);
    else if (shell == Shell::kFish) fish_read(lines, sink);
    else bash_read(lines, sink, bash_joins_lines(data + bom, size - bom) ? 1 : 0);
}

std::string default_key(const std::string& line) {
    // The scanner's own rule, on a copy with the spare bytes it reads past
    // a line's end.
    std::vector<char> text(line.begin(), line.end());
    text.insert(text.end(), scanner::kPad, '\0');
    char scratch[kMaxKeyLen + 1 + scanner::kPad];
    const char* key = nullptr;
    size_t len = 0;
    if (!scanner::text_key(text.data(), text.data() + line.size(), scratch, key, len)) return std::string();
    return std::string(key, len);
}

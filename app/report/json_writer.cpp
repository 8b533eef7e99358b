// The JSON field writer and the one string escape every JSON answer uses.
#include "json_writer.h"

#include "report_fmt.h"

namespace {

const char kHex[] = "0123456789abcdef";

void append_escape(std::string& out, unsigned hi, unsigned char b) {
    out += "\\u";
    out += kHex[(hi >> 4) & 15];
    out += kHex[hi & 15];
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

// Length of the valid UTF-8 sequence at s (at most n bytes), 0 if none.
size_t utf8_length(const unsigned char* s, size_t n) {
    const unsigned char c = s[0];
    auto cont = [&](size_t i, unsigned char lo, unsigned char hi) { return i < n && s[i] >= lo && s[i] <= hi; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // E0 forbids overlongs, ED the surrogates.
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
        return cont(1, lo, hi) && cont(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(1, lo, hi) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Whether the valid UTF-8 sequence of `len` bytes at s is a code point a
// terminal acts on without printing it: a C1 control or a bidirectional
// control. `cp` gets the code point.
bool acts_on_terminal(const unsigned char* s, size_t len, unsigned& cp) {
    if (len == 2) cp = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    else if (len == 3) cp = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    else return false;
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

void json_append_string(std::string& out, const char* s, size_t n, bool terminal) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    out += '"';
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            // Runs of plain ASCII go in one append.
            size_t j = i + 1;
            while (j < n && p[j] >= 0x20 && p[j] < 0x7F && p[j] != '"' && p[j] != '\\') ++j;
            out.append(s + i, j - i);
            i = j;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            append_escape(out, 0x00, c);
            ++i;
        } else if (size_t len = utf8_length(p + i, n - i)) {
            unsigned cp = 0;
            if (terminal && acts_on_terminal(p + i, len, cp))
                append_escape(out, cp >> 8, static_cast<unsigned char>(cp & 0xFF));
            else
                out.append(s + i, len);
            i += len;
        } else {
            append_escape(out, 0xDC, c);
            ++i;
        }
    }
    out += '"';
}

void JsonWriter::open(char bracket, const JsonLayout& layout) {
    before_value();
    out_ += bracket;
    // Deeper than any document here: the layout of the deepest level is reused.
    if (depth_ < kDepth) ++depth_;
    level_[depth_ - 1] = Level{&layout, true};
}

void JsonWriter::close(char bracket) {
    if (depth_ > 0) {
        const Level& l = level_[depth_ - 1];
        if (!l.empty) out_ += l.layout->last;
        --depth_;
    }
    out_ += bracket;
}

// The separator before an item: none after a name, which wrote its own.
void JsonWriter::before_value() {
    if (named_) {
        named_ = false;
        return;
    }
    if (depth_ == 0) return;
    Level& l = level_[depth_ - 1];
    out_ += l.empty ? l.layout->first : l.layout->between;
    l.empty = false;
}

void JsonWriter::name(const char* n) {
    before_value();
    out_ += '"';
    out_ += n;
    out_ += "\": ";
    named_ = true;
}

void JsonWriter::value(long long v) {
    before_value();
    report_fmt::append_int(out_, v);
}

void JsonWriter::value(const char* s, size_t n) {
    before_value();
    json_append_string(out_, s, n, terminal_);
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

void JsonWriter::raw_value(const std::string& json) {
    before_value();
    out_ += json;
}

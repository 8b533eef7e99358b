// A JSON document written field by field: objects and arrays opened and
// closed, each member a name then its value, the separators and string
// escaping in one place. The layout of each container (what goes before
// its first item, between items and before its closing bracket) is the
// caller's, so documents keep their own line breaks.
//
// Strings (keys, paths) are bytes, usually UTF-8. Valid UTF-8 is written as
// it is; every byte that is not part of a valid UTF-8 sequence (overlong
// forms and encoded surrogates included) becomes the lone surrogate escape
// \udcNN for byte 0xNN (80..FF), as Python's "surrogateescape" does. Valid
// UTF-8 never encodes U+DC80..U+DCFF, so a reader maps those escapes back
// to bytes without ambiguity: in Python,
// key.encode("utf-8", "surrogateescape") gives the original bytes. Bytes
// 00..1F and 7F are written as \u00NN, '"' and '\' as \" and \\.
#ifndef CMDLENS_JSON_WRITER_H
#define CMDLENS_JSON_WRITER_H

#include <cstddef>
#include <string>

// Appends the bytes [s, s+n) as a quoted JSON string, by the rule above.
// With `terminal` (the document goes to a terminal) the C1 controls and
// the bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069) are written as \uNNNN escapes too: the same string to a
// JSON reader, and nothing a terminal obeys.
void json_append_string(std::string& out, const char* s, size_t n, bool terminal = false);

// Where a container's separators go.
struct JsonLayout {
    const char* first;    // before the first item
    const char* between;  // between two items
    const char* last;     // after the last item, before the bracket
};

// {"a": 1, "b": 2} and [1, 2]
constexpr JsonLayout kJsonInline{"", ", ", ""};
// One item a line, indented by two: [\n  1,\n  2\n]
constexpr JsonLayout kJsonRows{"\n  ", ",\n  ", "\n"};
// One member a line, not indented: {"a": 1,\n"b": 2}
constexpr JsonLayout kJsonFields{"", ",\n", ""};

class JsonWriter {
public:
    // Writes to the end of `out`; with `terminal` strings are escaped for a
    // terminal (see json_append_string).
    explicit JsonWriter(std::string& out, bool terminal = false) : out_(out), terminal_(terminal) {}

    void begin_object(const JsonLayout& layout = kJsonInline) { open('{', layout); }
    void end_object() { close('}'); }
    void begin_array(const JsonLayout& layout = kJsonInline) { open('[', layout); }
    void end_array() { close(']'); }

    // A member's name: the value written next is its value.
    void name(const char* n);

    void value(long long v);
    void value(const char* s, size_t n);
    void value(const std::string& s) { value(s.data(), s.size()); }
    void null();
    // A value already in JSON form ("12.5000", a nested document).
    void raw_value(const std::string& json);
    // Text written as it is, outside the separators: a document's tail
    // that another writer made.
    void raw(const std::string& text) { out_ += text; }

    // The text so far, for a caller that hands it on in pieces.
    std::string& text() { return out_; }

private:
    void open(char bracket, const JsonLayout& layout);
    void close(char bracket);
    void before_value();

    struct Level {
        const JsonLayout* layout;
        bool empty;
    };
    static constexpr int kDepth = 16;
    std::string& out_;
    bool terminal_;
    Level level_[kDepth];
    int depth_ = 0;
    bool named_ = false;  // a name was written: its value comes next
};

#endif

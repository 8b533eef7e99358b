// The alias answers' writers.
#include "report_aliases.h"

#include "report_fmt.h"
#include "report_json.h"
#include "report_csv.h"
#include "terminal_text.h"

namespace {

using report_fmt::int_str;

// Right-aligns s with spaces: "120" in width 8 gets five of them. A longer text is kept whole, so
// a large number shifts its row rather than losing digits.
void pad(std::string& out, const std::string& s, size_t width) {
    if (s.size() < width) out.append(width - s.size(), ' ');
    out += s;
}

// The terminal flag stays at its default of false, so valid UTF-8 is copied byte for byte.
void quoted(std::string& out, const std::string& s) { json_append_string(out, s.data(), s.size()); }

}  // namespace

std::string aliases_text(const Analysis& a, int top, bool terminal) {
    const AliasAnswer& x = a.aliases;
    std::string out = "alias suggestions (characters an alias of " + int_str(kAliasLength) + " would save):\n";
    // A negative top becomes 0 before the cast, which would otherwise turn it into a huge limit.
    const size_t n = top < 0 ? 0 : static_cast<size_t>(top);
    // This tests the list and not n, so with top 0 and suggestions present neither this line nor a
    // row is written.
    if (x.suggestions.empty()) out += "  none: no line or prefix typed 3 times is long enough\n";
    for (size_t i = 0; i < x.suggestions.size() && i < n; ++i) {
        const AliasSuggestion& s = x.suggestions[i];
        out += "  ";
        pad(out, int_str(s.saved), 8);
        out += "  ";
        pad(out, int_str(s.count), 6);
        out += "x  " + shown_text(s.text, terminal) + "\n";
    }
    // With no aliases read the whole section is left out; "none" below therefore means that
    // aliases were read and none was typed in full. Unlike the suggestions, this list is not cut
    // at top.
    if (x.aliases > 0) {
        out += "typed in full although an alias covers it (" + int_str(static_cast<long long>(x.aliases)) +
               " aliases read):\n";
        if (x.covered.empty()) out += "  none\n";
        for (const AliasCovered& c : x.covered) {
            out += "  ";
            pad(out, int_str(c.saved), 8);
            out += "  ";
            pad(out, int_str(c.count), 6);
            out += "x  " + shown_text(c.alias.value, terminal) + "  (alias " +
                   shown_text(c.alias.name, terminal) + ")\n";
        }
    }
    return out;
}

std::string aliases_csv(const Analysis& a, bool terminal, bool safe) {
    const AliasAnswer& x = a.aliases;
    std::string out = "kind,text,count,saved,alias\r\n";
    for (const AliasSuggestion& s : x.suggestions) {
        out += "suggestion,";
        csv_append_text(out, s.text, terminal, safe);
        // The closing comma leaves the alias column empty, so both kinds of row have five fields.
        out += "," + int_str(s.count) + "," + int_str(s.saved) + ",\r\n";
    }
    for (const AliasCovered& c : x.covered) {
        out += "covered,";
        csv_append_text(out, c.alias.value, terminal, safe);
        out += "," + int_str(c.count) + "," + int_str(c.saved) + ",";
        csv_append_text(out, c.alias.name, terminal, safe);
        out += "\r\n";
    }
    return out;
}

// The text begins with a comma, so the caller must append it inside an open object that already
// has a member, and close that object itself.
std::string aliases_json_field(const Analysis& a) {
    const AliasAnswer& x = a.aliases;
    std::string out = ",\n\"aliases\": {\"read\": " + int_str(static_cast<long long>(x.aliases)) + ", \"suggestions\": [";
    for (size_t i = 0; i < x.suggestions.size(); ++i) {
        const AliasSuggestion& s = x.suggestions[i];
        // The line break comes with the first item, so an empty list stays "[]".
        out += i ? ",\n  " : "\n  ";
        out += "{\"text\": ";
        quoted(out, s.text);
        out += ", \"count\": " + int_str(s.count) + ", \"saved\": " + int_str(s.saved) + "}";
    }
    out += "], \"covered\": [";
    for (size_t i = 0; i < x.covered.size(); ++i) {
        const AliasCovered& c = x.covered[i];
        out += i ? ",\n  " : "\n  ";
        out += "{\"alias\": ";
        quoted(out, c.alias.name);
        out += ", \"value\": ";
        quoted(out, c.alias.value);
        out += ", \"count\": " + int_str(c.count) + ", \"saved\": " + int_str(c.saved) + "}";
    }
    out += "]}";
    return out;
}

// The --ignore list.
#include "report_ignore.h"

#include "analysis.h"
#include "report_fmt.h"

IgnoreList parse_ignore(const std::string& text) {
    IgnoreList list;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        size_t a = at, b = end;
        while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
        while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
        if (a < b) list.add(text.substr(a, b - a));
        at = end + 1;
    }
    return list;
}

IgnoreList ignore_from(const std::string* option, const std::string* env) {
    if (option) return parse_ignore(*option);
    if (env) return parse_ignore(*env);
    return IgnoreList{};
}

void apply_ignore(Analysis& data, const IgnoreList& list) {
    if (list.empty()) return;
    auto out = data.keys.begin();
    for (auto it = data.keys.begin(); it != data.keys.end(); ++it) {
        if (list.contains(it->key)) {
            data.ignored += it->count;
        } else {
            if (out != it) *out = std::move(*it);
            ++out;
        }
    }
    data.keys.erase(out, data.keys.end());
}

std::string ignored_line(const Analysis& data, const IgnoreList& list) {
    if (list.empty()) return std::string();
    std::string s = "ignored: " + report_fmt::int_str(data.ignored) + " commands (";
    for (size_t i = 0; i < list.keys.size(); ++i) {
        if (i) s += ", ";
        s += list.keys[i];
    }
    return s + ")\n";
}

// The --ignore list.
#include "report_ignore.h"

#include <unordered_set>

#include "analysis.h"
#include "report_fmt.h"

// Turns ignore text into a lookup list and takes matching keys out of a finished table.
// parse_ignore splits the text at commas, and of() drops repeats and sorts the rest into exact
// keys and prefixes, an order the binary searches in matches() depend on. apply_ignore then moves
// counts from the table to the ignored total, which ignored_line prints with the keys as given.
IgnoreList IgnoreList::of(const std::vector<std::string>& items) {
    IgnoreList list;
    std::unordered_set<std::string> seen;
    for (const std::string& item : items) {
        if (!seen.insert(item).second) continue;
        list.keys.push_back(item);
        if (!item.empty() && item.back() == '*')
            list.prefixes_.push_back(item.substr(0, item.size() - 1));
        else
            list.exact_.push_back(item);
    }
    std::sort(list.exact_.begin(), list.exact_.end());
    // Sorted, a prefix comes right before the ones it covers.
    std::sort(list.prefixes_.begin(), list.prefixes_.end());
    // Of "git", "git s" and "go", only "git" and "go" stay. A lookup tests a single prefix, so
    // with "git s" left in, "git z" would be tested against that one and miss "git".
    std::vector<std::string> kept;
    for (std::string& p : list.prefixes_)
        if (kept.empty() || p.compare(0, kept.back().size(), kept.back()) != 0) kept.push_back(std::move(p));
    list.prefixes_ = std::move(kept);
    return list;
}

IgnoreList parse_ignore(const std::string& text) {
    std::vector<std::string> items;
    size_t at = 0;
    // The end of the text counts as one more, empty item; end + 1 then passes size() and stops the
    // loop.
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        size_t a = at, b = end;
        while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
        while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
        if (a < b) items.push_back(text.substr(a, b - a));
        at = end + 1;
    }
    return IgnoreList::of(items);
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
            // Until the first removal both iterators are equal, and moving a key onto itself could
            // lose its string.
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

// The --ignore list: command keys left out of the table.
#ifndef CMDLENS_REPORT_IGNORE_H
#define CMDLENS_REPORT_IGNORE_H

#include <string>
#include <algorithm>
#include <string_view>
#include <vector>

struct Analysis;

// Keys as the report shows them, compared byte for byte ("git" does not
// match "git status"); an item that ends in `*` matches every key that
// starts with the bytes before it ("git*": "git", "git status", "gitk").
// The scan asks for every entry, so a lookup costs a binary search however
// long the list is: lists of thousands of keys (generated ones) meet
// histories of millions of lines.
struct IgnoreList {
    std::vector<std::string> keys;  // in the order given, no duplicates, `*` kept

    bool empty() const { return keys.empty(); }
    // Makes a list of `items` in their order, the repeats dropped.
    static IgnoreList of(const std::vector<std::string>& items);

    bool contains(const std::string& key) const { return matches(key.data(), key.size()); }
    bool matches(const char* key, size_t n) const {
        if (keys.empty()) return false;
        const std::string_view k(key, n);
        auto e = std::lower_bound(exact_.begin(), exact_.end(), k,
                                  [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
        if (e != exact_.end() && std::string_view(*e) == k) return true;
        // No prefix starts another, so only the last one not above the key
        // can be its start.
        auto p = std::upper_bound(prefixes_.begin(), prefixes_.end(), k,
                                  [](std::string_view b, const std::string& a) { return b < std::string_view(a); });
        if (p == prefixes_.begin()) return false;
        --p;
        return p->size() <= n && k.compare(0, p->size(), *p) == 0;
    }

private:
    std::vector<std::string> exact_;     // sorted
    std::vector<std::string> prefixes_;  // sorted, none the start of another
};

// A comma-separated list: "ls,cd,git status". Blanks around an item are
// dropped (a key never starts or ends with one), as are empty items.
IgnoreList parse_ignore(const std::string& text);

// The option wins over the CMDLENS_IGNORE value, even when it is empty
// (--ignore= drops the default); null: not given / not set.
IgnoreList ignore_from(const std::string* option, const std::string* env);

// Takes the listed keys out of the table and adds their counts to
// data.ignored. The scan leaves ignored commands out of the hours, weekdays
// and days itself (ScanSettings::ignore); this mends a table alone.
void apply_ignore(Analysis& data, const IgnoreList& list);

// "ignored: 300 commands (ls, cd)\n", or "" when the list is empty.
std::string ignored_line(const Analysis& data, const IgnoreList& list);

#endif

// The --ignore list: command keys left out of the table.
#ifndef CMDLENS_REPORT_IGNORE_H
#define CMDLENS_REPORT_IGNORE_H

#include <string>
#include <unordered_set>
#include <vector>

struct Analysis;

// Keys as the report shows them, compared byte for byte ("git" does not
// match "git status"; list both to drop both).
// A lookup costs the same however long the list is: lists of thousands of
// keys (generated ones) meet tables of millions.
struct IgnoreList {
    std::vector<std::string> keys;  // in the order given, no duplicates
    std::unordered_set<std::string> set;  // the same keys, for lookups

    bool empty() const { return keys.empty(); }
    bool contains(const std::string& key) const { return set.count(key) != 0; }
    // Appends `key` unless it is listed already.
    void add(const std::string& key) {
        if (set.insert(key).second) keys.push_back(key);
    }
};

// A comma-separated list: "ls,cd,git status". Blanks around an item are
// dropped (a key never starts or ends with one), as are empty items.
IgnoreList parse_ignore(const std::string& text);

// The option wins over the CMDLENS_IGNORE value, even when it is empty
// (--ignore= drops the default); null: not given / not set.
IgnoreList ignore_from(const std::string* option, const std::string* env);

// Takes the listed keys out of the table and adds their counts to
// data.ignored. Hours, weekdays and days keep them: they count commands.
void apply_ignore(Analysis& data, const IgnoreList& list);

// "ignored: 300 commands (ls, cd)\n", or "" when the list is empty.
std::string ignored_line(const Analysis& data, const IgnoreList& list);

#endif

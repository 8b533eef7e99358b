// Alias files and the savings of lines and prefixes.
#include "aliases.h"

#include <algorithm>
#include <cstring>

#include "smart_keys.h"

namespace {

// This comes to 5 characters, so a listed text saves at least 3 each time it is typed.
constexpr size_t kMinLength = kAliasLength + 3;  // shorter lines save too little to list
constexpr long long kMinCount = 3;
constexpr int kPrefixWords = 3;

bool blank(char c) { return c == ' ' || c == '\t'; }

// The next shell word at `i` with its quotes taken off.
std::string word(const std::string& s, size_t& i) {
    while (i < s.size() && blank(s[i])) ++i;
    std::string w;
    // `q` is the quote now open, or 0 outside quotes. A backslash is an ordinary character within
    // single quotes, so `'it'\''s'` reads as: it, an escaped quote, s, giving `it's`. A quote left
    // open runs to the end of the line.
    char q = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (q) {
            if (c == q) q = 0;
            else if (c == '\\' && q == '"' && i + 1 < s.size()) w += s[++i];
            else w += c;
        } else if (c == '\'' || c == '"') {
            q = c;
        } else if (c == '\\' && i + 1 < s.size()) {
            w += s[++i];
        } else if (blank(c) || c == ';' || c == '#') {
            // `i` stays on the character that ended the word, so the callers see a `;` or `#`
            // themselves and stop there. An `=` does not end a word, which is why name=value
            // arrives in one piece.
            break;
        } else {
            w += c;
        }
    }
    return w;
}

// Blanks at the edges are cut because finish() looks up prefixes that end with a word's last
// character: a value kept as `sudo ` with its blank would match no such prefix. A value of blanks
// alone is dropped.
void add_alias(std::vector<Alias>& out, const std::string& name, const std::string& value) {
    const size_t from = value.find_first_not_of(" \t");
    const std::string v = from == std::string::npos ? std::string() : value.substr(from, value.find_last_not_of(" \t") - from + 1);
    if (name.empty() || v.empty()) return;
    out.push_back(Alias{name, v});
}

}  // namespace

// Aliases are appended to `out`, which is not cleared, and both refusals come before the first one
// is added. A name defined twice is kept twice.
bool parse_aliases(const std::string& text, std::vector<Alias>& out, std::string& error) {
    if (text.size() > kMaxAliasFile) {
        error = "more than 4 MB: not an alias file";
        return false;
    }
    if (std::memchr(text.data(), '\0', text.size())) {
        error = "binary data (NUL bytes): not an alias file";
        return false;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        size_t i = 0;
        // A commented-out line gives an empty first word, since `#` ends the word at once, and so
        // matches neither form below.
        const std::string first = word(line, i);
        if (first == "alias") {
            // bash, zsh: name=value ...; fish: name value, or name=value.
            std::vector<std::string> words;
            while (i < line.size()) {
                while (i < line.size() && blank(line[i])) ++i;
                // This test also keeps the loop moving: word() does not step over `;` or `#`, so
                // calling it on one of them would add empty words without end.
                if (i >= line.size() || line[i] == ';' || line[i] == '#') break;
                words.push_back(word(line, i));
            }
            size_t k = 0;
            while (k < words.size() && !words[k].empty() && words[k][0] == '-') ++k;  // -g, -s, --save
            // No `=` in the first word after the options means the fish form, where the next word
            // is the value: `alias ll 'ls -l'` gives ll and `ls -l`. A lone name adds nothing.
            if (k < words.size() && words[k].find('=') == std::string::npos) {
                if (k + 1 < words.size()) add_alias(out, words[k], words[k + 1]);
                continue;
            }
            for (; k < words.size(); ++k) {
                // The split is at the first `=`, so a value may hold more of them, as in `gl='git
                // log --format=%h'`.
                const size_t eq = words[k].find('=');
                if (eq != std::string::npos && eq > 0) add_alias(out, words[k].substr(0, eq), words[k].substr(eq + 1));
            }
        } else if (first == "abbr") {
            std::string name, value;
            std::vector<std::string> rest;
            while (i < line.size()) {
                while (i < line.size() && blank(line[i])) ++i;
                if (i >= line.size() || line[i] == ';' || line[i] == '#') break;
                std::string w = word(line, i);
                // Words starting with a dash are options just until the name is found; after that
                // they belong to the value. `abbr -a gl git log -5` gives gl and `git log -5`.
                if (!w.empty() && w[0] == '-' && rest.empty()) {
                    // Only the forms that add one: -a, --add, and options without a value.
                    if (w == "-e" || w == "--erase" || w == "-l" || w == "--list" || w == "-s" || w == "--show" ||
                        w == "-r" || w == "--rename" || w == "-q" || w == "--query")
                        break;
                    // The option's value is read and dropped here, or it would be taken for the
                    // abbreviation's name.
                    if (w == "--position" || w == "--set-cursor" || w == "--function" || w == "--regex" || w == "-f")
                        word(line, i);
                    continue;
                }
                rest.push_back(w);
            }
            if (rest.size() >= 2) {
                std::string v = rest[1];
                for (size_t k = 2; k < rest.size(); ++k) v += " " + rest[k];
                add_alias(out, rest[0], v);
            }
        }
    }
    return true;
}

void AliasTally::add(const std::string& line) {
    const std::string key = full_key(line);
    if (!key.empty()) ++lines_[key];
}

// Only the counts are merged. finish() judges them by this object's own aliases, not by those of
// `part`.
void AliasTally::absorb(const AliasTally& part) {
    for (const auto& e : part.lines_) lines_[e.first] += e.second;
}

AliasAnswer AliasTally::finish() {
    AliasAnswer a;
    a.aliases = aliases_.size();
    // A line is covered by an alias whose value is the line or its start
    // at a word's end; the longest such value wins.
    std::unordered_map<std::string, long long> uses;
    std::vector<long long> covered(aliases_.size(), 0), covered_saved(aliases_.size(), 0);
    std::unordered_map<std::string, size_t> by_value;
    // An alias no shorter than its value saves nothing and is left out, so its lines can still be
    // suggested. When two aliases share a value, emplace keeps the first.
    for (size_t k = 0; k < aliases_.size(); ++k)
        if (aliases_[k].value.size() > aliases_[k].name.size()) by_value.emplace(aliases_[k].value, k);
    for (const auto& e : lines_) {
        const std::string& line = e.first;
        std::vector<size_t> ends;  // where the first words end
        // For `git commit -m x` the ends are 3, 10 and 13. Words are split at blanks alone,
        // without regard to quotes.
        for (size_t i = 0; i < line.size() && static_cast<int>(ends.size()) < kPrefixWords;) {
            while (i < line.size() && !blank(line[i])) ++i;
            ends.push_back(i);
            while (i < line.size() && blank(line[i])) ++i;
        }
        bool is_covered = false;
        // The whole line is tried first, which lets a value of more than kPrefixWords words match.
        // A `hit` equal to aliases_.size() means none was found.
        auto it = by_value.find(line);
        size_t hit = it != by_value.end() ? it->second : aliases_.size();
        // The prefixes are tried from the longest down: with g=`git` and gc=`git commit`, the line
        // `git commit -m x` goes to gc.
        for (size_t k = ends.size(); hit == aliases_.size() && k-- > 0;) {
            auto p = by_value.find(line.substr(0, ends[k]));
            if (p != by_value.end()) hit = p->second;
        }
        if (hit < aliases_.size()) {
            is_covered = true;
            covered[hit] += e.second;
            covered_saved[hit] += e.second * static_cast<long long>(aliases_[hit].value.size() - aliases_[hit].name.size());
        }
        // A covered line adds nothing to `uses`, so neither it nor its prefixes gain weight as
        // suggestions.
        if (is_covered) continue;
        // A text is used by the lines that are it or start with it and a blank.
        uses[line] += e.second;
        // An end at the line's own length is skipped because the full line was counted just above.
        // `git status` typed 4 times adds 4 to itself and 4 to `git`.
        for (size_t end : ends)
            if (end < line.size()) uses[line.substr(0, end)] += e.second;
    }
    // `git status` used 4 times saves 4 * (10 - 2) = 32; `git` is dropped for its length, however
    // often it was typed.
    for (const auto& u : uses)
        if (u.first.size() >= kMinLength && u.second >= kMinCount)
            a.suggestions.push_back(
                AliasSuggestion{u.first, u.second, u.second * (static_cast<long long>(u.first.size()) - kAliasLength)});
    // Ties are settled by text because the map's iteration order is unspecified and would
    // otherwise show in the report.
    std::sort(a.suggestions.begin(), a.suggestions.end(), [](const AliasSuggestion& x, const AliasSuggestion& y) {
        if (x.saved != y.saved) return x.saved > y.saved;
        return x.text < y.text;
    });
    for (size_t k = 0; k < aliases_.size(); ++k)
        if (covered[k] > 0) a.covered.push_back(AliasCovered{aliases_[k], covered[k], covered_saved[k]});
    std::sort(a.covered.begin(), a.covered.end(), [](const AliasCovered& x, const AliasCovered& y) {
        if (x.saved != y.saved) return x.saved > y.saved;
        return x.alias.name < y.alias.name;
    });
    return a;
}

// Alias suggestions: the command lines and prefixes typed most often,
// ranked by the characters an alias would save, and the lines typed in
// full although one of the user's aliases covers them.
#ifndef CMDLENS_ALIASES_H
#define CMDLENS_ALIASES_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

struct Alias {
    std::string name;
    std::string value;
};

// The length an alias is counted with when its savings are weighed.
constexpr long long kAliasLength = 2;

// Reads bash and zsh `alias name='value'` (several on a line, -g too) and
// fish `alias name 'value'`, `alias name=value` and `abbr [-a|--add] name
// value` lines; other lines are skipped. False with `error` set when the
// text is not an alias file at all: NUL bytes, or more than kMaxAliasFile bytes.
constexpr size_t kMaxAliasFile = 4 << 20;
bool parse_aliases(const std::string& text, std::vector<Alias>& out, std::string& error);

struct AliasSuggestion {
    std::string text;     // the line or prefix
    long long count = 0;  // times typed (a prefix: lines that start with it)
    long long saved = 0;  // characters an alias of kAliasLength would save
};

struct AliasCovered {
    Alias alias;
    long long count = 0;  // lines typed that the alias covers
    long long saved = 0;  // characters it would have saved
};

struct AliasAnswer {
    std::vector<AliasSuggestion> suggestions;  // most saved first
    std::vector<AliasCovered> covered;         // most saved first
    size_t aliases = 0;                        // read from the file
};

class AliasTally {
public:
    explicit AliasTally(std::vector<Alias> aliases) : aliases_(std::move(aliases)) {}
    // One counted command line.
    void add(const std::string& line);
    // Adds the lines `part` counted (a later piece of the history).
    void absorb(const AliasTally& part);
    AliasAnswer finish();

private:
    std::vector<Alias> aliases_;
    std::unordered_map<std::string, long long> lines_;
};

#endif

// The key rules a report can count by: the default one (first word, and
// the second for a few tools), the smart one that reads through the
// prefixes hiding the real command, and whole lines; and the cutting of a
// line into the commands of its pipelines and lists.
#ifndef CMDLENS_SMART_KEYS_H
#define CMDLENS_SMART_KEYS_H

#include <string>
#include <unordered_map>
#include <vector>

enum class KeyRule { kDefault, kSmart, kFull };

// "default", "smart", "full"; false for anything else.
bool key_rule_from_name(const std::string& name, KeyRule& rule);

// The tools whose subcommand belongs to the key, with the user's own
// (CMDLENS_SUBCOMMANDS: names split at commas or blanks).
// Its lookups of the prefix and tool tables are made once, here.
struct SubcommandTools {
    SubcommandTools();
    std::vector<std::string> extra;
    static SubcommandTools with_user_list(const std::string& list);
    bool contains(const std::string& program) const;
    // The index of a program in the prefix table, or of a tool in the
    // tool table; -1 for none.
    int prefix_index(const std::string& name) const;
    int tool_index(const std::string& name) const;

private:
    std::unordered_map<std::string, int> prefixes_, tools_;
};

// The key of a command line by the smart rule: assignments, env, sudo,
// doas, command, exec, time, nohup, nice and xargs with their options are
// read through; a path to a program counts as its name; a subcommand
// tool's global options are skipped to reach its subcommand. "" for a
// line with no command. At most 511 bytes.
std::string smart_key(const std::string& line, const SubcommandTools& tools);

// The whole line without the blanks around it, at most 511 bytes.
std::string full_key(const std::string& line);

// The key of `line` by `rule`.
std::string key_by_rule(const std::string& line, KeyRule rule, const SubcommandTools& tools);

// The commands of a line's pipelines and lists: the line cut at |, |&,
// &&, ||, ; and & outside quotes, $(...), `...` and parentheses. Blank
// pieces are left out.
std::vector<std::string> line_segments(const std::string& line);

#endif

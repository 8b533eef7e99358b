// The smart key rule: a command line's words, read through its prefixes
// to the program and, for the subcommand tools, to the subcommand.
#include "smart_keys.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "command_table.h"
#include "history_entries.h"

namespace {

// Words enough for any prefix chain a person types; the rest of a long
// line is not looked at.
constexpr size_t kMaxWords = 48;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The line's words as the shell splits them, quotes and backslashes taken
// off, each split only when it is asked for: most keys need two or three.
class Words {
public:
    explicit Words(const std::string& s) : s_(s) {}

    // Whether word i exists (at most kMaxWords are read).
    bool has(size_t i) {
        while (w_.size() <= i && split_next()) {
        }
        return i < w_.size();
    }
    const std::string& operator[](size_t i) const { return w_[i]; }

private:
    bool split_next() {
        while (at_ < s_.size() && blank(s_[at_])) ++at_;
        if (at_ == s_.size() || w_.size() >= kMaxWords) return false;
        std::string w;
        char quote = 0;
        for (; at_ < s_.size(); ++at_) {
            const char c = s_[at_];
            if (quote) {
                if (c == quote) quote = 0;
                else if (c == '\\' && quote == '"' && at_ + 1 < s_.size()) w += s_[++at_];
                else w += c;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '\\' && at_ + 1 < s_.size()) {
                w += s_[++at_];
            } else if (blank(c)) {
                break;
            } else {
                w += c;
            }
        }
        w_.push_back(std::move(w));
        return true;
    }

    const std::string& s_;
    size_t at_ = 0;
    std::vector<std::string> w_;
};

bool is_assignment(const std::string& w) {
    const size_t eq = w.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    if (!(std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_')) return false;
    for (size_t i = 1; i < eq; ++i)
        if (!(std::isalnum(static_cast<unsigned char>(w[i])) || w[i] == '_')) return false;
    return true;
}

// Whether `opt` is among the space-separated `list`.
bool listed(const char* list, const std::string& opt) {
    const size_t n = opt.size();
    for (const char* p = list; *p;) {
        const char* e = std::strchr(p, ' ');
        const size_t len = e ? static_cast<size_t>(e - p) : std::strlen(p);
        if (len == n && std::memcmp(p, opt.data(), n) == 0) return true;
        if (!e) break;
        p = e + 1;
    }
    return false;
}

// A program and the options of it that take the next word as their value
// (a short one also glued on, "-uroot"; a long one also as "--opt=value").
struct Prefix {
    const char* name;
    const char* valued;
    bool assignments;  // assignments may follow its options (env, sudo)
};

const Prefix kPrefixes[] = {
    {"env", "-u --unset -C --chdir -S --split-string", true},
    {"sudo", "-u --user -g --group -h --host -p --prompt -C --close-from -D --chdir -r --role -t --type "
             "-U --other-user -T --command-timeout -R --chroot", true},
    {"doas", "-u -C", true},
    {"command", "", false},
    {"exec", "-a", false},
    {"time", "-f --format -o --output", false},
    {"nohup", "", false},
    {"nice", "-n --adjustment", false},
    {"ionice", "-c --class -n --classdata -p --pid -t", false},
    {"xargs", "-I -L -n -P -s -d -E -a --arg-file --delimiter --max-lines --max-args --max-procs --max-chars "
              "--eof --replace --process-slot-var", false},
    {"stdbuf", "-i -o -e --input --output --error", false},
    {"builtin", "", false},
};

// The global options of the subcommand tools that take a value.
struct Tool {
    const char* name;
    const char* valued;
};

const Tool kTools[] = {
    {"git", "-C -c --git-dir --work-tree --namespace --super-prefix --config-env --exec-path"},
    {"docker", "-c --context -H --host --config -l --log-level --tlscacert --tlscert --tlskey"},
    {"kubectl", "-n --namespace --context --kubeconfig --cluster --user -s --server --token --as --as-group "
                "--request-timeout -l --selector"},
    {"cargo", "-C --config -Z --color"},
    {"npm", "--prefix -w --workspace --registry --loglevel"},
    {"systemctl", "-H --host -M --machine -t --type -p --property -s --signal --state --root"},
    {"journalctl", "-u --unit -n --lines -p --priority -S --since -U --until -t --identifier -o --output -D "
                   "--directory -M --machine -g --grep --user-unit -b --boot --file"},
    {"go", "-C"},
    {"apt", "-o --option -c --config-file -t --target-release"},
    {"apt-get", "-o --option -c --config-file -t --target-release"},
    {"brew", ""},
    {"pip", "--python -r --requirement --index-url -i --log --proxy --cache-dir"},
    {"pip3", "--python -r --requirement --index-url -i --log --proxy --cache-dir"},
    {"terraform", ""},
    {"helm", "-n --namespace --kube-context --kubeconfig --registry-config --repository-config"},
    {"gh", "-R --repo"},
    {"yarn", "--cwd"},
    {"pnpm", "-C --dir --filter -F"},
    {"dotnet", ""},
    {"az", "--subscription --output -o --query"},
    {"aws", "--profile --region --output --endpoint-url --query --cli-read-timeout --cli-connect-timeout"},
    {"gcloud", "--project --account --configuration --format --verbosity --impersonate-service-account"},
};


// Skips the options of a program at `i` (words from `i` on): "--" ends
// them; a valued option takes the next word unless glued on.
void skip_options(Words& w, size_t& i, const char* valued, bool numbers_too) {
    while (w.has(i)) {
        const std::string& a = w[i];
        if (a == "--") {
            ++i;
            return;
        }
        if (a.size() < 2 || a[0] != '-') {
            // nice's old "-N" form starts with a dash too; "+toolchain" (cargo) is an option as well.
            if (numbers_too && a.size() > 1 && a[0] == '+') {
                ++i;
                continue;
            }
            return;
        }
        ++i;
        if (a.find('=') != std::string::npos) continue;
        if (listed(valued, a) && w.has(i)) ++i;
    }
}

std::string base_name(const std::string& w) {
    const size_t slash = w.find_last_of('/');
    if (slash == std::string::npos || slash + 1 == w.size()) return w;
    return w.substr(slash + 1);
}

std::string cut(std::string key) {
    if (key.size() > static_cast<size_t>(kMaxKeyLen)) key.resize(static_cast<size_t>(kMaxKeyLen));
    return key;
}

}  // namespace

bool key_rule_from_name(const std::string& name, KeyRule& rule) {
    if (name == "default") rule = KeyRule::kDefault;
    else if (name == "smart") rule = KeyRule::kSmart;
    else if (name == "full") rule = KeyRule::kFull;
    else return false;
    return true;
}

SubcommandTools::SubcommandTools() {
    for (size_t i = 0; i < sizeof kPrefixes / sizeof *kPrefixes; ++i) prefixes_.emplace(kPrefixes[i].name, static_cast<int>(i));
    for (size_t i = 0; i < sizeof kTools / sizeof *kTools; ++i) tools_.emplace(kTools[i].name, static_cast<int>(i));
}

int SubcommandTools::prefix_index(const std::string& name) const {
    auto it = prefixes_.find(name);
    return it == prefixes_.end() ? -1 : it->second;
}

int SubcommandTools::tool_index(const std::string& name) const {
    auto it = tools_.find(name);
    return it == tools_.end() ? -1 : it->second;
}

SubcommandTools SubcommandTools::with_user_list(const std::string& list) {
    SubcommandTools t;
    std::string w;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (c == ',' || blank(c)) {
            if (!w.empty()) t.extra.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    return t;
}

bool SubcommandTools::contains(const std::string& program) const {
    return tool_index(program) >= 0 || std::find(extra.begin(), extra.end(), program) != extra.end();
}

std::string smart_key(const std::string& line, const SubcommandTools& tools) {
    Words w(line);
    size_t i = 0;
    // Prefixes in any order and number: "sudo -E env X=1 nice -n 5 make".
    for (;;) {
        while (w.has(i) && is_assignment(w[i])) ++i;
        if (!w.has(i)) return std::string();
        const std::string name = base_name(w[i]);
        const int pi = tools.prefix_index(name);
        if (pi < 0) break;
        const Prefix* p = &kPrefixes[pi];
        // A prefix alone ("sudo", "time") is the command.
        size_t j = i + 1;
        skip_options(w, j, p->valued, false);
        if (p->assignments)
            while (w.has(j) && is_assignment(w[j])) ++j;
        if (!w.has(j)) return cut(name);
        i = j;
    }
    const std::string program = base_name(w[i]);
    if (program.empty()) return std::string();
    if (!tools.contains(program)) return cut(program);
    const int ti = tools.tool_index(program);
    const Tool* t = ti >= 0 ? &kTools[ti] : nullptr;
    size_t j = i + 1;
    skip_options(w, j, t ? t->valued : "", true);
    if (!w.has(j) || w[j].empty()) return cut(program);
    return cut(program + " " + w[j]);
}

std::string full_key(const std::string& line) {
    const size_t from = line.find_first_not_of(" \t");
    if (from == std::string::npos) return std::string();
    const size_t to = line.find_last_not_of(" \t");
    return cut(line.substr(from, to - from + 1));
}

std::string key_by_rule(const std::string& line, KeyRule rule, const SubcommandTools& tools) {
    if (rule == KeyRule::kSmart) return smart_key(line, tools);
    if (rule == KeyRule::kFull) return full_key(line);
    return default_key(line);
}

std::vector<std::string> line_segments(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    char quote = 0;
    int depth = 0;        // $( ), ( ) and ` ` nesting
    bool backtick = false;
    auto push = [&] {
        if (cur.find_first_not_of(" \t") != std::string::npos) out.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            cur += c;
            if (c == quote) quote = 0;
            else if (c == '\\' && quote == '"' && i + 1 < s.size()) cur += s[++i];
            continue;
        }
        if (c == '\\' && i + 1 < s.size()) {
            cur += c;
            cur += s[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            cur += c;
            continue;
        }
        if (c == '`') {
            backtick = !backtick;
            cur += c;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        const bool top = depth == 0 && !backtick;
        if (top && (c == '|' || c == ';' || c == '&')) {
            // ">&2", "&>file" and "2>&1" are redirections, not list operators.
            const bool redirect = c == '&' && ((i > 0 && (s[i - 1] == '>' || s[i - 1] == '<')) ||
                                              (i + 1 < s.size() && s[i + 1] == '>'));
            if (!redirect) {
                push();
                if (i + 1 < s.size() && (s[i + 1] == c || (c == '|' && s[i + 1] == '&'))) ++i;
                continue;
            }
        }
        cur += c;
    }
    push();
    return out;
}

// The answers' options.
#include "logic_answers.h"

#include <cstdio>
#include <cstring>

#include "vx_os.h"

// The number is held to 604800 after each digit, before the unit applies, so neither the running
// sum nor the later multiplication by up to 3600 can overflow. `seconds` is written before the
// last range test, so a refused `0m` still leaves 0 in it.
bool parse_gap(const std::string& v, long long& seconds) {
    if (v.empty()) return false;
    size_t i = 0;
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > 7LL * 86400) return false;
    }
    if (i == 0) return false;
    long long unit = 60;
    // A single character after the digits has to be the unit, and no character keeps the 60 set
    // above: `2h` gives 7200 and `90` gives 5400, while `1h30` reaches the refusal below.
    if (i + 1 == v.size()) {
        if (v[i] == 's') unit = 1;
        else if (v[i] == 'm') unit = 60;
        else if (v[i] == 'h') unit = 3600;
        else return false;
    } else if (i != v.size()) {
        return false;
    }
    seconds = n * unit;
    // The limit in the loop was on the bare number, so the product needs its own test: `200h`
    // passes the loop but is 720000 seconds, more than 604800.
    return seconds > 0 && seconds <= 7LL * 86400;
}

namespace {

// The user's alias file, refused when it is plainly none.
bool read_aliases(const std::string& path, std::vector<Alias>& out, std::string& why) {
    std::string reason;
    std::FILE* f = vx_open_input(path.c_str(), reason);
    if (!f) {
        why = "cmdlens: cannot open " + path + ": " + reason;
        return false;
    }
    std::string text;
    char buf[1 << 16];
    // Reading stops with the chunk that takes the text past kMaxAliasFile, so at most one buffer
    // more than the limit is held, and parse_aliases still sees a text long enough to refuse.
    size_t got;
    while (text.size() <= kMaxAliasFile && (got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    // Standard input belongs to the process and stays open.
    if (f != stdin) std::fclose(f);
    std::string error;
    if (!parse_aliases(text, out, error)) {
        why = "cmdlens: error: --aliases " + path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

// True means that no value was refused, not that the name was known: a name matching none of these
// leaves `a` as it was. --aliases just stores its path here; prepare_answers opens the file later.
bool take_answer_option(const char* name, const std::string& v, Answers& a, std::string& why) {
    if (!std::strcmp(name, "--doctor")) a.doctor = true;
    else if (!std::strcmp(name, "--durations")) a.durations = true;
    else if (!std::strcmp(name, "--sessions")) a.sessions = true;
    else if (!std::strcmp(name, "--segments")) a.segments = true;
    else if (!std::strcmp(name, "--suggest-aliases")) a.suggest_aliases = true;
    else if (!std::strcmp(name, "--aliases")) a.suggest_aliases = true, a.aliases_path = v;
    else if (!std::strcmp(name, "--keys")) {
        if (!key_rule_from_name(v, a.keys)) {
            why = "cmdlens: error: invalid --keys '" + v + "' (want default, smart or full)";
            return false;
        }
    } else if (!std::strcmp(name, "--session-gap")) {
        if (!parse_gap(v, a.session_gap)) {
            why = "cmdlens: error: invalid --session-gap '" + v + "' (want N followed by s, m or h, up to 7 days)";
            return false;
        }
    }
    return true;
}

// The refusals that need no file come first, so an alias file is read only once the CSV and window
// checks have passed. After a false return `a` may be partly filled.
bool prepare_answers(Answers& a, bool csv, bool csv_durations, bool csv_sessions, long long now, const LocalZone& zone,
                     std::string& why) {
    if (csv && a.doctor) {
        why = "cmdlens: error: --doctor has no CSV form (use --json)";
        return false;
    }
    if (a.compare) {
        const WindowResult wa = compare_window(a.compare_a_name, now, zone);
        // The comma stores the message first and then yields false as the return value.
        if (!wa.ok) return why = wa.error, false;
        const WindowResult wb = compare_window(a.compare_b_name, now, zone);
        if (!wb.ok) return why = wb.error, false;
        a.compare_a = wa.window;
        a.compare_b = wb.window;
    }
    if (!a.aliases_path.empty() && !read_aliases(a.aliases_path, a.aliases, why)) return false;
    if (csv_durations) a.durations = true;
    if (csv_sessions) a.sessions = true;
    std::string tools;
    // The variable is looked up for smart keys alone; under another rule `subcommands` keeps what
    // it had.
    if (a.keys == KeyRule::kSmart && vx_getenv_utf8("CMDLENS_SUBCOMMANDS", tools)) a.subcommands = tools;
    return true;
}

std::string untimed_note(const Analysis& a) {
    const Answers& q = a.query.answers;
    // Untimed commands that were left out count as commands here: a total of 0 with 12 left out
    // still gets the note, while an empty history gets none.
    if (!(q.by_hour || q.by_weekday || q.calendar) || a.with_ts > 0 || a.total + a.untimed_left_out == 0 || q.doctor)
        return std::string();
    bool bash = false, zsh = false, fish = false;
    for (const FileRead& r : a.reads) {
        if (r.shell == Shell::kZsh) zsh = true;
        else if (r.shell == Shell::kFish) fish = true;
        else bash = true;
    }
    std::string how;
    if (bash) how += "; bash: put HISTTIMEFORMAT='%F %T ' in ~/.bashrc";
    if (zsh) how += "; zsh: put 'setopt EXTENDED_HISTORY INC_APPEND_HISTORY_TIME' in ~/.zshrc";
    if (fish) how += "; fish times every command, so this file was written by another program";
    return "cmdlens: note: no command in this history has a time, so the hours, weekdays and calendar are empty" + how +
           " (commands typed from then on get times)";
}

bool compare_filled(const Analysis& a, std::string& why) {
    const CompareAnswer& c = a.compare;
    if (c.total_a > 0 && c.total_b > 0) return true;
    // When both windows are empty, the message names A.
    const bool a_empty = c.total_a == 0;
    why = "cmdlens: --compare: window " + std::string(a_empty ? "A " : "B ") + (a_empty ? c.a_name : c.b_name) +
          " holds no command with a time";
    return false;
}

// Histories written by the real bash, zsh and fish (tests/fixtures): cmdlens
// counts the entries each shell itself reads back from its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "scanner.h"
#include "vxtest.h"

namespace {

// The oracle's TEXT field: "\\" a backslash, "\n" a newline, "\t" a tab.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The key of a command, written out from the rule: the first word of its
// first line that is not blank, with the second one after the tools that
// take a subcommand.
std::string key_of(const std::string& text) {
    std::string line;
    for (size_t at = 0; at <= text.size();) {
        const size_t nl = std::min(text.find('\n', at), text.size());
        line = text.substr(at, nl - at);
        if (line.find_first_not_of(" \t") != std::string::npos) break;
        at = nl + 1;
    }
    std::vector<std::string> words;
    size_t at = 0;
    while (words.size() < 2) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        const size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    if (words.empty()) return "";
    std::string key = words[0];
    for (const char* t : {"sudo", "git", "docker", "kubectl", "cargo", "npm", "systemctl"})
        if (key == t && words.size() > 1) key += " " + words[1];
    return key.substr(0, 511);
}

struct Oracle {
    int total = 0;
    int with_ts = 0;
    std::vector<int> hours = std::vector<int>(24, 0);
    std::vector<std::pair<std::string, int>> keys;  // first-seen order
};

Oracle read_oracle(const std::string& path) {
    Oracle o;
    for (const std::string& line : vxtest::lines(vxtest::read_file(path))) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key = key_of(unescape(line.substr(tab + 1)));
        if (key.empty()) continue;
        ++o.total;
        bool found = false;
        for (auto& k : o.keys)
            if (k.first == key) {
                ++k.second;
                found = true;
            }
        if (!found) o.keys.emplace_back(key, 1);
        if (line.compare(0, tab, "-") != 0) {
            const std::time_t t = static_cast<std::time_t>(std::stoll(line.substr(0, tab)));
            std::tm tm;
            localtime_r(&t, &tm);
            ++o.hours[tm.tm_hour];
            ++o.with_ts;
        }
    }
    return o;
}

TEST(HistoryFixtures, CountsEqualWhatTheShellReadsBack) {
    struct Case {
        const char* name;
        Shell shell;
        const char* copy_as;  // read under this file name instead (empty: in place)
    };
    const Case cases[] = {
        {"bash-lithist", Shell::kAuto, ""},
        {"bash-cmdhist", Shell::kAuto, ""},
        {"bash-edges", Shell::kAuto, ""},
        {"bash-truncated", Shell::kAuto, ""},  // starts untimed: one entry a line
        {"zsh-extended", Shell::kAuto, ""},
        {"zsh-plain", Shell::kZsh, ""},
        {"zsh-plain", Shell::kAuto, ".zsh_history"},
        {"fish", Shell::kAuto, ""},
        {"fish-edges", Shell::kAuto, ""},
        // Written by hand, read back by the shell its name gives.
        {"hand/bash-untimed-first", Shell::kAuto, ""},
        {"hand/bash-blank-under-stamp", Shell::kAuto, ""},
        {"hand/bash-comment-stamp", Shell::kAuto, ""},
        {"hand/bash-odd-stamps", Shell::kAuto, ""},
        {"hand/bash-after-2038", Shell::kAuto, ""},
        {"hand/zsh-empty-first-line", Shell::kAuto, ""},
        {"hand/zsh-plain-then-extended", Shell::kAuto, ""},
        {"hand/zsh-plain-then-extended", Shell::kAuto, ".zsh_histfile"},
        {"hand/zsh-after-2038", Shell::kAuto, ""},
        {"hand/fish-empty-first-line", Shell::kAuto, ""},
        {"hand/fish1", Shell::kFish, ""},
    };
    vxtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.copy_as);
        const std::string base = vxtest::source_dir() + "/tests/fixtures/" + c.name;
        std::string path = base + ".history";
        if (*c.copy_as) path = dir.write(c.copy_as, vxtest::read_file(path));
        const Oracle want = read_oracle(base + ".expected");
        ASSERT_GT(want.total, 1);
        Stats st;
        std::string error;
        ASSERT_EQ(scan_file(st, path.c_str(), error, {}, c.shell), ScanEnd::kRead) << error;
        EXPECT_EQ(st.total, want.total);
        EXPECT_EQ(st.with_ts, want.with_ts);
        EXPECT_EQ(std::vector<int>(st.hours, st.hours + 24), want.hours);
        std::vector<std::pair<std::string, int>> got;
        for (int i = 0; i < st.ncmds; ++i) got.emplace_back(std::string(st.cmds[i].name, st.cmds[i].len), st.cmds[i].count);
        EXPECT_EQ(got, want.keys);
    }
}

}  // namespace

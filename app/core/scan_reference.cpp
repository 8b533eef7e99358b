// The history rules written out literally, for comparison only: the product
// never calls this. Slow on purpose (a linear table search per line).
#include "scan_reference.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "vx_os.h"

namespace {

void bump(int& c) {
    if (c < INT_MAX) ++c;
}

// strtol in base 10 clamped to 32 bits; true when all of `s` converts.
bool whole_number(const std::string& s, long long& value) {
    size_t i = 0;
    while (i < s.size() && std::strchr(" \t\n\v\f\r", s[i])) ++i;  // the text holds no NUL
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size() || s[i] < '0' || s[i] > '9') return false;
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(v * 10 + (s[i] - '0'), 2147483648LL);
    if (i != s.size()) return false;
    value = neg ? -v : std::min(v, 2147483647LL);
    return true;
}

// The word starting at the first non-blank at or after `at`; `at` moves past it.
std::string next_word(const std::string& s, size_t& at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    const size_t from = at;
    while (at < s.size() && s[at] != ' ' && s[at] != '\t') ++at;
    return s.substr(from, at - from);
}

}  // namespace

namespace {

// Counts a command with time `ts` (0: none) under `window`: the key of its
// text is its first word, and the second for the tools that take a
// subcommand, cut at 511 bytes. With a window an untimed command is left
// out; the caller leaves out a timed one outside it.
void count_command(const std::string& text, long long ts, const TimeWindow& window, ReferenceStats& st) {
    static const char* const kSubcommand[] = {"sudo", "git", "docker", "kubectl", "cargo", "npm", "systemctl"};
    size_t pos = 0;
    std::string key = next_word(text, pos);
    if (key.empty()) return;
    if (window.active() && ts == 0) {
        bump(st.untimed_left_out);
        return;
    }
    bump(st.total);
    const std::string w2 = next_word(text, pos);
    if (!w2.empty() && std::find(std::begin(kSubcommand), std::end(kSubcommand), key) != std::end(kSubcommand))
        key += " " + w2;
    key.resize(std::min<size_t>(key.size(), 511));
    auto hit = std::find_if(st.table.begin(), st.table.end(), [&](const auto& e) { return e.first == key; });
    if (hit != st.table.end()) bump(hit->second);
    else st.table.emplace_back(key, 1);
    if (ts != 0) {
        auto fl = st.first_last.emplace(key, std::make_pair(ts, ts)).first;
        fl->second.first = std::min(fl->second.first, ts);
        fl->second.second = std::max(fl->second.second, ts);
    }
}

bool is_blank_text(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// A timestamp's local hour, weekday and day.
void count_hour(long long t, ReferenceStats& st) {
    std::tm tm;
    if (vx_local_time(t, tm) && tm.tm_hour >= 0 && tm.tm_hour < 24) {
        bump(st.hours[tm.tm_hour]);
        const long long day = days_from_civil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday);
        bump(st.weekdays[weekday_of_day(day)]);
        bump(st.days[day]);
    }
    bump(st.with_ts);
}

// The file's lines without '\n', trailing CRs, or anything from a NUL on.
std::vector<std::string> lines_of(const char* data, size_t size) {
    std::vector<std::string> out;
    size_t at = 0;
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) at = 3;
    while (at < size) {
        const char* nl = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
        const size_t end = nl ? static_cast<size_t>(nl - data) + 1 : size;
        std::string line(data + at, end - at);
        at = end;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        out.push_back(line.c_str());  // a NUL ends the text
    }
    return out;
}

// A stamp applies to the line after it; lines after a file's first stamp
// join until the next stamp, keyed by the first non-blank one and timed by
// the stamp. A stamp outside the window leaves its entry out.
void bash_scan(const std::vector<std::string>& lines, const TimeWindow& window, ReferenceStats& st) {
    bool pending = false, seen_ts = false, need_key = false;
    long long pending_ts = 0;
    for (const std::string& line : lines) {
        long long ts = 0;
        if (line.size() >= 2 && line[0] == '#' && whole_number(line.substr(1), ts) && ts > 0) {
            pending = seen_ts = need_key = true;
            pending_ts = ts;
            continue;
        }
        if (pending) {
            if (window.contains(pending_ts)) count_hour(pending_ts, st);
            else need_key = false;
        }
        pending = false;
        if (seen_ts && !need_key) continue;
        if (is_blank_text(line)) continue;
        need_key = false;
        count_command(line, seen_ts ? pending_ts : 0, window, st);
    }
}

void zsh_scan(const std::vector<std::string>& lines, const TimeWindow& window, ReferenceStats& st) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string first = lines[i];
        while (i < lines.size() && !lines[i].empty() && lines[i].back() == '\\') ++i;  // continued
        bool cont = !first.empty() && first.back() == '\\';
        if (cont) first.pop_back();
        long long start = 0;
        std::string text = first;
        const char* t;
        if (zsh_extended_line(first.data(), first.data() + first.size(), t, start))
            text = first.substr(t - first.data());
        else if (first.compare(0, 2, "\\:") == 0)
            text = first.substr(1);
        std::string plain;
        for (size_t k = 0; k < text.size(); ++k) {
            if (static_cast<unsigned char>(text[k]) != 0x83) plain += text[k];
            else if (k + 1 < text.size()) plain += static_cast<char>(text[++k] ^ 0x20);
        }
        if (is_blank_text(plain)) continue;
        if (start > 0 && !window.contains(start)) continue;
        count_command(plain, start, window, st);
        if (start > 0) count_hour(start, st);
    }
}

// A record counts when it closes: its time comes after its command.
void fish_close(const std::string& text, long long when, const TimeWindow& window, ReferenceStats& st) {
    if (when > 0 && !window.contains(when)) return;
    count_command(text, when, window, st);
    if (when > 0) count_hour(when, st);
}

void fish_scan(const std::vector<std::string>& lines, const TimeWindow& window, ReferenceStats& st) {
    bool open = false;
    long long when = 0;
    std::string text;
    for (const std::string& line : lines) {
        if (line == "- cmd:" || line.compare(0, 7, "- cmd: ") == 0) {
            if (open) fish_close(text, when, window, st);
            text.clear();
            for (size_t k = line.size() > 6 ? 7 : 6; k < line.size(); ++k) {
                if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == 'n') break;
                if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == '\\') ++k;
                text += line[k];
            }
            open = !is_blank_text(text);
            when = 0;
            continue;
        }
        const size_t s = line.find_first_not_of(" \t");
        long long ts = 0;
        if (s != 0 && s != std::string::npos && line.compare(s, 5, "when:") == 0 &&
            whole_number(line.substr(s + 5), ts) && ts > 0)
            when = ts;
    }
    if (open) fish_close(text, when, window, st);
}

}  // namespace

void reference_scan(const char* data, size_t size, ReferenceStats& st, Shell shell, const TimeWindow& window) {
    vx_time_prepare();
    if (shell == Shell::kAuto) shell = detect_shell(data, std::min(size, kDetectBytes), nullptr);
    const std::vector<std::string> lines = lines_of(data, size);
    if (shell == Shell::kZsh) zsh_scan(lines, window, st);
    else if (shell == Shell::kFish) fish_scan(lines, window, st);
    else bash_scan(lines, window, st);
}

void reference_sort(ReferenceStats& st) {
    std::sort(st.table.begin(), st.table.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
    });
}

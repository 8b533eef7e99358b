// The history rules written out literally, for comparison only: the product
// never calls this. Slow on purpose (a linear table search per line).
#include "scan_reference.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "command_table.h"
#include "vx_os.h"

namespace {

void bump(int& c) {
    if (c < INT_MAX) ++c;
}

// strtol in base 10 clamped to kMaxStamp; true when all of `s` converts.
bool whole_number(const std::string& s, long long& value) {
    size_t i = 0;
    while (i < s.size() && std::strchr(" \t\n\v\f\r", s[i])) ++i;  // the text holds no NUL
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size() || s[i] < '0' || s[i] > '9') return false;
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(v * 10 + (s[i] - '0'), kMaxStamp);
    if (i != s.size()) return false;
    value = neg ? -v : v;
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
// False when it is left out of the hours, weekdays and days.
bool count_command(const std::string& text, long long ts, const TimeWindow& window, ReferenceStats& st) {
    static const char* const kSubcommand[] = {"sudo", "git", "docker", "kubectl", "cargo", "npm", "systemctl"};
    size_t pos = 0;
    std::string key = next_word(text, pos);
    if (key.empty()) return false;
    if (window.active() && ts == 0) {
        bump(st.untimed_left_out);
        return false;
    }
    bump(st.total);
    const std::string w2 = next_word(text, pos);
    if (!w2.empty() && std::find(std::begin(kSubcommand), std::end(kSubcommand), key) != std::end(kSubcommand))
        key += " " + w2;
    key.resize(std::min<size_t>(key.size(), 511));
    if (st.ignore && st.ignore->contains(key)) {
        bump(st.ignored);
        if (ts != 0) bump(st.with_ts);
        return false;
    }
    auto hit = std::find_if(st.table.begin(), st.table.end(), [&](const auto& e) { return e.first == key; });
    if (hit != st.table.end()) bump(hit->second);
    else st.table.emplace_back(key, 1);
    if (ts != 0) {
        auto fl = st.first_last.emplace(key, std::make_pair(ts, ts)).first;
        fl->second.first = std::min(fl->second.first, ts);
        fl->second.second = std::max(fl->second.second, ts);
    }
    return true;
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

// One line of the file: its text (without '\n' and the CRs before it, then
// without anything from a NUL on) and its bytes without the '\n'.
struct Line {
    std::string text;
    std::string raw;
    bool newline = false;  // it ended in '\n'
};

std::vector<Line> lines_of(const char* data, size_t size) {
    std::vector<Line> out;
    size_t at = 0;
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) at = 3;
    while (at < size) {
        const char* nl = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
        const size_t end = nl ? static_cast<size_t>(nl - data) : size;
        Line l;
        l.raw.assign(data + at, end - at);
        l.newline = nl != nullptr;
        at = nl ? end + 1 : size;
        l.text = l.raw;
        while (!l.text.empty() && l.text.back() == '\r') l.text.pop_back();
        l.text = l.text.c_str();  // a NUL ends the text
        out.push_back(l);
    }
    return out;
}

// The first key among `texts`, the lines of one entry: the first that is
// not blank gives it.
const std::string* first_keyed(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        if (!is_blank_text(t)) return &t;
    return nullptr;
}

// Counts an entry of lines `texts` with time `ts` (0: none): keyed by its
// first non-blank line, left out by the window when its time is outside;
// its time counts with it.
void count_entry(const std::vector<std::string>& texts, long long ts, const TimeWindow& window, ReferenceStats& st) {
    const std::string* t = first_keyed(texts);
    if (!t) return;
    if (ts > 0 && !window.contains(ts)) {
        bump(st.outside_window);
        return;
    }
    if (count_command(*t, ts, window, st) && ts > 0) count_hour(ts, st);
}

// The number of the digits at the start of `s`, as strtol reads them into
// a 64-bit long: 0 when they overflow it, clamped to kMaxStamp beyond that.
long long digits_value(const std::string& s, size_t& stop) {
    unsigned long long v = 0;
    bool over = false;
    size_t i = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const unsigned long long next = v * 10 + static_cast<unsigned>(s[i] - '0');
        if (v > 922337203685477580ULL || next > 9223372036854775807ULL) over = true;
        else v = next;
    }
    stop = i;
    if (over) return 0;
    return static_cast<long long>(std::min<unsigned long long>(v, static_cast<unsigned long long>(kMaxStamp)));
}

// bash as readline reads a history back. A line that is empty (or only a
// CR, or starts with a NUL) is skipped. `#` and a digit is a timestamp
// line, its time the number of those digits (0 or too large: none); the
// next line takes it. When the file's first line is one, a line that
// takes no stamp joins the entry before it; otherwise each line is an
// entry of its own.
void bash_scan(const std::vector<Line>& lines, const TimeWindow& window, ReferenceStats& st) {
    const bool joined = !lines.empty() && lines[0].raw.size() >= 2 && lines[0].raw[0] == '#' &&
                        lines[0].raw[1] >= '0' && lines[0].raw[1] <= '9';
    bool pending = false;
    long long pending_ts = 0;
    std::vector<std::vector<std::string>> entries;
    std::vector<long long> times;
    for (const Line& l : lines) {
        std::string raw = l.raw;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw[0] == '\0') continue;
        if (l.text.size() >= 2 && l.text[0] == '#' && l.text[1] >= '0' && l.text[1] <= '9') {
            size_t stop;
            pending = true;
            pending_ts = digits_value(l.text.substr(1), stop);
            continue;
        }
        if (joined && !pending && !entries.empty()) {
            entries.back().push_back(l.text);
            continue;
        }
        entries.push_back({l.text});
        times.push_back(pending ? pending_ts : 0);
        pending = false;
    }
    for (size_t i = 0; i < entries.size(); ++i) count_entry(entries[i], times[i], window, st);
}

// zsh: an entry runs on while a line ends in a backslash; its first line
// may be `: start:elapsed;` and the command, or `\:` and a command that
// starts with a colon; every line decoded from zsh's metafied form.
void zsh_scan(const std::vector<Line>& lines, const TimeWindow& window, ReferenceStats& st) {
    auto unmeta = [](const std::string& text) {
        std::string plain;
        for (size_t k = 0; k < text.size(); ++k) {
            if (static_cast<unsigned char>(text[k]) != 0x83) plain += text[k];
            else if (k + 1 < text.size()) plain += static_cast<char>(text[++k] ^ 0x20);
        }
        return std::string(plain.c_str());  // a NUL, written 0x83 0x20, ends the text
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> texts;
        long long start = 0;
        for (bool first = true; i < lines.size(); ++i, first = false) {
            std::string t = lines[i].text;
            const bool cont = !t.empty() && t.back() == '\\';
            if (cont) t.pop_back();
            if (first) {
                const char* text;
                if (zsh_extended_line(t.data(), t.data() + t.size(), text, start)) t = t.substr(text - t.data());
                else if (t.compare(0, 2, "\\:") == 0) t = t.substr(1);
            }
            texts.push_back(unmeta(t));
            if (!cont) break;
        }
        count_entry(texts, start, window, st);
    }
}

// fish 1.x: items of a `#` timestamp line (its time the number after the
// first digit, with only blanks after it) and the command under it, whose
// lines end in an odd run of backslashes while it goes on; or of a command
// alone, without time.
void fish1_scan(const std::vector<Line>& lines, const TimeWindow& window, ReferenceStats& st) {
    for (size_t i = 0; i < lines.size(); ++i) {
        long long when = 0;
        if (!lines[i].text.empty() && lines[i].text[0] == '#') {
            const std::string& t = lines[i].text;
            const size_t d = t.find_first_of("0123456789");
            if (d != std::string::npos) {
                size_t stop;
                when = digits_value(t.substr(d), stop);
                if (t.find_first_not_of(" \t\n\v\f\r", d + stop) != std::string::npos) when = 0;
            }
            if (++i == lines.size()) break;
        }
        std::vector<std::string> texts;
        for (; i < lines.size(); ++i) {
            const std::string& raw = lines[i].raw;
            size_t run = 0;
            while (run < raw.size() && raw[raw.size() - 1 - run] == '\\') ++run;
            const bool more = lines[i].newline && (run & 1);
            std::string t = lines[i].text;
            if (more && t.size() == raw.size()) t.pop_back();
            texts.push_back(t);
            if (!more) break;
        }
        count_entry(texts, when, window, st);
    }
}

// A record counts when it closes: its time comes after its command.
void fish_close(const std::vector<std::string>& texts, long long when, const TimeWindow& window,
                ReferenceStats& st) {
    count_entry(texts, when, window, st);
}

void fish_scan(const std::vector<Line>& lines, const TimeWindow& window, ReferenceStats& st) {
    if (!lines.empty() && !lines[0].raw.empty() && lines[0].raw[0] == '#') {
        fish1_scan(lines, window, st);
        return;
    }
    bool open = false;
    long long when = 0;
    std::vector<std::string> texts;
    for (const Line& l : lines) {
        const std::string& line = l.text;
        if (line == "- cmd:" || line.compare(0, 7, "- cmd: ") == 0) {
            if (open) fish_close(texts, when, window, st);
            texts.assign(1, "");
            for (size_t k = line.size() > 6 ? 7 : 6; k < line.size(); ++k) {
                if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == 'n') {
                    texts.emplace_back();
                    ++k;
                    continue;
                }
                if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == '\\') ++k;
                texts.back() += line[k];
            }
            open = true;
            when = 0;
            continue;
        }
        const size_t s = line.find_first_not_of(" \t");
        long long ts = 0;
        if (s != 0 && s != std::string::npos && line.compare(s, 5, "when:") == 0 &&
            whole_number(line.substr(s + 5), ts) && ts > 0)
            when = ts;
    }
    if (open) fish_close(texts, when, window, st);
}

}  // namespace

void reference_scan(const char* data, size_t size, ReferenceStats& st, Shell shell, const TimeWindow& window) {
    vx_time_prepare();
    if (shell == Shell::kAuto) shell = detect_shell(data, std::min(size, kDetectBytes), nullptr);
    const std::vector<Line> lines = lines_of(data, size);
    if (shell == Shell::kZsh) zsh_scan(lines, window, st);
    else if (shell == Shell::kFish) fish_scan(lines, window, st);
    else bash_scan(lines, window, st);
}

void reference_sort(ReferenceStats& st) {
    std::sort(st.table.begin(), st.table.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first < b.first;  // bytes, a NUL too
    });
}

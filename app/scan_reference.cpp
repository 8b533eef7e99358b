// The history rules written out literally, for comparison only: the product
// never calls this. Slow on purpose (a linear table search per line).
#include "scan_reference.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#include "vx_os.h"

namespace {

// Counts a history one line at a time with plain string operations. reference_scan keeps a
// timestamp line until the next line, which uses it up, then cuts that line to its key and adds it
// to the table and the time counters. reference_sort puts the table in its final order afterwards,
// since scanning leaves it in order of first appearance. Counters stop at INT_MAX instead of
// overflowing.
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
    // Clamping at each digit keeps v * 10 from overflowing however long the number is. The limit
    // is one above the largest positive value so that -2147483648 can still be reached; the
    // positive side is cut to 2147483647 below.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(v * 10 + (s[i] - '0'), 2147483648LL);
    // Anything after the digits, even a blank, makes this no number, while leading white space is
    // accepted.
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

void reference_scan(const char* data, size_t size, ReferenceStats& st, const TimeWindow& window) {
    static const char* const kSubcommand[] = {"sudo", "git", "docker", "kubectl", "cargo", "npm", "systemctl"};
    // The waiting timestamp is local to the call, so one at the very end of the data is dropped
    // and does not reach a later call.
    bool pending = false;
    long long pending_ts = 0;
    vx_time_prepare();
    for (size_t at = 0; at < size;) {
        const char* nl = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
        const size_t end = nl ? static_cast<size_t>(nl - data) + 1 : size;
        std::string line(data + at, end - at);
        at = end;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // This runs after the line end is stripped, so a carriage return just before a NUL stays
        // in the text.
        line = line.c_str();  // a NUL ends the text

        long long ts = 0;
        // Only a positive number makes a timestamp line: "#0", "#-5" and "#12a" are counted as
        // commands. Of two timestamp lines in a row, the second replaces the first.
        if (line.size() >= 2 && line[0] == '#' && whole_number(line.substr(1), ts) && ts > 0) {
            pending = true;
            pending_ts = ts;
            continue;
        }
        long long line_ts = 0;
        if (pending) {
            pending = false;
            if (!window.contains(pending_ts)) continue;  // neither the time nor the line counts
            std::tm tm;
            if (vx_local_time(pending_ts, tm) && tm.tm_hour >= 0 && tm.tm_hour < 24) {
                bump(st.hours[tm.tm_hour]);
                const long long day = days_from_civil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday);
                bump(st.weekdays[weekday_of_day(day)]);
                bump(st.days[day]);
            }
            // The stamp counts here even if it had no usable local time, and even if the line
            // below it turns out blank.
            bump(st.with_ts);
            line_ts = pending_ts;
        }
        size_t pos = 0;
        std::string key = next_word(line, pos);
        if (key.empty()) continue;
        // An active window cannot place a line without a time, so it is only tallied as left out.
        // Zero is free to mean no time because accepted stamps are positive.
        if (window.active() && line_ts == 0) {
            bump(st.untimed_left_out);
            continue;
        }
        bump(st.total);
        const std::string w2 = next_word(line, pos);
        // These commands take their second word into the key: "git status -s" counts as "git
        // status", and "git" alone stays "git".
        if (!w2.empty() && std::find(std::begin(kSubcommand), std::end(kSubcommand), key) != std::end(kSubcommand))
            key += " " + w2;
        // The cut comes before the lookup, so keys that agree in their first 511 bytes share one
        // row.
        key.resize(std::min<size_t>(key.size(), 511));

        auto hit = std::find_if(st.table.begin(), st.table.end(), [&](const auto& e) { return e.first == key; });
        if (hit != st.table.end()) bump(hit->second);
        else st.table.emplace_back(key, 1);
        if (line_ts != 0) {
            // emplace leaves an existing entry alone, so the min and max below widen its span even
            // when stamps are out of order.
            auto fl = st.first_last.emplace(key, std::make_pair(line_ts, line_ts)).first;
            fl->second.first = std::min(fl->second.first, line_ts);
            fl->second.second = std::max(fl->second.second, line_ts);
        }
    }
}

void reference_sort(ReferenceStats& st) {
    std::sort(st.table.begin(), st.table.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        // Keys in the table are distinct, so comparing bytes settles every tie and the order does
        // not depend on the sort.
        return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
    });
}

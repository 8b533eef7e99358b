// Listings back into histories.
#include "history_listing.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kLookLines = 50;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The lines of the text, without '\n' and trailing CRs.
std::vector<std::string> split(const char* data, size_t n) {
    std::vector<std::string> v;
    size_t at = 0;
    while (at < n) {
        const char* nl = static_cast<const char*>(std::memchr(data + at, '\n', n - at));
        const size_t end = nl ? static_cast<size_t>(nl - data) : n;
        std::string l(data + at, end - at);
        while (!l.empty() && l.back() == '\r') l.pop_back();
        v.push_back(l);
        at = end + 1;
    }
    return v;
}

// "   12* text" or "   12  text": the number, and where the text starts.
bool numbered(const std::string& l, long long& number, size_t& text) {
    size_t i = 0;
    while (i < l.size() && l[i] == ' ') ++i;
    const size_t d = i;
    long long v = 0;
    while (i < l.size() && digit(l[i]) && i - d < 12) v = v * 10 + (l[i++] - '0');
    if (i == d || i >= l.size()) return false;
    if (l[i] == '*') ++i;
    if (i >= l.size() || l[i] != ' ') return false;
    ++i;
    if (i < l.size() && l[i] == ' ') ++i;
    number = v;
    text = i;
    return true;
}

bool num(const std::string& s, size_t at, size_t len, int& v) {
    if (at + len > s.size()) return false;
    v = 0;
    for (size_t i = at; i < at + len; ++i) {
        if (!digit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
    }
    return true;
}

// The dated forms, each a pattern of its fields: Y, M, D, h, m and s are
// digits of the year, month, day, hour, minute and second; any other byte
// stands for itself. After the pattern comes a blank, or the command
// itself where `glued` (bash prints HISTTIMEFORMAT's text and the command
// with nothing between when the format ends without a blank).
struct DatedForm {
    const char* pattern;
    bool glued;
};

const DatedForm kDatedForms[] = {
    {"YYYY-MM-DD hh:mm:ss", true},  // bash's %F %T
    {"YYYY-MM-DD hh:mm", false},    // zsh's fc -li
    {"MM/DD/YYYY hh:mm", false},    // zsh's fc -lf
    {"DD.MM.YYYY hh:mm", false},    // zsh's fc -lE
};
constexpr int kDatedCount = sizeof kDatedForms / sizeof kDatedForms[0];

// The forms a listing may have: one of the dated ones, epoch seconds, or
// no time (kNoTime).
constexpr int kEpoch = kDatedCount, kNoTime = kDatedCount + 1;

// The dated form `f` at the start of `s`: its civil reading and the bytes
// it takes.
bool dated_at(const std::string& s, const DatedForm& f, CivilTime& c, size_t& n) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    n = std::strlen(f.pattern);
    if (s.size() <= n || !(f.glued || s[n] == ' ')) return false;
    for (size_t i = 0; i < n; ++i) {
        int* field = nullptr;
        switch (f.pattern[i]) {
        case 'Y': field = &y; break;
        case 'M': field = &mo; break;
        case 'D': field = &d; break;
        case 'h': field = &h; break;
        case 'm': field = &mi; break;
        case 's': field = &se; break;
        default:
            if (s[i] != f.pattern[i]) return false;
            continue;
        }
        if (!digit(s[i])) return false;
        *field = *field * 10 + (s[i] - '0');
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return false;
    c = CivilTime{y, mo, d, h, mi, se};
    return true;
}

// The time of form `f` at the start of `s`: its civil reading (epoch -1),
// or epoch seconds; and its length with the blanks after it.
bool time_at(const std::string& s, int f, CivilTime& c, long long& epoch, size_t& len) {
    size_t n = 0;
    if (f < kDatedCount) {
        if (!dated_at(s, kDatedForms[f], c, n)) return false;
        epoch = -1;
    } else if (f == kEpoch) {
        long long v = 0;
        while (n < s.size() && digit(s[n]) && n < 11) v = v * 10 + (s[n++] - '0');
        if (n < 9 || n >= s.size() || s[n] != ' ') return false;
        epoch = v;
    } else {
        return false;
    }
    while (n < s.size() && s[n] == ' ') ++n;
    len = n;
    return true;
}

long long epoch_of(const CivilTime& c, long long epoch, const LocalZone& zone) {
    if (epoch >= 0) return epoch;
    long long t;
    return zone.from_local(c, t) && t > 0 ? t : 0;
}

// fish's default --show-time line: "# Mon Nov  2 10:00:00 2026".
bool fish_time(const std::string& l, const LocalZone& zone, long long& t) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (l.size() != 26 || l.compare(0, 2, "# ") != 0 || l[5] != ' ' || l[9] != ' ') return false;
    int mo = 0;
    for (int i = 0; i < 12; ++i)
        if (l.compare(6, 3, kMonths[i]) == 0) mo = i + 1;
    CivilTime c;
    int d = 0, h, mi, se, y;
    const std::string day = l.substr(10, 2);
    if (day[0] == ' ') d = digit(day[1]) ? day[1] - '0' : 0;
    else if (!num(l, 10, 2, d)) return false;
    if (mo == 0 || d == 0 || l[12] != ' ' || !num(l, 13, 2, h) || l[15] != ':' || !num(l, 16, 2, mi) || l[18] != ':' ||
        !num(l, 19, 2, se) || l[21] != ' ' || !num(l, 22, 4, y))
        return false;
    c = CivilTime{y, mo, d, h, mi, se};
    t = epoch_of(c, -1, zone);
    return true;
}

void entry_line(std::string& out, long long t, const std::string& text) {
    out += "#" + std::to_string(t) + "\n" + text + "\n";
}

}  // namespace

bool listing_to_history(const char* data, size_t n, const LocalZone& zone, std::string& out, bool* fish) {
    if (fish) *fish = false;
    const std::vector<std::string> lines = split(data, n);
    std::vector<const std::string*> look;
    for (const std::string& l : lines)
        if (!l.empty() && look.size() < kLookLines) look.push_back(&l);
    if (look.empty()) return false;

    // fish: its first line is a time line.
    long long t;
    if (fish_time(*look[0], zone, t)) {
        if (fish) *fish = true;
        out.clear();
        bool open = false;
        for (const std::string& l : lines) {
            if (fish_time(l, zone, t)) {
                out += "#" + std::to_string(t) + "\n";
                open = true;
            } else if (open || !l.empty()) {
                out += l + "\n";
            }
        }
        return true;
    }

    // Numbered: the first line and at least half the others, their
    // numbers rising (a continuation line may start with a number too).
    size_t with_number = 0, rises = 0;
    long long last = -1;
    for (const std::string* l : look) {
        long long v;
        size_t at;
        if (!numbered(*l, v, at)) continue;
        if (with_number++ > 0 && v > last) ++rises;
        last = v;
    }
    long long first;
    size_t first_at;
    if (!numbered(*look[0], first, first_at) || with_number * 2 < look.size() || (rises + 1) * 10 < with_number * 9)
        return false;

    // The time form every numbered line of the first ones has, if any.
    int form = kNoTime;
    for (int f = 0; f <= kEpoch; ++f) {
        bool all = true;
        for (const std::string* l : look) {
            long long v, e;
            size_t at, len;
            CivilTime c;
            if (numbered(*l, v, at) && !time_at(l->substr(at), f, c, e, len)) all = false;
        }
        if (all) {
            form = f;
            break;
        }
    }
    out.clear();
    for (const std::string& l : lines) {
        long long v, e;
        size_t at, len;
        CivilTime c;
        if (!numbered(l, v, at)) {
            if (!out.empty()) out += l + "\n";
            continue;
        }
        const std::string rest = l.substr(at);
        if (form != kNoTime && time_at(rest, form, c, e, len))
            entry_line(out, epoch_of(c, e, zone), rest.substr(len));
        else entry_line(out, 0, rest);
    }
    return true;
}

// TZif files and POSIX rules as tables of offset changes, read the way the
// GNU C library reads them: before the first transition the first type
// without daylight time, from the last transition on the footer's rule (or
// the last type when there is none), the rule's changes those of the UTC
// year of the moment.
#include "vx_tzif.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The table runs to this UTC year at least; later times ask the rule.
constexpr long long kTableYears = 2200;

unsigned long be32(const unsigned char* p) {
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

long long be64(const unsigned char* p) {
    const unsigned long long v = (static_cast<unsigned long long>(be32(p)) << 32) | be32(p + 4);
    return static_cast<long long>(v);
}

// Appends a change at or after the last one; one that keeps the offset
// adds nothing.
void add(VxZone& z, long long at, long east) {
    if (at == z.at.back()) {
        z.east.back() = east;
        if (z.east.size() > 1 && z.east[z.east.size() - 2] == east) {
            z.at.pop_back();
            z.east.pop_back();
        }
        return;
    }
    if (east == z.east.back()) return;
    z.at.push_back(at);
    z.east.push_back(east);
}

long rule_east(const VxTzRule& rule, long long t) {
    bool dst = false;
    return vx_tzrule_offset(rule, t, dst);
}

// The rule's offsets from `from` on, UTC year by UTC year: within a year
// they change only at its two changes.
bool add_rule(VxZone& z, long long from) {
    std::tm utc;
    if (!vx_tzrule_civil(from, utc)) return false;
    long long year = 1900LL + utc.tm_year;
    add(z, from, rule_east(z.rule, from));
    const long long last = year + 1 > kTableYears ? year + 1 : kTableYears;
    for (; year < last; ++year) {
        const long long first = vx_tzrule_year_start(year), next = vx_tzrule_year_start(year + 1);
        long long at[3] = {first, first, first};
        if (z.rule.has_dst) vx_tzrule_changes(z.rule, year, at[1], at[2]);
        std::sort(at, at + 3);
        for (long long t : at)
            if (t > from && t >= first && t < next && t > z.at.back()) add(z, t, rule_east(z.rule, t));
    }
    z.until = vx_tzrule_year_start(last);
    return true;
}

bool read_rule(const std::string& text, VxTzRule& rule) {
    if (!vx_tzrule_parse(text, rule)) return false;
    // Daylight time without its changes: the C library takes them from
    // its posixrules file.
    return !rule.has_dst || text.find(',') != std::string::npos;
}

}  // namespace

size_t VxZone::find(long long t) const {
    return static_cast<size_t>(std::upper_bound(at.begin(), at.end(), t) - at.begin()) - 1;
}

long VxZone::east_at(long long t) const { return tabled(t) ? east[find(t)] : rule_east(rule, t); }

bool vx_tzif_parse(const char* data, size_t n, VxZone& out) {
    out = VxZone();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    constexpr size_t kHeader = 44;
    if (n < kHeader || std::memcmp(p, "TZif", 4) != 0 || p[4] < '2') return false;
    auto counts = [&](size_t at, unsigned long c[6]) {
        for (int i = 0; i < 6; ++i) c[i] = be32(p + at + 20 + 4 * i);
    };
    enum { kIsUt, kIsStd, kLeap, kTime, kType, kChar };
    unsigned long c[6];
    counts(0, c);
    const unsigned long long v1 = c[kTime] * 5ULL + c[kType] * 6ULL + c[kChar] + c[kLeap] * 8ULL + c[kIsStd] + c[kIsUt];
    if (v1 > n || kHeader * 2 + v1 > n) return false;
    const size_t h2 = kHeader + static_cast<size_t>(v1);
    if (std::memcmp(p + h2, "TZif", 4) != 0) return false;
    counts(h2, c);
    const unsigned long long body = c[kTime] * 9ULL + c[kType] * 6ULL + c[kChar] + c[kLeap] * 12ULL + c[kIsStd] + c[kIsUt];
    const size_t start = h2 + kHeader;
    if (body > n - start) return false;
    // Leap seconds make times the table cannot express (23:59:60).
    if (c[kLeap] != 0 || c[kType] == 0 || c[kType] > 256) return false;
    const size_t times = start, idx = times + c[kTime] * 8, types = idx + c[kTime];
    const size_t count = c[kTime];
    auto utoff = [&](size_t i) { return static_cast<long>(static_cast<int32_t>(be32(p + types + 6 * i))); };
    auto isdst = [&](size_t i) { return p[types + 6 * i + 4] != 0; };
    for (size_t k = 0; k < count; ++k) {
        if (p[idx + k] >= c[kType]) return false;
        if (k > 0 && be64(p + times + 8 * k) <= be64(p + times + 8 * (k - 1))) return false;
    }
    // The footer: "\n" rule "\n".
    size_t f = start + static_cast<size_t>(body);
    if (f >= n || p[f] != '\n') return false;
    const char* rule_at = data + f + 1;
    const char* rule_end = static_cast<const char*>(std::memchr(rule_at, '\n', n - f - 1));
    if (!rule_end) return false;
    const std::string footer(rule_at, rule_end);
    if (!footer.empty() && !read_rule(footer, out.rule)) return false;

    size_t first = 0;
    while (first < c[kType] && isdst(first)) ++first;
    if (first == c[kType]) first = 0;
    out.at.push_back(LLONG_MIN);
    out.east.push_back(utoff(first));
    out.from = LLONG_MIN;
    out.until = LLONG_MAX;
    if (count == 0) return true;
    for (size_t k = 0; k + 1 < count; ++k) add(out, be64(p + times + 8 * k), utoff(p[idx + k]));
    const long long last = be64(p + times + 8 * (count - 1));
    if (footer.empty()) {
        add(out, last, utoff(p[idx + count - 1]));
        return true;
    }
    out.ruled = true;
    return add_rule(out, last);
}

bool vx_zone_of_rule(const std::string& text, VxZone& out) {
    out = VxZone();
    if (!read_rule(text, out.rule)) return false;
    out.at.push_back(LLONG_MIN);
    out.east.push_back(rule_east(out.rule, 0));
    out.until = LLONG_MAX;
    if (!out.rule.has_dst) return true;
    out.ruled = true;
    out.from = 0;
    return add_rule(out, 0);
}

bool vx_zone_load(VxZone& out) {
#if defined(_WIN32)
    (void)out;
    return false;
#else
    // The C library's reading of TZ: empty is "Universal", a leading ':'
    // is dropped, a relative name is found under TZDIR.
    const char* tz = std::getenv("TZ");
    if (tz && *tz == '\0') tz = "Universal";
    if (tz && *tz == ':') ++tz;
    std::string path;
    if (!tz) {
        path = "/etc/localtime";
    } else if (*tz == '/') {
        path = tz;
    } else {
        const char* dir = std::getenv("TZDIR");
        path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + tz;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No such file: TZ is read as a rule.
        if (tz && (errno == ENOENT || errno == ENOTDIR)) return vx_zone_of_rule(tz, out);
        return false;
    }
    // Zone files are a few kilobytes.
    std::string bytes(1 << 16, '\0');
    size_t got = 0;
    for (;;) {
        const ssize_t r = read(fd, &bytes[got], bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
        if (got == bytes.size()) break;
    }
    close(fd);
    if (got == bytes.size()) return false;
    return vx_tzif_parse(bytes.data(), got, out);
#endif
}

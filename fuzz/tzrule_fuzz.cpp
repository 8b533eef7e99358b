// Any string as TZ: whatever the rule engine accepts, it must convert like
// the C library does for the same string (no zone files: TZDIR is empty);
// whatever it refuses as no rule, the C library must read as none either
// (UTC, no daylight time), so that a Windows build falling back to the
// system zone never drops a rule Linux applies.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "vx_tzrule.h"

namespace {

// Whether a change "M..." where a rule may stand has no month 1 to 12:
// glibc then reads its month table outside its bounds, an answer no rule
// defines, so such strings are left out.
bool undefined_month(const std::string& s) {
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] != 'M' || std::isalpha(static_cast<unsigned char>(s[i - 1]))) continue;
        size_t j = i + 1;
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        const bool negative = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        unsigned long long v = 0;
        const size_t digits = j;
        // strtoul's value: saturated past its range, a negative one wrapped.
        const unsigned long long max = ~0ULL;
        for (; j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])); ++j) {
            const unsigned digit = static_cast<unsigned>(s[j] - '0');
            v = v > (max - digit) / 10 ? max : v * 10 + digit;
        }
        const unsigned long month = static_cast<unsigned long>((negative && v != max ? 0 - v : v) & 0xFFFF);
        if (j == digits || month < 1 || month > 12) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos || undefined_month(text)) return 0;
    VxTzRule rule;
    const bool is_rule = vx_tzrule_parse(text, rule);
    setenv("TZDIR", "/nonexistent-tzdir", 1);
    setenv("TZ", text.c_str(), 1);
    tzset();
    static const long long moments[] = {0, 86399, 946684800, 1111320000, 1679792400, 1698541200,
                                        1700000000, 2147483647, 4102444800LL};
    for (long long base : moments) {
        for (long long d : {-7200LL, -1LL, 0LL, 3599LL, 86400LL * 100}) {
            long long t = base + d;
            std::time_t tt = static_cast<std::time_t>(t);
            std::tm want{}, got{};
            if (!localtime_r(&tt, &want)) continue;
            if (!is_rule) {
                if (want.tm_gmtoff != 0 || want.tm_isdst != 0) abort();
                continue;
            }
            if (!vx_tzrule_local(rule, t, got)) abort();
            if (got.tm_year != want.tm_year || got.tm_yday != want.tm_yday || got.tm_hour != want.tm_hour ||
                got.tm_min != want.tm_min || got.tm_sec != want.tm_sec || got.tm_isdst != want.tm_isdst)
                abort();
        }
    }
    return 0;
}

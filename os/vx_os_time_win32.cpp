// Local and UTC time on Windows. The C runtime reads TZ its own way (a
// zone name becomes UTC with US rules) and applies this year's daylight
// rules to every year, so local time is computed here: a POSIX rule in TZ
// through vx_tzrule, as the C library on Linux reads it; otherwise the
// system's zone with the rules Windows holds for each year.
#include "vx_os.h"
#include "vx_os_win32.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "vx_tzrule.h"

namespace {

struct TimeState {
    std::mutex lock;
    bool prepared = false;
    bool use_rule = false;
    VxTzRule rule;
    std::map<int, TIME_ZONE_INFORMATION> years;  // the system zone, by year
    bool warned = false;
};

TimeState& state() {
    static TimeState s;
    return s;
}

// Names the zone files on Linux give as plain UTC.
bool is_utc_name(const std::string& tz) {
    static const char* const names[] = {"UTC", "UCT", "GMT", "Etc/UTC", "Etc/UCT", "Etc/GMT", "Etc/Universal",
                                        "Etc/Zulu", "Universal", "Zulu", "GMT0", "Etc/GMT0", "Greenwich"};
    std::string t = !tz.empty() && tz[0] == ':' ? tz.substr(1) : tz;
    for (const char* n : names)
        if (t == n) return true;
    return false;
}

const long long kFileTimeEpoch = 11644473600LL;  // 1601-01-01 to 1970-01-01, seconds

bool to_systemtime(long long t, SYSTEMTIME& st) {
    // SYSTEMTIME holds years 1601..30827.
    if (t < -kFileTimeEpoch || t > 910692730085LL) return false;
    ULARGE_INTEGER u;
    u.QuadPart = static_cast<unsigned long long>(t + kFileTimeEpoch) * 10000000ULL;
    FILETIME ft;
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    return FileTimeToSystemTime(&ft, &st) != 0;
}

// Local wall-clock seconds at `t` in the system zone, and whether that is
// daylight time.
bool system_wall(long long t, long long& local_secs, bool& dst) {
    SYSTEMTIME utc, local;
    if (!to_systemtime(t, utc)) return false;
    TimeState& s = state();
    TIME_ZONE_INFORMATION tzi;
    {
        std::lock_guard<std::mutex> g(s.lock);
        auto it = s.years.find(utc.wYear);
        if (it == s.years.end()) {
            TIME_ZONE_INFORMATION fresh;
            // Without a zone entry for the year (wine, for a zone it does
            // not list) the zone's current rules are all there is.
            if (!GetTimeZoneInformationForYear(utc.wYear, nullptr, &fresh) &&
                GetTimeZoneInformation(&fresh) == TIME_ZONE_ID_INVALID)
                return false;
            it = s.years.emplace(utc.wYear, fresh).first;
        }
        tzi = it->second;
    }
    if (!SystemTimeToTzSpecificLocalTime(&tzi, &utc, &local)) return false;
    FILETIME lft;
    if (!SystemTimeToFileTime(&local, &lft)) return false;
    ULARGE_INTEGER u;
    u.LowPart = lft.dwLowDateTime;
    u.HighPart = lft.dwHighDateTime;
    local_secs = static_cast<long long>(u.QuadPart / 10000000ULL) - kFileTimeEpoch;
    // Daylight time: an offset other than standard time's in a zone that has both.
    long long east = local_secs - t;
    dst = tzi.DaylightDate.wMonth != 0 && east != -60LL * (tzi.Bias + tzi.StandardBias);
    return true;
}

bool system_local(long long t, std::tm& out) {
    long long local_secs = 0;
    bool dst = false;
    if (!system_wall(t, local_secs, dst) || !vx_tzrule_civil(local_secs, out)) return false;
    out.tm_isdst = dst ? 1 : 0;
    return true;
}

bool system_east(long long t, long& east, void*) {
    long long local_secs = 0;
    bool dst = false;
    if (!system_wall(t, local_secs, dst)) return false;
    east = static_cast<long>(local_secs - t);
    return true;
}

std::string tz_setting(bool& set) {
    const wchar_t* w = _wgetenv(L"TZ");
    set = w != nullptr;
    return w ? vx_narrow(w) : std::string();
}

}  // namespace

void vx_time_prepare() {
    TimeState& s = state();
    bool set = false;
    std::string tz = tz_setting(set);
    std::lock_guard<std::mutex> g(s.lock);
    s.years.clear();
    s.prepared = true;
    s.use_rule = false;
    if (!set) return;
    // An empty TZ is UTC on Linux too.
    if (tz.empty() || is_utc_name(tz)) {
        s.rule = VxTzRule();
        s.use_rule = true;
        return;
    }
    if (vx_tzrule_parse(tz, s.rule)) {
        s.use_rule = true;
        return;
    }
    if (!s.warned) {
        s.warned = true;
        // The value is the user's: on a console its control bytes show.
        std::string shown;
        const bool console = vx_stderr_is_terminal();
        for (unsigned char c : tz) {
            if (console && (c < 0x20 || c >= 0x7F || c == '\\')) {
                static const char hex[] = "0123456789abcdef";
                shown += c == '\\' ? std::string("\\\\") : std::string("\\x") + hex[c >> 4] + hex[c & 15];
            } else {
                shown += static_cast<char>(c);
            }
        }
        std::fprintf(stderr, "cmdlens: TZ '%s' is not a rule Windows can apply; using the system time zone\n",
                     shown.c_str());
        std::fflush(stderr);
    }
}

bool vx_local_time(long long t, std::tm& out) {
    TimeState& s = state();
    if (!s.prepared) vx_time_prepare();
    if (s.use_rule) return vx_tzrule_local(s.rule, t, out);
    return system_local(t, out);
}

bool vx_utc_time(long long t, std::tm& out) { return vx_tzrule_civil(t, out); }

bool vx_local_to_time(std::tm& tm, long long& out) {
    TimeState& s = state();
    if (!s.prepared) vx_time_prepare();
    const bool ok = s.use_rule ? vx_tzrule_from_local(s.rule, tm, out)
                               : vx_tzrule_from_local_with(tm, system_east, nullptr, out);
    // mktime also puts the fields in range.
    return ok && vx_local_time(out, tm);
}

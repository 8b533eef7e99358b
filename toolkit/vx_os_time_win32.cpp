// Local and UTC time on Windows, through the C runtime's 64-bit calls.
#include "vx_os.h"

#include <time.h>

void vx_time_prepare() { _tzset(); }

bool vx_local_time(long long t, std::tm& out) {
    __time64_t tt = t;
    return _localtime64_s(&out, &tt) == 0;
}

bool vx_local_to_time(std::tm& tm, long long& out) {
    const __time64_t r = _mktime64(&tm);
    if (r == static_cast<__time64_t>(-1)) return false;
    out = static_cast<long long>(r);
    return true;
}

bool vx_utc_time(long long t, std::tm& out) {
    __time64_t tt = t;
    return _gmtime64_s(&out, &tt) == 0;
}

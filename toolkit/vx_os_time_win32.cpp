// Local and UTC time on Windows, through the C runtime's 64-bit calls.
#include "vx_os.h"

#include <time.h>

void vx_time_prepare() { _tzset(); }

bool vx_local_time(long long t, std::tm& out) {
    __time64_t tt = t;
    return _localtime64_s(&out, &tt) == 0;
}

bool vx_utc_time(long long t, std::tm& out) {
    __time64_t tt = t;
    return _gmtime64_s(&out, &tt) == 0;
}

/*
 * Reads the user's theme value from the registry and inverts it, as it records light while the
 * answer is about dark.
 */
#include "vx_os_desktop.h"

#include <windows.h>

int vx_system_prefers_dark() {
    DWORD value = 0, size = sizeof value;
    const LONG r = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing value and one that is not a DWORD both end here.
    if (r != ERROR_SUCCESS) return -1;
    return value == 0 ? 1 : 0;
}

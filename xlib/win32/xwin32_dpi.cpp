// The monitor's DPI, offered as X offers it to programs that scale: the
// resource string's "Xft.dpi" line, so the toolkit reads it one way on
// both platforms. The monitor is the one the program's first mapped
// window is on, the primary one before a window is shown.
#include "xwin32_internal.h"

#include <cstdio>
#include <string>

namespace {

HMONITOR current_monitor() {
    for (auto& d : xw::g_drawables)
        if (d && d->is_window && d->mapped && d->hwnd) return MonitorFromWindow(d->hwnd, MONITOR_DEFAULTTOPRIMARY);
    return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

// Windows 8.1 and later know a DPI per monitor; before that, or without
// shcore, the system's.
UINT monitor_dpi(HMONITOR monitor) {
    typedef HRESULT(WINAPI * GetDpiForMonitorFn)(HMONITOR, int, UINT*, UINT*);
    static GetDpiForMonitorFn get = [] {
        HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0, y = 0;
    if (get && monitor && get(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y) == S_OK && x > 0) return x;
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

extern "C" char* XResourceManagerString(Display* display) {
    xw::XLock lock(xw::g_mu);
    static std::string text;
    if (!display) return nullptr;
    char line[40];
    std::snprintf(line, sizeof line, "Xft.dpi:\t%u\n", monitor_dpi(current_monitor()));
    text = line;
    return &text[0];
}

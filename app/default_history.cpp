#include "default_history.h"

#include "vx_os.h"

bool default_history_path(std::string& path) {
    std::string home;
    if (vx_getenv_utf8("HOME", home)) {
        path = home + "/.bash_history";
        return true;
    }
#ifdef _WIN32
    // cmd and PowerShell set no HOME; the profile folder is the home there.
    if (vx_getenv_utf8("USERPROFILE", home) && !home.empty()) {
        path = home + "\\.bash_history";
        return true;
    }
#endif
    return false;
}

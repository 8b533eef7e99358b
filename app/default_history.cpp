#include "default_history.h"

#include "vx_os.h"

bool default_history_path(std::string& path) {
    std::string home;
    if (vx_getenv_utf8("HOME", home)) {
        path = home + "/.bash_history";
        return true;
    }
    // cmd and PowerShell set no HOME; the profile folder is the home there.
    char sep = '/';
    if (vx_profile_folder(home, sep)) {
        path = home + sep + ".bash_history";
        return true;
    }
    return false;
}

#include "default_history.h"

#include <cstdio>

#include "history_format.h"
#include "vx_os.h"

namespace {

// The bash history in the home folder, or false when there is no home.
bool bash_history_path(std::string& home, std::string& path) {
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

}  // namespace

bool default_history_path(std::string& path, Shell& shell_format) {
    std::string home, bash;
    if (!bash_history_path(home, bash)) return false;
    std::FILE* f = vx_fopen_utf8(bash.c_str(), "rb");
    if (f) std::fclose(f);
    std::string shell, histfile, xdg;
    if (!f) {
        vx_getenv_utf8("SHELL", shell);
        vx_getenv_utf8("HISTFILE", histfile);
        vx_getenv_utf8("XDG_DATA_HOME", xdg);
    }
    path = default_history_file(home, bash, f != nullptr, shell, histfile, xdg);
    shell_format = default_history_shell(f != nullptr, shell);
    return true;
}

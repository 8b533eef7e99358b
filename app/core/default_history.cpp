/*
 * Chooses default history paths from environment variables and from which files can be opened,
 * reading no history itself. The home folder is the base for the shell history: bash's file there
 * wins, and only without it are the shell's variables looked up and passed to the history_format
 * rules. On Windows a further fallback runs when those rules name no particular shell. The atuin
 * path needs the home folder only when its own variables are unset.
 */
#include "default_history.h"

#include <cstdio>

#include "history_format.h"
#include "vx_os.h"

namespace {

#if defined(_WIN32)
// Tests by opening for reading, so a file that is there but cannot be read counts as absent.
bool exists(const std::string& path) {
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Git for Windows' bash history in the profile folder, else PowerShell's
// when it exists.
void windows_history(std::string& path, Shell& shell_format) {
    // When neither file is found, both arguments keep the values the caller gave them.
    std::string profile, appdata;
    char sep = '\\';
    if (vx_profile_folder(profile, sep) && exists(profile + sep + ".bash_history")) {
        path = profile + sep + ".bash_history";
        return;
    }
    if (!vx_getenv_utf8("APPDATA", appdata) || appdata.empty()) return;
    // Without PowerShell's either, the message names the bash history.
    const std::string ps = appdata + "\\Microsoft\\Windows\\PowerShell\\PSReadLine\\ConsoleHost_history.txt";
    if (!exists(ps)) return;
    path = ps;
    shell_format = Shell::kPowerShell;
}
#endif

// The XDG rules: a relative path in an XDG variable is invalid, ignored.
bool absolute_path(const std::string& p) {
    if (!p.empty() && (p[0] == '/' || p[0] == '\\')) return true;
    // The slash after the colon is required: "C:\data" is absolute, while "C:data" depends on the
    // drive's current folder.
    return p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/');
}

}  // namespace

bool home_folder(std::string& home, char& separator) {
    // An empty HOME names no folder: it is no HOME.
    if (vx_getenv_utf8("HOME", home) && !home.empty()) {
        separator = '/';
        return true;
    }
    return vx_profile_folder(home, separator);
}

bool default_history_path(std::string& path, Shell& shell_format) {
    std::string home;
    char sep = '/';
    if (!home_folder(home, sep)) return false;
    const std::string bash = home + sep + ".bash_history";
    std::FILE* f = vx_fopen_utf8(bash.c_str(), "rb");
    if (f) std::fclose(f);
    std::string shell, histfile, xdg;
    // The variables are read only when bash's file could not be opened; otherwise they reach the
    // rules below as empty strings.
    if (!f) {
        vx_getenv_utf8("SHELL", shell);
        vx_getenv_utf8("HISTFILE", histfile);
        vx_getenv_utf8("XDG_DATA_HOME", xdg);
        if (!absolute_path(xdg)) xdg.clear();
    }
    path = default_history_file(home, bash, f != nullptr, shell, histfile, xdg);
    shell_format = default_history_shell(f != nullptr, shell);
#if defined(_WIN32)
    // A format other than kAuto means $SHELL already settled the choice, so it must not be
    // overwritten here.
    if (!f && shell_format == Shell::kAuto) windows_history(path, shell_format);
#endif
    return true;
}

bool default_atuin_path(std::string& path) {
    // An explicit database path is taken as given, before any home folder is needed, and whether
    // the file exists is not checked.
    if (vx_getenv_utf8("ATUIN_DB_PATH", path) && !path.empty()) return true;
    std::string xdg;
    if (vx_getenv_utf8("XDG_DATA_HOME", xdg) && !xdg.empty()) {
        path = xdg + "/atuin/history.db";
        return true;
    }
    std::string home;
    char sep = '/';
    if (!home_folder(home, sep)) return false;
    path = home + sep + ".local" + sep + "share" + sep + "atuin" + sep + "history.db";
    return true;
}

/*
 * Lists a folder, tests a path and names the current folder through the wide Windows calls,
 * converting names on the way in and out. The search itself delivers each entry's attributes, so
 * no entry needs a second look.
 */
#include "vx_os_dir.h"

#include <windows.h>

#include "vx_os_win32.h"

bool vx_list_folder(const std::string& folder, std::vector<VxDirEntry>& out, std::string& error) {
    out.clear();
    std::string pattern = folder;
    // "C:\dir" is searched as "C:\dir\*"; an empty folder becomes a bare "*", which means the
    // current one.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(vx_widen(pattern.c_str()).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND) return true;  // an empty drive
        error = e == ERROR_ACCESS_DENIED ? "Permission denied" : "No such file or directory";
        return false;
    }
    // FindFirstFileW has already filled in the first entry, so it is handled before the next is
    // asked for.
    do {
        const std::string name = vx_narrow(fd.cFileName);
        if (name == "." || name == "..") continue;
        VxDirEntry entry;
        entry.name = name;
        entry.folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.hidden = name[0] == '.' || (fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        out.push_back(entry);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return true;
}

bool vx_is_folder(const std::string& path) {
    const DWORD a = GetFileAttributesW(vx_widen(path.c_str()).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string vx_current_folder() {
    wchar_t buf[MAX_PATH * 2];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH * 2, buf);
    // For a buffer too small the call returns the size it needs, so 520 or more means `buf` holds
    // no path.
    return n > 0 && n < MAX_PATH * 2 ? vx_narrow(buf) : std::string();
}

/*
 * Names the settings folder and replaces a settings file through a temporary one beside it. The
 * bytes are written and flushed under the temporary name, then moved over the target, so the old
 * file stays whole until the move. Every failure is put into words from the system's last error,
 * which has to be read before another call changes it.
 */
#include "vx_os_config.h"

#include <windows.h>

#include <cstdio>

#include "vx_os.h"
#include "vx_os_win32.h"

namespace {

std::string last_error_text() {
    const DWORD e = GetLastError();
    if (e == ERROR_ACCESS_DENIED) return "Permission denied";
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return "No such file or directory";
    if (e == ERROR_DISK_FULL) return "No space left on device";
    return "Windows error " + std::to_string(static_cast<unsigned long>(e));
}

}  // namespace

bool vx_config_folder(std::string& folder, char& separator) {
    separator = '\\';
    return vx_getenv_utf8("APPDATA", folder) && !folder.empty();
}

bool vx_replace_file(const std::string& path, const std::string& content, std::string& error) {
    const std::wstring target = vx_widen(path.c_str());
    // The process id keeps two running programs from writing the same temporary file.
    const std::wstring tmp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = last_error_text();
        return false;
    }
    DWORD wrote = 0;
    const bool ok = WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &wrote, nullptr) &&
                    wrote == content.size() && FlushFileBuffers(h);
    // Read before CloseHandle, which may set a last error of its own.
    if (!ok) error = last_error_text();
    // Opened with no sharing, the file could not be moved while this handle is open.
    CloseHandle(h);
    if (ok && MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (ok) error = last_error_text();
    // Reached after a failed write and after a failed move; the target still has its old content.
    DeleteFileW(tmp.c_str());
    return false;
}

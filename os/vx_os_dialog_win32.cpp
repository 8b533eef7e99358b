/*
 * Runs the classic Windows file dialog: the UTF-8 arguments are widened, one structure describes
 * both the open and the save form, and the chosen path is narrowed back.
 */
#include "vx_os_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "vx_os_win32.h"

bool vx_has_system_file_dialog() { return true; }

bool vx_system_file_dialog(bool save, const std::string& title, const std::string& folder, const std::string& name,
                           const std::string& filter, std::string& path) {
    // Used both ways: the dialog shows the name found here and writes the chosen path over it.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring wname = vx_widen(name.c_str());
    // At most 32767 units are copied, so a zero always ends the name.
    wname.copy(file.data(), std::min(wname.size(), file.size() - 1));
    const std::wstring wtitle = vx_widen(title.c_str()), wfolder = vx_widen(folder.c_str());
    // The pairs hold zeros of their own: widened piece by piece.
    std::wstring wfilter;
    // "Text\0*.txt\0" has its zeros at 4 and 10: two pieces are taken, then `at` is 11, the size,
    // and the loop ends. A last piece without a zero is given one.
    for (size_t at = 0; at < filter.size();) {
        const size_t end = filter.find('\0', at);
        const std::string piece = filter.substr(at, end == std::string::npos ? std::string::npos : end - at);
        wfilter += vx_widen(piece.c_str());
        wfilter += L'\0';
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // The length is spelled out because a plain literal would stop at its first zero: 9 + 1 + 3 +
    // 1 = 14.
    if (wfilter.empty()) wfilter = std::wstring(L"All files\0*.*\0", 14);
    // The list ends at an empty string, so one more zero follows the last pair's own.
    wfilter += L'\0';
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = wfilter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = wtitle.c_str();
    ofn.lpstrInitialDir = wfolder.empty() ? nullptr : wfolder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    // Cancelling and a dialog that failed to run look the same here, and `path` keeps its old
    // value.
    if (!ok) return false;
    path = vx_narrow(file.data());
    return !path.empty();
}

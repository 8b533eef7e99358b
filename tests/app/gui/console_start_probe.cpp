// Starts a program the way Windows does on a double click (a console of
// its own: "new") or as a prompt does (sharing the caller's console:
// "shared"), waits for it and ends with its status. Arguments after the
// program of the form NAME=VALUE set (NAME= removes) variables for it.
//   console_start_probe new|shared PROGRAM [NAME=VALUE...]
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: console_start_probe new|shared PROGRAM [NAME=VALUE...]\n", stderr);
        return 100;
    }
    const bool fresh = std::wstring(argv[1]) == L"new";
    for (int i = 3; i < argc; ++i) {
        std::wstring kv = argv[i];
        size_t eq = kv.find(L'=');
        if (eq == std::wstring::npos) continue;
        std::wstring value = kv.substr(eq + 1);
        SetEnvironmentVariableW(kv.substr(0, eq).c_str(), value.empty() ? nullptr : value.c_str());
    }
    std::wstring cmd = L"\"" + std::wstring(argv[2]) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    DWORD flags = 0;
    BOOL inherit = FALSE;
    if (fresh) {
        flags = CREATE_NEW_CONSOLE;
    } else {
        // A console to share, while the program's output still reaches
        // the streams this probe was given.
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), err = GetStdHandle(STD_ERROR_HANDLE);
        HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
        if (GetConsoleWindow() == nullptr) AllocConsole();
        for (HANDLE h : {in, out, err})
            if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = in;
        si.hStdOutput = out;
        si.hStdError = err;
        inherit = TRUE;
    }
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, inherit, flags, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "console_start_probe: cannot start (%lu)\n", GetLastError());
        return 101;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 102;
    GetExitCodeProcess(pi.hProcess, &status);
    return static_cast<int>(status);
}

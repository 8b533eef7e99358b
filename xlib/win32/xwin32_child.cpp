// A stand-in for POSIX child handling: processes registered by id with
// their handles, polled like a non-blocking waitpid, ended like kill.
#include "xwin32_internal.h"

#include <map>

using namespace xw;

namespace {

// Not cleared by XCloseDisplay; owns every handle it holds.
std::map<int, HANDLE>& g_children() {
    static std::map<int, HANDLE> children;
    return children;
}

}  // namespace

extern "C" {

int vx_win32_register_child(int pid, void* process_handle) {
    XLock lock(g_mu);
    g_children()[pid] = static_cast<HANDLE>(process_handle);
    return 0;
}

int vx_win32_child_exited(int pid, int* status) {
    XLock lock(g_mu);
    auto it = g_children().find(pid);
    if (it == g_children().end()) return -1;
    DWORD code = 0;
    if (!GetExitCodeProcess(it->second, &code)) return -1;
    // An exit code of 259 reads like STILL_ACTIVE; the signalled handle
    // tells the two apart without waiting.
    if (code == STILL_ACTIVE && WaitForSingleObject(it->second, 0) != WAIT_OBJECT_0) return 0;
    if (status) *status = static_cast<int>(code & 0xFF);
    CloseHandle(it->second);
    g_children().erase(it);
    return pid;
}

int vx_win32_kill_child(int pid) {
    XLock lock(g_mu);
    auto it = g_children().find(pid);
    if (it != g_children().end()) return TerminateProcess(it->second, 1) ? 0 : -1;
    HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!h) return -1;
    bool ok = TerminateProcess(h, 1);
    CloseHandle(h);
    return ok ? 0 : -1;
}

}  // extern "C"

// The child registry with real processes: a helper program that exits with
// a given code or sleeps.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <windows.h>

#include <string>

namespace {

struct Child {
    int pid = 0;
    HANDLE process = nullptr;
};

// Starts vx_child_helper.exe (built next to this test) with args.
Child start(const std::wstring& args) {
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    dir.erase(dir.find_last_of(L"\\/") + 1);
    std::wstring cmd = L"\"" + dir + L"vx_child_helper.exe\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    Child c;
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
        return c;
    }
    CloseHandle(pi.hThread);
    c.pid = static_cast<int>(pi.dwProcessId);
    c.process = pi.hProcess;
    return c;
}

// Waits for the child's end on a handle of our own (the registry owns and
// closes the one it was given), then asks the registry once: a signalled
// process must be reported at the first poll.
int wait_exit(const Child& c, int* status) {
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), c.process, GetCurrentProcess(), &own, SYNCHRONIZE, FALSE, 0)) {
        ADD_FAILURE() << "DuplicateHandle failed: " << GetLastError();
        return 0;
    }
    WaitForSingleObject(own, INFINITE);
    CloseHandle(own);
    return vx_win32_child_exited(c.pid, status);
}

TEST(Child, ExitCodeKeepsItsLowEightBits) {
    struct Case {
        const wchar_t* code;
        int status;
    } cases[] = {{L"0", 0}, {L"7", 7}, {L"258", 2}, {L"259", 3}};
    for (const Case& c : cases) {
        Child ch = start(std::wstring(L"exit ") + c.code);
        ASSERT_NE(ch.pid, 0);
        int status = -7;
        EXPECT_EQ(vx_win32_register_child(ch.pid, ch.process), 0);
        EXPECT_EQ(wait_exit(ch, &status), ch.pid);
        EXPECT_EQ(status, c.status);
        // Reported once; the entry is gone afterwards.
        EXPECT_EQ(vx_win32_child_exited(ch.pid, &status), -1);
    }
}

TEST(Child, KilledChildReportsOne) {
    Child ch = start(L"sleep 30000");
    ASSERT_NE(ch.pid, 0);
    vx_win32_register_child(ch.pid, ch.process);
    int status = -7;
    EXPECT_EQ(vx_win32_child_exited(ch.pid, &status), 0);  // still running
    EXPECT_EQ(status, -7);
    EXPECT_EQ(vx_win32_kill_child(ch.pid), 0);
    EXPECT_EQ(wait_exit(ch, nullptr), ch.pid);  // null status is fine
}

TEST(Child, UnregisteredPids) {
    int status = -7;
    EXPECT_EQ(vx_win32_child_exited(424242, &status), -1);
    EXPECT_EQ(status, -7);
    EXPECT_EQ(vx_win32_kill_child(0), -1);  // cannot be opened

    // A process that can be opened is terminated without registering it.
    Child ch = start(L"sleep 30000");
    ASSERT_NE(ch.pid, 0);
    EXPECT_EQ(vx_win32_kill_child(ch.pid), 0);
    EXPECT_EQ(WaitForSingleObject(ch.process, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(ch.process, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(ch.process);
}

}  // namespace

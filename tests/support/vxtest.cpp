#include "vxtest.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <ftw.h>
#endif

namespace vxtest {

#ifndef _WIN32
namespace {

pid_t g_xvfb_pid = -1;

// Waits for the server after SIGTERM so that it is reaped, and resets the pid so that a second
// call does nothing.
void stop_xvfb() {
    if (g_xvfb_pid > 0) {
        kill(g_xvfb_pid, SIGTERM);
        int st = 0;
        waitpid(g_xvfb_pid, &st, 0);
        g_xvfb_pid = -1;
    }
}

double now_s() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

}  // namespace

// A failed start is remembered too: call_once does not run the body again after a plain return, so
// later calls also give "".
std::string xvfb_display() {
    static std::once_flag once;
    static std::string name;
    std::call_once(once, [] {
        // -displayfd lets the server pick a free number and tell us which.
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset", (char*)nullptr);
            _exit(127);
        }
        // With the parent's write end closed, read() below reports end of file if the server dies
        // or cannot be started, instead of waiting out the 30 seconds.
        close(fds[1]);
        if (pid < 0) { close(fds[0]); return; }
        g_xvfb_pid = pid;
        // Registered before the wait, so a server that never reports its number is still stopped
        // at exit.
        std::atexit(stop_xvfb);
        std::string digits;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        double deadline = now_s() + 30;
        while (now_s() < deadline) {
            if (poll(&p, 1, 200) > 0) {
                ssize_t n = read(fds[0], &c, 1);
                if (n <= 0 || c == '\n') break;
                digits += c;
            }
        }
        close(fds[0]);
        if (digits.empty()) return;
        name = ":" + digits;
        setenv("DISPLAY", name.c_str(), 1);
    });
    return name;
}

RunResult run(const std::vector<std::string>& argv, const RunOptions& opts) {
    RunResult r;
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // Descriptors 0 to 2 now hold the copies the child needs. A leftover in[1] would keep its
        // own stdin from reaching end of file.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        for (const auto& name : opts.unset_env) unsetenv(name.c_str());
        for (const auto& kv : opts.set_env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
        if (!opts.cwd.empty() && chdir(opts.cwd.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // _exit skips the atexit handlers inherited through fork; with exit(), a registered
        // stop_xvfb() would run here and terminate the parent's server. 127 reports a failed exec,
        // 126 above a failed chdir.
        _exit(127);
    }
    close(in[0]);
    // While the parent held these write ends, the reads below would never see end of file.
    close(out[1]);
    close(err[1]);
    // Feed stdin without blocking so a child that never reads cannot stall us.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    size_t fed = 0;
    if (opts.stdin_data.empty()) { close(in[1]); in[1] = -1; }
    double deadline = now_s() + opts.timeout_s;
    bool out_open = true, err_open = true;
    char buf[65536];
    while (out_open || err_open) {
        pollfd p[3];
        int n = 0;
        int io = -1, ie = -1, ii = -1;
        if (out_open) { io = n; p[n++] = {out[0], POLLIN, 0}; }
        if (err_open) { ie = n; p[n++] = {err[0], POLLIN, 0}; }
        if (in[1] >= 0) { ii = n; p[n++] = {in[1], POLLOUT, 0}; }
        double left = deadline - now_s();
        if (left <= 0) {
            r.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        // The added millisecond rounds up: with 0.0004 s left the timeout is 1, not 0, so the loop
        // does not spin through the last fraction.
        int rc = poll(p, n, (int)(left * 1000) + 1);
        if (rc < 0 && errno == EINTR) continue;
        // A pipe whose writer has gone may report POLLHUP without POLLIN; the read then returns 0
        // and clears the flag that keeps the loop going.
        if (io >= 0 && (p[io].revents & (POLLIN | POLLHUP))) {
            ssize_t k = read(out[0], buf, sizeof buf);
            if (k > 0) r.out.append(buf, k); else out_open = false;
        }
        if (ie >= 0 && (p[ie].revents & (POLLIN | POLLHUP))) {
            ssize_t k = read(err[0], buf, sizeof buf);
            if (k > 0) r.err.append(buf, k); else err_open = false;
        }
        if (ii >= 0 && (p[ii].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t k = write(in[1], opts.stdin_data.data() + fed, opts.stdin_data.size() - fed);
            // A write may take only part: if 65536 of 100000 bytes go in, the next one starts
            // there with 34464 left. Closing afterwards gives the child its end of file.
            if (k > 0) fed += k;
            if (k < 0 || fed >= opts.stdin_data.size()) { close(in[1]); in[1] = -1; }
        }
    }
    if (in[1] >= 0) close(in[1]);
    close(out[0]);
    close(err[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    else if (WIFSIGNALED(st)) r.status = 128 + WTERMSIG(st);
    return r;
}

namespace {
int rm_entry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }
}

TempDir::TempDir() {
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vxtest-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
}

TempDir::~TempDir() {
    // FTW_DEPTH visits contents before their folder, since remove() fails on a folder that is not
    // empty; FTW_PHYS removes symbolic links themselves rather than following them. An empty path_
    // means no folder was created.
    if (!path_.empty()) nftw(path_.c_str(), rm_entry, 16, FTW_DEPTH | FTW_PHYS);
}

#else  // _WIN32

std::string xvfb_display() {
    const char* d = getenv("DISPLAY");
    return d ? d : "";
}

TempDir::TempDir() {
    char base[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n > MAX_PATH) return;
    for (int i = 0; i < 100; ++i) {
        std::string p = std::string(base) + "vxtest-" + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(GetTickCount() + i);
        if (CreateDirectoryA(p.c_str(), nullptr)) { path_ = p; return; }
    }
}

// Works depth first, because RemoveDirectoryA refuses a folder with entries; skipping "." and ".."
// keeps the recursion from re-entering this folder or climbing to its parent.
static void remove_tree(const std::string& dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) remove_tree(full);
            else DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

TempDir::~TempDir() {
    if (!path_.empty()) remove_tree(path_);
}

#endif

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
#ifdef _WIN32
    std::string full = path_ + "\\" + name;
#else
    std::string full = path_ + "/" + name;
#endif
    std::ofstream f(full, std::ios::binary);
    f.write(bytes.data(), (std::streamsize)bytes.size());
    return full;
}

std::string TempDir::write_sparse(const std::string& name, unsigned long long size) const {
    std::string page;
    while (page.size() < 4096) page += "ls\n";
    const std::string full = write(name, page);
#ifdef _WIN32
    // The runtime's resize allocates the whole length (wine reserves it on
    // the disk); a file marked sparse only records it.
    HANDLE h = CreateFileW(std::filesystem::u8path(full).wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("write_sparse: cannot open " + full);
    DWORD got = 0;
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &got, nullptr);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    const bool ok = SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    if (!ok) throw std::runtime_error("write_sparse: cannot extend " + full);
#else
    std::filesystem::resize_file(std::filesystem::u8path(full), static_cast<std::uintmax_t>(size));
#endif
    return full;
}

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text, size_t max) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size() && out.size() < max) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(pos, nl - pos));
        // Stepping past the newline means a trailing one adds no empty line: "a\n\nb\n" gives "a",
        // "", "b".
        pos = nl + 1;
    }
    return out;
}

}  // namespace vxtest

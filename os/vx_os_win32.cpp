// The operating system on Windows: every name, argument and variable goes
// through the wide API and is carried as UTF-8 like every other text.
#include "vx_os.h"
#include "vx_os_win32.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

std::wstring vx_widen(const char* s) {
    // The length -1 makes the count include the terminating zero, which the resize below drops:
    // "ab" gives 3, and the result holds 2 units. The first call only measures, the second fills.
    int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, &w[0], n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

std::string vx_narrow(const wchar_t* w) {
    // Measured, filled and trimmed as in vx_widen, with the count in UTF-8 bytes.
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
    return s;
}

namespace {

bool is_folder(const std::wstring& w) {
    DWORD a = GetFileAttributesW(w.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::FILE* vx_fopen_utf8(const char* path, const char* mode) {
    std::wstring wpath = vx_widen(path);
    std::wstring wmode = vx_widen(mode);
    // Empty stands for both an empty path and one that could not be converted.
    if (wpath.empty()) return nullptr;
    return _wfopen(wpath.c_str(), wmode.c_str());
}

namespace {

// Windows reserves these names in every folder, with any extension.
bool is_device_name(const std::string& path) {
    // The colon ends a drive prefix, so "C:nul" is recognized too. "C:/tmp/NUL .txt" is cut to
    // "NUL .txt", then to "NUL ", then to "NUL", and matches in lower case.
    size_t start = path.find_last_of("/\\:");
    std::string base = path.substr(start == std::string::npos ? 0 : start + 1);
    base = base.substr(0, base.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    // Only ASCII letters are lowered, so the result does not depend on the locale.
    for (char& c : base) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    static const char* const kNames[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* n : kNames)
        if (base == n) return true;
    // Exactly one digit may follow: "com1" is a device name, "com10" is an ordinary one.
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

}  // namespace

std::FILE* vx_open_input(const char* path, std::string& reason) {
    if (std::strcmp(path, "-") == 0) {
        // A closed standard input has no handle to read: the same words
        // as the POSIX build's.
        const intptr_t h = _get_osfhandle(_fileno(stdin));
        // _get_osfhandle gives -1 for a bad descriptor and -2 for a standard stream that is tied
        // to nothing.
        bool closed = _fileno(stdin) < 0 || h == -1 || h == -2;
        // wine hands a closed descriptor over as a file no read works on;
        // a read of nothing tells (it cannot block on a file).
        if (!closed && GetFileType(reinterpret_cast<HANDLE>(h)) == FILE_TYPE_DISK) {
            char none;
            DWORD got = 0;
            closed = !ReadFile(reinterpret_cast<HANDLE>(h), &none, 0, &got, nullptr);
        }
        if (closed) {
            reason = vx_error_text(EBADF);
            return nullptr;
        }
        // Text mode would turn CR LF into LF and take Ctrl-Z for the end of the input.
        _setmode(_fileno(stdin), _O_BINARY);
        return stdin;
    }
    const std::wstring wpath = vx_widen(path);
    // Checked by name before anything is opened, since opening or reading a device could wait for
    // it.
    if (is_device_name(path)) {
        reason = "Is a device";
        return nullptr;
    }
    // Opening a folder fails here with EACCES, so it is looked for first to give the same reason
    // as on POSIX.
    DWORD attr = GetFileAttributesW(wpath.c_str());
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) {
        reason = vx_error_text(EISDIR);
        return nullptr;
    }
    std::FILE* f = wpath.empty() ? nullptr : _wfopen(wpath.c_str(), L"rb");
    if (!f) {
        // A zero errno, possible when an empty path skipped the open, is reported as a missing
        // file.
        int e = errno == 0 ? ENOENT : errno;
        // POSIX tells a file used as a folder from a missing one; say the
        // same here.
        if (e == ENOENT)
            for (size_t i = wpath.find_first_of(L"/\\", 1); i != std::wstring::npos;
                 i = wpath.find_first_of(L"/\\", i + 1)) {
                // Each leading part of the path is tested in turn. For "a.txt/b" the cut at index
                // 5 gives "a.txt"; if that is a file, the reason becomes ENOTDIR. The search
                // starts at index 1 so that a leading slash does not yield an empty part.
                DWORD a = GetFileAttributesW(wpath.substr(0, i).c_str());
                if (a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY)) {
                    e = ENOTDIR;
                    break;
                }
            }
        reason = vx_error_text(e);
        return nullptr;
    }
    // A device reached by another name (\\.\ paths): only files and pipes.
    const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))));
    if (type == FILE_TYPE_CHAR) {
        std::fclose(f);
        reason = "Is a device";
        return nullptr;
    }
    return f;
}

bool vx_profile_folder(std::string& folder, char& separator) {
    if (!vx_getenv_utf8("USERPROFILE", folder) || folder.empty()) return false;
    separator = '\\';
    return true;
}

bool vx_console_is_own() {
    DWORD ids[2];
    // The call returns how many processes share the console, even when the array is too small for
    // them. One means this process alone; zero is a failure and gives false.
    return GetConsoleProcessList(ids, 2) == 1;
}

void vx_release_console() { FreeConsole(); }

long vx_process_id() { return static_cast<long>(GetCurrentProcessId()); }

bool vx_remove_file_utf8(const std::string& path) { return _wunlink(vx_widen(path.c_str()).c_str()) == 0; }

bool vx_getenv_utf8(const char* name, std::string& value) {
    std::wstring wname = vx_widen(name);
    const wchar_t* v = _wgetenv(wname.c_str());
    if (!v) return false;
    value = vx_narrow(v);
    return true;
}

extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int glob, void* startup);

bool vx_main_args_utf8(std::vector<std::string>& args) {
    int argc = 0;
    wchar_t** wargv = nullptr;
    wchar_t** wenv = nullptr;
    int startup[4] = {0, 0, 0, 0};
    // The zero before startup turns wildcard expansion off, so an argument such as *.txt arrives
    // as typed. On failure the caller's list is left as it was.
    if (__wgetmainargs(&argc, &wargv, &wenv, 0, startup) != 0 || !wargv) return false;
    args.clear();
    for (int i = 0; i < argc; ++i) args.push_back(vx_narrow(wargv[i]));
    return true;
}

void vx_binary_stdio() {
    // Line ends are translated when the buffer is written out, so text already buffered has to
    // leave under the old mode.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// _isatty is true for any character device, nul included; only a console
// answers GetConsoleMode.
bool vx_stdout_is_terminal() {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}
bool vx_stderr_is_terminal() {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

namespace {

bool writes_to_console(std::FILE* f) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

}  // namespace

bool vx_console_write_utf8(std::FILE* f, const char* data, size_t n, bool& ok) {
    // False leaves ok alone and the text unwritten, so the caller must write it another way. Past
    // this point the result is true, and ok alone tells whether the write succeeded.
    if (!writes_to_console(f)) return false;
    // WriteConsoleW bypasses the stream's buffer; without the flush, earlier text would appear
    // after this one.
    std::fflush(f);
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    ok = true;
    // In pieces, so that a long report needs no second copy of itself.
    const size_t kPiece = 1 << 16;
    size_t at = 0;
    while (at < n && ok) {
        size_t end = at + kPiece < n ? at + kPiece : n;
        // Never cut a character: back up to the start of a sequence.
        while (end < n && end > at && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80) --end;
        // Malformed text can be continuation bytes all the way back to the start of the piece. The
        // full piece is taken then, because an empty one would never advance the loop.
        if (end == at) end = at + kPiece < n ? at + kPiece : n;
        const int len = static_cast<int>(end - at);
        const int wlen = MultiByteToWideChar(CP_UTF8, 0, data + at, len, nullptr, 0);
        std::wstring w(static_cast<size_t>(wlen), L'\0');
        if (wlen > 0) MultiByteToWideChar(CP_UTF8, 0, data + at, len, &w[0], wlen);
        for (size_t done = 0; done < w.size() && ok;) {
            DWORD wrote = 0;
            // The console may accept fewer units than offered, so the rest is offered again. A
            // success that wrote nothing counts as a failure, or the loop would not end.
            ok = WriteConsoleW(h, w.data() + done, static_cast<DWORD>(w.size() - done), &wrote, nullptr) && wrote > 0;
            done += wrote;
        }
        at = end;
    }
    return true;
}

VxConsoleUtf8::VxConsoleUtf8() {
    if (!writes_to_console(stdout) && !writes_to_console(stderr)) return;
    const UINT cp = GetConsoleOutputCP();
    if (cp == 0 || cp == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    // Stored only once the switch has succeeded, so the destructor puts back only what was changed
    // here.
    old_cp_ = cp;
}

VxConsoleUtf8::~VxConsoleUtf8() {
    if (old_cp_ == 0) return;
    // Buffered UTF-8 must reach the console before the old code page returns, or it would be shown
    // in the wrong characters.
    std::fflush(stdout);
    std::fflush(stderr);
    SetConsoleOutputCP(old_cp_);
}

bool vx_write_temp_file(const char* tmpl, const std::string& content, std::string& path) {
    std::string t = tmpl;
    size_t slash = t.rfind('/');
    std::string dir = slash == std::string::npos ? "." : t.substr(0, slash);
    std::string base = slash == std::string::npos ? t : t.substr(slash + 1);
    // The template must end in six X, which are replaced below: "/tmp/vxXXXXXX" splits into the
    // folder "/tmp" and the base "vxXXXXXX", of which "vx" is kept.
    if (base.size() < 6 || base.compare(base.size() - 6, 6, "XXXXXX") != 0) return false;
    // A template's folder such as /tmp may not exist on Windows; the file then goes to the
    // system's temporary folder under the same base name.
    if (!is_folder(vx_widen(dir.c_str()))) {
        wchar_t tmp[MAX_PATH + 1];
        DWORD n = GetTempPathW(MAX_PATH + 1, tmp);
        // A result above MAX_PATH is the size needed, not a length written, so the buffer holds no
        // path.
        if (n == 0 || n > MAX_PATH) return false;
        dir = vx_narrow(tmp);
        while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
        dir += "\\";
    } else {
        dir += "/";
    }
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    LARGE_INTEGER seed;
    QueryPerformanceCounter(&seed);
    // The process id goes into the upper half, so that two processes reading the same counter
    // value still start from different seeds.
    unsigned long long x = static_cast<unsigned long long>(seed.QuadPart) ^
                           (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base.substr(0, base.size() - 6);
        for (int i = 0; i < 6; ++i) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of such a generator repeat after short cycles, so the character is
            // picked from the high ones.
            name += kChars[(x >> 33) % 62];
        }
        std::string candidate = dir + name;
        int fd = -1;
        // _O_EXCL makes creation fail when the name exists, so an existing file is never opened or
        // overwritten. Only that failure leads to another name; other errors end the search.
        errno_t e = _wsopen_s(&fd, vx_widen(candidate.c_str()).c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY,
                              _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (e == EEXIST) continue;
        if (e != 0 || fd < 0) return false;
        bool ok = _write(fd, content.data(), static_cast<unsigned>(content.size())) ==
                  static_cast<int>(content.size());
        // _close stands first so that it runs even after a failed write; an open descriptor could
        // also keep the file from being removed.
        ok = _close(fd) == 0 && ok;
        if (!ok) {
            vx_remove_file_utf8(candidate);
            return false;
        }
        path = candidate;
        return true;
    }
    return false;
}

std::string vx_temp_dir() {
    std::string t;
    if (vx_getenv_utf8("TMPDIR", t) && !t.empty()) return t;
    // This folder need not exist: vx_write_temp_file replaces a missing one with the system's own.
    return "/tmp";
}

bool vx_make_dir(const std::string& path) { return _wmkdir(vx_widen(path.c_str()).c_str()) == 0; }

bool vx_is_regular_file(std::FILE* f) {
    // The 64-bit variant reports sizes beyond 2 GB.
    struct _stat64 st;
    return _fstat64(_fileno(f), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}

bool vx_regular_length(std::FILE* f, long long& length) {
    struct _stat64 st;
    // An empty file gives false like a pipe does, and length stays unset.
    if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG || st.st_size <= 0) return false;
    length = static_cast<long long>(st.st_size);
    return true;
}

bool vx_file_identity(const char* path, std::string& id) {
    if (std::strcmp(path, "-") == 0 || is_device_name(path)) return false;
    // Zero access asks only for the file's attributes, and sharing everything avoids getting in
    // the way of others who have it open. A folder cannot be opened with these flags.
    HANDLE h = CreateFileW(vx_widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (!ok) return false;
    // Volume serial and file index are the same for every hard link to a file. Volume 7 with index
    // parts 1 and 20 gives "7:1:20"; the colons keep neighbouring numbers apart.
    id = std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
         std::to_string(info.nFileIndexLow);
    return true;
}

// A device behind a path that does not use its reserved name (\\.\ paths)
// is found by vx_open_input, which does not block on it.
bool vx_is_special_path(const char* path) { return is_device_name(path); }

// Blocks are read in sequence by one reader on Windows.
bool vx_random_access(std::FILE*, VxRandomAccess&) { return false; }

// No block can be read this way, matching vx_random_access, which never fills a VxRandomAccess
// here.
bool vx_read_at(const VxRandomAccess&, char*, size_t, long long, size_t& got) {
    got = 0;
    return false;
}

bool vx_make_pipe(int fds[2]) { return _pipe(fds, 4096, _O_BINARY) == 0; }

int vx_wait_readable(int fd, int timeout_ms) {
    if (fd < 0) return -1;
    if (timeout_ms < 0) timeout_ms = 0;
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return -1;
    // Anonymous pipes cannot be waited on with a timeout, so poll for a
    // byte in short sleeps; 10 ms bounds how late a stop is seen.
    ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD avail = 0;
        // Peeking leaves the bytes in the pipe for the reader. It fails once the write end is
        // closed and the pipe is empty, so that case gives -1, while poll in the POSIX build
        // reports it as readable.
        if (!PeekNamedPipe(h, nullptr, 0, nullptr, &avail, nullptr)) return -1;
        if (avail > 0) return 1;
        ULONGLONG spent = GetTickCount64() - start;
        // Tested after the peek, so a timeout of 0 still looks once.
        if (spent >= ULONGLONG(timeout_ms)) return 0;
        ULONGLONG left = ULONGLONG(timeout_ms) - spent;
        // The last sleep is cut to the time left: a timeout of 25 ms sleeps for about 10, 10 and
        // 5.
        Sleep(DWORD(left < 10 ? left : 10));
    }
}

void vx_signal_write(int fd) {
    if (fd < 0) return;
    const char b = 1;
    (void)_write(fd, &b, 1);
}

bool vx_write_found_no_reader(int err) {
    // Taken first, before another call can replace it; it holds the failed write's error only if
    // the caller made no system call in between.
    const DWORD e = GetLastError();
    // A pipe whose reader closed says ERROR_NO_DATA on Windows; wine over a
    // Unix pipe says ERROR_PIPE_NOT_CONNECTED.
    return err == EPIPE || e == ERROR_BROKEN_PIPE || e == ERROR_NO_DATA || e == ERROR_PIPE_NOT_CONNECTED;
}

void vx_exit_now(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    // As on POSIX, no atexit handler or static destructor runs, so a VxConsoleUtf8 still alive
    // does not restore its code page.
    _exit(status);
}

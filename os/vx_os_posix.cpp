// The operating system on POSIX systems: names and arguments already are
// bytes, so most calls pass straight through.
#include "vx_os.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>

std::FILE* vx_fopen_utf8(const char* path, const char* mode) { return std::fopen(path, mode); }

std::FILE* vx_open_input(const char* path, std::string& reason) {
    if (std::strcmp(path, "-") == 0) {
        // A closed standard input has no descriptor to read.
        if (fcntl(fileno(stdin), F_GETFD) == -1 && errno == EBADF) {
            reason = vx_error_text(EBADF);
            return nullptr;
        }
        return stdin;
    }
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        // errno is read before any other call can replace it.
        reason = vx_error_text(errno);
        return nullptr;
    }
    // fopen takes a folder; its first read would fail with EISDIR.
    struct stat st;
    // A failed fstat lets the stream through; only a confirmed folder is refused, and the stream
    // is closed first.
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        reason = vx_error_text(EISDIR);
        return nullptr;
    }
    return f;
}

bool vx_profile_folder(std::string&, char&) { return false; }

bool vx_console_is_own() { return false; }

void vx_release_console() {}

long vx_process_id() { return static_cast<long>(getpid()); }

bool vx_remove_file_utf8(const std::string& path) { return unlink(path.c_str()) == 0; }

bool vx_getenv_utf8(const char* name, std::string& value) {
    const char* v = std::getenv(name);
    if (!v) return false;
    value = v;
    return true;
}

// False leaves the list untouched: the arguments main receives are already the bytes wanted.
bool vx_main_args_utf8(std::vector<std::string>&) { return false; }

void vx_binary_stdio() {}

bool vx_stdout_is_terminal() { return isatty(fileno(stdout)) == 1; }
bool vx_stderr_is_terminal() { return isatty(fileno(stderr)) == 1; }

// False means nothing was written here and the ok flag was not set.
bool vx_console_write_utf8(std::FILE*, const char*, size_t, bool&) { return false; }

VxConsoleUtf8::VxConsoleUtf8() {}
VxConsoleUtf8::~VxConsoleUtf8() {}

bool vx_write_temp_file(const char* tmpl, const std::string& content, std::string& path) {
    std::string name = tmpl;
    // mkstemp writes the chosen name over the trailing XXXXXX, so it needs a writable copy of the
    // template.
    int fd = mkstemp(&name[0]);
    if (fd < 0) return false;
    size_t done = 0;
    // write may take only part of the data, so each round continues after the bytes already
    // accepted. An interrupted call is repeated; another error or a zero count ends the loop
    // short.
    while (done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // close comes first so that the descriptor is released even after a short write; its result
    // counts because some file systems report a write error only then.
    bool ok = close(fd) == 0 && done == content.size();
    if (!ok) {
        unlink(name.c_str());
        return false;
    }
    path = name;
    return true;
}

std::string vx_temp_dir() {
    const char* t = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return t && *t ? std::string(t) : std::string("/tmp");
}

bool vx_make_dir(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

bool vx_is_regular_file(std::FILE* f) {
    struct stat st;
    return fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
}

bool vx_regular_length(std::FILE* f, long long& length) {
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    length = static_cast<long long>(st.st_size);
    return true;
}

bool vx_file_identity(const char* path, std::string& id) {
    struct stat st;
    // stat follows symbolic links, so a link and its target get the same id. Device 2049 and inode
    // 131 give "2049:131".
    if (std::strcmp(path, "-") == 0 || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    id = std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
         std::to_string(static_cast<unsigned long long>(st.st_ino));
    return true;
}

bool vx_is_special_path(const char* path) {
    struct stat st;
    // A path that cannot be examined is not special; opening it will report the reason.
    if (std::strcmp(path, "-") == 0 || stat(path, &st) != 0) return false;
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool vx_random_access(std::FILE* f, VxRandomAccess& out) {
    struct stat sb;
    // Files of unknown size (those in /proc say 0) are read in sequence.
    if (fstat(fileno(f), &sb) != 0 || !S_ISREG(sb.st_mode) || sb.st_size <= 0) return false;
    // The descriptor is borrowed from the stream, which must stay open as long as this is used.
    out.fd = fileno(f);
    out.length = static_cast<long long>(sb.st_size);
    return true;
}

bool vx_read_at(const VxRandomAccess& file, char* dst, size_t n, long long offset, size_t& got) {
    got = 0;
    while (got < n) {
        // pread takes its own offset and leaves the stream's position alone. If 100 bytes are
        // asked for at 4096 and 60 arrive, the next round asks for 40 at 4156.
        ssize_t r = pread(file.fd, dst + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        // End of file is a success with got below n, so callers must look at got.
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return true;
}

bool vx_make_pipe(int fds[2]) {
    if (pipe(fds) != 0) return false;
    // A non-blocking write end means a burst of signals can never block
    // the handler once the (never read) pipe is full.
    for (int i = 0; i < 2; ++i) fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    return true;
}

int vx_wait_readable(int fd, int timeout_ms) {
    if (fd < 0) return -1;
    if (timeout_ms < 0) timeout_ms = 0;
    // The deadline is fixed once, so signals cannot stretch the wait: with 500 ms given and a
    // signal after 200, the next poll gets about 300.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now()).count();
        if (left < 0) left = 0;
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, int(left));
        // A hang-up or error also counts as readable, since the next read will not block and tells
        // which it was. Only a descriptor that is not open gives -1.
        if (r > 0) return (p.revents & POLLNVAL) ? -1 : 1;
        if (r == 0) return 0;
        if (errno != EINTR) return -1;  // a signal: recheck the time left
    }
}

void vx_signal_write(int fd) {
    if (fd < 0) return;
    const char b = 1;
    // A signal handler can run between a failed call and the check of its errno, so the value is
    // put back after the write.
    int saved = errno;
    (void)!write(fd, &b, 1);
    errno = saved;
}

bool vx_write_found_no_reader(int err) { return err == EPIPE; }

void vx_exit_now(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips atexit handlers and static destructors and flushes no stream, hence the two
    // flushes above.
    _exit(status);
}

// localtime_r is not required to read TZ itself, so the zone is loaded here.
void vx_time_prepare() { tzset(); }

bool vx_local_time(long long t, std::tm& out) {
    std::time_t tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, &out) != nullptr;
}

bool vx_local_to_time(std::tm& tm, long long& out) {
    // mktime also brings the caller's fields into range, and tm_isdst affects which instant it
    // picks.
    const std::time_t r = std::mktime(&tm);
    // -1 is also a real instant (1969-12-31 23:59:59 UTC); no history
    // reaches back to it, so it only ever means failure here.
    if (r == static_cast<std::time_t>(-1)) return false;
    out = static_cast<long long>(r);
    return true;
}

bool vx_utc_time(long long t, std::tm& out) {
    std::time_t tt = static_cast<std::time_t>(t);
    return gmtime_r(&tt, &out) != nullptr;
}

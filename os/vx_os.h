// The operating system, everything but drawing: files by UTF-8 name, the
// environment and arguments as UTF-8, standard streams, temporary files,
// folders, the self-pipe, local and UTC time. One implementation per
// platform (vx_os_posix.cpp, vx_os_win32.cpp); no caller needs to know which.
#ifndef VX_OS_H
#define VX_OS_H

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Opens a file named in UTF-8 (the wide API on Windows).
std::FILE* vx_fopen_utf8(const char* path, const char* mode);

// Opens a file to read a history from, binary: "-" is standard input, a
// folder is refused, and on Windows so is a device (con, aux, nul, com1,
// ... with or without an extension), which would hang or read nothing;
// pipes stay readable on both. On failure returns null with `reason` set
// to the same English words on every platform ("No such file or
// directory", "Permission denied", "Is a directory", ...). The caller
// closes what it got unless it is stdin.
std::FILE* vx_open_input(const char* path, std::string& reason);

// The English words for an errno value, the same on every platform.
std::string vx_error_text(int err);

// The user's profile folder where the system has one beside HOME (Windows:
// USERPROFILE, which cmd and PowerShell set while they set no HOME), with
// the separator its paths use. False elsewhere or when it is not set.
bool vx_profile_folder(std::string& folder, char& separator);

// True when this process is the only one attached to its console: what
// Explorer's double click and a shortcut give a console program. Always
// false outside Windows and without a console.
bool vx_console_is_own();

// Detaches from the console, whose window then closes.
void vx_release_console();

// This process's id.
long vx_process_id();

// Removes a file named in UTF-8. False when it could not be removed.
bool vx_remove_file_utf8(const std::string& path);

// Value of an environment variable as UTF-8, or false when it is not set.
bool vx_getenv_utf8(const char* name, std::string& value);

// The process arguments as UTF-8 where the runtime hands main something
// else (Windows: the ANSI code page). False where argv already is the
// bytes the user typed.
bool vx_main_args_utf8(std::vector<std::string>& args);

// Standard output and error take bytes as they are: no CR LF or 0x1A
// translation by the runtime. Idempotent.
void vx_binary_stdio();

// While it lives, a Windows console that standard output or error writes
// to reads their bytes as UTF-8 (its output code page, put back after);
// otherwise it reads them in its OEM code page, and every non-ASCII
// letter shows as two or three wrong ones. Pipes and files are left
// alone; nothing happens outside Windows.
// Writes the UTF-8 text [data, data + n) to `f` as the characters it
// stands for when `f` is a Windows console (as UTF-16, which no code page
// can garble), and returns true with `ok` telling whether every character
// was written; false, writing nothing, for anything else (pipes, files,
// every stream outside Windows), which takes the bytes as they are.
bool vx_console_write_utf8(std::FILE* f, const char* data, size_t n, bool& ok);

class VxConsoleUtf8 {
public:
    VxConsoleUtf8();
    ~VxConsoleUtf8();
    VxConsoleUtf8(const VxConsoleUtf8&) = delete;
    VxConsoleUtf8& operator=(const VxConsoleUtf8&) = delete;
    unsigned switched_from() const { return old_cp_; }  // 0: left as it was

private:
    unsigned old_cp_ = 0;
};

// Whether standard output is a terminal a person reads (isatty; on
// Windows a console), where control bytes would act instead of showing.
bool vx_stdout_is_terminal();
// The same for standard error.
bool vx_stderr_is_terminal();

// Creates a fresh file from a template such as "/tmp/cmdlens-test-XXXXXX",
// exclusively, and writes `content` to it. Where the template's folder does
// not exist (Windows without /tmp) the same name pattern goes into the
// platform's temporary folder. False when no file could be made; then
// nothing is left behind.
bool vx_write_temp_file(const char* tmpl, const std::string& content, std::string& path);

// The folder for temporary files: TMPDIR when it is set and not empty (as
// mkstemp users do), else "/tmp". On Windows a missing "/tmp" is replaced
// by the system's temporary folder when the file is made.
std::string vx_temp_dir();

// Creates one folder named in UTF-8. False when it could not (it may
// exist already).
bool vx_make_dir(const std::string& path);

// Creates every missing folder above `path` (a file name with '/'
// separators); existing folders and failures are left for the open that
// follows to report.
void vx_make_parent_dirs(const std::string& path);

// Whether an open file is a regular file (not a device, pipe or folder).
bool vx_is_regular_file(std::FILE* f);

// The size of an open regular file now; false for pipes, devices and for
// files that say 0 (those in /proc, which hold more than they say).
bool vx_regular_length(std::FILE* f, long long& length);

// Who a regular file is, whatever name reaches it (device and inode; on
// Windows volume and file index), as text two names can be compared by;
// false for anything else or when it cannot be told.
bool vx_file_identity(const char* path, std::string& id);

// Whether `path` names something an open or a read may block on or never
// finish: a FIFO, a device, a socket (on Windows a reserved device name
// such as aux or con). Looked at without opening it; false for files,
// folders and paths that do not exist.
bool vx_is_special_path(const char* path);

// A regular file of known size whose bytes several threads may read at
// any offset at once. Not offered where positional reads are not
// available (then files are read in sequence).
struct VxRandomAccess {
    int fd = -1;
    long long length = 0;
};
bool vx_random_access(std::FILE* f, VxRandomAccess& out);

// Up to n bytes at `offset`; fewer only at the end of the file. False on a
// read error.
bool vx_read_at(const VxRandomAccess& file, char* dst, size_t n, long long offset, size_t& got);

// A pipe for waking a thread from a signal handler: the read end blocks,
// the write end never does. Both ends stay out of child programs.
bool vx_make_pipe(int fds[2]);

// Blocks until `fd` (a pipe's read end) has a byte or `timeout_ms` has
// passed. Returns 1 when readable, 0 on timeout, -1 on error.
int vx_wait_readable(int fd, int timeout_ms);

// One byte into a pipe's write end; safe inside a signal handler.
void vx_signal_write(int fd);

// Whether the write that just failed with `err` found its reader gone (a
// closed pipe). Call it right after the failing call: on Windows the
// runtime leaves errno unset there and only the system's last error says.
bool vx_write_found_no_reader(int err);

// Ends the process at once, without exit handlers, after flushing the
// standard streams.
[[noreturn]] void vx_exit_now(int status);

// Reads the time-zone setting again (TZ may have changed). Call before a
// series of conversions.
void vx_time_prepare();

// `t` seconds since the epoch as local or UTC calendar time. False where
// the runtime cannot convert it.
bool vx_local_time(long long t, std::tm& out);
bool vx_utc_time(long long t, std::tm& out);

// The instant of a local calendar time, as mktime reads it (tm_isdst -1:
// the runtime picks inside a skipped or repeated hour). False where it has
// none.
bool vx_local_to_time(std::tm& tm, long long& out);

#endif

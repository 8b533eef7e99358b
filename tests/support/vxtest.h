// Helpers shared by the test programs: a private X server for tests that
// draw, running programs as a user would, and scratch folders.
#ifndef VXTEST_H
#define VXTEST_H

#include <map>
#include <string>
#include <vector>

namespace vxtest {

// Linux: starts one Xvfb for this test process on a free display number
// (24-bit TrueColor, 1280x1024), sets DISPLAY to it and returns the name;
// the server is stopped by its pid at exit. Windows (under wine): returns
// DISPLAY as the test command set it, or "" when none.
std::string xvfb_display();

struct RunResult {
    int status = -1;        // exit status, or 128 + signal number
    std::string out;        // standard output, bytes as written
    std::string err;        // standard error, bytes as written
    bool timed_out = false;
};

struct RunOptions {
    std::map<std::string, std::string> set_env;  // added or replaced
    std::vector<std::string> unset_env;          // removed
    std::string stdin_data;                      // fed to standard input
    std::string cwd;                             // empty: inherit
    double timeout_s = 60.0;                     // killed (SIGKILL) after this
};

#ifndef _WIN32
// Runs argv[0] (a path, or a name looked up in PATH) with the given
// arguments; both output streams are captured separately.
RunResult run(const std::vector<std::string>& argv, const RunOptions& opts = {});
#endif

// A fresh folder under the system's temporary folder, removed with its
// contents when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes a file under the folder and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // A history that takes many seconds to read: a page of commands (so it
    // is text, not refused as binary), then zeros up to `size` bytes, a
    // hole on a file system that has them: one line without end.
    std::string write_sparse(const std::string& name, unsigned long long size) const;
private:
    std::string path_;
};

std::string read_file(const std::string& path);

// The lines of a text without their '\n', the first `max` of them.
std::vector<std::string> lines(const std::string& text, size_t max = size_t(-1));

// Path of the built cmdlens program of this build.
inline std::string cmdlens_bin() { return CMDLENS_BIN; }
inline std::string source_dir() { return CMDLENS_SOURCE_DIR; }

}  // namespace vxtest

#endif

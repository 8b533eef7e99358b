// Report files written whole.
#include "report_files.h"

#include <cstdio>

#include "vx_os.h"

bool write_report_file(const std::string& path, const void* bytes, size_t n, std::string& error) {
    std::FILE* f = vx_fopen_utf8(path.c_str(), "wb");
    if (!f) {
        error = "cmdlens: cannot write " + path;
        return false;
    }
    // Only a regular file we truncated is ours to remove after a failure.
    const bool regular = vx_is_regular_file(f);
    bool ok = std::fwrite(bytes, 1, n, f) == n;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        if (regular) vx_remove_file_utf8(path);
        error = "cmdlens: cannot write " + path;
    }
    return ok;
}

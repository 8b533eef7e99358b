/*
 * Loads a small file whole, in pieces of up to 4096 bytes, turning away anything but a regular
 * file before the first read.
 */
#include "vx_os_config.h"

#include <cerrno>
#include <cstdio>

#include "vx_os.h"

bool vx_read_small_file(const std::string& path, size_t limit, std::string& content, std::string& error) {
    // Cleared so that a failed open which sets no errno reads as ENOENT, not as some older error.
    errno = 0;
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    if (!f) {
        error = vx_error_text(errno ? errno : ENOENT);
        return false;
    }
    if (!vx_is_regular_file(f)) {
        std::fclose(f);
        error = "not a regular file";
        return false;
    }
    content.clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        content.append(buf, n);
        // Exactly `limit` bytes still pass; one more ends the reading.
        if (content.size() > limit) {
            std::fclose(f);
            error = "larger than " + std::to_string(limit) + " bytes";
            return false;
        }
    }
    // fread returns 0 at the end and on an error alike; only ferror, asked before the close, tells
    // them apart.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) error = "read error";
    return !bad;
}

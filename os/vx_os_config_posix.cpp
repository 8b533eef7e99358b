/*
 * Finds the settings folder from the environment and replaces a settings file by way of a
 * temporary one. The new bytes are written, synced and closed before the rename gives them the
 * real name. Until that last step the old file is untouched, so a failure costs only the temporary
 * file.
 */
#include "vx_os_config.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vx_os.h"

bool vx_config_folder(std::string& folder, char& separator) {
    separator = '/';
    std::string xdg;
    // The base directory rules: a relative value is invalid and ignored.
    if (vx_getenv_utf8("XDG_CONFIG_HOME", xdg) && !xdg.empty() && xdg[0] == '/') {
        folder = xdg;
        return true;
    }
    std::string home;
    if (!vx_getenv_utf8("HOME", home) || home.empty()) return false;
    folder = home + "/.config";
    return true;
}

bool vx_replace_file(const std::string& path, const std::string& content, std::string& error) {
    // The same folder means the same file system, which rename needs to swap the name in one step.
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(&tmp[0]);
    if (fd < 0) {
        error = vx_error_text(errno);
        return false;
    }
    // mkstemp creates the file as 0600, and the rename would carry that mode over to the settings
    // file.
    fchmod(fd, 0644);
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        // A signal that came before any byte was taken is no failure: the same rest is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = vx_error_text(errno);
            close(fd);
            unlink(tmp.c_str());
            return false;
        }
        // A write may take less than asked: of 10000 bytes with 4096 taken, the next turn offers
        // 5904 from offset 4096.
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        error = vx_error_text(errno);
        unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = vx_error_text(errno);
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

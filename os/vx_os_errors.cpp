// Reason texts for errno values. The runtimes word some of them
// differently, and both builds must print the same bytes.
#include "vx_os.h"

#include <cerrno>
#include <cstring>

std::string vx_error_text(int err) {
    switch (err) {
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case EISDIR: return "Is a directory";
    case ENOTDIR: return "Not a directory";
    case EMFILE: return "Too many open files";
    case ENOSPC: return "No space left on device";
    case EBADF: return "Bad file descriptor";
    case EIO: return "Input/output error";
    case ENODEV: return "No such device";
    case ENAMETOOLONG: return "File name too long";
    case EINVAL: return "Invalid argument";
    default: return std::strerror(err);
    }
}

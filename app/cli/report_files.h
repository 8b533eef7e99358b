// The report files a console run writes beside (or instead of) its text:
// the whole content or nothing, never a part left behind.
#ifndef CMDLENS_REPORT_FILES_H
#define CMDLENS_REPORT_FILES_H

#include <cstddef>
#include <string>

// Writes `bytes` to `path` (created or truncated). False with `error` set
// ("cmdlens: cannot write PATH") when it could not; a partial regular file
// is removed.
bool write_report_file(const std::string& path, const void* bytes, size_t n, std::string& error);
inline bool write_report_file(const std::string& path, const std::string& bytes, std::string& error) {
    return write_report_file(path, bytes.data(), bytes.size(), error);
}

#endif

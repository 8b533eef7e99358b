// The entries of a folder, for a file chooser: names in UTF-8, whether each
// is a folder, whether the system counts it hidden.
#ifndef VX_OS_DIR_H
#define VX_OS_DIR_H

#include <string>
#include <vector>

struct VxDirEntry {
    std::string name;
    bool folder = false;
    bool hidden = false;  // a leading "." everywhere; on Windows also the hidden attribute
};

// Every entry of `folder` but "." and "..", in no order. False with the
// English reason in `error` when the folder cannot be read.
bool vx_list_folder(const std::string& folder, std::vector<VxDirEntry>& out, std::string& error);

// Whether `path` names a folder.
bool vx_is_folder(const std::string& path);

// The folder the process runs in, or empty.
std::string vx_current_folder();

#endif

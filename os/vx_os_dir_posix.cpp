/*
 * Lists a folder, tests a path and names the current folder through the POSIX calls. Folders are
 * told by stat, which follows links. An entry stat cannot examine, such as a broken link, is still
 * listed, as no folder.
 */
#include "vx_os_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "vx_os.h"

bool vx_list_folder(const std::string& folder, std::vector<VxDirEntry>& out, std::string& error) {
    out.clear();
    DIR* d = opendir(folder.c_str());
    if (!d) {
        error = vx_error_text(errno);
        return false;
    }
    // Made ready for a name to be appended: "/tmp" becomes "/tmp/", while "/" stays as it is.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        VxDirEntry entry;
        entry.name = name;
        entry.hidden = name[0] == '.';
        struct stat st;
        // A link to a folder is a folder to open.
        entry.folder = stat((base + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back(entry);
    }
    closedir(d);
    return true;
}

bool vx_is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string vx_current_folder() {
    char buf[4096];
    // getcwd also fails when the path and its zero do not fit the buffer; the answer is then
    // empty.
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// Path rules the same on every platform, over the OS module's own calls.
#include "vx_os.h"

void vx_make_parent_dirs(const std::string& path) {
    size_t last = path.rfind('/');
    if (last == std::string::npos || last == 0) return;
    std::string dir = path.substr(0, last);
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string prefix = dir.substr(0, i);
        if (prefix.empty() || prefix == ".") continue;
        vx_make_dir(prefix);  // an existing folder fails harmlessly
    }
}

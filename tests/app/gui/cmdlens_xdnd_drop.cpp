// cmdlens_xdnd_drop WINDOW-ID FILE...: drops the files on the window as a
// file manager does (XDND, text/uri-list). Used by the picture scripts;
// the tests call the same routine in-process.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vx_uri.h"
#include "xdnd_source.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cmdlens_xdnd_drop WINDOW-ID FILE...\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (!end || *end || id == 0) {
        std::fprintf(stderr, "cmdlens_xdnd_drop: bad window id %s\n", argv[1]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cmdlens_xdnd_drop: cannot open display\n");
        return 1;
    }
    std::string list;
    for (int i = 2; i < argc; ++i) list += vx_path_file_uri(argv[i], false) + "\r\n";
    const gui::DropOutcome o = gui::xdnd_drop(d, static_cast<Window>(id), list);
    XCloseDisplay(d);
    if (!o.finished) {
        std::fprintf(stderr, "cmdlens_xdnd_drop: the window did not take the drop\n");
        return 1;
    }
    return 0;
}

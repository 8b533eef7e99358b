// cmdlens_wm_close WINDOW-ID: sends the window the close request a window
// manager would send (WM_PROTOCOLS carrying WM_DELETE_WINDOW). Used by the
// scripts; the tests call the same routine in-process.
#include "gui_harness.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cmdlens_wm_close WINDOW-ID\n");
        return 2;
    }
    char* end = nullptr;
    unsigned long id = std::strtoul(argv[1], &end, 0);
    if (!end || *end || id == 0) {
        std::fprintf(stderr, "cmdlens_wm_close: bad window id %s\n", argv[1]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cmdlens_wm_close: cannot open display\n");
        return 1;
    }
    bool ok = gui::send_wm_delete(d, static_cast<Window>(id));
    XCloseDisplay(d);
    return ok ? 0 : 1;
}

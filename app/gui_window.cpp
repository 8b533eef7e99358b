// Placeholder until the window, its widgets and the event loop exist:
// the GUI path opens the display and closes it again.
#include "gui_window.h"

const VxTheme* g_theme = nullptr;

int gui_run(Display* display) {
    XCloseDisplay(display);
    return 0;
}

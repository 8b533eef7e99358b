// The window's side of its remembered state: read before the window is
// made (theme, size), put into the widgets once they exist, written when
// the window closes; and the title that names the file a scan read.
// Only gui_run remembers, and not for a screenshot; a window built by a
// tool reads and writes nothing.
#ifndef CMDLENS_GUI_REMEMBER_H
#define CMDLENS_GUI_REMEMBER_H

#include <string>

#include "vx_xlib.h"

// Reads the state file (a note on standard error when it is unreadable or
// garbled) and takes its theme and size where the options named none.
void gui_remember_begin();

// With no theme from the options or the state, a desktop that prefers dark
// applications gets the dark theme below; that choice is not remembered.
constexpr const char* kGuiDesktopDarkTheme = "github-dark";
void gui_follow_desktop(Display* display);

// Puts the remembered fields and choices into the built widgets.
void gui_remember_apply();

// A scan of `file` (the field read `field`) has started.
void gui_remember_scanning(const std::string& field, const std::string& file);

// A scan's result arrived with status `rc`: a good one names its file in
// the title.
void gui_remember_scanned(int rc);

// Writes the state of the widgets as they stand, before they go.
void gui_remember_end();

// The title that names a scanned file: "NAME — cmdlens", NAME the last
// component of `path`.
std::string gui_file_title(const std::string& path);

#endif

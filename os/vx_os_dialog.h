// The system's own dialog for a file to open or a name to save as, where
// the platform has one every program uses (Windows: the common item
// dialog's classic form, GetOpenFileNameW and GetSaveFileNameW).
#ifndef VX_OS_DIALOG_H
#define VX_OS_DIALOG_H

#include <string>

// Whether this platform has such a dialog; without one the application
// draws its own chooser.
bool vx_has_system_file_dialog();

// Runs the dialog, modal to the active window, starting in `folder` (empty:
// the system's choice) with `name` in its field; `filter` lists
// description and pattern pairs as "Text\0*.txt\0" does on Windows, or is
// empty for every file. True with `path` (UTF-8) when a file was chosen,
// false when cancelled or when there is no dialog.
bool vx_system_file_dialog(bool save, const std::string& title, const std::string& folder, const std::string& name,
                           const std::string& filter, std::string& path);

#endif

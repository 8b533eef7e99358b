// Where the history is read when no file is given: one rule for the
// console and the window.
#ifndef CMDLENS_DEFAULT_HISTORY_H
#define CMDLENS_DEFAULT_HISTORY_H

#include <string>

#include "history_format.h"

// The home folder: HOME, or, on Windows without HOME, the profile folder
// (cmd and PowerShell set no HOME), with the separator a path under it is
// joined with. False when neither is set.
bool home_folder(std::string& home, char& separator);

// $HOME/.bash_history; on Windows without HOME, %USERPROFILE%\.bash_history,
// where the bash of Git for Windows keeps it. When that file does not
// exist, the history of the user's $SHELL (see default_history_file), and
// `shell_format` that shell's format (kAuto for ~/.bash_history: detected).
// False when neither HOME nor the profile folder is set.
bool default_history_path(std::string& path, Shell& shell_format);

#endif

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
// On Windows, when neither HOME nor the profile folder holds a bash
// history and $SHELL names neither zsh nor fish, PowerShell's:
// %APPDATA%\Microsoft\Windows\PowerShell\PSReadLine\ConsoleHost_history.txt
// when it exists.
// False when neither HOME nor the profile folder is set.
bool default_history_path(std::string& path, Shell& shell_format);

// atuin's database: $ATUIN_DB_PATH, else ~/.local/share/atuin/history.db
// ($XDG_DATA_HOME/atuin/history.db when that is set). False without HOME.
bool default_atuin_path(std::string& path);

#endif

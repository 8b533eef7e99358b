// Where the history is read when no -f is given.
#ifndef CMDLENS_DEFAULT_HISTORY_H
#define CMDLENS_DEFAULT_HISTORY_H

#include <string>

// $HOME/.bash_history; on Windows without HOME, %USERPROFILE%\.bash_history,
// where the bash of Git for Windows keeps it. When that file does not
// exist, the history of the user's $SHELL (see default_history_file).
// False when neither HOME nor the profile folder is set.
bool default_history_path(std::string& path);

#endif

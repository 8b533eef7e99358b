// Where the history is read when no -f is given.
#ifndef CMDLENS_DEFAULT_HISTORY_H
#define CMDLENS_DEFAULT_HISTORY_H

#include <string>

// $HOME/.bash_history; on Windows without HOME, %USERPROFILE%\.bash_history,
// where the bash of Git for Windows keeps it. False when neither is set.
bool default_history_path(std::string& path);

#endif

// Where an application keeps its settings between runs, and how a settings
// file is replaced so that a reader never sees half of it.
#ifndef VX_OS_CONFIG_H
#define VX_OS_CONFIG_H

#include <string>

// The user's settings folder with the separator its paths use: on Windows
// %APPDATA%; elsewhere $XDG_CONFIG_HOME when it is an absolute path, else
// $HOME/.config. False when the environment names none.
bool vx_config_folder(std::string& folder, char& separator);

// Writes `content` to a temporary file beside `path`, flushes it to disk
// and renames it over `path`: the old file or the new one, never a mix.
// The folder must exist. On failure `error` holds the English reason and
// nothing is left behind.
bool vx_replace_file(const std::string& path, const std::string& content, std::string& error);

// The whole of a regular file, at most `limit` bytes; false when it cannot
// be opened or read, or is larger (with `error` set).
bool vx_read_small_file(const std::string& path, size_t limit, std::string& content, std::string& error);

#endif

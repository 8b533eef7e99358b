// What the window remembers between runs: the last file scanned, Top N,
// By hour, Since, the theme, the window size, the chart tab, the ignore
// list, the answer shown and the key rule, in a small
// text file in the user's settings folder. One "key=value" a line under a
// first line naming the format; values escape backslash, CR and LF.
//   cmdlens-state 1
//   file=~/.bash_history
//   top=15
// A reader ignores keys it does not know; a file with a wrong first line,
// a line without "=", or a value it cannot read is garbled as a whole.
#ifndef CMDLENS_GUI_STATE_H
#define CMDLENS_GUI_STATE_H

#include <string>

struct GuiState {
    std::string file;       // the file field's text at the last scan
    std::string top = "15"; // the Top N field
    bool by_hour = false;
    int since = 0;          // index into kGuiSinceItems
    std::string theme;      // a theme's name; empty: the plain look
    int width = 0, height = 0;  // 0: the default size
    int chart_tab = 0;      // 0 by hour, 1 weekdays & year
    std::string ignore;     // the ignore field, as --ignore reads it
    std::string answer = "top";  // the Answer choice's name (gui_answer_name)
    bool smart_keys = false;
};

std::string gui_state_format(const GuiState& s);

// False for a garbled text; `why` then names the first bad line.
bool gui_state_parse(const std::string& text, GuiState& out, std::string& why);

// The state file's path: "<settings folder>/cmdlens/state"; empty when the
// environment names no settings folder.
std::string gui_state_path();

// Reads the state file at `path`. A missing file gives the defaults and no
// note; an unreadable or garbled one gives the defaults and the one line
// to show on standard error.
GuiState gui_state_load(const std::string& path, std::string& note);

// Writes the state atomically, making the cmdlens folder when it is
// missing. False with `error` set when it could not.
bool gui_state_save(const std::string& path, const GuiState& s, std::string& error);

#endif

// Open… (Ctrl+O) and Save… (Ctrl+S): the system's file dialog where the
// platform has one (Windows), else the toolkit's chooser over the window,
// with this user's shell histories listed first when opening.
#ifndef CMDLENS_GUI_OPEN_H
#define CMDLENS_GUI_OPEN_H

#include <functional>
#include <string>
#include <vector>

#include "gui_layout.h"
#include "vx_xlib.h"

struct GtkButton;

// The shell histories of this user that exist: bash's, zsh's, $HISTFILE,
// fish's.
std::vector<std::string> gui_history_shortcuts();

// Made once the widgets exist; `scan` runs a scan of the file field.
void gui_open_build(std::function<void()> scan);
void gui_open_free();

void gui_open_file();
void gui_save_file();

// While the chooser is open it takes every key and button.
bool gui_chooser_is_open();
bool gui_chooser_key(KeySym sym, const char* text, unsigned state);
bool gui_chooser_press(int x, int y, int button);
void gui_chooser_draw();

// The Open… and Save… buttons, right of Show mock in the button row. They
// stay out of the Tab order: Ctrl+O and Ctrl+S are their keys.
void gui_open_buttons_draw();
bool gui_open_buttons_press(int x, int y, int button);
bool gui_open_buttons_release(int x, int y, int button);
GuiRect gui_open_button_rect(const GuiLayout& l, int which);  // 0 Open..., 1 Save...
const GtkButton* gui_open_button(int which);

#endif

// Editing in the window's fields and view beyond the widgets' own keys:
// undo and redo in each field (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y), the
// right-click menu (Cut, Copy, Paste, Select all; also the Menu key and
// Shift+F10), and the list of the window's keys that F1 or "?" shows.
#ifndef CMDLENS_GUI_EDIT_H
#define CMDLENS_GUI_EDIT_H

#include <string>

#include "vx_xlib.h"

struct GtkEntry;
struct GtkWidgetBase;

// A key for a field, with its undo step recorded; true when it was used.
bool gui_edit_key(GtkEntry* e, KeySym sym, const char* text, unsigned state);
// A paste or a new text from outside (a drop), as one undo step.
void gui_edit_paste(GtkEntry* e, const std::string& text);
void gui_edit_set(GtkEntry* e, const std::string& text);

// The menu, made once the widgets exist.
void gui_menu_build();
void gui_menu_free();
// Opens the menu for `target` (a field or the report view) at (x, y).
void gui_menu_open(GtkWidgetBase* target, int x, int y);
bool gui_menu_is_open();
// While it is open the menu takes every key and button; true when taken.
bool gui_menu_key(KeySym sym, unsigned state);
bool gui_menu_press(int x, int y, int button);
bool gui_menu_release(int x, int y, int button);
bool gui_menu_motion(int x, int y);
// Draws it over the window when open.
void gui_menu_draw();

// The keys of the window, one a line, as the report view shows them.
std::string gui_keys_help();

#endif

// The tooltips of the window's buttons: what each does and its key.
#ifndef CMDLENS_GUI_TIPS_H
#define CMDLENS_GUI_TIPS_H

#include <string>

struct GtkButton;

void gui_tips_build();
void gui_tips_free();
// The button under (x, y) may bring its tip; true when one was hidden.
bool gui_tips_motion(int x, int y);
bool gui_tips_dismiss();
// Milliseconds until a pending tip shows, -1 for none; tick shows it.
int gui_tips_wait_ms();
bool gui_tips_tick();
void gui_tips_draw();
// The tip of a button, empty for none.
std::string gui_tip_of(const GtkButton* b);

#endif

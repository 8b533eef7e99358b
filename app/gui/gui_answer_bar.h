// The report panel's answer bar: the Answer choice (which of the console's
// answers the report shows) and the smart keys check box, shown in the
// hint's row once a scan was asked for or a remembered choice needs them;
// and the scanned report kept so that a resize can give it the columns the
// new width has room for without reading the file again.
#ifndef CMDLENS_GUI_ANSWER_BAR_H
#define CMDLENS_GUI_ANSWER_BAR_H

#include <memory>

#include "gui_answers.h"
#include "gui_scan.h"

// The answer picked (Top commands before any pick).
GuiAnswer gui_answer_current();
// Picks `a` without a scan, offering it if it was not (the state's pick).
void gui_answer_select(GuiAnswer a);
// The choice's index `index` was picked: true when that is another answer.
bool gui_answer_picked(int index);
// After a scan: the answers its sources have the fields for.
void gui_answer_offer(const GuiSourceFields& fields);

// Whether the bar is shown, and showing it from now on (the layout
// follows at the next relayout).
bool gui_answer_bar_shown();
void gui_answer_bar_show();

// The view shows this scan's report, written with `columns`; forget: it
// shows something else now.
void gui_report_keep(const GuiRun& run, const TableColumns& columns);
void gui_report_forget();
// Writes the kept report again when the window's width asks for other
// columns; true when the view changed.
bool gui_report_refit();
// The columns the kept report was written with (none when none is kept).
TableColumns gui_report_columns_shown();

#endif

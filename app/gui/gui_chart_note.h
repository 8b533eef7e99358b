// The one line the chart panel shows when a scan gives it nothing to draw:
// what is true of the file read, not a guess. An empty file is empty; a
// window of time that holds no command says so; only a history whose
// commands carry no timestamps gets the advice on how to record them.
#ifndef CMDLENS_GUI_CHART_NOTE_H
#define CMDLENS_GUI_CHART_NOTE_H

#include <string>

// What a scan met, as far as the note needs it.
struct GuiChartFacts {
    bool read = false;               // false: no file was read (the Top N text was answered)
    long long bytes = 0;             // bytes read of the file
    long long total = 0;             // commands counted inside the window
    long long with_ts = 0;           // of those, with a timestamp
    long long untimed_left_out = 0;  // left out by the window for lack of a time
    std::string since;               // the Since choice's label; empty: no window
};

std::string gui_chart_note(const GuiChartFacts& f);

#endif

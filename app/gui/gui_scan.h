// Runs the console driver for the window on a thread of its own, so that a
// slow read never stops the event loop. The driver has no cancel hook: a
// cancelled run goes on in the background and its result is dropped. Runs
// happen one after another (the driver keeps process-wide statistics), so
// a run started meanwhile waits for the dropped one to end.
#ifndef CMDLENS_GUI_SCAN_H
#define CMDLENS_GUI_SCAN_H

#include <string>
#include <vector>

#include "result.h"
#include "vx_chart.h"

// What the chart panel shows of a run, read from the statistics the run
// filled while the worker still owns them.
struct GuiScanFigures {
    long long total = 0;    // commands counted
    long long with_ts = 0;  // of those, with a timestamp
    VxChartData chart;
};

// The figures of the statistics as they stand now.
GuiScanFigures gui_scan_figures();

class GuiScanRunner {
public:
    // Queues a run of logic_run(args); a run queued or running before is
    // dropped.
    void start(std::vector<std::string> args);
    // Waits up to `ms` milliseconds for the wanted run; true once its
    // result can be taken.
    bool wait(int ms);
    // The wanted run's result and its figures, once; false when it is not
    // ready.
    bool take(Result& out, GuiScanFigures* figures = nullptr);
    // Drops the wanted run: its result will not be shown.
    void cancel();
    // True while a run of either kind still occupies the thread or waits
    // for it (the process then must not run exit handlers under it).
    bool working() const;
};

// The window's one runner; its thread is started on first use and never
// joined.
GuiScanRunner& gui_scan_runner();

#endif

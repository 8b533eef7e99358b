// Runs the window's scans and self-tests on a thread of its own, so that a
// slow read never stops the event loop. Each run gets a cancel token: a
// cancelled run stops at its next read and the thread is free for the
// next one; starting a run cancels the one before it.
#ifndef CMDLENS_GUI_SCAN_H
#define CMDLENS_GUI_SCAN_H

#include <functional>
#include <memory>
#include <vector>

#include "analysis.h"
#include "cancel.h"
#include "gui_chart_note.h"
#include "report_text.h"
#include "result.h"
#include "vx_chart.h"

// What the chart panel shows of a scan.
struct GuiScanFigures {
    long long total = 0;    // commands counted
    long long with_ts = 0;  // of those, with a timestamp
    VxChartData chart;
    GuiChartFacts facts;  // for the panel's line when it has nothing to draw (since: left to the window)
};

// The figures of an answered analysis: its hours and weekdays, and the 53
// weeks of days ending on the day it was asked, as the console's
// --calendar draws them.
GuiScanFigures gui_scan_figures(const Analysis& a);

// What a run hands the window: the console's result (report, error lines,
// status) and, for a scan, its figures and where each listed table row's
// count stands in the report with its share of the first row's count.
struct GuiRun {
    Result result;
    bool scan = false;
    GuiScanFigures figures;
    std::vector<TextSpan> counts;
    std::vector<double> shares;
    // The answered analysis of a scan, kept so that the report can be
    // written again with other columns when the window's width asks.
    std::shared_ptr<Analysis> analysis;
    int answer = 0;  // the GuiAnswer the report shows
};

class GuiScanRunner {
public:
    using Job = std::function<GuiRun(const CancelToken&)>;
    // Queues `job`; a run queued or running before is cancelled and its
    // result never shown.
    void start(Job job);
    // Waits up to `ms` milliseconds for the wanted run; true once its
    // result can be taken.
    bool wait(int ms);
    // The wanted run's result, once; false when it is not ready.
    bool take(GuiRun& out);
    // Cancels the wanted run: it stops reading and its result is dropped.
    void cancel();
    // True while a run still occupies the thread or waits for it.
    bool working() const;
    // The running run's bytes read and the bytes it will read (0 when
    // unknown), from its token; false when no run is on the thread.
    bool progress(long long& read, long long& total) const;
};

// The window's one runner; its thread is started on first use and never
// joined.
GuiScanRunner& gui_scan_runner();

#endif

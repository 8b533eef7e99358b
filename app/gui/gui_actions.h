// The window's actions (Scan, Run selftest, Show mock) and the text helpers
// that make a console result fit for its widgets. A scan is a Query built
// from the widgets, answered by the core on the worker thread.
#ifndef CMDLENS_GUI_ACTIONS_H
#define CMDLENS_GUI_ACTIONS_H

#include <cstddef>
#include <string>
#include <vector>

#include "gui_layout.h"
#include "gui_scan.h"
#include "query.h"
#include "result.h"

// Limits of what the two entries may ask for.
constexpr size_t kGuiMaxFileBytes = 500;
constexpr size_t kGuiMaxTopBytes = 20;
constexpr long kGuiMaxTop = 100000;
constexpr size_t kGuiMaxSummaryBytes = 110;

// Drops leading and trailing spaces, tabs, carriage returns and line feeds.
std::string trim(const std::string& text);

// A copy fit for the widgets: terminal control sequences (ESC [ ... letter)
// vanish, tabs and line feeds stay, printable ASCII and valid UTF-8 stay;
// any other byte, and a C1 control character, becomes "?". With `at`,
// where each byte of `text` went in the copy (npos: dropped).
std::string sanitize_display(const std::string& text, std::vector<size_t>* at = nullptr);

// The line set_summary shows: the last non-empty line of the sanitized text,
// trailing spaces kept, cut to kGuiMaxSummaryBytes.
std::string summary_line(const std::string& text);

// Outcome of checking the two trimmed entries before a scan.
struct ScanCheck {
    bool ok = true;
    std::string error;   // the one error line when !ok
    std::string status;  // the status tag when !ok
};
ScanCheck validate_scan(const std::string& file, const std::string& top);

// `~` and `~/...` at the start mean `home`, as in a shell; `~user` and
// everything else stay as typed. Nothing changes when home is empty.
std::string expand_home(const std::string& path, const std::string& home);

// The file a scan reads for the file field's text: the console's default
// history when the field is blank (empty without a home folder), else the
// text trimmed, with `~` for the home folder. `format`, when given, gets
// the format the console reads that file in (kAuto: detected).
std::string gui_scan_file(const std::string& field, Shell* format = nullptr);

// The error line for a path the window will not read because a read could
// block (a FIFO, a device, a socket, a Windows device name); empty for
// anything else, including a missing file, which the scan reports itself.
std::string unreadable_reason(const std::string& path);

// The Since choice's items and the console's --since value of each ("" for
// "all": no window). Its last item is the year in review of the current
// local year (the console's --year), which has no --since.
extern const std::vector<std::string> kGuiSinceItems;
std::string since_value(int index);
bool since_is_review(int index);

// What the chart panel shows after a scan with status `rc` that counted
// `with_ts` timed commands: a failed scan hides it, one without timestamps
// shows the line saying how to get them.
GuiChart chart_state(int rc, long long with_ts);

// The share bars of a report shown in the view: each listed row's count
// field (spans of the report as text_report gives them) as it stands in
// the view's text after sanitize_display (`at` from it), with its share
// of the first row's count. A field the sanitizing did not keep whole
// gets no bar.
struct GuiShare {
    int at = 0;
    int len = 0;
    double share = 0;
};
std::vector<GuiShare> share_bars(const std::vector<TextSpan>& counts, const std::vector<double>& shares,
                                 const std::vector<size_t>& at);

// What a Scan does with the entries as they stand.
struct GuiScanPlan {
    enum Kind {
        kRefused,  // the entries were refused; the refusal is shown
        kAnswer,   // the Top N text reads as the console answers it: `answer`
        kScan,     // `query` is to be answered
    } kind = kRefused;
    Query query;
    std::string file;  // the file read, for the status line
    Result answer;
};
GuiScanPlan prepare_scan();

// The scan of a prepared query, as the worker runs it; the report is of
// `answer` (a GuiAnswer) with the columns a window `width` pixels wide at
// `scale` has room for.
GuiRun scan_run(const Query& query, const CancelToken& cancel, int width = 0, double scale = 1.0, int answer = 0);

// The report of a run's analysis with `columns`, its table's share bars
// with it: what scan_run gives, and the same again after a resize.
void render_run(GuiRun& run, const TableColumns& columns);

// Widget side: these write g_view, g_status_label and g_summary_label.
void set_summary(const std::string& text);
// Shows a result, printed as the console prints it unless `echo` is
// false; a scan's run also puts its share bars under the table.
void show_result(const Result& result, const std::string& status, const GuiRun* run = nullptr, bool echo = true);
void run_scan();  // prepare_scan and its scan on this thread
void show_mock(const std::string& status);

#endif

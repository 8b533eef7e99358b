// The three GUI actions (Scan, Run selftest, Show mock) and the text helpers
// that make a console result fit for the window's widgets.
#ifndef CMDLENS_GUI_ACTIONS_H
#define CMDLENS_GUI_ACTIONS_H

#include <string>
#include <vector>

#include "gui_layout.h"

struct Result;

// Limits of what the two entries may hand to the console driver.
constexpr size_t kGuiMaxFileBytes = 500;
constexpr size_t kGuiMaxTopBytes = 20;
constexpr long kGuiMaxTop = 100000;
constexpr size_t kGuiMaxSummaryBytes = 110;

// Drops leading and trailing spaces, tabs, carriage returns and line feeds.
std::string trim(const std::string& text);

// A copy fit for the widgets: terminal control sequences (ESC [ ... letter)
// vanish, tabs and line feeds stay, printable ASCII and valid UTF-8 stay;
// any other byte, and a C1 control character, becomes "?".
std::string sanitize_display(const std::string& text);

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

// The home folder: HOME, or USERPROFILE where HOME is unset (Windows);
// empty without either.
std::string gui_home();

// The history the console reads when no file is given: the home folder's
// .bash_history; empty without a home folder.
std::string default_history();

// `~` and `~/...` at the start mean `home`, as in a shell; `~user` and
// everything else stay as typed. Nothing changes when home is empty.
std::string expand_home(const std::string& path, const std::string& home);

// The error line for a path the window will not read because a read could
// block (a FIFO, a device, a socket, a Windows device name); empty for
// anything else, including a missing file, which the scan reports itself.
std::string unreadable_reason(const std::string& path);

// The Since choice's items and the console's --since value of each ("" for
// "all": no window).
extern const std::vector<std::string> kGuiSinceItems;
std::string since_value(int index);

// The driver arguments for a validated scan; `since` as since_value gives.
std::vector<std::string> scan_args(const std::string& file, const std::string& top,
                                   bool by_hour, const std::string& since = "");

// What the chart panel shows after a scan with status `rc` that counted
// `with_ts` timed commands: a failed scan hides it, one without timestamps
// shows the line saying how to get them.
GuiChart chart_state(int rc, long long with_ts);

// One share bar of the report's table: the row starting at byte `at` of
// the report, its count field text[at, at + len) (spaces and digits), and
// its count over the table's first (largest) count, so the top row's bar
// spans the field as the busiest hour's bar fills the chart.
struct GuiShare {
    int at = 0;
    int len = 0;
    double share = 0;
};
// The table rows of a report: "top N commands:" then "  COUNT  KEY" rows.
std::vector<GuiShare> report_shares(const std::string& report);

// Widget side: these write g_view, g_status_label and g_summary_label.
void set_summary(const std::string& text);
void show_result(const Result& result, const std::string& status);
// Reads the entries and decides: false when the scan was refused (the
// refusal is shown), else the driver arguments to run and the file shown
// while it runs.
bool prepare_scan(std::vector<std::string>& args, std::string& file);
void run_scan();  // prepare_scan and a run on this thread
void run_gui_selftest();
void show_mock(const std::string& status);

#endif

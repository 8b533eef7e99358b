// The three GUI actions (Scan, Run selftest, Show mock) and the text helpers
// that make a console result fit for the window's widgets.
#ifndef CMDLENS_GUI_ACTIONS_H
#define CMDLENS_GUI_ACTIONS_H

#include <string>
#include <vector>

struct Result;

// Limits of what the two entries may hand to the console driver.
constexpr size_t kGuiMaxFileBytes = 500;
constexpr size_t kGuiMaxTopBytes = 20;
constexpr long kGuiMaxTop = 100000;
constexpr size_t kGuiMaxSummaryBytes = 110;

// Drops leading and trailing spaces, tabs, carriage returns and line feeds.
std::string trim(const std::string& text);

// A copy safe for the single-byte fixed font: terminal control sequences
// (ESC [ ... letter) vanish, tabs and line feeds stay, printable ASCII stays,
// every other byte becomes "?".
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

// The driver arguments for a validated scan.
std::vector<std::string> scan_args(const std::string& file, const std::string& top,
                                   bool by_hour);

// Widget side: these write g_view, g_status_label and g_summary_label.
void set_summary(const std::string& text);
void show_result(const Result& result, const std::string& status);
void run_scan();
void run_gui_selftest();
void show_mock(const std::string& status);

#endif

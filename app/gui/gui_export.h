// Save…: the report the window shows, written as the console writes it for
// the same question, or the chart panel as a PNG picture. The file name's
// extension chooses: .json, .csv, .png, anything else the text report.
#ifndef CMDLENS_GUI_EXPORT_H
#define CMDLENS_GUI_EXPORT_H

#include <string>
#include <vector>

// The console arguments that ask what the window's fields ask: Top N, By
// hour, Since, then the file (the default history for an empty field).
// `format` is "", "--json" or "--csv".
std::vector<std::string> gui_console_args(const std::string& file_field, const std::string& top, bool by_hour,
                                          const std::string& since, const std::string& format);

// The format option a file name asks for ("--json", "--csv", "png" or "").
std::string gui_export_format(const std::string& path);

// Writes the export for the widgets as they stand; false with the error
// line in `message`, else the status line.
bool gui_export(const std::string& path, std::string& message);

#endif

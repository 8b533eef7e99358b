/*
 * Turns the window's current question into a saved file. gui_export derives a format from the
 * path's extension: png reads the chart's pixels back from the X window and encodes them, while
 * the other formats rebuild the console's argument list from the widgets, run it through logic_run
 * and write the output it returns. Both ways end in vx_replace_file and report through one message
 * string. The chart must already be drawn on the window, since its pixels are copied and nothing
 * is drawn here.
 */
#include "gui_export.h"

#include <algorithm>
#include <vector>

#include "gtk_check_button.h"
#include "gtk_choice.h"
#include "gtk_entry.h"
#include "gui_actions.h"
#include "gui_answer_bar.h"
#include "gui_widgets.h"
#include "vx_dropdown.h"
#include "logic.h"
#include "vx_chart.h"
#include "vx_os_config.h"
#include "vx_png.h"

namespace {

std::string lower_ext(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t sep = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: runs.d/report has no extension, while
    // runs.d/Report.JSON gives json.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return std::string();
    std::string e = path.substr(dot + 1);
    for (char& c : e)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return e;
}

// Widens one colour channel to 0..255, multiplying before dividing: under mask 0x07E0 the shift is
// 5 and the maximum 63, so a field of 31 becomes 7905 / 63 = 125. A zero mask returns first
// because the loop would find no set bit to stop at.
unsigned channel(unsigned long p, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((p & mask) >> shift) * 255 / max);
}

bool chart_png(const std::string& path, std::string& message) {
    if (!g_chart->visible || g_frame.layout.chart.empty()) {
        message = "cmdlens: no chart to save: scan a file first";
        return false;
    }
    const GuiRect& r = g_frame.layout.chart;
    // Drawing requests still queued must be carried out before the pixels are read, or the picture
    // could miss them.
    XSync(g_display, False);
    XImage* im = VXXGetImageTolerant(g_display, g_window, r.x1, r.y1, static_cast<unsigned>(r.width()),
                                     static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    if (!im) {
        message = "cmdlens: cannot read the chart's pixels";
        return false;
    }
    const Visual* v = VXXDefaultVisual(g_display, VXXDefaultScreen(g_display));
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<size_t>(r.width()) * r.height() * 3);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const unsigned long p = XGetPixel(im, x, y);
            rgb.push_back(static_cast<unsigned char>(channel(p, v->red_mask)));
            rgb.push_back(static_cast<unsigned char>(channel(p, v->green_mask)));
            rgb.push_back(static_cast<unsigned char>(channel(p, v->blue_mask)));
        }
    XDestroyImage(im);
    std::vector<unsigned char> png;
    std::string error;
    if (!vx_encode_png_rgb(r.width(), r.height(), rgb, png, error) ||
        !vx_replace_file(path, std::string(png.begin(), png.end()), error)) {
        message = "cmdlens: cannot save " + path + ": " + error;
        return false;
    }
    message = "saved the chart: " + path;
    return true;
}

}  // namespace

std::vector<std::string> gui_console_args(const std::string& file_field, const std::string& top, bool by_hour,
                                          const std::string& since, const std::string& format) {
    std::vector<std::string> args;
    if (!format.empty()) args.push_back(format);
    if (!trim(top).empty()) args.insert(args.end(), {"-n", trim(top)});
    if (by_hour) args.push_back("--by-hour");
    if (!since.empty()) args.insert(args.end(), {"--since", since});
    // The console's own default when the field is empty, as the window scans.
    const std::string file = gui_scan_file(file_field);
    if (!file.empty()) args.insert(args.end(), {"--", file});
    return args;
}

std::string gui_export_format(const std::string& path) {
    const std::string e = lower_ext(path);
    if (e == "json") return "--json";
    if (e == "csv") return "--csv";
    if (e == "png") return "png";
    return std::string();
}

bool gui_export(const std::string& path, std::string& message) {
    const std::string format = gui_export_format(path);
    // Here png is only a marker for this branch; it is not passed on as a console option.
    if (format == "png") return chart_png(path, message);
    std::vector<std::string> args =
        gui_console_args(g_file_entry->text, g_top_entry->text, g_hour_check->active, since_value(g_since->index), format);
    // The answer bar's choices and the columns the report shows, before the file.
    const std::vector<std::string> more =
        gui_answer_args(g_ignore_entry->text, g_smart_check->active, gui_answer_current(),
                        format.empty() ? gui_report_columns_shown() : TableColumns());
    // With no file there is no -- and find returns the end, so the extra arguments are appended;
    // otherwise they go in before it, because what follows -- is the file name.
    auto at = std::find(args.begin(), args.end(), std::string("--"));
    args.insert(at, more.begin(), more.end());
    const Result r = logic_run(args, false);
    // A failed run returns before the write, so a file already at path keeps its contents.
    if (r.rc != 0) {
        message = r.errors.empty() ? "cmdlens: the report failed, nothing saved" : r.errors.back();
        return false;
    }
    std::string error;
    if (!vx_replace_file(path, r.out, error)) {
        message = "cmdlens: cannot save " + path + ": " + error;
        return false;
    }
    message = "saved: " + path;
    return true;
}

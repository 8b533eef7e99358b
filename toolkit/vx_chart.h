// Chart panel: the commands per hour of the local day as 24 bars (hour
// labels, the busiest hour marked), or, on its second tab, the weekday bars
// (Monday first) and a year calendar of days (weeks by weekdays, levels
// 0..4) beside or below them: weekday labels on their rows, month names
// over their first week (with the year when the span crosses one), a
// "less ... more" legend; cells grow with the panel up to about 16 pixels
// at the 13-pixel face. Bars are the theme's accent colour (the plain look's blue); with
// the rounded look on they are antialiased cards. Moving the pointer over
// a bar or a day shows its exact count in the read-out line. With no
// counts at all the panel shows `empty_text`, one line.
//
// For the application (the widget protocol of vx_widget.h):
//   VxChart* c = new_widget<VxChart>(ctx, r.x1, r.y1, r.x2, r.y2);
//   VxChartData d;                       // filled from the scan's figures
//   d.hours[h] = ...; d.weekdays[i] = ...;
//   d.calendar.push_back({count, level, "Mon 2026-12-21"});  // day by day
//   c->set_data(d);
// The application does the calendar arithmetic: which days, from which
// Monday, at which level. The panel only lays the days out in weeks.
// and offers it button presses (the tabs), motion (the read-out) and keys
// (Left/Right switch the tab while it has the focus), then draw().
#ifndef VX_CHART_H
#define VX_CHART_H

#include "vx_widget.h"

#include <string>
#include <vector>

// One day of the calendar: its count, its level 0..4 (the cell's shade:
// 0 for none, 4 for the busiest days) and what the read-out names it by.
struct VxCalendarDay {
    long long count = 0;
    int level = 0;
    std::string label;  // "Tue 2026-12-22"
};

struct VxChartData {
    long long hours[24] = {};
    long long weekdays[7] = {};  // Monday first
    // The calendar's days in order from a Monday, seven to a week column;
    // the last column ends with the last day. At most 53 weeks are shown.
    std::vector<VxCalendarDay> calendar;
};

// Where the parts of the panel are, for drawing, hit tests and tests.
// Rectangles are inclusive edges.
struct VxChartRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct VxChartGeometry {
    VxChartRect tabs[2];
    VxChartRect readout;        // the line right of the tabs
    VxChartRect plot;           // the bars' area; a bar of the largest count fills its height
    std::vector<VxChartRect> bars;  // hours (24) or weekdays (7), full height of the plot
    int label_y = 0;            // baseline of the bar labels
    // The calendar (weekday tab): the weeks run left to right in
    // cal_bands bands of cal_per_band weeks, one under the other (a tall
    // panel gets larger cells that way). Day c * 7 + r of the data's
    // calendar is week c's weekday r; its cell is day_rect's, cal_cell wide.
    int cal_x = 0, cal_y = 0, cal_step = 0, cal_cell = 0, cal_weeks = 0;
    int cal_bands = 1, cal_per_band = 53;
    int cal_band_h = 0;   // from one band's first row to the next band's
    int month_y = 0;      // baseline of the month names above band 0's weeks
    VxChartRect legend;   // "less" ... "more" at the right of the month line; empty: no room
    bool side = false;    // the weekday bars left of the year (a wide, low panel), else above it
    VxChartRect day_rect(int day) const;
};

enum class VxChartMode { Hours, Week };

struct VxChart : GtkWidgetBase {
    VxChartMode mode = VxChartMode::Hours;
    std::string empty_text =
        "No timestamps: export HISTTIMEFORMAT='%F %T ' (bash) or setopt EXTENDED_HISTORY (zsh)";
    std::string tab_titles[2] = {"By hour", "Weekdays & year"};
    // -1: nothing under the pointer; 0..23 an hour bar, 100..106 a weekday
    // bar, 1000 + n the calendar's n-th day.
    int hover = -1;
    int tab_hover = -1;  // the tab under the pointer (0, 1), -1 none
    bool dim = false;    // an older scan's figures while a new one is read: drawn faint

    VxChart();

    void set_data(const VxChartData& data);
    const VxChartData& data() const { return data_; }
    bool empty() const { return empty_; }
    // The busiest hour (the earliest of ties), -1 with no counts.
    int busiest_hour() const;

    bool on_button_press(int x, int y, int button);
    bool on_motion(int x, int y);
    bool on_key(KeySym keysym, const char* text, unsigned state = 0);
    void draw();

    // The current tab's parts; geometry_of gives either view's (a panel at
    // least kBothLines text lines tall (560 pixels at the 13-pixel face)
    // shows both, the hours above, and no tabs).
    VxChartGeometry geometry() const;
    VxChartGeometry geometry_of(VxChartMode m) const;
    static constexpr int kBothLines = 43;
    bool both() const;
    // What the read-out line says now.
    std::string readout_text() const;

    // The colours, resolved from the active theme on every draw.
    Srgb bar_colour() const;
    Srgb busiest_colour() const;
    Srgb panel_colour() const;  // the panel's fill: the bars' and texts' ground
    // The same colours on a panel of colour `panel`, without a widget.
    static Srgb bar_colour_on(Srgb panel);
    static Srgb busiest_colour_on(Srgb panel);

private:
    VxChartData data_;
    bool empty_ = true;
    int target_at(int x, int y) const;
    void draw_bar(const SStyle& s, Srgb panel, Srgb colour, int x0, int y0, int x1, int y1);
};


#endif

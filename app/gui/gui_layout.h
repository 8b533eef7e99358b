// Where every widget of the window goes for a window size and a scale.
// Pure: no X, no widgets. Rectangles use the widgets' inclusive edges
// (x2 - x1 + 1 pixels wide), so a rect feeds new_widget directly:
//   const GuiLayout l = gui_layout(width, height, vx_scale_ref(), GuiChart::Full);
//   g_view->x1 = l.view.x1; ... or gui_place(*g_view, l.view);
// On a ConfigureNotify (resize) the window recomputes the layout and moves
// each widget with gui_place, then redraws once.
//
// At 760x560, scale 1 and GuiChart::Hidden every widget that existed before
// the chart sits exactly where the window always put it (the first screen);
// the Since choice takes the free place right of "By hour". The chart panel
// goes beside the report when the window is wide, above it when narrow.
// Below the minimum size (gui_min_size) the layout is the minimum size's:
// the window asks the window manager for that minimum (WM_NORMAL_HINTS).
#ifndef CMDLENS_GUI_LAYOUT_H
#define CMDLENS_GUI_LAYOUT_H

struct GuiRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // empty: x2 < x1
    bool empty() const { return x2 < x1 || y2 < y1; }
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

// What the chart panel needs: nothing (before a scan), one line (a scan
// without timestamps shows how to get them), or the whole panel.
enum class GuiChart { Hidden, Line, Full };

struct GuiLayout {
    GuiRect file_label, top_label, hint_label, status_label, summary_label;
    GuiRect file_entry, top_entry;
    GuiRect hour_check, since_choice;
    GuiRect scan_button, selftest_button, mock_button;
    GuiRect view, chart;  // chart empty when hidden
    bool chart_beside = false;  // true: right of the view; false: above it
    // The answer bar in the hint's row once asked for, the hint then
    // empty: the Answer choice, the smart keys check box, the ignore list.
    GuiRect answer_choice, smart_check;
    GuiRect ignore_label, ignore_entry;
};

// The smallest window, in pixels at `scale`, where every control is inside
// and none overlaps.
struct GuiSize {
    int width, height;
};
GuiSize gui_min_size(double scale);

// The window's default size at `scale` (760x560 at 1).
GuiSize gui_default_size(double scale);

GuiLayout gui_layout(int width, int height, double scale, GuiChart chart, bool answer_bar = false);

// True when the window is wide enough for the report's extra columns
// (share, first and last use): the width at which the chart goes beside.
bool gui_layout_wide(int width, double scale);

// Every rect of the layout in a fixed order, for loops over all widgets:
// the one list of the window's places.
constexpr int kGuiRectCount = 18;
extern GuiRect GuiLayout::* const kGuiLayoutRects[kGuiRectCount];
void gui_layout_rects(const GuiLayout& l, const GuiRect* out[kGuiRectCount]);

// Moves a widget (anything with x1, y1, x2, y2) to `r`.
template <class W>
void gui_place(W& w, const GuiRect& r) {
    w.x1 = r.x1;
    w.y1 = r.y1;
    w.x2 = r.x2;
    w.y2 = r.y2;
}

#endif

#include "gui_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Logical (scale 1) sizes. The first screen's places are the numbers the
// window has always used at 760x560; the right edge and the bottom rows
// follow the window from there.
constexpr int kDefaultW = 760, kDefaultH = 560;
constexpr int kMinW = 640, kMinH = 504;
constexpr int kMargin = 20;
constexpr int kContentTop = 196;
constexpr int kWideFrom = 1024;  // logical width from which the chart goes beside
constexpr int kGap = 8;
// The report keeps eight rows of the 13-pixel face (17-pixel rows, 6
// pixels of padding at each edge; seven inside the themed look's wider
// padding) before the chart above it gets more than its smallest height:
// the chart shrinks first. The minimum height is where both fit.
constexpr int kMinViewRows = 8, kRowH = 17, kViewPad = 6;
constexpr int kMinViewH = kMinViewRows * kRowH + 2 * kViewPad;
constexpr int kMinChartH = 88;
constexpr int kLineH = 24;

GuiRect rect(int x1, int y1, int x2, int y2) {
    GuiRect r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return r;
}

// Scales edges so that rects that do not share a pixel at scale 1 do not
// share one at any scale: the far edge is the scaled start of the next pixel.
GuiRect scaled(const GuiRect& r, double s) {
    if (r.empty()) return r;
    auto at = [s](int v) { return static_cast<int>(std::lround(v * s)); };
    return rect(at(r.x1), at(r.y1), at(r.x2 + 1) - 1, at(r.y2 + 1) - 1);
}

int clampi(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

GuiSize gui_min_size(double scale) {
    return {static_cast<int>(std::ceil(kMinW * scale)), static_cast<int>(std::ceil(kMinH * scale))};
}

GuiSize gui_default_size(double scale) {
    return {static_cast<int>(std::lround(kDefaultW * scale)), static_cast<int>(std::lround(kDefaultH * scale))};
}

bool gui_layout_wide(int width, double scale) {
    if (!(scale > 0)) scale = 1.0;
    return static_cast<int>(std::floor(width / scale)) >= kWideFrom;
}

GuiLayout gui_layout(int width, int height, double scale, GuiChart chart, bool answer_bar) {
    if (!(scale > 0)) scale = 1.0;
    const int W = std::max(kMinW, static_cast<int>(std::floor(width / scale)));
    const int H = std::max(kMinH, static_cast<int>(std::floor(height / scale)));
    const int R = W - kMargin;  // the right edge of the full-width rows (740 at 760)

    GuiLayout l;
    l.file_label = rect(20, 17, 135, 39);
    l.file_entry = rect(145, 12, R, 44);
    l.top_label = rect(20, 57, 135, 79);
    l.top_entry = rect(145, 52, 325, 84);
    l.hour_check = rect(345, 52, 475, 84);
    l.since_choice = rect(490, 52, 620, 84);
    l.hint_label = rect(20, 92, R, 114);
    l.scan_button = rect(20, 124, 140, 158);
    l.selftest_button = rect(150, 124, 300, 158);
    l.mock_button = rect(310, 124, 440, 158);
    l.status_label = rect(20, 168, R, 190);
    l.summary_label = rect(20, H - 40, R, H - 18);
    if (answer_bar) {
        // Between the Top N row and the buttons, in the hint's place: the
        // first screen stays as it always was.
        l.hint_label = GuiRect();
        l.answer_choice = rect(20, 88, 250, 118);
        l.smart_check = rect(260, 88, 362, 118);
        l.ignore_label = rect(368, 92, 455, 114);
        l.ignore_entry = rect(460, 88, R, 118);
    }

    const int bottom = H - 48;  // the view's last row (512 at 560)
    l.view = rect(kMargin, kContentTop, R, bottom);
    if (chart == GuiChart::Line) {
        l.chart = rect(kMargin, kContentTop, R, kContentTop + kLineH - 1);
        l.view.y1 = l.chart.y2 + 1 + kGap;
    } else if (chart == GuiChart::Full && W >= kWideFrom) {
        const int cw = clampi((R - kMargin) * 2 / 5, 320, 640);
        l.chart = rect(R - cw + 1, kContentTop, R, bottom);
        l.view.x2 = l.chart.x1 - 1 - kGap;
        l.chart_beside = true;
    } else if (chart == GuiChart::Full) {
        const int content = bottom - kContentTop + 1;
        const int ch = std::max(kMinChartH, std::min(clampi(content * 2 / 5, 120, 260), content - kGap - kMinViewH));
        l.chart = rect(kMargin, kContentTop, R, kContentTop + ch - 1);
        l.view.y1 = l.chart.y2 + 1 + kGap;
    }

    for (GuiRect GuiLayout::*r : kGuiLayoutRects) l.*r = scaled(l.*r, scale);
    return l;
}

GuiRect GuiLayout::* const kGuiLayoutRects[kGuiRectCount] = {
    &GuiLayout::file_label,  &GuiLayout::top_label,    &GuiLayout::hint_label,      &GuiLayout::status_label,
    &GuiLayout::summary_label, &GuiLayout::file_entry, &GuiLayout::top_entry,       &GuiLayout::hour_check,
    &GuiLayout::since_choice, &GuiLayout::scan_button, &GuiLayout::selftest_button, &GuiLayout::mock_button,
    &GuiLayout::view,        &GuiLayout::chart,        &GuiLayout::ignore_label,    &GuiLayout::ignore_entry,
    &GuiLayout::answer_choice, &GuiLayout::smart_check,
};

void gui_layout_rects(const GuiLayout& l, const GuiRect* out[kGuiRectCount]) {
    for (int i = 0; i < kGuiRectCount; ++i) out[i] = &(l.*kGuiLayoutRects[i]);
}

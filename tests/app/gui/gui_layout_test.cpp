// The window's layout: the first screen's places, growth, the chart panel
// beside or above the report, the minimum size and the scale.
#include <gtest/gtest.h>

#include "gui_layout.h"
#include "gui_start_size.h"
#include "vx_scale.h"

#include <string>

namespace {

struct Edges {
    int x1, y1, x2, y2;
};

void expect_rect(const GuiRect& r, Edges e, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(r.x1, e.x1);
    EXPECT_EQ(r.y1, e.y1);
    EXPECT_EQ(r.x2, e.x2);
    EXPECT_EQ(r.y2, e.y2);
}

bool overlap(const GuiRect& a, const GuiRect& b) {
    return !a.empty() && !b.empty() && a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// Every rect inside the window and no two sharing a pixel.
void expect_sound(const GuiLayout& l, int w, int h) {
    const GuiRect* all[kGuiRectCount];
    gui_layout_rects(l, all);
    for (int i = 0; i < kGuiRectCount; ++i) {
        SCOPED_TRACE(i);
        if (all[i]->empty()) continue;
        EXPECT_GE(all[i]->x1, 0);
        EXPECT_GE(all[i]->y1, 0);
        EXPECT_LT(all[i]->x2, w);
        EXPECT_LT(all[i]->y2, h);
        for (int j = i + 1; j < kGuiRectCount; ++j) EXPECT_FALSE(overlap(*all[i], *all[j])) << "with " << j;
    }
}

TEST(GuiLayout, FirstScreenKeepsTheWindowsPlaces) {
    // The places build_widgets has always used at 760x560.
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Hidden);
    expect_rect(l.file_label, {20, 17, 135, 39}, "file label");
    expect_rect(l.top_label, {20, 57, 135, 79}, "top label");
    expect_rect(l.hint_label, {20, 92, 740, 114}, "hint label");
    expect_rect(l.file_entry, {145, 12, 740, 44}, "file entry");
    expect_rect(l.top_entry, {145, 52, 325, 84}, "top entry");
    expect_rect(l.hour_check, {345, 52, 475, 84}, "hour check");
    expect_rect(l.scan_button, {20, 124, 140, 158}, "scan");
    expect_rect(l.selftest_button, {150, 124, 300, 158}, "selftest");
    expect_rect(l.mock_button, {310, 124, 440, 158}, "mock");
    expect_rect(l.status_label, {20, 168, 740, 190}, "status");
    expect_rect(l.view, {20, 196, 740, 512}, "view");
    expect_rect(l.summary_label, {20, 520, 740, 542}, "summary");
    EXPECT_TRUE(l.chart.empty());
    // The new choice only where nothing was.
    expect_rect(l.since_choice, {490, 52, 620, 84}, "since");
    expect_sound(l, 760, 560);
    const GuiSize d = gui_default_size(1.0);
    EXPECT_EQ(d.width, 760);
    EXPECT_EQ(d.height, 560);
}

TEST(GuiLayout, SizesChartsAndScales) {
    struct Case {
        const char* name;
        int w, h;
        double scale;
        GuiChart chart;
        bool beside;
    } cases[] = {
        {"first screen with chart: above", 760, 560, 1.0, GuiChart::Full, false},
        {"no timestamps: one line", 760, 560, 1.0, GuiChart::Line, false},
        {"full HD", 1920, 1080, 1.0, GuiChart::Full, true},
        {"full HD, hidden", 1920, 1080, 1.0, GuiChart::Hidden, false},
        {"4K", 3840, 2160, 1.0, GuiChart::Full, true},
        {"4K at 2: 1920 wide at scale 1", 3840, 2160, 2.0, GuiChart::Full, true},
        {"tall narrow", 700, 1200, 1.0, GuiChart::Full, false},
        {"minimum", 640, 504, 1.0, GuiChart::Full, false},
        {"minimum at 1.5", 960, 756, 1.5, GuiChart::Full, false},
        {"default at 1.25", 950, 700, 1.25, GuiChart::Full, false},
        {"odd size at 1.75", 1333, 999, 1.75, GuiChart::Full, false},
        {"just wide", 1024, 600, 1.0, GuiChart::Full, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuiLayout l = gui_layout(c.w, c.h, c.scale, c.chart);
        const bool beside = c.beside;
        expect_sound(l, c.w, c.h);
        EXPECT_EQ(l.chart_beside, beside);
        EXPECT_EQ(l.chart.empty(), c.chart == GuiChart::Hidden);
        if (c.chart == GuiChart::Hidden) continue;
        // The report stays usable and the chart shares its band.
        EXPECT_GE(l.view.height(), static_cast<int>(60 * c.scale));
        if (beside) {
            EXPECT_EQ(l.chart.y1, l.view.y1);
            EXPECT_EQ(l.chart.y2, l.view.y2);
            EXPECT_GT(l.chart.x1, l.view.x2);
        } else {
            EXPECT_LT(l.chart.y2, l.view.y1);
            EXPECT_EQ(l.chart.x1, l.view.x1);
            EXPECT_EQ(l.chart.x2, l.view.x2);
        }
    }
}

// The answer bar takes the hint's row once shown and moves nothing else:
// every size and scale keeps the report's place and the first screen's.
TEST(GuiLayout, AnswerBarTakesTheHintsRow) {
    struct Case {
        int w, h;
        double scale;
        GuiChart chart;
    } cases[] = {
        {760, 560, 1.0, GuiChart::Hidden}, {640, 504, 1.0, GuiChart::Full}, {1920, 1080, 1.0, GuiChart::Full},
        {1280, 1008, 2.0, GuiChart::Full}, {960, 756, 1.5, GuiChart::Line},  {200, 150, 1.0, GuiChart::Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.scale));
        const GuiLayout plain = gui_layout(c.w, c.h, c.scale, c.chart);
        const GuiLayout bar = gui_layout(c.w, c.h, c.scale, c.chart, true);
        EXPECT_TRUE(plain.answer_choice.empty() && plain.smart_check.empty() && plain.ignore_entry.empty());
        EXPECT_TRUE(bar.hint_label.empty());
        expect_sound(bar, std::max(c.w, gui_min_size(c.scale).width), std::max(c.h, gui_min_size(c.scale).height));
        for (const GuiRect* r : {&bar.answer_choice, &bar.smart_check, &bar.ignore_label, &bar.ignore_entry}) {
            EXPECT_FALSE(r->empty());
            EXPECT_GT(r->y1, bar.top_entry.y2);
            EXPECT_LT(r->y2, bar.scan_button.y1);
        }
        // The ignore field reaches the right margin, as the file field does.
        EXPECT_EQ(bar.ignore_entry.x2, bar.file_entry.x2);
        expect_rect(bar.view, {plain.view.x1, plain.view.y1, plain.view.x2, plain.view.y2}, "view");
        expect_rect(bar.chart, {plain.chart.x1, plain.chart.y1, plain.chart.x2, plain.chart.y2}, "chart");
    }
}

TEST(GuiLayout, GrowsWithTheWindow) {
    const GuiLayout small = gui_layout(760, 560, 1.0, GuiChart::Full);
    const GuiLayout big = gui_layout(1920, 1080, 1.0, GuiChart::Full);
    EXPECT_EQ(big.file_entry.x2, 1900);  // fields reach the right margin
    EXPECT_EQ(big.hint_label.x2, 1900);
    EXPECT_EQ(big.summary_label.y2, 1080 - 18);
    EXPECT_GT(big.view.width(), small.view.width());
    EXPECT_GT(big.view.height(), small.view.height());
    EXPECT_GT(big.chart.height(), small.chart.height());
    EXPECT_EQ(big.chart.x2, 1900);
    // The controls keep their size.
    EXPECT_EQ(big.scan_button.width(), small.scan_button.width());
    EXPECT_EQ(big.top_entry.width(), small.top_entry.width());
}

TEST(GuiLayout, MinimumSizeHoldsBelowIt) {
    for (double s : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE(s);
        const GuiSize m = gui_min_size(s);
        const GuiLayout at_min = gui_layout(m.width, m.height, s, GuiChart::Full);
        expect_sound(at_min, m.width, m.height);
        // A smaller window (a --geometry of 200x150) lays out as the minimum:
        // the window manager is asked not to go below it.
        const GuiLayout tiny = gui_layout(200, 150, s, GuiChart::Full);
        EXPECT_EQ(tiny.summary_label.y2, at_min.summary_label.y2);
        EXPECT_EQ(tiny.file_entry.x2, at_min.file_entry.x2);
    }
}

// At the minimum size the report keeps eight rows of the face the scale
// draws with (seven inside the themed look's wider padding), and the chart
// above it keeps a usable height: the chart gave way first.
TEST(GuiLayout, MinimumSizeKeepsEightReportRows) {
    for (double s : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(s);
        const GuiSize m = gui_min_size(s);
        const GuiLayout l = gui_layout(m.width, m.height, s, GuiChart::Full);
        const int row = vx_scaled_font_px(s) + 4;
        EXPECT_GE((l.view.height() - 2 * 6) / row, 8);
        EXPECT_GE((l.view.height() - 2 * 14) / row, 7);
        EXPECT_GE(l.chart.height(), static_cast<int>(88 * s));
        // A taller window gives the chart more, not the report alone.
        const GuiLayout taller = gui_layout(m.width, m.height + static_cast<int>(200 * s), s, GuiChart::Full);
        EXPECT_GT(taller.chart.height(), l.chart.height());
    }
}

// The first size and the minimum from the size asked, the scale and the
// screen's work area: neither larger than the work area, a size below the
// minimum raised to it with a note.
TEST(GuiStartSize, FitsTheScreenAndKeepsTheMinimum) {
    struct Case {
        const char* name;
        int asked_w, asked_h;
        double scale;
        GuiSize work;
        GuiSize size, min;
        bool note;
    } cases[] = {
        {"default", 0, 0, 1.0, {1280, 1024}, {760, 560}, {640, 504}, false},
        {"asked", 900, 700, 1.0, {1280, 1024}, {900, 700}, {640, 504}, false},
        {"below the minimum", 200, 150, 1.0, {1280, 1024}, {640, 504}, {640, 504}, true},
        {"one side below", 1000, 300, 1.0, {1280, 1024}, {1000, 504}, {640, 504}, true},
        {"scale 2 on 1280x1024", 0, 0, 2.0, {1280, 1024}, {1280, 1024}, {1280, 1008}, false},
        {"scale 2 under a panel", 0, 0, 2.0, {1280, 996}, {1280, 996}, {1280, 996}, false},
        {"scale 1.5", 0, 0, 1.5, {1280, 1024}, {1140, 840}, {960, 756}, false},
        {"unknown screen", 0, 0, 2.0, {0, 0}, {1520, 1120}, {1280, 1008}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuiStartSize s = gui_start_size(c.asked_w, c.asked_h, c.scale, c.work);
        EXPECT_EQ(s.size.width, c.size.width);
        EXPECT_EQ(s.size.height, c.size.height);
        EXPECT_EQ(s.min.width, c.min.width);
        EXPECT_EQ(s.min.height, c.min.height);
        EXPECT_EQ(!s.note.empty(), c.note) << s.note;
        if (c.note) {
            EXPECT_NE(s.note.find(std::to_string(c.asked_w) + "x" + std::to_string(c.asked_h)), std::string::npos);
        }
    }
}

TEST(GuiLayout, ScaleMultipliesTheFirstScreen) {
    const GuiLayout one = gui_layout(760, 560, 1.0, GuiChart::Hidden);
    const GuiLayout two = gui_layout(1520, 1120, 2.0, GuiChart::Hidden);
    const GuiRect* a[kGuiRectCount];
    const GuiRect* b[kGuiRectCount];
    gui_layout_rects(one, a);
    gui_layout_rects(two, b);
    for (int i = 0; i < kGuiRectCount; ++i) {
        SCOPED_TRACE(i);
        if (a[i]->empty()) continue;
        EXPECT_EQ(b[i]->x1, 2 * a[i]->x1);
        EXPECT_EQ(b[i]->y1, 2 * a[i]->y1);
        EXPECT_EQ(b[i]->width(), 2 * a[i]->width());
        EXPECT_EQ(b[i]->height(), 2 * a[i]->height());
    }
    const GuiSize d = gui_default_size(2.0);
    EXPECT_EQ(d.width, 1520);
    EXPECT_EQ(d.height, 1120);
}

}  // namespace

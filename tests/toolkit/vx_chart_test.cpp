// The chart panel drawn into a pixmap and read back, in the plain and the
// themed look: bar heights against the counts, the busiest bar, labels,
// the weekday tab's calendar, the read-out and the empty state.
#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vx_chart.h"
#include "vx_theme.h"
#include "vxtest_gtest.h"
#include "vxtest_look.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Canvas size. `kW` is also the row stride handed to `pixel_at`, so reads go wrong if the canvas
// is opened at another width.
constexpr int kW = 720, kH = 300;
const char* kFont = "-misc-fixed-medium-r-normal--13-*";

const char* const kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Packs as 0xRRGGBB without masking, so each component must lie in 0 to 255: {20, 20, 20} gives
// 0x141414.
std::uint32_t packed(Srgb c) { return static_cast<std::uint32_t>((c.r << 16) | (c.g << 8) | c.b); }

// Sum of the absolute channel differences, from 0 for equal colours to 765 for black against
// white. Bits above the low 24 of `a` are ignored.
int distance(std::uint32_t a, Srgb b) {
    return std::abs(static_cast<int>((a >> 16) & 255) - b.r) + std::abs(static_cast<int>((a >> 8) & 255) - b.g) +
           std::abs(static_cast<int>(a & 255) - b.b);
}

VxChartData sample() {
    VxChartData d;
    const long long hours[24] = {3, 0, 0, 0, 0, 1, 4, 9, 20, 35, 50, 42, 30, 45, 100, 64, 58, 40, 22, 18, 30, 26, 12, 7};
    for (int i = 0; i < 24; ++i) d.hours[i] = hours[i];
    const long long week[7] = {120, 90, 160, 60, 30, 5, 0};
    for (int i = 0; i < 7; ++i) d.weekdays[i] = week[i];
    // 53 weeks from Monday 2025-12-22 to Tuesday 2026-12-22, as the
    // application lays them out: counts 8 on the last day, 2 the day
    // before, 4 and 1 earlier; levels against the busiest.
    d.calendar.resize(52 * 7 + 2);
    const struct { size_t at; long long count; int level; } days[] = {{365, 8, 4}, {364, 2, 1}, {256, 4, 2}, {56, 1, 1}};
    for (const auto& x : days) d.calendar[x.at] = VxCalendarDay{x.count, x.level, ""};
    d.calendar.back().label = "Tue 2026-12-22";
    return d;
}

using vxtest::Look;

// The parameter is a theme name, or null for the plain look. Each test builds its `Look` from it
// before the chart draws.
class ChartX : public vxtest::DisplayTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        ASSERT_TRUE(canvas_.open(display_, kW, kH));
        canvas_.fill(0xFFFFFF);
        styles_.display = display_;
        styles_.window = canvas_.pixmap;
        styles_.screen = VXXDefaultScreen(display_);
        styles_.gc = canvas_.gc;
        // The plain-look checks repeat two of these colours as literals: 225 grey in `panel()` and
        // 20 grey for the hover frame. Change them together.
        styles_.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1, kFont);
        ASSERT_EQ(styles_.styles.size(), 1u);
        chart_.display = display_;
        chart_.window = canvas_.pixmap;
        chart_.gc = canvas_.gc;
        chart_.styles = &styles_;
        // The corners are inclusive, so the panel covers 10 to 709 by 10 to 289 and leaves a
        // 10-pixel margin of canvas on every side.
        chart_.x1 = 10;
        chart_.y1 = 10;
        chart_.x2 = kW - 11;
        chart_.y2 = kH - 11;
    }
    void TearDown() override { canvas_.close(); }

    // Background that `drawn_height` and `ink` compare against. The theme is looked up at each
    // call, so call it while the test's look is still in force.
    Srgb panel() const {
        const VxTheme* t = vx_theme_active_ref();
        return t ? vx_srgb(t->surface) : Srgb{225, 225, 225};
    }
    // Rows of the bar's centre column, from the plot's bottom up, that are
    // not the panel: the drawn height.
    int drawn_height(const std::vector<std::uint32_t>& px, const VxChartGeometry& g, size_t i) const {
        const int x = (g.bars[i].x1 + g.bars[i].x2 + 1) / 2;
        int h = 0;
        // The scan runs through the whole column and keeps the last differing row, so a hole
        // inside a bar does not shorten it. An empty column gives 0.
        for (int y = g.plot.y2; y >= g.plot.y1; --y)
            if (distance(vxtest::pixel_at(px, kW, x, y), panel()) > 24) h = g.plot.y2 - y + 1;
        return h;
    }
    // Pixels in a box that differ from the panel: text or marks drawn there.
    int ink(const std::vector<std::uint32_t>& px, int x1, int y1, int x2, int y2) const {
        // The box is inclusive at both ends. The limit of 60 is coarser than the 24 in
        // `drawn_height`: a grey 20 lower in each channel differs by exactly 60 and is not
        // counted.
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (distance(vxtest::pixel_at(px, kW, x, y), panel()) > 60) ++n;
        return n;
    }

    vxtest::Canvas canvas_;
    // Declared before `chart_`, which keeps a pointer to it, so it is destroyed after the chart.
    SStyle_Manager styles_;
    VxChart chart_;
};

TEST_P(ChartX, HourBarsFollowTheCountsAndMarkTheBusiest) {
    Look look(GetParam());
    const bool themed = GetParam() != nullptr;
    chart_.set_data(sample());
    ASSERT_EQ(chart_.busiest_hour(), 14);
    chart_.draw();
    const auto px = canvas_.read();
    const VxChartGeometry g = chart_.geometry();
    ASSERT_EQ(g.bars.size(), 24u);
    const int plot_h = g.plot.y2 - g.plot.y1 + 1;
    ASSERT_GT(plot_h, 100);
    for (size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const long long c = sample().hours[i];
        // Rounds to the nearest row against the maximum of 100: with a 250-row plot, a count of 3
        // gives (750 + 50) / 100 = 8. A nonzero count keeps at least one row, and zero has no bar.
        const int want = c ? std::max(1, static_cast<int>((c * plot_h + 50) / 100)) : 0;
        // Antialiased card edges may lighten the top row or two.
        EXPECT_NEAR(drawn_height(px, g, i), want, themed ? 2 : 0);
        // With a plot over 100 rows, a count of 10 gives a bar of at least 10 rows, so the sample
        // three rows above the bottom falls inside it. Shorter bars are left out.
        if (c < 10) continue;
        const std::uint32_t mid = vxtest::pixel_at(px, kW, (g.bars[i].x1 + g.bars[i].x2 + 1) / 2, g.plot.y2 - 3);
        const Srgb expect = i == 14 ? chart_.busiest_colour() : chart_.bar_colour();
        const Srgb other = i == 14 ? chart_.bar_colour() : chart_.busiest_colour();
        if (themed) EXPECT_LT(distance(mid, expect), distance(mid, other));
        else EXPECT_EQ(mid, packed(expect));
    }
    // The busiest count written above its bar, hour labels under the bars.
    const VxChartRect& b14 = g.bars[14];
    // The busiest bar reaches the top of the plot, so its count is looked for in the rows above.
    // The box is 10 pixels wider on each side because the text may be wider than the bar.
    EXPECT_GT(ink(px, b14.x1 - 10, g.plot.y1 - 16, b14.x2 + 10, g.plot.y1 - 2), 10);
    for (int h : {0, 6, 12, 18, 23}) {
        SCOPED_TRACE(h);
        EXPECT_GT(ink(px, g.bars[h].x1 - 2, g.label_y - 10, g.bars[h].x2 + 2, g.label_y + 1), 6);
    }
    // The tabs and the read-out line.
    EXPECT_GT(ink(px, g.tabs[1].x1, g.tabs[1].y1, g.tabs[1].x2, g.tabs[1].y2), 20);
    EXPECT_EQ(chart_.readout_text(), "busiest 14:00  100");
    EXPECT_GT(ink(px, g.readout.x1, g.readout.y1, g.readout.x2, g.readout.y2), 20);

    // The bar under the pointer gets a frame in the text colour over its column.
    const int cx9 = (g.bars[9].x1 + g.bars[9].x2 + 1) / 2;
    // Read before the pointer moves, to show that the later colour in this row comes from the
    // hover frame.
    EXPECT_EQ(vxtest::pixel_at(px, kW, cx9, g.plot.y1 - 1), packed(panel()));
    ASSERT_TRUE(chart_.on_motion(cx9, g.plot.y2 - 1));
    chart_.draw();
    const VxTheme* t = vx_theme_active_ref();
    EXPECT_EQ(vxtest::pixel_at(canvas_.read(), kW, cx9, g.plot.y1 - 1), packed(t ? vx_srgb(t->fg) : Srgb{20, 20, 20}));
    EXPECT_EQ(chart_.readout_text(), "09:00-09:59  35");
}

TEST_P(ChartX, WeekTabShowsWeekdaysAndTheYear) {
    Look look(GetParam());
    chart_.set_data(sample());
    const VxChartGeometry hours = chart_.geometry();
    EXPECT_TRUE(chart_.on_button_press(hours.tabs[1].x1 + 3, hours.tabs[1].y1 + 3, 1));
    ASSERT_EQ(chart_.mode, VxChartMode::Week);
    canvas_.fill(0xFFFFFF);
    chart_.draw();
    const auto px = canvas_.read();
    const VxChartGeometry g = chart_.geometry();
    ASSERT_EQ(g.bars.size(), 7u);
    ASSERT_EQ(g.cal_weeks, 53);
    const int plot_h = g.plot.y2 - g.plot.y1 + 1;
    const long long week[7] = {120, 90, 160, 60, 30, 5, 0};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const int want = week[i] ? std::max(1, static_cast<int>((week[i] * plot_h + 80) / 160)) : 0;
        EXPECT_NEAR(drawn_height(px, g, i), want, GetParam() ? 2 : 0);
    }
    // The last column holds Monday and Tuesday 2026-12-22 (the busiest day,
    // level 4: the accent), then nothing.
    const int col = 52;
    auto cell = [&](int c, int r) {
        const VxChartRect d = g.day_rect(c * 7 + r);
        return vxtest::pixel_at(px, kW, d.x1 + g.cal_cell / 2, d.y1 + g.cal_cell / 2);
    };
    EXPECT_EQ(cell(col, 1), packed(chart_.bar_colour()));
    EXPECT_NE(cell(col, 0), cell(col, 1));  // 2 commands: level 1
    EXPECT_EQ(cell(col, 2), packed(panel()));
    EXPECT_EQ(static_cast<size_t>(col * 7 + 1), sample().calendar.size() - 1);
    // Hovering the busiest day reads its date and count.
    EXPECT_TRUE(chart_.on_motion(g.day_rect(col * 7 + 1).x1, g.day_rect(col * 7 + 1).y1));
    EXPECT_EQ(chart_.readout_text(), "Tue 2026-12-22  8");
    // Back to the hours from the keyboard.
    EXPECT_TRUE(chart_.on_key(XK_Left, ""));
    EXPECT_EQ(chart_.mode, VxChartMode::Hours);
}

// The 53 weeks from Monday 2025-12-22, every day named as the window
// names it ("Mon 2025-12-22").
VxChartData dated() {
    VxChartData d = sample();
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = 2025, m = 12, day = 22;
    for (size_t i = 0; i < d.calendar.size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s %04d-%02d-%02d", kWeekdays[i % 7], y, m, day);
        d.calendar[i].label = buf;
        if (++day > kDays[m - 1]) {
            day = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    return d;
}

// The year at the panel sizes the window gives it: cells grow with the
// panel up to 16 pixels, in bands when the panel is tall; weekday names
// on their rows, month names over their first week with the year where
// the span crosses one, the legend, and weekday bars of a readable height.
TEST_P(ChartX, YearIsLegibleAtEveryPanelSize) {
    Look look(GetParam());
    const struct {
        const char* name;
        int w, h;
        int min_step;
        bool side;
    } cases[] = {
        {"stacked at 760x560", 720, 113, 6, true},
        {"stacked at the minimum", 600, 105, 5, true},
        {"narrow and taller", 470, 270, 8, false},
        {"wide and low", 700, 280, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chart_.x2 = chart_.x1 + c.w - 1;
        chart_.y2 = chart_.y1 + c.h - 1;
        chart_.set_data(dated());
        chart_.mode = VxChartMode::Week;
        canvas_.fill(0xFFFFFF);
        chart_.draw();
        const auto px = canvas_.read();
        const VxChartGeometry g = chart_.geometry();
        EXPECT_EQ(g.side, c.side);
        EXPECT_GE(g.cal_step, c.min_step);
        EXPECT_LE(g.cal_step, 16);
        EXPECT_GE(g.plot.y2 - g.plot.y1 + 1, 12) << "the weekday bars keep a height";
        // Every day inside the panel, none on another's cell.
        const VxChartRect last = g.day_rect(static_cast<int>(dated().calendar.size()) - 1);
        EXPECT_LE(last.x2, chart_.x2 - 4);
        EXPECT_LE(last.y2, chart_.y2 - 4);
        // Weekday names on their rows: every row's, or Mon, Wed and Fri's
        // with nothing between them.
        const int every = g.cal_step >= 13 ? 1 : 2;
        for (int r = 0; r < 7; ++r) {
            SCOPED_TRACE(r);
            const VxChartRect row = g.day_rect(r);
            if (r % every == 0) {
                EXPECT_GT(ink(px, chart_.x1 + 2, row.y1 - 2, g.cal_x - 2, row.y2 + 2), 5);
            } else if (g.cal_step >= 9) {
                EXPECT_EQ(ink(px, chart_.x1 + 2, row.y1 + 3, g.cal_x - 2, row.y2 - 3), 0);
            }
        }
        // "Jan 2026" over the week of 2026-01-01 (day 10): wider than "Jan".
        const VxChartRect jan = g.day_rect(10);
        EXPECT_GT(ink(px, jan.x1, g.month_y - 10, jan.x1 + 16, g.month_y + 1), 5);
        EXPECT_GT(ink(px, jan.x1 + 26, g.month_y - 10, jan.x1 + 46, g.month_y + 1), 5);
        // The legend: its text and its busiest level.
        ASSERT_LE(g.legend.x1, g.legend.x2);
        EXPECT_GT(ink(px, g.legend.x1, g.legend.y1, g.legend.x2, g.legend.y2), 20);
        int busiest = 0;
        for (int y = g.legend.y1; y <= g.legend.y2; ++y)
            for (int x = g.legend.x1; x <= g.legend.x2; ++x)
                busiest += vxtest::pixel_at(px, kW, x, y) == packed(chart_.bar_colour());
        EXPECT_GT(busiest, 4);
        // Hovering the last day reads its date and count.
        EXPECT_TRUE(chart_.on_motion(last.x1, last.y1));
        EXPECT_EQ(chart_.readout_text(), "Tue 2026-12-22  8");
    }
}

// The panel beside the report at full screen on a 1280x1024 screen, and
// at 1920x1080: a tall panel folds the year into bands of larger cells.
TEST(VxChart, TallPanelsFoldTheYearIntoBands) {
    const struct {
        int w, h;
        int bands;
    } cases[] = {{488, 781, 2}, {744, 837, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        VxChart chart;
        chart.x2 = c.w - 1;
        chart.y2 = c.h - 1;
        chart.set_data(sample());
        chart.mode = VxChartMode::Week;
        const VxChartGeometry g = chart.geometry();
        EXPECT_GE(g.cal_step, 12);
        EXPECT_LE(g.cal_step, 16);
        EXPECT_EQ(g.cal_bands, c.bands);
        EXPECT_GE(g.plot.y2 - g.plot.y1 + 1, 100) << "weekday bars of a readable height";
        // Band 1 starts with week cal_per_band, below band 0.
        const VxChartRect last = g.day_rect(static_cast<int>(sample().calendar.size()) - 1);
        EXPECT_LE(last.y2, chart.y2 - 4);
        EXPECT_LE(last.x2, chart.x2 - 4);
        const int hit = 1000 + static_cast<int>(sample().calendar.size()) - 1;
        EXPECT_TRUE(chart.on_motion(last.x1, last.y1));
        EXPECT_EQ(chart.hover, hit);
    }
}

// A panel as tall as the one beside the report at full screen shows the
// hours and the week at once, the hours above, without tabs; the pointer
// reads either.
TEST(VxChart, TallPanelShowsBothViews) {
    VxChart c;
    c.x2 = 487;
    c.y2 = 780;
    c.set_data(sample());
    ASSERT_TRUE(c.both());
    const VxChartGeometry h = c.geometry_of(VxChartMode::Hours), w = c.geometry_of(VxChartMode::Week);
    EXPECT_GT(h.plot.y2 - h.plot.y1, 150);
    EXPECT_LT(h.label_y, w.plot.y1);
    EXPECT_GT(w.cal_step, 10);
    const int hx = (h.bars[14].x1 + h.bars[14].x2) / 2;
    EXPECT_TRUE(c.on_motion(hx, h.plot.y2 - 1));
    EXPECT_EQ(c.hover, 14);
    const VxChartRect day = w.day_rect(365);
    EXPECT_TRUE(c.on_motion(day.x1, day.y1));
    EXPECT_EQ(c.hover, 1365);
    const int wx = (w.bars[2].x1 + w.bars[2].x2) / 2;
    EXPECT_TRUE(c.on_motion(wx, w.plot.y2 - 1));
    EXPECT_EQ(c.hover, 102);
    // No tabs to switch: presses and arrows leave the mode.
    EXPECT_TRUE(c.on_button_press(h.tabs[1].x1 + 3, h.tabs[1].y1 + 3, 1));
    EXPECT_EQ(c.mode, VxChartMode::Hours);
    EXPECT_FALSE(c.on_key(XK_Right, ""));
    // A shorter panel has its tabs again.
    c.y2 = 400;
    EXPECT_FALSE(c.both());
}

// Figures of an older scan while a new one reads: the bars half way to
// the panel, nothing of the plain colours left.
TEST_P(ChartX, DimmedWhileANewScanReads) {
    Look look(GetParam());
    chart_.set_data(sample());
    chart_.dim = true;
    chart_.draw();
    const auto px = canvas_.read();
    const VxChartGeometry g = chart_.geometry();
    const VxChartRect& b = g.bars[9];
    const std::uint32_t mid = vxtest::pixel_at(px, kW, (b.x1 + b.x2 + 1) / 2, g.plot.y2 - 3);
    EXPECT_LT(distance(mid, panel()), distance(mid, chart_.bar_colour()) + 40);
    int plain = 0;
    for (std::uint32_t p : px) plain += p == packed(chart_.bar_colour()) || p == packed(chart_.busiest_colour());
    EXPECT_EQ(plain, 0);
}

TEST_P(ChartX, EmptyStateIsOneLineOfText) {
    Look look(GetParam());
    chart_.y2 = chart_.y1 + 23;  // the layout's one-line panel
    chart_.set_data(VxChartData{});
    ASSERT_TRUE(chart_.empty());
    // As the window leaves it: no keys, so a focus it held before is gone.
    chart_.enabled = false;
    chart_.has_focus = true;
    chart_.draw();
    EXPECT_FALSE(chart_.has_focus);
    const auto px = canvas_.read();
    EXPECT_GT(ink(px, chart_.x1 + 4, chart_.y1 + 3, chart_.x2 - 4, chart_.y2 - 3), 200);
    int accent = 0;
    for (std::uint32_t p : px) accent += p == packed(chart_.bar_colour());
    EXPECT_EQ(accent, 0);
    EXPECT_EQ(chart_.readout_text(), "");
    EXPECT_FALSE(chart_.on_motion(chart_.x1 + 50, chart_.y1 + 10));
}

INSTANTIATE_TEST_SUITE_P(Looks, ChartX, ::testing::Values(nullptr, "github-dark"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // hyphenated theme name cannot serve as one.
                             return std::string(i.param ? "Themed" : "Flat");
                         });

// Needs no display: the chart gets only its corners and data, and the test calls geometry and
// input methods but never `draw`.
TEST(VxChart, HoverReadOutAndInputRules) {
    VxChart c;
    c.x1 = 0;
    c.y1 = 0;
    c.x2 = 479;
    c.y2 = 239;
    c.set_data(sample());
    const VxChartGeometry g = c.geometry();
    const int mx = (g.bars[9].x1 + g.bars[9].x2) / 2;
    EXPECT_TRUE(c.on_motion(mx, g.plot.y2 - 1));
    EXPECT_EQ(c.hover, 9);
    EXPECT_EQ(c.readout_text(), "09:00-09:59  35");
    EXPECT_FALSE(c.on_motion(mx, g.plot.y1));  // the same bar: nothing to redraw
    // Aims at the middle of the gap: if one bar ended at 200 and the next began at 205, x would be
    // 201 + 4 / 2 = 203.
    EXPECT_TRUE(c.on_motion(g.bars[9].x2 + 1 + (g.bars[10].x1 - g.bars[9].x2 - 1) / 2, g.plot.y2));  // the gap
    EXPECT_EQ(c.hover, -1);
    EXPECT_FALSE(c.on_motion(900, 10));
    EXPECT_FALSE(c.on_button_press(900, 10, 1));
    EXPECT_FALSE(c.on_button_press(g.tabs[1].x1 + 2, g.tabs[1].y1 + 2, 3));
    EXPECT_FALSE(c.on_key(XK_Right, ""));  // no focus yet
    // Pressing the tab already shown still counts as handled, and it gives the chart the focus
    // that the next key needs.
    EXPECT_TRUE(c.on_button_press(g.tabs[0].x1 + 2, g.tabs[0].y1 + 2, 1));
    EXPECT_EQ(c.mode, VxChartMode::Hours);
    EXPECT_TRUE(c.on_key(XK_Right, ""));
    EXPECT_EQ(c.mode, VxChartMode::Week);
    EXPECT_FALSE(c.on_key(XK_Up, ""));
}

}  // namespace

// Every text the window draws, read from its own screenshot after a scan,
// against the ground it is drawn on, in the plain look and every theme:
// at least 4.5:1 (7:1 in the high-contrast theme); the chart's bars and
// the focus ring at least 3:1. The ink of a text is its pixel farthest in
// contrast from the area's commonest colour (the ground): bitmap glyphs
// have no blended edges.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "gui_harness.h"
#include "gui_layout.h"
#include "vx_chart.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"
#include "vxtest.h"
#include "vxtest_gtest.h"
#include "vxtest_look.h"
#include "vxtest_png.h"

namespace {

Srgb rgb_of(std::uint32_t p) {
    return Srgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

struct Area {
    const char* what;
    GuiRect r;
};

// The ground (commonest colour) and the ink's contrast over it.
double text_contrast(const vxtest::Picture& p, const GuiRect& r, Srgb* ground_out = nullptr) {
    std::map<std::uint32_t, int> count;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) ++count[p.at(x, y) & 0xFFFFFF];
    std::uint32_t ground = 0;
    int most = -1;
    for (const auto& c : count)
        if (c.second > most) most = c.second, ground = c.first;
    double best = 1;
    for (const auto& c : count) best = std::max(best, vx_contrast(rgb_of(c.first), rgb_of(ground)));
    if (ground_out) *ground_out = rgb_of(ground);
    return best;
}

// Hours (UTC) and how many commands each gets.
std::string timed_history() {
    std::string h;
    const long long day = 1766361600;  // 2025-12-22, a Monday
    const int hours[][2] = {{2, 3}, {9, 12}, {14, 6}, {20, 1}};
    for (const auto& hc : hours)
        for (int i = 0; i < hc[1]; ++i)
            h += "#" + std::to_string(day + hc[0] * 3600 + i * 60) + "\ncmd" + std::to_string(i % 3) + "\n";
    return h;
}

class GuiContrast : public vxtest::DisplayTest {};

TEST_F(GuiContrast, EveryTextOverEveryThemeFromThePixels) {
    ASSERT_NE(display_, nullptr);
    vxtest::TempDir dir;
    dir.write(".bash_history", timed_history());
    // After a scan: the answer bar stands in the hint's row (the hint is a
    // label as the file label is).
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Full, true);
    std::vector<const VxTheme*> looks{nullptr};
    for (const VxTheme& t : kVxThemes) looks.push_back(&t);
    for (const VxTheme* t : looks) {
        SCOPED_TRACE(t ? t->name : "plain");
        const std::string png = dir.path() + "/shot.png";
        std::vector<std::string> args{"--screenshot", png};
        if (t) args.insert(args.begin(), {"--theme", t->name});
        gui::App app(vxtest::cmdlens_bin(), args, dir.path(),
                     {{"HOME", dir.path()}, {"TZ", "UTC"}, {"SHELL", "/bin/bash"}, {"CMDLENS_SCAN_AT_START", "1"}},
                     dir.path());
        ASSERT_EQ(app.wait_exit(30), 0) << app.err();
        const vxtest::Picture p = vxtest::decode_png(vxtest::read_file(png));
        ASSERT_EQ(p.w, 760);
        ASSERT_EQ(p.h, 560);

        // The chart's parts where the window drew them: a panel of the same
        // rect, face and counts.
        vxtest::Look look(t ? t->name : nullptr);
        SStyle_Manager styles;
        styles.display = display_;
        styles.screen = VXXDefaultScreen(display_);
        styles.window = VXXRootWindow(display_, styles.screen);
        styles.gc = VXXDefaultGC(display_, styles.screen);
        styles.add_style_ex("default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}, 6, 1,
                            gui::kFont);
        VxChart chart;
        chart.styles = &styles;
        chart.display = display_;
        gui_place(chart, l.chart);
        VxChartData d;
        d.hours[9] = 12;
        d.hours[14] = 6;
        chart.set_data(d);
        const VxChartGeometry g = chart.geometry();

        const int pad = t ? 14 : 6;  // the fields' and the report's padding
        auto mid = [](const GuiRect& r, int inset) {
            const int cy = (r.y1 + r.y2) / 2;
            return GuiRect{r.x1 + inset, cy - 7, r.x2 - inset, cy + 7};
        };
        const Area texts[] = {
            {"file label", l.file_label},
            {"top label", l.top_label},
            {"status", l.status_label},
            {"summary", l.summary_label},
            // Right of the caret, which stands at the text's start.
            {"placeholder", GuiRect{l.file_entry.x1 + pad + 3, l.file_entry.y1 + 9, l.file_entry.x1 + 400,
                                    l.file_entry.y2 - 9}},
            {"top N text", mid(l.top_entry, pad)},
            {"by hour", GuiRect{l.hour_check.x1 + 24, l.hour_check.y1 + 8, l.hour_check.x2 - 4, l.hour_check.y2 - 8}},
            {"since", mid(l.since_choice, 16)},
            {"scan", mid(l.scan_button, 16)},
            {"selftest", mid(l.selftest_button, 16)},
            {"mock", mid(l.mock_button, 16)},
            {"answer", mid(l.answer_choice, 16)},
            {"smart keys",
             GuiRect{l.smart_check.x1 + 24, l.smart_check.y1 + 8, l.smart_check.x2 - 4, l.smart_check.y2 - 8}},
            {"ignore label", l.ignore_label},
            {"ignore placeholder", GuiRect{l.ignore_entry.x1 + pad + 3, l.ignore_entry.y1 + 8,
                                           l.ignore_entry.x1 + pad + 70, l.ignore_entry.y2 - 8}},
            {"report header", GuiRect{l.view.x1 + pad, l.view.y1 + pad, l.view.x1 + pad + 300, l.view.y1 + pad + 14}},
            {"active tab", GuiRect{g.tabs[0].x1 + 4, g.tabs[0].y1 + 2, g.tabs[0].x2 - 4, g.tabs[0].y2 - 4}},
            {"other tab", GuiRect{g.tabs[1].x1 + 4, g.tabs[1].y1 + 2, g.tabs[1].x2 - 4, g.tabs[1].y2 - 4}},
            {"read-out", GuiRect{g.readout.x1, g.readout.y1 + 2, g.readout.x2, g.readout.y2 - 4}},
            {"hour labels", GuiRect{g.plot.x1, g.label_y - 10, g.plot.x2, g.label_y + 1}},
        };
        const bool high = t && std::string(t->name) == "high-contrast";
        for (const Area& a : texts) {
            SCOPED_TRACE(a.what);
            const double c = text_contrast(p, a.r);
            EXPECT_GE(c, high ? 7.0 : 4.5);
        }
        // Bars: the middle of the busiest and of another, over the panel.
        const Srgb panel = rgb_of(p.at(g.plot.x1 + 2, g.plot.y1 + 2));
        for (int h : {9, 14}) {
            SCOPED_TRACE(h);
            const VxChartRect& b = g.bars[static_cast<size_t>(h)];
            const Srgb bar = rgb_of(p.at((b.x1 + b.x2) / 2, g.plot.y2 - 2));
            EXPECT_GE(vx_contrast(bar, panel), 3.0);
        }
        // The file field's focus ring over the window's ground beside it.
        const int fx = (l.file_entry.x1 + l.file_entry.x2) / 2;
        const Srgb ring = rgb_of(p.at(fx, l.file_entry.y1));
        const Srgb ground = rgb_of(p.at(fx, l.file_entry.y1 - 4));
        EXPECT_GE(vx_contrast(ring, ground), 3.0);
        std::remove(png.c_str());
    }
}

}  // namespace

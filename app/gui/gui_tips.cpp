/*
 * Shows a short help text for the window button under the pointer. One tooltip object lives from
 * build to free: motion tells it which button is under the pointer, then the event loop asks how
 * long to wait and calls tick to bring the tip up. When a screenshot is taken no tooltip is made,
 * and the calls that use it do nothing.
 */
#include "gui_tips.h"

#include <vector>

#include "gtk_button.h"
#include "gui_open.h"
#include "gui_widgets.h"
#include "vx_options.h"
#include "vx_tooltip.h"

namespace {

// Returns a reference, so that build and free can set the pointer itself.
VxTooltip*& tip() {
    static VxTooltip* t = nullptr;
    return t;
}

// Every button of the window, the layout's and the file buttons.
std::vector<const GtkButton*> buttons() {
    std::vector<const GtkButton*> out{g_scan_button, g_selftest_button, g_mock_button};
    for (int i = 0; i < 2; ++i)
        if (const GtkButton* b = gui_open_button(i)) out.push_back(b);
    return out;
}

}  // namespace

std::string gui_tip_of(const GtkButton* b) {
    if (b == g_scan_button)
        return b->text == "Cancel" ? "Stop the scan (Escape)" : "Read the history file and count its commands (Return, F5)";
    if (b == g_selftest_button) return "Check the counting on a small built-in history";
    if (b == g_mock_button) return "Show the report of a built-in example history";
    if (b == gui_open_button(0)) return "Choose a history file to scan (Ctrl+O)";
    if (b == gui_open_button(1)) return "Save the report as text, JSON or CSV, or the chart as PNG (Ctrl+S)";
    return std::string();
}

void gui_tips_build() {
    // A screenshot is the window as it starts, wherever the pointer rests.
    if (!g_opts.screenshot.empty()) return;
    tip() = new_widget<VxTooltip>(gui_context(), 0, 0, 1, 1);
}

void gui_tips_free() {
    delete tip();
    tip() = nullptr;
}

bool gui_tips_motion(int x, int y) {
    VxTooltip* t = tip();
    if (!t) return false;
    // Taken from g_frame at each motion, so the tip keeps up with a resized window.
    t->window_w = g_frame.width;
    t->window_h = g_frame.height;
    const GtkButton* over = nullptr;
    for (const GtkButton* b : buttons())
        if (b->visible && b->contains(x, y)) over = b;
    // Off the buttons, as at the (-1, -1) sent when the pointer leaves, hover gets null and an
    // empty text.
    return t->hover(over, over ? gui_tip_of(over) : std::string(), x, y, VxTooltip::Clock::now());
}

bool gui_tips_dismiss() { return tip() && tip()->dismiss(); }

int gui_tips_wait_ms() { return tip() ? tip()->wait_ms(VxTooltip::Clock::now()) : -1; }

bool gui_tips_tick() { return tip() && tip()->tick(VxTooltip::Clock::now()); }

void gui_tips_draw() {
    if (tip()) tip()->draw();
}

// A tooltip: a short text in a small box below the pointer, shown when the
// pointer has rested on one target for a moment and hidden when it moves
// to another or a button is pressed. The caller tells where the pointer
// is and asks, while a tip is pending, how long to wait before tick().
//   tip.hover(target_or_null, text, x, y, now);  // on every motion
//   int ms = tip.wait_ms(now);                    // -1: nothing pending
//   if (tip.tick(now)) redraw();                  // shown now
#ifndef VX_TOOLTIP_H
#define VX_TOOLTIP_H

#include <chrono>
#include <string>

#include "vx_widget.h"

struct VxTooltip : GtkWidgetBase {
    using Clock = std::chrono::steady_clock;
    static constexpr int kDelayMs = 500;

    bool shown = false;
    Srgb bg, border;
    int window_w = 0, window_h = 0;

    VxTooltip();

    // The pointer is over `target` (null: over none) at (x, y). True when
    // a shown tip was hidden, so the window needs a redraw.
    bool hover(const void* target, const std::string& tip, int x, int y, Clock::time_point now);
    // A press or a key: the tip goes and none comes until the next move.
    bool dismiss();
    int wait_ms(Clock::time_point now) const;
    bool tick(Clock::time_point now);
    void draw();

private:
    const void* target_ = nullptr;
    std::string tip_;
    int at_x_ = 0, at_y_ = 0;
    bool pending_ = false;
    Clock::time_point due_;
};

#endif

#include "vx_tooltip.h"

#include <algorithm>

#include "vx_text.h"
#include "vx_theme.h"

VxTooltip::VxTooltip() {
    type_name = "VxTooltip";
    const VxTheme* t = vx_theme_active_ref();
    bg = t ? vx_srgb(t->surface) : Srgb{255, 255, 225};
    border = t ? vx_srgb(t->border) : Srgb{60, 60, 60};
}

bool VxTooltip::hover(const void* target, const std::string& tip, int x, int y, Clock::time_point now) {
    if (target == target_) return false;
    const bool was_shown = shown;
    shown = false;
    target_ = target;
    tip_ = tip;
    at_x_ = x;
    at_y_ = y;
    pending_ = target != nullptr && !tip.empty();
    due_ = now + std::chrono::milliseconds(kDelayMs);
    return was_shown;
}

bool VxTooltip::dismiss() {
    const bool was_shown = shown;
    shown = false;
    pending_ = false;
    return was_shown;
}

int VxTooltip::wait_ms(Clock::time_point now) const {
    if (!pending_) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due_ - now).count();
    return static_cast<int>(std::max<long long>(0, left));
}

bool VxTooltip::tick(Clock::time_point now) {
    if (!pending_ || now < due_) return false;
    pending_ = false;
    shown = true;
    const SStyle s = resolve_style();
    const int w = (s.font ? xf::utf8_width(display, s.font, tip_) : 6 * static_cast<int>(tip_.size())) + 12;
    const int h = (s.font ? s.font->ascent + s.font->descent : 13) + 8;
    x1 = std::max(0, std::min(at_x_, window_w - w - 1));
    y1 = at_y_ + 20;
    if (y1 + h >= window_h) y1 = std::max(0, at_y_ - h - 4);
    x2 = x1 + w;
    y2 = y1 + h;
    return true;
}

void VxTooltip::draw() {
    if (!shown || !styles) return;
    const SStyle s = resolve_style();
    draw_popup_box(bg, border);
    if (!s.font) return;
    XSetFont(display, gc, s.font->fid);
    XSetForeground(display, gc, s.fg_pixel);
    xf::draw_utf8(display, window, gc, s.font, x1 + 6, y1 + 4 + s.font->ascent, tip_);
}

#include "gui_start_size.h"

#include <algorithm>

GuiStartSize gui_start_size(int asked_w, int asked_h, double scale, GuiSize work) {
    GuiStartSize s;
    s.min = gui_min_size(scale);
    GuiSize def = gui_default_size(scale);
    // At a large scale on a small screen the window still fits: the
    // layout is then clipped rather than the window off the screen.
    if (work.width > 0) {
        s.min.width = std::min(s.min.width, work.width);
        def.width = std::min(def.width, work.width);
    }
    if (work.height > 0) {
        s.min.height = std::min(s.min.height, work.height);
        def.height = std::min(def.height, work.height);
    }
    s.size.width = asked_w > 0 ? asked_w : def.width;
    s.size.height = asked_h > 0 ? asked_h : def.height;
    if (s.size.width < s.min.width || s.size.height < s.min.height) {
        const std::string asked = std::to_string(s.size.width) + "x" + std::to_string(s.size.height);
        s.size.width = std::max(s.size.width, s.min.width);
        s.size.height = std::max(s.size.height, s.min.height);
        s.note = "cmdlens: note: --geometry " + asked + " is below the window's minimum; starting at " +
                 std::to_string(s.size.width) + "x" + std::to_string(s.size.height);
    }
    return s;
}

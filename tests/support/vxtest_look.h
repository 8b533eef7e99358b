// A look (the plain one, or a theme) made active in this process for one
// test, as the window makes it active in its own, so that widgets drawn
// here resolve the window's colours. The plain look comes back at the end.
#ifndef VXTEST_LOOK_H
#define VXTEST_LOOK_H

#include "vx_theme.h"

namespace vxtest {

struct Look {
    explicit Look(const char* theme) {
        vx_theme_active_ref() = theme ? vx_theme_by_name(theme) : nullptr;
        vx_apply_design(vx_theme_active_ref());
    }
    ~Look() {
        vx_theme_active_ref() = nullptr;
        vx_apply_design(nullptr);
        xf::design_ref() = xf::Design();
    }
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
};

}  // namespace vxtest

#endif

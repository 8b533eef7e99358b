// Render mode and prerender flag.
#include "vx_render_mode.h"

#include <cstdlib>
#include <cstring>

namespace xf {

int render_mode_from_name(const char* name) {
    if (!name) return -1;
    if (std::strcmp(name, "immediate") == 0) return kRenderImmediate;
    if (std::strcmp(name, "dirty") == 0) return kRenderDirty;
    if (std::strcmp(name, "retained") == 0) return kRenderRetained;
    if (std::strcmp(name, "prerender") == 0) return kRenderRetained;
    return -1;
}

int& render_mode_state() {
    // A function-local static: initialised once, thread-safely, on first use.
    static int mode = [] {
        int m = render_mode_from_name(std::getenv("VENTRIX_RENDER_MODE"));
        return m < 0 ? static_cast<int>(kRenderRetained) : m;
    }();
    return mode;
}

bool& prerender_state() {
    static bool prerender = false;
    return prerender;
}

}  // namespace xf

// The render mode (how an expose gets its pixels back) and the prerender
// flag, both settled by the option parser.
#ifndef VX_RENDER_MODE_H
#define VX_RENDER_MODE_H

namespace xf {

enum : int {
    kRenderImmediate = 0,
    kRenderDirty = 1,
    kRenderRetained = 2,
};

// 0 immediate, 1 dirty, 2 retained. Initialised on first use from
// VENTRIX_RENDER_MODE; afterwards only the option parser writes it.
int& render_mode_state();

// Set with retained mode by --prerender or --render-mode prerender.
bool& prerender_state();

// Maps "immediate", "dirty", "retained" and "prerender" to a mode; -1 for
// anything else (including null).
int render_mode_from_name(const char* name);

}  // namespace xf

#endif

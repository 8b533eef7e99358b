// The render mode starts from VENTRIX_RENDER_MODE once; the option parser
// then overrides it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "vx_options.h"
#include "vx_render_mode.h"

namespace {

TEST(RenderMode, Names) {
    struct { const char* name; int mode; } cases[] = {
        {"immediate", 0}, {"dirty", 1}, {"retained", 2}, {"prerender", 2},
        {"Retained", -1}, {"", -1},     {"fast", -1},    {nullptr, -1},
    };
    for (auto& c : cases) EXPECT_EQ(xf::render_mode_from_name(c.name), c.mode) << (c.name ? c.name : "(null)");
}

int parse(std::vector<const char*> args) {
    args.insert(args.begin(), "prog");
    VxOptions o;
    return vx_options_parse(static_cast<int>(args.size()), args.data(), "prog", "1", nullptr, {}, {}, o);
}

// One process, one initialisation: the environment is read on first use,
// and each later parse writes over it.
TEST(RenderMode, EnvironmentFirstThenCommandLine) {
#ifdef _WIN32
    _putenv_s("VENTRIX_RENDER_MODE", "immediate");
#else
    setenv("VENTRIX_RENDER_MODE", "immediate", 1);
#endif
    EXPECT_EQ(parse({}), 0);
    EXPECT_EQ(xf::render_mode_state(), 0);
    EXPECT_FALSE(xf::prerender_state());
    EXPECT_EQ(parse({"--render-mode", "dirty"}), 0);
    EXPECT_EQ(xf::render_mode_state(), 1);
    EXPECT_EQ(parse({"--render-mode=immediate", "--prerender"}), 0);
    EXPECT_EQ(xf::render_mode_state(), 2);
    EXPECT_TRUE(xf::prerender_state());
    xf::prerender_state() = false;
    EXPECT_EQ(parse({"--render-mode", "prerender"}), 0);
    EXPECT_EQ(xf::render_mode_state(), 2);
    EXPECT_TRUE(xf::prerender_state());
    // A rejected mode changes nothing.
    xf::render_mode_state() = 1;
    EXPECT_EQ(parse({"--render-mode", "fast"}), 2);
    EXPECT_EQ(xf::render_mode_state(), 1);
}

}  // namespace

// The texts the common options print for cmdlens, built from the toolkit's
// own tables, so the console and option tests state them once.
#ifndef VXTEST_OPTIONS_H
#define VXTEST_OPTIONS_H

#include <cstdio>
#include <string>

#include "vx_options.h"
#include "vx_theme.h"

namespace vxtest {

// An application's line in the usage text, for the toolkit's own tests
// (cmdlens itself passes its report options, logic_program_help()).
inline constexpr char kAppHelp[] =
    "app options: --by-hour --logic --selftest --shell (common options come first; --logic ... is verbatim)";

inline std::string app_usage(const char* app_help = kAppHelp) { return vx_options_usage("cmdlens", app_help, {}); }

// What a bare or unknown --theme prints.
inline std::string theme_listing() {
    std::string s = "Available themes (--theme <name> or VENTRIX_THEME=<name>):\n";
    char line[256];
    for (const VxTheme& t : kVxThemes) {
        std::snprintf(line, sizeof line, "  %-20s %s (%s)\n", t.name, t.description, t.dark ? "dark" : "light");
        s += line;
    }
    return s;
}

}  // namespace vxtest

#endif

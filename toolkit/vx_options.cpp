// Parsing of the common options shared by every Ventrix application.
#include "vx_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vx_render_mode.h"
#include "vx_scale.h"
#include "vx_theme.h"

VxOptions g_opts;

namespace {

bool starts_with(const char* s, const char* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// The option itself, or the option followed by "=" and a value.
bool is_option(const char* arg, const char* name) {
    // The check on the character after the name keeps "--scaled" from passing as "--scale".
    size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

// Value after the first "=", else the next argument (consumed), else none.
bool take_value(int argc, const char* const* argv, int& i, std::string& value) {
    // Text after "=" may be empty and still counts as a value, so callers that need some text test
    // for it. Otherwise the next argument is taken even if it starts with "--", and the caller's
    // index moves past it.
    if (const char* eq = std::strchr(argv[i], '=')) {
        value = eq + 1;
        return true;
    }
    if (i + 1 < argc) {
        value = argv[++i];
        return true;
    }
    return false;
}

// Decimal digits only, as an int: false on none or on overflow. Our own
// check, because sscanf's %d overflow differs between C runtimes.
bool parse_dimension(const char*& p, int& out) {
    if (*p < '0' || *p > '9') return false;
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Tested after each digit, so v stays far below the long long limit however long the
        // number is: 2147483648 fails here on its tenth digit.
        if (v > 2147483647LL) return false;
    }
    out = static_cast<int>(v);
    return true;
}

// "WxH" exactly: no sign, no spaces, nothing after the height.
bool parse_size(const std::string& value, int& w, int& h) {
    // parse_dimension() moves p past the digits, so after "800" of "800x600" it stands on the "x".
    // w may be set even when the result is false.
    const char* p = value.c_str();
    if (!parse_dimension(p, w) || *p != 'x') return false;
    ++p;
    return parse_dimension(p, h) && *p == '\0';
}

// Holds what the usage text needs, so that error() can print it for any option. log_columns is a
// reference and must outlive the object.
struct Parser {
    const char* app_name;
    const char* app_help;
    const std::vector<std::string>& log_columns;

    int error(const std::string& message) const {
        std::string usage = vx_options_usage(app_name, app_help, log_columns);
        std::fprintf(stderr, "error: %s\n%s", message.c_str(), usage.c_str());
        return 2;
    }
};

// Returns 2 like Parser::error(), but prints the list of themes in place of the usage text.
int unknown_theme(const char* name) {
    std::fprintf(stderr, "error: unknown theme '%s'\n", name);
    vx_list_themes(stderr);
    return 2;
}

// An entry ending in "=" matches as a prefix and the others must match whole: "--file=" admits
// "--file=a.txt" but not a bare "--file".
bool app_accepts(const char* arg, const std::vector<std::string>& app_options) {
    for (const std::string& o : app_options) {
        if (!o.empty() && o.back() == '=') {
            if (starts_with(arg, o.c_str())) return true;
        } else if (o == arg) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string vx_options_usage(const char* app_name, const char* app_help,
                             const std::vector<std::string>& log_columns) {
    std::string u = "usage: ";
    u += app_name ? app_name : "";
    u += " [common options] [app options]\n";
    if (app_help && *app_help) {
        u += app_help;
        u += "\n";
    }
    // Every line fits 80 columns; the options only the window reads come
    // in a group of their own.
    u += "common options:\n"
         "  --help                 show this help and exit 0 (no GUI)\n"
         "  --version              print app name + version and exit 0\n"
         "  --verbose / --quiet    log verbosity\n";
    if (log_columns.empty()) {
        u += "  --logging/--interval   not supported by this app: one-shot file/content\n"
             "                         operation, no sampled state (see README)\n";
    }
    u += "window options (the window only):\n"
         "  --theme <name>         color theme (bare --theme lists themes, exit 0)\n"
         "  --theme=<name>         same; VENTRIX_THEME env fallback, CLI wins\n"
         "  --geometry WxH         window size, 200x150..7680x4320\n"
         "  --fullscreen           fullscreen window\n"
         "  --scale F              size and text scale, 0.5..4 in steps of 0.25\n"
         "                         (default: the screen's DPI; VENTRIX_SCALE env)\n"
         "  --screenshot FILE.png  capture own window after settle, then exit\n"
         "  --render-mode MODE     immediate|dirty|retained (default retained;\n"
         "                         VENTRIX_RENDER_MODE env fallback)\n"
         "  --prerender            retained + warm caches on first frame\n";
    if (!log_columns.empty()) {
        u += "  --logging FILE.csv     CSV log (append; header timestamp,app,event";
        for (const std::string& c : log_columns) {
            u += ",";
            u += c;
        }
        u += ")\n  --interval SECONDS     logging sample interval (default 5, must be > 0)\n";
    }
    return u;
}

// Returns 0 to go on, 1 when the request was answered here (help, version, theme list) and 2 on an
// error. Arguments are taken from left to right and the first that ends the parse wins, so opts
// can be partly filled on 1 or 2; a repeated option keeps its last value.
int vx_options_parse(int argc, const char* const* argv, const char* app_name,
                     const char* version, const char* app_help,
                     const std::vector<std::string>& app_options,
                     const std::vector<std::string>& log_columns,
                     VxOptions& opts) {
    const Parser p{app_name, app_help, log_columns};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        std::string value;
        // The marker itself goes into opts.rest as well: "--quiet -- --help" leaves "--" and
        // "--help" there.
        if (std::strcmp(a, "--logic") == 0 || std::strcmp(a, "--") == 0) {
            // Everything from here on belongs to the application, verbatim.
            for (; i < argc; ++i) opts.rest.emplace_back(argv[i]);
            break;
        } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::printf("%s", vx_options_usage(app_name, app_help, log_columns).c_str());
            return 1;
        } else if (std::strcmp(a, "--version") == 0) {
            std::printf("%s %s\n", app_name ? app_name : "", version ? version : "");
            return 1;
        } else if (std::strcmp(a, "--theme") == 0 || starts_with(a, "--theme=")) {
            std::string name;
            // "--theme" is 7 characters long, so a[7] is either "=" or the terminating zero. A
            // bare --theme at the end, or before another "--" option, asks for the list.
            if (a[7] == '=') {
                name = a + 8;
            } else if (i + 1 >= argc || starts_with(argv[i + 1], "--")) {
                vx_list_themes(stdout);
                return 1;
            } else {
                name = argv[++i];
            }
            const VxTheme* t = vx_theme_by_name(name.c_str());
            if (!t) {
                opts.theme = nullptr;
                return unknown_theme(name.c_str());
            }
            opts.theme = t;
            // Set along with opts.theme, because widgets such as VxMenu read their colours from
            // the active theme when they are constructed.
            vx_theme_active_ref() = t;
        } else if (is_option(a, "--geometry")) {
            if (!take_value(argc, argv, i, value)) return p.error("--geometry needs WxH");
            int w = 0, h = 0;
            if (!parse_size(value, w, h) || w < 200 || w > 7680 || h < 150 || h > 4320)
                return p.error("invalid --geometry '" + value + "' (want WxH, 200x150..7680x4320)");
            opts.width = w;
            opts.height = h;
        } else if (std::strcmp(a, "--fullscreen") == 0) {
            opts.fullscreen = true;
        } else if (is_option(a, "--scale")) {
            if (!take_value(argc, argv, i, value)) return p.error("--scale needs a number");
            const double s = vx_scale_parse(value.c_str());
            // A result of 0 or less is taken as a refusal, so only positive values reach
            // opts.scale.
            if (s <= 0) return p.error("invalid --scale '" + value + "' (want 0.5..4)");
            opts.scale = s;
        } else if (is_option(a, "--screenshot")) {
            if (!take_value(argc, argv, i, value) || value.empty())
                return p.error("--screenshot needs a file");
            opts.screenshot = value;
        } else if (std::strcmp(a, "--verbose") == 0) {
            opts.verbosity = 1;
        } else if (std::strcmp(a, "--quiet") == 0) {
            opts.verbosity = -1;
        } else if (is_option(a, "--logging")) {
            if (log_columns.empty()) return p.error("--logging not supported by this app");
            if (!take_value(argc, argv, i, value) || value.empty())
                return p.error("--logging needs a file");
            opts.log_file = value;
        } else if (is_option(a, "--interval")) {
            if (log_columns.empty())
                return p.error("--interval not supported by this app (logging is N/A, see README)");
            if (!take_value(argc, argv, i, value)) return p.error("--interval needs seconds");
            char* end = nullptr;
            // end shows whether the whole text was a number: "5s" stops at the "s", and an empty
            // value leaves it at the start. !(v > 0) also refuses NaN, which strtod can read and a
            // test for v <= 0 would let through.
            double v = std::strtod(value.c_str(), &end);
            opts.interval = v;
            if (end == value.c_str() || *end != '\0' || !(v > 0))
                return p.error("invalid --interval '" + value + "' (must be a number > 0)");
        } else if (std::strcmp(a, "--prerender") == 0) {
            opts.prerender = true;
        } else if (is_option(a, "--render-mode")) {
            if (!take_value(argc, argv, i, value) || value.empty())
                return p.error("--render-mode needs immediate|dirty|retained");
            // Checked here but applied after the loop, so the order of --render-mode and
            // --prerender does not matter.
            if (xf::render_mode_from_name(value.c_str()) < 0)
                return p.error("invalid --render-mode '" + value + "' (want immediate|dirty|retained)");
            opts.render_mode = value;
        } else {
            // Words that reach this point without a leading "--", single-dash ones included, go to
            // the application unchecked.
            if (starts_with(a, "--") && !app_accepts(a, app_options))
                return p.error(std::string("unknown option ") + a);
            opts.rest.emplace_back(a);
        }
    }

    // The environment counts when no theme is set yet, so --theme wins. An empty variable is the
    // same as an unset one.
    if (!opts.theme) {
        const char* env = std::getenv("VENTRIX_THEME");
        if (env && *env) {
            const VxTheme* t = vx_theme_by_name(env);
            if (t) {
                opts.theme = t;
                vx_theme_active_ref() = t;
            } else if (opts.lenient_env_theme) {
                // The lenient case keeps the unknown name for the caller and goes on without a
                // theme.
                opts.unknown_env_theme = env;
            } else {
                return unknown_theme(env);
            }
        }
    }

    // Touching the state first runs its environment initialisation, so the
    // command line always overrides VENTRIX_RENDER_MODE.
    int& mode = xf::render_mode_state();
    // --prerender beats --render-mode: with "dirty" given as well, the mode is still retained.
    // mode is a reference, so these assignments change the shared state; with neither option it
    // keeps what it had.
    if (opts.prerender || opts.render_mode == "prerender") {
        mode = xf::kRenderRetained;
        xf::prerender_state() = true;
    } else if (!opts.render_mode.empty()) {
        mode = xf::render_mode_from_name(opts.render_mode.c_str());
    }

    // Runs last, once both sources of a theme have been tried; the pointer is null when neither
    // gave one.
    vx_apply_design(opts.theme);
    return 0;
}

// The common options every Ventrix application accepts, and the usage text.
#ifndef VX_OPTIONS_H
#define VX_OPTIONS_H

#include <string>
#include <vector>

struct VxTheme;

struct VxOptions {
    const VxTheme* theme = nullptr;  // --theme, else VENTRIX_THEME
    int width = 0;                   // --geometry; 0 = application default
    int height = 0;
    bool fullscreen = false;
    double scale = 0;                // --scale; 0 = VENTRIX_SCALE or the screen's DPI
    std::string screenshot;          // --screenshot; empty = none
    int verbosity = 0;               // --verbose 1, --quiet -1
    std::string log_file;            // --logging; empty = no logging
    double interval = 5.0;           // --interval, seconds
    std::string render_mode;         // --render-mode; empty = not given
    bool prerender = false;          // --prerender
    std::vector<std::string> rest;   // everything left for the application
};

// The process's options, filled once by vx_options_parse.
extern VxOptions g_opts;

// Consumes the common options of argv[1..argc-1] into `opts`.
// Returns 0 to run the application (its arguments are in opts.rest),
// 1 when usage, version or the theme listing was printed, 2 on an error
// (already reported on standard error).
int vx_options_parse(int argc, const char* const* argv, const char* app_name,
                     const char* version, const char* app_help,
                     const std::vector<std::string>& app_options,
                     const std::vector<std::string>& log_columns,
                     VxOptions& opts);

// The usage text shown by --help and after every option error.
std::string vx_options_usage(const char* app_name, const char* app_help,
                             const std::vector<std::string>& log_columns);

#endif

// cmdlens: the program entry. Common options first, then the console
// logic, the example, or the GUI window.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui_window.h"
#include "logic.h"
#include "mock_report.h"
#include "selftest.h"
#include "terminal_text.h"
#include "vx_options.h"
#include "vx_os.h"
#include "vx_theme.h"
#include "vx_xlib.h"


namespace {

// A value from outside as a message shows it: on a terminal its control
// bytes as escapes, elsewhere as it is.
std::string shown_on_stderr(const std::string& value) {
    return vx_stderr_is_terminal() ? terminal_text(value) : value;
}

// The first failed write to standard output, as an errno value.
int g_write_error = 0;

int print_and_exit(const Result& r) {
    if (int e = print_result(r)) g_write_error = e;
    return r.rc;
}

// A report that did not reach its reader is a failure, whatever the run
// itself said. A reader that went away (a closed pipe) ends the program
// quietly, as it does Unix tools: on Linux SIGPIPE has already done so;
// the Windows runtime reports EPIPE instead and leaves with the status a
// shell shows for that signal, so both builds end alike.
int finish(int rc) {
    // An unbuffered stream has already failed in the write itself; its
    // errno (and the system's last error) are still those of that write.
    const int before = errno;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout) && !g_write_error) return rc;
    int why = g_write_error;
    if (!why) {
        const int e = flushed ? before : errno;
        why = vx_write_found_no_reader(e) ? EPIPE : e;
    }
    if (why == EPIPE) return 128 + 13;
    std::fprintf(stderr, "cmdlens: cannot write the report: %s\n",
                 std::strerror(why ? why : EIO));
    return 1;
}

int console_main(int argc, char** argv, bool& wants_gui);

// A console run says which of the window's options it was given: they
// change nothing in a report.
void note_window_options(int argc, char** argv) {
    static const char* const kWindowOnly[] = {"--theme",      "--geometry", "--fullscreen", "--scale",
                                              "--screenshot", "--render-mode", "--prerender"};
    bool noted[sizeof kWindowOnly / sizeof *kWindowOnly] = {};
    // A page or card a run writes takes the theme's colours.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") break;
        if (a.compare(0, 6, "--html") == 0 || a.compare(0, 6, "--card") == 0) noted[0] = true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--" || a == "--logic" || a.compare(0, 8, "--logic=") == 0) break;
        for (size_t k = 0; k < sizeof kWindowOnly / sizeof *kWindowOnly; ++k) {
            const size_t n = std::strlen(kWindowOnly[k]);
            if (!noted[k] && a.compare(0, n, kWindowOnly[k]) == 0 && (a.size() == n || a[n] == '=')) {
                noted[k] = true;
                std::fprintf(stderr, "cmdlens: note: %s applies to the window only\n", kWindowOnly[k]);
            }
        }
    }
}

// --no-state: the window neither reads nor writes its remembered state.
bool g_no_state = false;

}  // namespace

int main(int argc, char** argv) {
    // The version alone, as the option parser would print it, before any
    // of the set-up a run needs: it costs about what starting a process does.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        vx_binary_stdio();
        std::fputs("cmdlens " CMDLENS_VERSION "\n", stdout);
        return finish(0);
    }
    bool wants_gui = false;
    int rc = console_main(argc, argv, wants_gui);
    if (!wants_gui) return finish(rc);
    // On Windows the display comes from our own Xlib layer; until it can
    // open one this is the "cannot open display" road.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        // A stale DISPLAY (an old ssh or tmux session) still gets the
        // report the console gives without one.
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "cmdlens: note: cannot open display '%s'; the console report follows\n",
                     shown_on_stderr(name ? name : "").c_str());
        return finish(print_and_exit(logic_run({}, vx_stdout_is_terminal())));
    }
    return gui_run(display, !g_no_state);
}

namespace {

// Every run that ends with text on standard output, or asks for the window.
int console_main(int argc, char** argv, bool& wants_gui) {
    XInitThreads();

    // Both builds print identical bytes: no newline or 0x1A translation.
    vx_binary_stdio();
    // Where the runtime hands main its arguments in another encoding, take
    // them as UTF-8 like every other text.
    static std::vector<std::string> utf8_args;
    static std::vector<char*> utf8_argv;
    if (vx_main_args_utf8(utf8_args) && static_cast<int>(utf8_args.size()) == argc) {
        for (std::string& s : utf8_args) utf8_argv.push_back(&s[0]);
        utf8_argv.push_back(nullptr);
        argv = utf8_argv.data();
    }

    // The report options go on to the console, as does --logic=...; values
    // given as the next argument pass through as they do not start with "--".
    static const std::vector<std::string> app_options = [] {
        std::vector<std::string> v = console_option_names();
        v.push_back("--logic");
        v.push_back("--logic=");
        v.push_back("--no-state");
        return v;
    }();
    // A theme named only in the environment matters to the window alone.
    g_opts.lenient_env_theme = true;
    int parsed = vx_options_parse(argc, argv, "cmdlens", CMDLENS_VERSION, logic_program_help(), app_options, {}, g_opts);
    if (parsed == 1) return 0;
    if (parsed == 2) return 2;

    g_theme = g_opts.theme;
    // A window option: the console has no state to skip.
    // Arguments after "--" or "--logic" are the console's as they stand.
    for (auto it = g_opts.rest.begin(); it != g_opts.rest.end() && *it != "--" && *it != "--logic";) {
        if (*it == "--no-state") {
            g_no_state = true;
            it = g_opts.rest.erase(it);
        } else {
            ++it;
        }
    }

    static std::vector<const char*> vx_rest = [&] {
        std::vector<const char*> v;
        v.push_back(argc > 0 && argv[0] ? argv[0] : "cmdlens");
        for (const std::string& s : g_opts.rest) v.push_back(s.c_str());
        return v;
    }();
    const size_t count = vx_rest.size();
    // A double click on Windows: the window, and no empty console behind it.
    const bool own_console = count <= 1 && vx_console_is_own();
    const bool console = count > 1 || (!own_console && !std::getenv("DISPLAY"));
    if (!g_opts.unknown_env_theme.empty()) {
        if (!console) {
            std::fprintf(stderr, "error: unknown theme '%s'\n", shown_on_stderr(g_opts.unknown_env_theme).c_str());
            vx_list_themes(stderr);
            return 2;
        }
        std::fprintf(stderr, "cmdlens: warning: unknown theme '%s' in VENTRIX_THEME, ignored\n",
                     shown_on_stderr(g_opts.unknown_env_theme).c_str());
    }

    if (count > 1 && std::string(vx_rest[1]) == "--logic") {
        if (count < 3) {
            std::fputs("cmdlens: unknown logic command\n", stderr);
            return 2;
        }
        std::string cmd = vx_rest[2];
        if (cmd == "mock") {
            return print_and_exit(mock_result());
        }
        if (cmd == "selftest") return print_and_exit(selftest_result());
        if (cmd == "run")
            return print_and_exit(
                logic_run_streamed(std::vector<std::string>(vx_rest.begin() + 3, vx_rest.end()),
                          vx_stdout_is_terminal()));
        std::fputs("cmdlens: unknown logic command\n", stderr);
        return 2;
    }
    // On a terminal the keys' control bytes are shown, not obeyed; files
    // and pipes get the history's bytes as they are.
    const bool terminal = vx_stdout_is_terminal();
    if (count > 1) {
        note_window_options(argc, argv);
        return print_and_exit(logic_run_streamed(std::vector<std::string>(vx_rest.begin() + 1, vx_rest.end()),
                                                 terminal, g_opts.verbosity == 1, g_opts.theme));
    }

    if (!own_console && !std::getenv("DISPLAY")) return print_and_exit(logic_run_streamed({}, terminal));
    if (own_console) vx_release_console();
    wants_gui = true;
    return 0;
}

}  // namespace

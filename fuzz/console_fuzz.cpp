// Bytes split into arguments, through the common options and the console
// driver, as main would run them. Files named after -f are replaced by one
// fixed history so no input can make the run read the machine's files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "logic.h"
#include "vx_options.h"

namespace {

// Turns each input into an argument list, runs it through the option parser and logic_run, and
// aborts if the result breaks the exit-code rules. On the first input only, setup() makes a
// temporary home directory with a fixed history, points HOME at it and registers cleanup() to
// remove both at exit. The paths are globals because an atexit handler takes no arguments.
std::string g_history;
std::string g_home;

// The page and card a run may write: always these two, in the home.
std::string g_page, g_card;

void cleanup() {
    unlink(g_history.c_str());
    unlink(g_page.c_str());
    unlink(g_card.c_str());
    rmdir(g_home.c_str());
}

void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    char dir[] = "/tmp/cmdlens-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    std::string home = dir;
    g_home = home;
    g_history = home + "/.bash_history";
    g_page = home + "/page.html";
    g_card = home + "/card.png";
    std::atexit(cleanup);
    std::FILE* f = std::fopen(g_history.c_str(), "wb");
    if (!f) std::abort();
    std::fputs("#1700000000\nls -la\n#1700003600\ngit status\nsudo apt update\nls\n", f);
    std::fclose(f);
    setenv("HOME", home.c_str(), 1);
    unsetenv("VENTRIX_THEME");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setup();
    std::vector<std::string> args = {"cmdlens"};
    std::string cur;
    for (size_t i = 0; i < size && args.size() < 24; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\0') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty() && args.size() < 24) args.push_back(cur);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    static const std::vector<std::string> app_options = [] {
        std::vector<std::string> v = console_option_names();
        v.insert(v.end(), {"--logic", "--logic="});
        return v;
    }();
    VxOptions opts;
    int r = vx_options_parse(static_cast<int>(argv.size()), argv.data(), "cmdlens", "1.0.0", "app options",
                             app_options, {}, opts);
    if (r != 0) return 0;
    std::vector<std::string> rest = opts.rest;
    if (!rest.empty() && rest[0] == "--logic") rest.erase(rest.begin(), rest.begin() + (rest.size() > 1 ? 2 : 1));
    for (size_t i = 0; i + 1 < rest.size(); ++i)
        if (rest[i] == "-f") rest[i + 1] = g_history;
    // Files the run writes go to the home, never to a name the input made.
    for (std::string& a : rest) {
        if (a.rfind("--html", 0) == 0) a = "--html=" + g_page;
        else if (a.rfind("--card", 0) == 0) a = "--card=" + g_card;
    }
    Result res = logic_run(rest);
    if (res.rc < 0 || res.rc > 2) std::abort();
    // A run that succeeds says at most one thing besides its notes (a file
    // named again is read once, with a note each time).
    if (res.rc == 0) {
        size_t said = 0;
        // --verbose adds its options line and a line per file's format.
        for (const std::string& e : res.errors)
            said += e.rfind("cmdlens: note: ", 0) != 0 && e.rfind("cmdlens: console options: ", 0) != 0 &&
                    e.find(": read as ") == std::string::npos;
        if (said > 1) std::abort();
    }
    return 0;
}

// The common-option parser with random argument vectors: it must not
// crash, and what it accepts must hold only values its rules allow.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vx_options.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

// Usage and error texts on nearly every input would drown the log: the
// target's standard streams go to /dev/null, while libFuzzer and the
// sanitizers keep reporting on a copy of standard error.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args(*argv, *argv + *argc);
    static char quiet[] = "-close_fd_mask=3";
    args.insert(args.begin() + 1, quiet);  // before the corpus folders; a later flag still wins
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    unsetenv("VENTRIX_THEME");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // NUL separates arguments; the first byte picks the columns offered.
    std::vector<std::string> args = {"app"};
    std::string cur;
    for (size_t i = 1; i < size && args.size() < 32; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    static const std::vector<std::string> app_options = {"--by-hour", "--by-hour=", "--logic",
                                                         "--logic="};
    std::vector<std::string> columns;
    if (size > 0 && (data[0] & 1)) columns = {"a", "b"};
    VxOptions opts;
    const int rc = vx_options_parse(int(argv.size()), argv.data(), "app", "1.0", "app options",
                                    app_options, columns, opts);
    check(rc >= 0 && rc <= 2);
    if (rc != 0) return 0;
    check((opts.width == 0 && opts.height == 0) ||
          (opts.width >= 200 && opts.width <= 7680 && opts.height >= 150 && opts.height <= 4320));
    check(opts.verbosity >= -1 && opts.verbosity <= 1);
    check(opts.interval > 0);
    check(!columns.empty() || opts.log_file.empty());
    check(opts.render_mode.empty() || opts.render_mode == "immediate" ||
          opts.render_mode == "dirty" || opts.render_mode == "retained" ||
          opts.render_mode == "prerender");  // the documented alias of --prerender
    // What is left for the application are arguments as given, in order.
    size_t k = 1;
    for (const std::string& r : opts.rest) {
        while (k < args.size() && args[k] != r) ++k;
        check(k < args.size());
        ++k;
    }
    return 0;
}

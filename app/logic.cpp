// The console driver: common-option checks, own options, report, self-test.
#include "logic.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "default_history.h"
#include "history_format.h"
#include "scanner.h"
#include "terminal_text.h"
#include "vx_os.h"

namespace {

const char kUsage[] =
    "Usage: cmdlens [-f FILE] [-n N] [--by-hour] [--selftest]\n"
    "Shell history statistics: most-used commands, usage by hour.\n"
    "  -f FILE    history file (default ~/.bash_history, else your $SHELL's: zsh, fish)\n"
    "  --shell S  read it as bash, zsh or fish history (default: from its first lines)\n"
    "  -n N       top N commands to show (default 15)\n"
    "  --by-hour  show commands per hour of day (needs HISTTIMEFORMAT timestamps)\n"
    "  --selftest run built-in self-test and exit\n";

const char kCommonBlock[] =
    "common console options:\n"
    "  --help                 show this help and exit 0\n"
    "  --version              print app name + version and exit 0\n"
    "  --logging FILE.csv     not supported by this app: one-shot analysis of user-supplied input; no time series\n"
    "  --interval SECONDS     validated (default 5, must be > 0); no logging to sample\n"
    "  --verbose / --quiet    common-option diagnostics\n";

const char kSelftestHistory[] =
    "git commit -m x\nls\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n";

const char* const kGuiOpts[] = {"--theme", "--geometry", "--fullscreen", "--scale", "--screenshot"};

// The option itself, or the option followed by "=".
bool matches_option(const std::string& a, const char* name) {
    size_t n = std::strlen(name);
    return a.compare(0, n, name) == 0 && (a.size() == n || a[n] == '=');
}

// atoi's reading (white space, sign, leading digits, 0 for none), but
// clamped to 32 bits where atoi itself would be undefined.
int to_int(const std::string& s) {
    const char* p = s.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = (*p++ == '-');
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (neg) return static_cast<int>(-v);
    return v > 2147483647LL ? 2147483647 : static_cast<int>(v);
}

Result fail(Result r, const std::string& message, int rc) {
    r.errors.push_back(message);
    r.rc = rc;
    return r;
}

Result run_selftest() {
    Result r;
    stats_reset();
    std::string path;
    const std::string tmpl = vx_temp_dir() + "/cmdlens-test-XXXXXX";
    if (!vx_write_temp_file(tmpl.c_str(), kSelftestHistory, path))
        return fail(r, "cmdlens selftest: mkstemp failed", 1);
    Result scan;
    int bad = scan_file(path.c_str(), scan);
    vx_remove_file_utf8(path);
    if (bad) {
        r.errors = scan.errors;
        r.rc = 1;
        return r;
    }
    Stats& st = stats();
    if (st.total != 5) return fail(r, fmt("cmdlens selftest: total=%ld want 5", static_cast<long>(st.total)), 1);
    if (st.with_ts != 3)
        return fail(r, fmt("cmdlens selftest: with_ts=%ld want 3", static_cast<long>(st.with_ts)), 1);
    stats_sort();
    if (st.ncmds == 0 || std::strcmp(st.cmds[0].name, "ls") != 0 || st.cmds[0].count != 3)
        return fail(r, "cmdlens selftest: top command wrong", 1);
    r.out = "cmdlens selftest: PASS\n";
    return r;
}

}  // namespace

void logic_append_report(Result& r, const std::string& file, int top, bool by_hour,
                         bool for_terminal) {
    const Stats& st = stats();
    auto shown = [for_terminal](const std::string& s) {
        return for_terminal ? terminal_text(s) : s;
    };
    r.out += fmt("history: %ld commands in %s (%ld with timestamps)\n", static_cast<long>(st.total),
                 file.c_str(), static_cast<long>(st.with_ts));
    int n = top < st.ncmds ? top : st.ncmds;
    r.out += fmt("top %d commands:\n", n);
    for (int i = 0; i < n; ++i)
        r.out += fmt("  %5ld  %s\n", static_cast<long>(st.cmds[i].count),
                     shown(st.cmds[i].name).c_str());
    if (!by_hour) return;
    r.out += "usage by hour:\n";
    int max = 0;
    for (int c : st.hours)
        if (c > max) max = c;
    static const char bar[] = "########################################";
    for (int h = 0; h < 24; ++h) {
        // 64-bit product: counters near the 32-bit limit must not overflow.
        int len = max == 0 ? 0 : static_cast<int>(static_cast<long long>(st.hours[h]) * 40 / max);
        r.out += fmt("  %02d: %5ld  %.*s\n", h, static_cast<long>(st.hours[h]), len, bar);
    }
}

const char* logic_usage_text() { return kUsage; }

Result logic_run(const std::vector<std::string>& args_in, bool for_terminal) {
    Result r;
    int top = 15;
    bool by_hour = false;
    bool have_file = false;
    Shell shell = Shell::kAuto;
    std::string file;
    double interval = 5;
    int verbosity = 0;
    bool help_seen = false;

    for (const std::string& a : args_in)
        if (a == "--help" || a == "-h" || a == "--version") help_seen = true;

    std::vector<std::string> args;
    for (size_t i = 0; i < args_in.size(); ++i) {
        const std::string& a = args_in[i];
        bool gui = false;
        for (const char* g : kGuiOpts) {
            if (matches_option(a, g)) {
                r = fail(r, fmt("cmdlens: error: console-only app: GUI option %s is not supported", g), 2);
                gui = true;
                break;
            }
        }
        if (gui) return r;
        if (matches_option(a, "--logging")) {
            std::string value;
            bool have = false;
            if (a.size() > 9) {
                value = a.substr(10);
                have = true;
            } else if (i + 1 < args_in.size()) {
                value = args_in[++i];
                have = true;
            }
            if (!have || value.empty()) return fail(r, "cmdlens: error: --logging needs a file", 2);
            return fail(r,
                        "cmdlens: error: --logging not supported by this app: one-shot analysis of "
                        "user-supplied input; no time series",
                        2);
        }
        if (matches_option(a, "--interval")) {
            std::string value;
            if (a.size() > 10) {
                value = a.substr(11);
            } else if (i + 1 < args_in.size()) {
                value = args_in[++i];
            } else {
                return fail(r, "cmdlens: error: --interval needs a value (seconds > 0)", 2);
            }
            char* end = nullptr;
            double v = ::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || std::isnan(v) || v > 1e308 || !(v > 0))
                return fail(r, fmt("cmdlens: error: invalid --interval '%s' (want seconds > 0)", value.c_str()), 2);
            interval = v;
            continue;
        }
        if (a == "--verbose") {
            verbosity = 1;
            continue;
        }
        if (a == "--quiet") {
            verbosity = -1;
            continue;
        }
        args.push_back(a);
    }

    if (help_seen) {
        for (const std::string& a : args) {
            if (a == "--version") {
                r.out = "cmdlens 0.1.0\n";
                return r;
            }
            if (a == "--help" || a == "-h") {
                r.out = std::string(kUsage) + kCommonBlock;
                return r;
            }
        }
    }

    if (verbosity == 1)
        r.errors.push_back(fmt("cmdlens: console options: logging=%s interval=%gs verbosity=1", "off", interval));

    stats_reset();

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--selftest") return run_selftest();
        if (a == "--by-hour") {
            by_hour = true;
        } else if (matches_option(a, "--shell") && (a.size() > 7 || i + 1 < args.size())) {
            const std::string name = a.size() > 7 ? a.substr(8) : args[++i];
            shell = shell_from_name(name);
            if (shell == Shell::kAuto)
                return fail(r, fmt("cmdlens: error: invalid --shell '%s' (want bash, zsh or fish)", name.c_str()), 2);
        } else if (a == "-f" && i + 1 < args.size()) {
            file = args[++i];
            have_file = true;
        } else if (a == "-n" && i + 1 < args.size()) {
            top = to_int(args[++i]);
        } else if (a == "--help" || a == "-h") {
            r.out += kUsage;  // not reached: the help scan answers these first
        } else {
            r.out += kUsage;
            return fail(r, fmt("cmdlens: unknown option %s", a.c_str()), 2);
        }
    }

    if (!have_file) {
        if (!default_history_path(file)) return fail(r, "cmdlens: no file given and no HOME", 1);
        if (file.size() > 1023) file.resize(1023);  // the former snprintf's bound
    }

    if (scan_file(file.c_str(), r, shell) != 0) {
        r.rc = 1;
        return r;
    }
    stats_sort();
    logic_append_report(r, file, top, by_hour, for_terminal);
    r.rc = 0;
    return r;
}

int print_result(const Result& result) {
    vx_binary_stdio();
    errno = 0;
    bool ok = std::fwrite(result.out.data(), 1, result.out.size(), stdout) == result.out.size();
    ok = std::fflush(stdout) == 0 && ok;
    const int why = ok ? 0 : vx_write_found_no_reader(errno) ? EPIPE : errno ? errno : EIO;
    for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fflush(stderr);
    return why;
}

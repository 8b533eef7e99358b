// The common-option parser: every rule, its messages and its result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vx_options.h"
#include "vx_theme.h"
#include "vxtest_options.h"
#include "vxtest_env.h"

namespace {

// Each option is listed as the bare word and again with a trailing "=" for the joined form. The
// table below relies on both: "--by-hour=yes" reaches the application, while "--by-hourx" is
// refused as unknown, so a bare word must match whole.
const std::vector<std::string> kAppOptions = {"--by-hour", "--by-hour=", "--logic",
                                              "--logic=",  "--selftest", "--selftest="};
using vxtest::app_usage;
using vxtest::kAppHelp;
using vxtest::theme_listing;

// The parser consults this variable even when no --theme is given, so a bad name left by one test
// would turn another's result from 0 into 2. That is why most tests begin by calling this with
// nullptr.
void set_theme_env(const char* v) { vxtest::put_env("VENTRIX_THEME", v); }

struct Parsed {
    // 0 means carry on, 1 means the answer (help, version or theme list) went to stdout and the
    // program is done, 2 means an error went to stderr.
    int rc;
    VxOptions opts;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args, const std::vector<std::string>& log_columns = {}) {
    // Slot 0 is the program name, as in main. The pointers borrow from args, which outlives the
    // call, and there is no closing null entry, so the count must be passed.
    std::vector<const char*> argv = {"cmdlens"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    // gtest allows one capture per stream at a time, so both are ended below before returning;
    // each call then sees only its own output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // An empty log_columns stands for an application without logging: --logging and --interval are
    // then refused.
    p.rc = vx_options_parse(static_cast<int>(argv.size()), argv.data(), "cmdlens", "1.0.0", kAppHelp, kAppOptions,
                            log_columns, p.opts);
    p.err = testing::internal::GetCapturedStderr();
    p.out = testing::internal::GetCapturedStdout();
    return p;
}

struct Case {
    std::vector<std::string> args;
    int rc;
    std::string err_message;  // after "error: "; usage follows
    // What the parser leaves to the application, in the given order; the word that ends the common
    // options ("--logic" or "--") stays in it.
    std::vector<std::string> rest;
};

TEST(Options, Table) {
    set_theme_env(nullptr);
    // Parsing stops at the first error: "--bogus --help" gives 2 and no help, and "--interval 2
    // --logging x.csv" complains about the interval alone. Words with a single dash and plain
    // operands pass through unchecked.
    const Case cases[] = {
        {{"-f", "file", "-n", "5"}, 0, "", {"-f", "file", "-n", "5"}},
        {{"--bogus"}, 2, "unknown option --bogus", {}},
        {{"--by-hour=yes", "--selftest", "x"}, 0, "", {"--by-hour=yes", "--selftest", "x"}},
        {{"--by-hourx"}, 2, "unknown option --by-hourx", {}},
        {{"--quiet", "--logic", "run", "--help"}, 0, "", {"--logic", "run", "--help"}},
        {{"-x", "--logic", "--theme"}, 0, "", {"-x", "--logic", "--theme"}},
        {{"--logic=run"}, 0, "", {"--logic=run"}},
        {{"--geometry"}, 2, "--geometry needs WxH", {}},
        {{"--geometry", "800x600x"}, 2, "invalid --geometry '800x600x' (want WxH, 200x150..7680x4320)", {}},
        {{"--geometry", "800x600 "}, 2, "invalid --geometry '800x600 ' (want WxH, 200x150..7680x4320)", {}},
        {{"--geometry", "199x600"}, 2, "invalid --geometry '199x600' (want WxH, 200x150..7680x4320)", {}},
        {{"--geometry", "800x4321"}, 2, "invalid --geometry '800x4321' (want WxH, 200x150..7680x4320)", {}},
        {{"--geometry=abc"}, 2, "invalid --geometry 'abc' (want WxH, 200x150..7680x4320)", {}},
        {{"--geometry="}, 2, "invalid --geometry '' (want WxH, 200x150..7680x4320)", {}},
        {{"--screenshot"}, 2, "--screenshot needs a file", {}},
        {{"--screenshot="}, 2, "--screenshot needs a file", {}},
        {{"--logging", "x.csv"}, 2, "--logging not supported by this app", {}},
        {{"--interval", "2"}, 2, "--interval not supported by this app (logging is N/A, see README)", {}},
        {{"--interval", "2", "--logging", "x.csv"}, 2, "--interval not supported by this app (logging is N/A, see README)", {}},
        {{"--render-mode"}, 2, "--render-mode needs immediate|dirty|retained", {}},
        {{"--render-mode="}, 2, "--render-mode needs immediate|dirty|retained", {}},
        {{"--render-mode", "fast"}, 2, "invalid --render-mode 'fast' (want immediate|dirty|retained)", {}},
        // "--" ends the common options as --logic does: the rest is the app's.
        {{"--fullscreen", "--", "-", "--help", "--bogus"}, 0, "", {"--", "-", "--help", "--bogus"}},
        {{"--scale"}, 2, "--scale needs a number", {}},
        {{"--scale", "big"}, 2, "invalid --scale 'big' (want 0.5..4)", {}},
        {{"--scale=0.25"}, 2, "invalid --scale '0.25' (want 0.5..4)", {}},
        {{"--scale", "4.5"}, 2, "invalid --scale '4.5' (want 0.5..4)", {}},
        {{"--bogus", "--help"}, 2, "unknown option --bogus", {}},
    };
    for (const Case& c : cases) {
        // The brackets make blanks visible, as in the "800x600 " row.
        std::string trace;
        for (const std::string& a : c.args) trace += "[" + a + "] ";
        SCOPED_TRACE(trace);
        Parsed p = parse(c.args);
        EXPECT_EQ(p.rc, c.rc);
        EXPECT_EQ(p.out, "");
        // A failed row must print its message and then the whole usage text; a good row must print
        // nothing.
        EXPECT_EQ(p.err, c.rc == 2 ? "error: " + c.err_message + "\n" + app_usage() : "");
        EXPECT_EQ(p.opts.rest, c.rest);
    }
}

TEST(Options, Values) {
    set_theme_env(nullptr);
    // Width and height stay 0 when no geometry is given. Verbosity is -1, 0 or 1 and the later
    // option wins. --screenshot takes the next word even if it looks like an option, so
    // "--verbose" becomes the file name and verbosity stays 0; the joined form splits at the first
    // "=" only, giving "a=b.png".
    struct { std::vector<std::string> args; int w, h; bool full; std::string shot; int verbosity; } cases[] = {
        {{"--geometry", "800x600"}, 800, 600, false, "", 0},
        {{"--geometry=800x600"}, 800, 600, false, "", 0},
        {{"--geometry", "200x150"}, 200, 150, false, "", 0},
        {{"--geometry", "7680x4320", "--fullscreen"}, 7680, 4320, true, "", 0},
        {{"--screenshot", "--verbose"}, 0, 0, false, "--verbose", 0},
        {{"--screenshot=a=b.png", "--verbose", "--quiet"}, 0, 0, false, "a=b.png", -1},
        {{"--quiet", "--verbose"}, 0, 0, false, "", 1},
    };
    for (auto& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_EQ(p.rc, 0) << c.args[0];
        EXPECT_EQ(p.opts.width, c.w);
        EXPECT_EQ(p.opts.height, c.h);
        EXPECT_EQ(p.opts.fullscreen, c.full);
        EXPECT_EQ(p.opts.screenshot, c.shot);
        EXPECT_EQ(p.opts.verbosity, c.verbosity);
        EXPECT_TRUE(p.opts.rest.empty());
    }
}

TEST(Options, ScaleRoundsToAQuarter) {
    // Scale 0 means the option was not given. 1.3 is 5.2 quarters, which rounds to 5 and gives
    // 1.25. A repeated option overrides the earlier one.
    struct { std::vector<std::string> args; double scale; } cases[] = {
        {{}, 0}, {{"--scale", "2"}, 2.0}, {{"--scale=1.3"}, 1.25}, {{"--scale", "0.5"}, 0.5},
        {{"--scale", "1.5", "--scale", "3"}, 3.0},
    };
    for (auto& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_EQ(p.rc, 0);
        EXPECT_DOUBLE_EQ(p.opts.scale, c.scale);
    }
}

// Sizes are read by our own digits-only parser, so values that wrap
// around 32 bits, or that one C runtime's sscanf lets by and another's
// refuses (a sign, blanks), get the same answer on every build.
TEST(Options, GeometryIsReadAlikeOnEveryBuild) {
    set_theme_env(nullptr);
    // The first two would pass if they wrapped at 32 bits: 4294967496 is 2^32 + 200 and 4294967896
    // is 2^32 + 600, both in range after the wrap. 2147483648 is one more than a signed 32-bit int
    // holds.
    for (const char* bad :
         {"4294967496x300", "800x4294967896", "2147483648x600", "99999999999999999999999x600",
          "+800x600", "800x-600", " 800x600", "800x 600", "800X600", "800x", "x600"}) {
        Parsed p = parse({"--geometry", bad});
        EXPECT_EQ(p.rc, 2) << bad;
        EXPECT_EQ(p.err, "error: invalid --geometry '" + std::string(bad) +
                             "' (want WxH, 200x150..7680x4320)\n" + app_usage());
    }
    // Leading zeros are fine: the limit is on the value, not on the number of digits.
    Parsed p = parse({"--geometry", "0000000000000800x0600"});
    EXPECT_EQ(p.rc, 0);
    EXPECT_EQ(p.opts.width, 800);
    EXPECT_EQ(p.opts.height, 600);
}

TEST(Options, HelpVersionAndListing) {
    set_theme_env(nullptr);
    // Help and version act as soon as they are met, so the bad words after them are never
    // reported.
    Parsed p = parse({"--help", "--bogus"});
    EXPECT_EQ(p.rc, 1);
    EXPECT_EQ(p.out, app_usage());
    p = parse({"-h"});
    EXPECT_EQ(p.rc, 1);
    EXPECT_EQ(p.out, app_usage());
    p = parse({"--version", "--theme=zzz"});
    EXPECT_EQ(p.rc, 1);
    EXPECT_EQ(p.out, "cmdlens 1.0.0\n");
    // Unlike --screenshot, --theme does not take a following option as its value: it prints the
    // list and stops, leaving --fullscreen unread.
    p = parse({"--theme", "--fullscreen"});
    EXPECT_EQ(p.rc, 1);
    EXPECT_EQ(p.out, theme_listing());
    EXPECT_FALSE(p.opts.fullscreen);
    p = parse({"--theme"});
    EXPECT_EQ(p.rc, 1);
    EXPECT_EQ(p.out, theme_listing());
}

TEST(Options, UsageText) {
    std::string u = app_usage();
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(u.rfind("usage: cmdlens [common options] [app options]\n", 0), 0u);
    EXPECT_NE(u.find(std::string(kAppHelp) + "\ncommon options:\n  --help "), std::string::npos);
    // Every line fits 80 columns; the window's options are a group of their own.
    EXPECT_NE(u.find("  --verbose / --quiet    log verbosity\n"
                     "  --logging/--interval   not supported by this app: one-shot file/content\n"
                     "                         operation, no sampled state (see README)\n"
                     "window options (the window only):\n  --theme <name> "),
              std::string::npos);
    // Starts at the common options, so the application's own help lines above them are not
    // measured. The length leaves out the newline.
    for (size_t at = u.find("common options:"), nl; (nl = u.find('\n', at)) != std::string::npos; at = nl + 1)
        EXPECT_LE(nl - at, 80u) << u.substr(at, nl - at);
    // With empty or null application help, the common options follow the first line directly.
    EXPECT_EQ(vx_options_usage("demo", "", {}).find("usage: demo [common options] [app options]\ncommon options:\n"), 0u);
    std::string logging = vx_options_usage("demo", nullptr, {"fps", "rss"});
    EXPECT_NE(logging.find("  --logging FILE.csv     CSV log (append; header timestamp,app,event,fps,rss)\n"
                           "  --interval SECONDS     logging sample interval (default 5, must be > 0)\n"),
              std::string::npos);
}

TEST(Options, LoggingApplications) {
    set_theme_env(nullptr);
    const std::vector<std::string> cols = {"fps"};
    Parsed p = parse({"--logging", "a.csv", "--interval=0.25"}, cols);
    EXPECT_EQ(p.rc, 0);
    EXPECT_EQ(p.opts.log_file, "a.csv");
    EXPECT_DOUBLE_EQ(p.opts.interval, 0.25);
    p = parse({"--interval", "1e1"}, cols);
    EXPECT_DOUBLE_EQ(p.opts.interval, 10);
    // "nan" parses as a number but is not greater than 0, and "2s" has trailing text. An empty
    // word counts as an invalid value, whereas a missing word gets the "needs seconds" message
    // below.
    for (const char* bad : {"", "0", "-1", "2s", "nan"}) {
        p = parse({"--interval", bad}, cols);
        EXPECT_EQ(p.rc, 2) << bad;
        EXPECT_EQ(p.err, "error: invalid --interval '" + std::string(bad) + "' (must be a number > 0)\n" +
                             vx_options_usage("cmdlens", kAppHelp, cols));
    }
    p = parse({"--interval"}, cols);
    EXPECT_EQ(p.err.rfind("error: --interval needs seconds\n", 0), 0u);
    p = parse({"--logging="}, cols);
    EXPECT_EQ(p.err.rfind("error: --logging needs a file\n", 0), 0u);
}

TEST(Options, Themes) {
    set_theme_env(nullptr);
    Parsed p = parse({"--theme", "nord", "x"});
    EXPECT_EQ(p.rc, 0);
    // The indexes here and below pin the order of the theme table; moving an entry means changing
    // them.
    EXPECT_EQ(p.opts.theme, &kVxThemes[6]);
    // A successful parse also changes the process-wide active theme, not just the returned
    // options.
    EXPECT_EQ(vx_theme_active_ref(), &kVxThemes[6]);
    EXPECT_EQ(p.opts.rest, std::vector<std::string>{"x"});

    p = parse({"--theme="});
    EXPECT_EQ(p.rc, 2);
    EXPECT_EQ(p.opts.theme, nullptr);
    // Theme errors are followed by the theme list instead of the usage text, and names are matched
    // by case.
    EXPECT_EQ(p.err, "error: unknown theme ''\n" + theme_listing());

    p = parse({"--theme", "Nord"});
    EXPECT_EQ(p.err, "error: unknown theme 'Nord'\n" + theme_listing());

    // An explicit --theme wins, and the bad name in the environment is not even reported; without
    // the option that name is an error.
    set_theme_env("no-such-theme");
    p = parse({"--theme", "dracula"});
    EXPECT_EQ(p.rc, 0);
    EXPECT_EQ(p.opts.theme, &kVxThemes[2]);
    p = parse({"-f", "x"});
    EXPECT_EQ(p.rc, 2);
    EXPECT_EQ(p.err, "error: unknown theme 'no-such-theme'\n" + theme_listing());
    // An application that decides later (a console run warns, the window
    // refuses) gets the name and no error; an explicit --theme still fails.
    {
        // The parse() helper makes its own options, so it cannot set the lenient flag, which has
        // to be in place before the call.
        std::vector<const char*> argv = {"cmdlens", "-f", "x"};
        VxOptions lenient;
        lenient.lenient_env_theme = true;
        EXPECT_EQ(vx_options_parse(3, argv.data(), "cmdlens", "1.0.0", kAppHelp, kAppOptions, {}, lenient), 0);
        EXPECT_EQ(lenient.unknown_env_theme, "no-such-theme");
        EXPECT_EQ(lenient.theme, nullptr);
    }

    set_theme_env("monokai");
    p = parse({});
    EXPECT_EQ(p.rc, 0);
    EXPECT_EQ(p.opts.theme, &kVxThemes[3]);
    EXPECT_TRUE(xf::design_ref().applied);
    set_theme_env(nullptr);
    // The design is global state that the theme set above has filled in; it is put back to its
    // defaults so that later tests do not inherit it.
    xf::design_ref() = xf::Design{};
}

}  // namespace

// The --html page in a real browser and a strict parser: Debian's headless
// Chromium renders it without a console message and its charts hold the
// bars the numbers give; Python's html.parser finds every element closed,
// the ids unique and resolved, each chart an image with its alt text; and
// the year's text, JSON and page give the same figures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "vxtest.h"

namespace {

// Runs the real cmdlens program on history files and inspects the HTML page it writes, both as
// source and as the DOM a headless browser leaves after running the script. Small extractors pull
// the numbers out of the page's charts, the JSON arrays and the text charts, so that they compare
// as plain vectors. Checks that need the browser come last in their tests, because a machine
// without Chromium skips from there on. One test feeds the checkers a broken page to show that
// they do report problems.
const std::string kYearDir = vxtest::source_dir() + "/tests/fixtures/year/";

// The zone and locale are fixed and variables that could alter the output are removed, so hours,
// days and text do not depend on the machine running the test.
vxtest::RunResult cmdlens(const std::vector<std::string>& args) {
    std::vector<std::string> argv{vxtest::cmdlens_bin()};
    argv.insert(argv.end(), args.begin(), args.end());
    vxtest::RunOptions o;
    o.set_env = {{"TZ", "Europe/Berlin"}, {"LANG", "C.UTF-8"}};
    o.unset_env = {"NO_COLOR", "LC_ALL", "LC_CTYPE", "CMDLENS_IGNORE", "VENTRIX_THEME"};
    return vxtest::run(argv, o);
}

// Returns an empty string only when the checker exits with 0. Otherwise the status is always in
// the text, so a checker that fails silently still counts as a problem.
std::string strict_problems(const std::string& path) {
    const vxtest::RunResult r =
        vxtest::run({"python3", vxtest::source_dir() + "/tests/app/report/html_check.py", path});
    return r.status == 0 ? "" : r.out + r.err + "(status " + std::to_string(r.status) + ")";
}

// ran tells a missing browser from a page that rendered with an empty DOM or a quiet console.
struct Rendered {
    bool ran = false;
    std::string dom;
    std::vector<std::string> console;  // the page's console messages
};

// The page's DOM after its script ran, and what it wrote to the console.
Rendered chromium(const std::string& page, const vxtest::TempDir& dir) {
    Rendered out;
    if (access("/usr/bin/chromium", X_OK) != 0) return out;
    // The profile lives in the test's own directory, so no earlier session affects the run.
    // Logging goes to stderr, which keeps console messages apart from the DOM on stdout.
    std::vector<std::string> argv{"/usr/bin/chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                  "--user-data-dir=" + dir.path() + "/profile", "--enable-logging=stderr", "--v=0"};
    // Chromium refuses to start as root with its sandbox on, as happens in many containers.
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("--dump-dom");
    argv.push_back("file://" + page);
    vxtest::RunOptions o;
    o.timeout_s = 120;
    const vxtest::RunResult r = vxtest::run(argv, o);
    EXPECT_EQ(r.status, 0) << r.err;
    out.ran = true;
    out.dom = r.out;
    for (const std::string& line : vxtest::lines(r.err))
        if (line.find(":CONSOLE") != std::string::npos) out.console.push_back(line);
    return out;
}

// The data-value of each bar of the chart `id` in a DOM, in order.
std::vector<long long> bars(const std::string& dom, const std::string& id) {
    std::vector<long long> v;
    const size_t at = dom.find("<svg id=\"" + id + "\"");
    if (at == std::string::npos) return v;
    // The search stops at the first closing tag after the chart's start, so bars of later charts
    // are not counted.
    const std::string svg = dom.substr(at, dom.find("</svg>", at) - at);
    // Matches plain bars and the calendar's level classes l0 to l4. The class must be the tag's
    // first attribute and data-value must come after it; a change of that order in the page would
    // yield no bars.
    static const std::regex rect("<rect class=\"(bar|l[0-4])\"[^>]* data-value=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it)
        v.push_back(std::stoll((*it)[2]));
    return v;
}

// The numbers of a JSON array field (the first one named so after `from`).
std::vector<long long> json_array(const std::string& json, const std::string& name, size_t from = 0) {
    std::vector<long long> v;
    const size_t at = json.find("\"" + name + "\": [", from);
    if (at == std::string::npos) return v;
    const size_t end = json.find(']', at);
    static const std::regex num("[0-9]+");
    // The offset name.size() + 4 lands on the opening bracket, which the digit pattern ignores.
    // Only flat arrays of whole numbers without a sign read correctly, since the body ends at the
    // first closing bracket.
    const std::string body = json.substr(at + name.size() + 4, end - at - name.size() - 4);
    for (auto it = std::sregex_iterator(body.begin(), body.end(), num); it != std::sregex_iterator(); ++it)
        v.push_back(std::stoll(it->str()));
    return v;
}

// The counts of a text chart's rows ("  Jan        5  ####").
std::vector<long long> text_chart(const std::string& text, const std::string& heading, int rows) {
    std::vector<long long> v;
    // The newlines on both sides make the heading fill its line, so the same word inside other
    // text does not match.
    size_t at = text.find("\n" + heading + "\n");
    if (at == std::string::npos) return v;
    at += heading.size() + 2;
    for (int i = 0; i < rows; ++i) {
        const size_t nl = text.find('\n', at);
        const std::string line = text.substr(at, nl - at);
        // Two spaces, a three-letter label and one space take columns 0 to 5; the count is
        // right-aligned in the next eight. stoll skips the padding.
        v.push_back(std::stoll(line.substr(6, 8)));
        at = nl + 1;
    }
    return v;
}

TEST(HtmlPage, YearTextJsonAndPageAgreeAndTheBrowserDrawsTheBars) {
    vxtest::TempDir dir;
    const std::string history = kYearDir + "fish-year.history";
    const std::string page = dir.path() + "/year.html";
    ASSERT_EQ(cmdlens({"--year", "2024", "--html", page, history}).status, 0);
    EXPECT_EQ(strict_problems(page), "");
    const vxtest::RunResult json = cmdlens({"--year", "2024", "--json", history});
    const vxtest::RunResult text = cmdlens({"--year", "2024", "--ascii", history});
    ASSERT_EQ(json.status, 0);
    ASSERT_EQ(text.status, 0);
    // Searching from this_year onwards passes over arrays of the same names that stand earlier in
    // the JSON.
    const size_t this_year = json.out.find("\"this_year\"");
    const std::vector<long long> months = json_array(json.out, "months", this_year);
    const std::vector<long long> weekdays = json_array(json.out, "weekdays", this_year);
    const std::vector<long long> hours = json_array(json.out, "hours", this_year);
    // Guards the comparisons below: if months were missing everywhere, empty vectors would compare
    // equal.
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(text_chart(text.out, "months", 12), months);
    EXPECT_EQ(text_chart(text.out, "weekdays", 7), weekdays);
    EXPECT_EQ(text_chart(text.out, "hours", 24), hours);

    const std::string source = vxtest::read_file(page);
    // The month bars are already in the file as written, before a script has run, so this holds
    // without a browser.
    EXPECT_EQ(bars(source, "c-months"), months);
    const Rendered r = chromium(page, dir);
    if (!r.ran) GTEST_SKIP() << "no /usr/bin/chromium";
    EXPECT_EQ(r.console, std::vector<std::string>());
    EXPECT_EQ(bars(r.dom, "c-months"), months);
    EXPECT_EQ(bars(r.dom, "c-weekdays"), weekdays);
    EXPECT_EQ(bars(r.dom, "c-hours"), hours);
    const std::vector<long long> days = bars(r.dom, "c-calendar");
    // 2024 is a leap year, and days without commands have a cell too. Their sum must equal that of
    // the months, so no command is lost or counted twice between the two charts.
    EXPECT_EQ(days.size(), 366u);
    long long in_days = 0, in_months = 0;
    for (long long d : days) in_days += d;
    for (long long m : months) in_months += m;
    EXPECT_EQ(in_days, in_months);
    EXPECT_NE(r.dom.find("<title>cmdlens: your 2024 in the shell</title>"), std::string::npos);
}

TEST(HtmlPage, AnyReportIsAPageWithAwkwardKeysKeptAsText) {
    vxtest::TempDir dir;
    // Four commands an hour apart, in bash's form with "#" and the epoch second above each. One
    // carries markup, another a byte that is not UTF-8 and an escape sequence.
    const std::string history = dir.write(
        "awkward.history", "#1700000000\ngit status\n#1700003600\necho <b>&\n#1700007200\nbad\xFF\x1b[2J\n#1700010800\nls\n");
    const std::string page = dir.path() + "/plain.html";
    const vxtest::RunResult run = cmdlens({"--html", page, "--first-last", history});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(strict_problems(page), "");
    const std::string source = vxtest::read_file(page);
    EXPECT_NE(source.find("<code>echo</code>"), std::string::npos);
    // The doubled backslashes mean the page shows the escapes as visible characters, not the raw
    // bytes.
    EXPECT_NE(source.find("<code>bad\\xff\\x1b[2J</code>"), std::string::npos);
    const Rendered r = chromium(page, dir);
    if (!r.ran) GTEST_SKIP() << "no /usr/bin/chromium";
    EXPECT_EQ(r.console, std::vector<std::string>());
    const std::vector<long long> hours = bars(r.dom, "c-hours");
    // Each hour has a bar even at zero, so the sum of 4 holds whichever hours the commands fall
    // in.
    ASSERT_EQ(hours.size(), 24u);
    long long sum = 0;
    for (long long h : hours) sum += h;
    EXPECT_EQ(sum, 4);
    EXPECT_EQ(bars(r.dom, "c-weekdays").size(), 7u);
}

// The stray closing tag is for the strict parser and the call to an undefined function for the
// browser, which must log exactly one message. Without this, empty results in the other tests
// could come from checkers that see nothing.
TEST(HtmlPage, TheCheckersSeeABrokenPage) {
    vxtest::TempDir dir;
    const std::string page =
        dir.write("broken.html", "<!DOCTYPE html><html lang=\"en\"><head><title>x</title></head><body><p>a</b>"
                                 "<script>nosuch();</script></body></html>");
    EXPECT_NE(strict_problems(page), "");
    const Rendered r = chromium(page, dir);
    if (!r.ran) GTEST_SKIP() << "no /usr/bin/chromium";
    EXPECT_EQ(r.console.size(), 1u);
}

TEST(HtmlPage, AFileThatCannotBeWrittenIsAnError) {
    vxtest::TempDir dir;
    // The parent directories do not exist, so opening the page fails: status 1 and a message
    // naming the path. Leaving out the path altogether is a usage error, status 2.
    const vxtest::RunResult r = cmdlens({"--html", dir.path() + "/no/such/dir/x.html", kYearDir + "bash-year.history"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "cmdlens: cannot write " + dir.path() + "/no/such/dir/x.html\n");
    EXPECT_EQ(cmdlens({"--html"}).status, 2);
}

}  // namespace

// The year in review as a user asks for it: two years typed into the real
// bash, zsh and fish (tests/fixtures/year), counted by Python's zoneinfo
// from what each shell reads back, against cmdlens --year --json, in zones
// whose clocks change; the terminal text's forms; the options' errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "vxtest.h"

namespace {

// Runs the built cmdlens on history files kept as fixtures and checks its exit status, output and
// error text. The yearly figures are compared with those of a separate Python script, and the
// other tests look for fixed pieces of text. Both programs are started through vxtest::run, and
// the helper for cmdlens also sets up the environment, so that the settings of whoever runs the
// tests do not leak in. A change to a fixture therefore means going through the numbers written
// out below.
const std::string kYearDir = vxtest::source_dir() + "/tests/fixtures/year/";

vxtest::RunResult cmdlens(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> argv{vxtest::cmdlens_bin()};
    argv.insert(argv.end(), args.begin(), args.end());
    vxtest::RunOptions o;
    o.set_env = env;
    // LC_ALL and LC_CTYPE take precedence over LANG, so a value from outside would defeat the
    // cases that choose the locale through LANG. The other two would likewise carry outside
    // settings into the run.
    o.unset_env = {"NO_COLOR", "LC_ALL", "LC_CTYPE", "CMDLENS_IGNORE"};
    return vxtest::run(argv, o);
}

// A failing script marks the test as failed but does not stop it; the caller gets whatever was
// printed.
std::string oracle(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"python3", kYearDir + "year_oracle.py"};
    argv.insert(argv.end(), args.begin(), args.end());
    const vxtest::RunResult r = vxtest::run(argv);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(YearReview, FiguresMatchAnIndependentCountOfEachShellsHistory) {
    vxtest::TempDir dir;
    // Nine runs, three shells in three zones. Lord Howe is there with a clock change of half an
    // hour, which arithmetic in whole hours would get wrong.
    for (const char* shell : {"bash", "zsh", "fish"})
        for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
            SCOPED_TRACE(std::string(shell) + " in " + zone);
            const std::string history = kYearDir + shell + "-year.history";
            const vxtest::RunResult r = cmdlens({"--year", "2024", "--json", history}, {{"TZ", zone}});
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string json = dir.write("year.json", r.out);
            const std::string expected = oracle({"count", kYearDir + shell + "-year.expected", "2024", zone});
            // Guards the comparison below: if the script printed nothing both times, two empty
            // strings would be equal.
            EXPECT_NE(expected.find("2024 commands"), std::string::npos);
            // The script turns the JSON into the same listing as its own count, so the two compare
            // as plain text.
            EXPECT_EQ(oracle({"json", json}), expected);
        }
}

TEST(YearReview, TextFormFollowsLocaleAsciiAndColour) {
    const std::string history = kYearDir + "bash-year.history";
    struct Case {
        std::vector<std::string> args;
        std::string lang;
        bool unicode, color;
    } cases[] = {
        {{"--year=2024"}, "C", false, false},
        {{"--year=2024"}, "C.UTF-8", true, false},
        {{"--year=2024", "--ascii"}, "en_US.UTF-8", false, false},
        {{"--year=2024", "--color=always"}, "C", false, true},
        {{"--year=2024", "--color", "auto"}, "C.utf8", true, false},  // a pipe: no colour
        {{"--year=2024", "--color=never"}, "C", false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Added after the options of each case, so every args has at least two entries for the
        // trace below.
        args.push_back(history);
        SCOPED_TRACE(args[0] + " " + args[1] + " LANG=" + c.lang);
        const vxtest::RunResult r = cmdlens(args, {{"TZ", "Europe/Berlin"}, {"LANG", c.lang}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find("\xE2\x95\xAD") != std::string::npos, c.unicode);  // the box's corner
        bool high = false;
        // The plain form must be ASCII throughout, not just lack the corner, so each byte is
        // checked. Unsigned, or bytes from 0x80 up could compare as negative.
        for (unsigned char ch : r.out) high = high || ch >= 0x80;
        EXPECT_EQ(high, c.unicode);
        EXPECT_EQ(r.out.find("\x1b[") != std::string::npos, c.color);
        // The sections, in order, read without the colours.
        std::string text;
        for (size_t i = 0; i < r.out.size(); ++i) {
            // Jumps to the m that ends a colour sequence; the loop's own step then moves past it.
            if (r.out[i] == '\x1b') i = r.out.find('m', i);
            else text += r.out[i];
        }
        size_t at = 0;
        for (const char* s : {"the year\n", "first and last\n", "top commands\n", "months\n", "weekdays\n", "hours\n",
                              "days\n", "time spent and sessions\n", "calendar 2024-01-01 .. 2024-12-31\n"}) {
            // Each search starts where the last heading was found, so a section out of order is
            // not found.
            const size_t found = text.find(s, at);
            ASSERT_NE(found, std::string::npos) << s;
            at = found;
        }
        EXPECT_NE(text.find("  commands               93  +52.5% on 2023\n"), std::string::npos);
        EXPECT_NE(text.find("  first  2024-01-01 00:10  sleep\n"), std::string::npos);
        // Both end days count: the 1st to the 24th of August is 24 days.
        EXPECT_NE(text.find("  longest gap     24 days (2024-08-01 .. 2024-08-24)\n"), std::string::npos);
        EXPECT_NE(text.find("  new favourites: basename, dirname, sleep, git --version\n"), std::string::npos);
        EXPECT_NE(text.find("  time spent      not recorded\n"), std::string::npos);
    }
}

TEST(YearReview, NoColourEvenWhenAskedWithNoColorOnlyForAuto) {
    const std::string history = kYearDir + "bash-year.history";
    // An explicit --color=always still gives colour when NO_COLOR is set.
    const vxtest::RunResult always = cmdlens({"--year=2024", "--color=always", history}, {{"NO_COLOR", "1"}});
    EXPECT_NE(always.out.find("\x1b["), std::string::npos);
}

TEST(YearReview, AYearWithoutTheOneBeforeComparesWithNothing) {
    const vxtest::RunResult r =
        cmdlens({"--year", "2022", "--ascii", kYearDir + "zsh-year.history"}, {{"TZ", "Europe/Berlin"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  commands                1\n"), std::string::npos);
    EXPECT_NE(r.out.find("(the history holds no command of 2021 to compare with)"), std::string::npos);
    // The note above says "of 2021", so it does not match this search; what must be missing is the
    // "on 2021" of a percentage.
    EXPECT_EQ(r.out.find(" on 2021"), std::string::npos);
    EXPECT_EQ(r.out.find("new favourites"), std::string::npos);
}

TEST(YearReview, TimeSpentIsWhatZshTimedAndSessionsFollowTheGap) {
    // zsh's fc -D read-back of a history it wrote with INC_APPEND_HISTORY_TIME: START  M:SS  TEXT.
    const std::string fx = vxtest::source_dir() + "/tests/fixtures/";
    long long spent = 0;
    std::istringstream lines(vxtest::read_file(fx + "answers/zsh-elapsed.expected"));
    for (std::string l; std::getline(lines, l);) {
        // Skips START and the spaces after it, so at is the first digit of M:SS.
        const size_t at = l.find_first_not_of(' ', l.find(' '));
        // atoll stops at the first character that is no digit: for 1:05 the first call gives 1 and
        // the second, started after the colon, gives 5, so 65 seconds are added.
        spent += std::atoll(l.c_str() + at) * 60 + std::atoll(l.c_str() + l.find(':', at) + 1);
    }
    // A sum of 0 would mean the lines were not read as expected, and the comparison below would
    // then prove little.
    ASSERT_GT(spent, 0);
    // The expected numbers fit together: the first session runs 700 s, a pause of 8300 s follows,
    // and the second ends at 1700009300. With a gap of 1800 s the pause splits them into two
    // sessions; with 3h, or 10800 s, they join into one of 700 + 8300 + 300 = 9300 s.
    struct Case {
        std::vector<std::string> args;
        std::string time;
    } cases[] = {
        {{"--year", "2023", "--json", fx + "answers/zsh-elapsed.history"},
         "\"time\": {\"computed\": true, \"recorded\": true, \"spent_seconds\": " + std::to_string(spent) +
             ", \"sessions\": 2, \"session_gap_seconds\": 1800, \"longest_session_seconds\": 700, "
             "\"longest_session_start\": 1700000000, \"longest_session_commands\": 6, \"latest_night\": 1700009300}"},
        // One session once the gap holds the pause of 8300 s; the night from 00:43 on the 15th ends at 00:48.
        {{"--year", "2023", "--json", "--session-gap", "3h", fx + "answers/zsh-elapsed.history"},
         "\"sessions\": 1, \"session_gap_seconds\": 10800, \"longest_session_seconds\": 9300"},
        // Every elapsed time 0 (zsh without INC_APPEND_HISTORY_TIME): none recorded, not zero.
        {{"--year", "2024", "--json", kYearDir + "zsh-year.history"}, "\"recorded\": false, \"spent_seconds\": null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2]);
        const vxtest::RunResult r = cmdlens(c.args, {{"TZ", "UTC"}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.time), std::string::npos) << r.out.substr(r.out.find("\"time\""), 400);
    }
}

TEST(YearReview, RefusesWhatItCannotAnswer) {
    const std::string history = kYearDir + "bash-year.history";
    // The error text is compared whole, newline included, so anything more on stderr fails the
    // case. 1970 is the year just below the accepted range.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--year", "--since", "7d"}, "cmdlens: error: --year and --since/--until exclude each other\n"},
        {{"--year", "--csv"}, "cmdlens: error: --year and --csv exclude each other\n"},
        {{"--year=24"}, "cmdlens: error: invalid --year '24' (want a year from 1971 to 9999)\n"},
        {{"--year=1970"}, "cmdlens: error: invalid --year '1970' (want a year from 1971 to 9999)\n"},
        {{"--year", "--color=blue"}, "cmdlens: error: invalid --color 'blue' (want auto, always or never)\n"},
        {{"--year", "--color"}, "cmdlens: error: --color needs a value (auto, always or never)\n"},
        {{"--card", "x.png"}, "cmdlens: error: --card needs --year\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // --color has to stay the last word here. With the history after it, the file name would
        // be taken as its value and a different error would come out.
        if (args.back() != "--color") args.push_back(history);
        SCOPED_TRACE(c.error);
        const vxtest::RunResult r = cmdlens(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.error);
    }
    // A four-digit word after --year is its year; any other word is a file.
    const vxtest::RunResult as_file = cmdlens({"--year", "20245"});
    // A file that cannot be opened ends with status 1, apart from the 2 of a wrong option.
    EXPECT_EQ(as_file.status, 1);
    EXPECT_NE(as_file.err.find("cannot open 20245"), std::string::npos) << as_file.err;
}

}  // namespace

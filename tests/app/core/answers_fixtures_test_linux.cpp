// The answers against histories the real shells wrote (tests/fixtures/answers,
// made by make-answer-histories.sh) and what each shell reads back: zsh's
// own elapsed times (INC_APPEND_HISTORY_TIME under faketime), fish and bash
// erasedups keeping one copy of each line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyse.h"
#include "history_entries.h"
#include "vxtest.h"
#include "vxtest_gtest.h"

namespace {

std::string fixture(const std::string& name) { return vxtest::source_dir() + "/tests/fixtures/answers/" + name; }

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> v;
    std::istringstream in(vxtest::read_file(path));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

Analysis run(const std::string& file, void (*ask)(Answers&)) {
    Query q;
    q.files = {file};
    ask(q.answers);
    return analyse(q);
}

TEST(AnswersFixtures, ZshElapsedAsZshTimesIt) {
    // zsh's fc -D: START  M:SS  TEXT.
    std::map<std::string, long long> total, longest, runs;
    std::vector<long long> starts;
    for (const std::string& l : lines_of(fixture("zsh-elapsed.expected"))) {
        std::istringstream in(l);
        long long start;
        std::string dur;
        in >> start >> dur;
        std::string text;
        std::getline(in, text);
        text = text.substr(text.find_first_not_of(' '));
        const long long secs = std::atoll(dur.c_str()) * 60 + std::atoll(dur.c_str() + dur.find(':') + 1);
        const std::string key = default_key(text);
        total[key] += secs;
        runs[key] += 1;
        if (secs > longest[key]) longest[key] = secs;
        starts.push_back(start);
    }
    ASSERT_EQ(starts.size(), 9u);
    const Analysis a = run(fixture("zsh-elapsed.history"), [](Answers& x) { x.durations = x.sessions = true; });
    ASSERT_TRUE(a.answered());
    const DurationAnswer& d = a.durations;
    constexpr long long kNs = 1000000000LL;  // lengths are held in nanoseconds
    EXPECT_TRUE(d.all_zero_files.empty());
    EXPECT_EQ(d.runs, 9);
    ASSERT_EQ(d.keys.size(), total.size());
    for (const KeyDuration& k : d.keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.total, total[k.key] * kNs);
        EXPECT_EQ(k.runs, runs[k.key]);
        EXPECT_EQ(k.longest, longest[k.key] * kNs);
    }
    EXPECT_EQ(d.keys[0].key, "make");
    EXPECT_EQ(d.keys[0].total, 3 * 95 * kNs);
    EXPECT_EQ(d.longest.at(0).elapsed, 95 * kNs);
    // Two sessions: the gap before git status is over 30 minutes.
    EXPECT_EQ(a.sessions.sessions, 2);
    EXPECT_EQ(a.sessions.active, (starts[5] - starts[0]) + (starts[8] - starts[6]));

    // A history zsh wrote without INC_APPEND_HISTORY_TIME: every elapsed
    // time 0, so no durations rather than zeros.
    const Analysis zero = run(vxtest::source_dir() + "/tests/fixtures/zsh-extended.history",
                              [](Answers& x) { x.durations = x.doctor = true; });
    EXPECT_EQ(zero.durations.all_zero_files.size(), 1u);
    EXPECT_TRUE(zero.durations.keys.empty());
}

TEST(AnswersFixtures, FishRepeatsAreLowerBounds) {
    // Typed: ls 5 times, git status 3, echo hi once. fish wrote fewer
    // records and reads back one of each.
    const std::map<std::string, long long> typed = {{"ls", 5}, {"git status", 3}, {"echo", 1}};
    const std::vector<std::string> back = lines_of(fixture("fish-repeats.expected"));
    const Analysis a = run(fixture("fish-repeats.history"), [](Answers&) {});
    ASSERT_TRUE(a.answered());
    EXPECT_EQ(a.lower_bound, "counts are lower bounds: fish keeps one copy of each command line");
    EXPECT_GE(a.total, static_cast<long long>(back.size()));
    EXPECT_LT(a.total, 9);
    for (const KeyData& k : a.keys) {
        SCOPED_TRACE(k.key);
        ASSERT_TRUE(typed.count(k.key));
        EXPECT_LE(k.count, typed.at(k.key));
    }
}

TEST(AnswersFixtures, BashEraseDups) {
    const std::vector<std::string> back = lines_of(fixture("bash-erasedups.expected"));
    const Analysis a = run(fixture("bash-erasedups.history"), [](Answers& x) { x.doctor = true; });
    ASSERT_TRUE(a.answered());
    EXPECT_EQ(a.total, static_cast<long long>(back.size()));
    EXPECT_EQ(a.lower_bound, "counts are lower bounds: this history keeps one copy of each command line");
    ASSERT_EQ(a.doctor.size(), 1u);
    bool dedup = false;
    for (const DoctorFinding& f : a.doctor[0].findings) dedup |= f.code == "deduplicated";
    EXPECT_TRUE(dedup);
    // The plain report says so too.
    EXPECT_EQ(run(fixture("bash-erasedups.history"), [](Answers&) {}).lower_bound, a.lower_bound);
}

// What the shells' own `history` and `fc -l` print, piped in, is counted
// as the file they read it from.
TEST(AnswersFixtures, ListingsOnStandardInput) {
    const std::string fx = vxtest::source_dir() + "/tests/fixtures/";
    vxtest::TempDir dir;
    const std::string fish_data = dir.path() + "/data";
    ASSERT_EQ(std::system(("mkdir -p '" + fish_data + "/fish' && cp '" + fx + "fish.history' '" + fish_data +
                           "/fish/fish_history'").c_str()),
              0);
    struct Case {
        const char* what;
        std::vector<std::string> shell;  // prints the listing
        std::string file;
        Shell format;
    };
    const Case cases[] = {
        {"bash history with HISTTIMEFORMAT",
         {"bash", "--norc", "--noprofile", "-c",
          "HISTFILE=/dev/null HISTTIMEFORMAT='%F %T '; set -o history; history -c; history -r \"$0\"; history",
          fx + "bash-lithist.history"},
         fx + "bash-lithist.history", Shell::kBash},
        {"bash history without times",
         {"bash", "--norc", "--noprofile", "-c",
          "HISTFILE=/dev/null; set -o history; history -c; history -r \"$0\"; history",
          fx + "bash-cmdhist.history"},
         fx + "bash-cmdhist.history", Shell::kBash},
        {"zsh fc -li 1", {"zsh", "-f", "-c", "HISTSIZE=1000; fc -R \"$0\"; fc -li 1", fx + "zsh-extended.history"},
         fx + "zsh-extended.history", Shell::kZsh},
        {"zsh fc -l 1", {"zsh", "-f", "-c", "HISTSIZE=1000; fc -R \"$0\"; fc -l 1", fx + "zsh-extended.history"},
         fx + "zsh-extended.history", Shell::kZsh},
        {"fish history --show-time", {"fish", "-c", "history --show-time"}, fx + "fish.history", Shell::kFish},
    };
    vxtest::RunOptions env;
    env.set_env = {{"TZ", "UTC"}, {"LC_ALL", "C"}, {"XDG_DATA_HOME", fish_data}, {"HOME", dir.path()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vxtest::RunResult listing = vxtest::run(c.shell, env);
        ASSERT_EQ(listing.status, 0) << listing.err;
        vxtest::RunOptions in = env;
        in.stdin_data = listing.out;
        const vxtest::RunResult piped = vxtest::run({vxtest::cmdlens_bin(), "-", "-n", "50", "--first-last"}, in);
        const vxtest::RunResult file = vxtest::run(
            {vxtest::cmdlens_bin(), "--shell", c.format == Shell::kZsh ? "zsh" : c.format == Shell::kFish ? "fish" : "bash",
             c.file, "-n", "50", "--first-last"},
            env);
        ASSERT_EQ(piped.status, 0) << piped.err;
        // The same report but for the name in its first line; zsh's plain
        // fc -l shows no times.
        auto body = [](const std::string& r) { return r.substr(r.find('\n')); };
        if (c.what == std::string("zsh fc -l 1") || c.what == std::string("bash history without times")) {
            EXPECT_NE(piped.out.find("(0 with timestamps)"), std::string::npos) << piped.out;
            EXPECT_EQ(piped.out.find("  -           -           ") != std::string::npos, true);
        } else {
            EXPECT_EQ(body(piped.out), body(file.out)) << listing.out;
        }
    }
}

}  // namespace

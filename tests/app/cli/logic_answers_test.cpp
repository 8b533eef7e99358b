// The answers' options through the console driver: values refused with
// their message, what each one prints, and the note for charts of an
// untimed history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic.h"
#include "logic_answers.h"
#include "vxtest.h"

namespace {

// Plain, case-sensitive substring search, so a caller that cares about columns or line ends has to
// put the spaces and newlines into the part it looks for. An empty part is found in any string.
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(LogicAnswers, RefusedValues) {
    vxtest::TempDir dir;
    const std::string h = dir.write("h", "#1700000000\nls\n");
    // The explicit length of 11 keeps the two NUL bytes: nine characters of text and two NULs.
    // Built from the bare literal, the string would end at the first NUL and the file would pass
    // as text.
    const std::string binary = dir.write("bin", std::string("alias a=b\0\0", 11));
    const std::string zeros = dir.write("zeros", std::string(70000, '\0'));
    struct Case {
        std::vector<std::string> args;
        std::string error;
        int rc;
    };
    // Status 2 goes with a refused option or alias file, status 1 with a history that cannot give
    // the answer. The one command in h is from November 2023, so window A of 2023 holds it and
    // window B of 2024 is empty.
    const Case cases[] = {
        {{h, "--keys", "clever"}, "cmdlens: error: invalid --keys 'clever' (want default, smart or full)", 2},
        {{h, "--keys"}, "cmdlens: error: --keys needs a value", 2},
        {{h, "--session-gap", "0"}, "cmdlens: error: invalid --session-gap '0' (want N followed by s, m or h, up to 7 days)", 2},
        {{h, "--session-gap", "8d"}, "cmdlens: error: invalid --session-gap '8d' (want N followed by s, m or h, up to 7 days)", 2},
        {{h, "--compare", "2023"}, "cmdlens: error: --compare needs two windows: --compare A B", 2},
        {{h, "--compare", "2023", "soon"},
         "cmdlens: error: invalid --compare window 'soon' (want YYYY, YYYY-MM, YYYY-MM-DD, today, yesterday, Nd, Nw, Nm, Ny, or WHEN..WHEN)", 2},
        {{h, "--compare", "2023", "2024"}, "cmdlens: --compare: window B 2024 holds no command with a time", 1},
        {{h, "--doctor", "--csv"}, "cmdlens: error: --doctor has no CSV form (use --json)", 2},
        {{h, "--aliases", binary}, "cmdlens: error: --aliases " + binary + ": binary data (NUL bytes): not an alias file", 2},
        // Refused after its first bytes, as the plain report refuses it.
        {{zeros, "--sessions"}, "cmdlens: " + zeros + ": not a text history", 1},
    };
    // The last message alone is compared, so a case may have others before it. The ASSERT on an
    // empty list has to come first, since back() on an empty vector is undefined.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Result r = logic_run(c.args);
        EXPECT_EQ(r.rc, c.rc);
        ASSERT_FALSE(r.errors.empty());
        EXPECT_EQ(r.errors.back(), c.error);
    }
    // parse_gap hands back seconds through s. A bare number counts as minutes, so 45 becomes 2700,
    // while 90s stays 90 and 2h becomes 7200. A fraction or a unit without a number is refused.
    long long s = 0;
    EXPECT_TRUE(parse_gap("90s", s));
    EXPECT_EQ(s, 90);
    EXPECT_TRUE(parse_gap("45", s));
    EXPECT_EQ(s, 45 * 60);
    EXPECT_TRUE(parse_gap("2h", s));
    EXPECT_EQ(s, 7200);
    EXPECT_FALSE(parse_gap("1.5h", s));
    EXPECT_FALSE(parse_gap("h", s));
}

TEST(LogicAnswers, WhatEachPrints) {
    vxtest::TempDir dir;
    // Four runs a minute apart with elapsed times 0, 1, 2 and 3 seconds. They add up to 6, the
    // longest is 3, and the expected median of this even count is 1, the lower of the two middle
    // values.
    std::string zsh;
    for (int i = 0; i < 4; ++i) zsh += ": " + std::to_string(1700000000 + i * 60) + ":" + std::to_string(i) + ";sudo -u x make\n";
    const std::string h = dir.write("z", zsh);
    // Smart keys look past sudo and its -u x to make; the CSV run below leaves --keys out and so
    // groups the same lines under "sudo -u".
    const Result d = logic_run({h, "--shell", "zsh", "--durations", "--keys", "smart"});
    EXPECT_EQ(d.rc, 0);
    EXPECT_TRUE(has(d.out, "      4  make\n")) << d.out;
    EXPECT_TRUE(has(d.out, "durations (zsh's elapsed times and the databases' recorded lengths, 4 runs):\n")) << d.out;
    const Result csv = logic_run({h, "--shell", "zsh", "--csv=durations"});
    EXPECT_EQ(csv.out, "key,runs,total,median,longest\r\nsudo -u,4,6,1,3\r\n");
    const Result doc = logic_run({h, "--doctor", "--json"});
    EXPECT_TRUE(has(doc.out, "{\"version\": 1,\n\"doctor\": [\n  {\"file\": ")) << doc.out;
    const Result seg = logic_run({dir.write("s", "ls | wc -l && echo ok\n"), "--segments"});
    EXPECT_TRUE(has(seg.out, "segments: 3 commands of 1 command lines")) << seg.out;
    // --keys default is the plain report, byte for byte.
    EXPECT_EQ(logic_run({h, "--keys", "default"}).out, logic_run({h}).out);
}

TEST(LogicAnswers, UntimedChartsNote) {
    vxtest::TempDir dir;
    const std::string plain = dir.write("p", "ls\nls\n"), timed = dir.write("t", "#1700000000\nls\n");
    // Two charts are asked for, yet one note is expected, not one for each chart. The runs after
    // it pin the other side: no chart or a timed file gives no note, and a zsh history gets zsh's
    // settings instead of bash's.
    const Result r = logic_run({plain, "--by-hour", "--calendar"});
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(has(r.errors[0], "HISTTIMEFORMAT='%F %T '")) << r.errors[0];
    EXPECT_TRUE(has(r.out, "usage by hour:"));
    EXPECT_TRUE(logic_run({plain}).errors.empty());
    EXPECT_TRUE(logic_run({timed, "--by-hour"}).errors.empty());
    const Result z = logic_run({plain, "--shell", "zsh", "--by-weekday"});
    ASSERT_EQ(z.errors.size(), 1u);
    EXPECT_TRUE(has(z.errors[0], "setopt EXTENDED_HISTORY INC_APPEND_HISTORY_TIME"));
}

}  // namespace

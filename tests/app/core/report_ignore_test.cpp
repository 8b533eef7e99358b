// The --ignore list: parsing, which list wins, and the trimmed table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_fake_zone.h"
#include "report_ignore.h"
#include "report_text.h"

namespace {

Analysis sample() {
    Analysis d;
    d.keys = {{"git status", 5, 0, 0}, {"ls", 3, 0, 0}, {"cd", 1, 0, 0}};
    d.total = 12;
    return d;
}

TEST(ReportIgnore, ParsingAndPrecedence) {
    struct Case {
        const char* text;
        std::vector<std::string> keys;
    } cases[] = {
        {"ls,cd,git status", {"ls", "cd", "git status"}},
        {" ls , cd ,", {"ls", "cd"}},
        {",,", {}},
        {"", {}},
        {"ls,ls", {"ls"}},
        {"git  status", {"git  status"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_ignore(c.text).keys, c.keys) << c.text;

    const std::string opt = "ls", env = "cd,pwd", none = "";
    EXPECT_EQ(ignore_from(&opt, &env).keys, std::vector<std::string>{"ls"});
    EXPECT_EQ(ignore_from(nullptr, &env).keys, (std::vector<std::string>{"cd", "pwd"}));
    EXPECT_TRUE(ignore_from(&none, &env).empty());  // an empty option clears the default
    EXPECT_TRUE(ignore_from(nullptr, nullptr).empty());
}

// An item is a whole key, or with a trailing `*` the start of keys; a
// prefix covered by a shorter one changes nothing.
TEST(ReportIgnore, KeysAndPrefixes) {
    const IgnoreList list = parse_ignore("ls,git*,gitk*,do*,cd,docker ps,*x");
    EXPECT_EQ(list.keys, (std::vector<std::string>{"ls", "git*", "gitk*", "do*", "cd", "docker ps", "*x"}));
    const struct {
        const char* key;
        bool ignored;
    } cases[] = {{"ls", true},       {"lsof", false},      {"l", false},       {"git", true},     {"git status", true},
                 {"gitk", true},     {"gi", false},        {"docker ps", true}, {"do", true},     {"d", false},
                 {"cd", true},       {"cde", false},       {"*x", true},       {"", false},       {"fgit", false},
                 {"\xff", false},    {"git\xff", true}};
    for (const auto& c : cases) EXPECT_EQ(list.contains(c.key), c.ignored) << c.key;
    // Only a prefix that ends the list's order: "a*" and "b*" around "ab".
    const IgnoreList two = parse_ignore("b*,a*");
    for (const char* k : {"a", "ab", "azz", "b", "bz"}) EXPECT_TRUE(two.contains(k)) << k;
    for (const char* k : {"", "c", "\x01"}) EXPECT_FALSE(two.contains(k)) << k;
    const IgnoreList all = parse_ignore("*");
    EXPECT_TRUE(all.contains(""));
    EXPECT_TRUE(all.contains("anything"));
}

TEST(ReportIgnore, AppliedToTheTable) {
    const FakeZone zone(0);
    Analysis d = sample();
    d.hours[3] = 9;
    const IgnoreList list = parse_ignore("ls,git,cd");
    apply_ignore(d, list);
    ASSERT_EQ(d.keys.size(), 1u);  // "git" does not match "git status"
    EXPECT_EQ(d.keys[0].key, "git status");
    EXPECT_EQ(d.ignored, 4);
    EXPECT_EQ(d.counted(), 8);
    EXPECT_EQ(d.hours[3], 9);
    EXPECT_EQ(ignored_line(d, list), "ignored: 4 commands (ls, git, cd)\n");
    EXPECT_EQ(table_rows(d, 15, {true, false}, zone), "      5   62.5%  git status\n  together: 62.5% of 8 commands\n");
    EXPECT_EQ(ignored_line(d, IgnoreList{}), "");
}

}  // namespace

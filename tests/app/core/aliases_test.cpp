// Alias files in the shells' syntaxes, and the suggestions and covered
// lines the tally makes of a history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aliases.h"

namespace {

// Each case is parsed on its own into a fresh vector, and the names and values must match in
// order, so one line may yield two aliases or none.
TEST(Aliases, FileSyntaxes) {
    struct Case {
        const char* line;
        std::vector<std::pair<std::string, std::string>> want;
    };
    // Unquoted words after an abbr name are joined with spaces, while --position takes the next
    // word as its argument, so "command" must not become the name.
    const Case cases[] = {
        {"alias gs='git status'", {{"gs", "git status"}}},
        {"alias ll=\"ls -la\" la=ls\\ -A", {{"ll", "ls -la"}, {"la", "ls -A"}}},
        {"alias -g G='| grep'", {{"G", "| grep"}}},
        {"  alias k=kubectl # comment", {{"k", "kubectl"}}},
        {"alias k kubectl", {{"k", "kubectl"}}},
        {"alias --save gp 'git push'", {{"gp", "git push"}}},
        {"abbr -a gco git checkout", {{"gco", "git checkout"}}},
        {"abbr --add --position command dc docker compose", {{"dc", "docker compose"}}},
        {"abbr gl 'git log --oneline'", {{"gl", "git log --oneline"}}},
        {"abbr -e gco", {}},
        {"alias", {}},
        {"alias x=", {}},
        {"export A=1", {}},
        {"# alias no='x'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<Alias> got;
        std::string error;
        // A line that defines nothing still parses: the result is true with an empty list.
        ASSERT_TRUE(parse_aliases(c.line, got, error));
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const Alias& a : got) pairs.emplace_back(a.name, a.value);
        EXPECT_EQ(pairs, c.want);
    }
    std::vector<Alias> got;
    std::string error;
    // A value is kept whole, however long.
    ASSERT_TRUE(parse_aliases("alias long='" + std::string(600, 'y') + " '", got, error));
    ASSERT_EQ(got.size(), 1u);
    // The input has a blank before its closing quote, and the value expected here lacks it.
    EXPECT_EQ(got[0].value, std::string(600, 'y'));
    // The explicit length 15 carries the bytes past the NUL, where a plain C string would stop.
    // The literal is split because E is a hex digit and would join the \x7f escape.
    EXPECT_FALSE(parse_aliases(std::string("alias a=b\n\0\x7f" "ELF", 15), got, error));
    EXPECT_EQ(error, "binary data (NUL bytes): not an alias file");
    // One byte over the limit, with no NUL, so only the size can refuse it.
    EXPECT_FALSE(parse_aliases(std::string(kMaxAliasFile + 1, 'a'), got, error));
    EXPECT_EQ(error, "more than 4 MB: not an alias file");
}

TEST(Aliases, SuggestionsAndCoveredLines) {
    AliasTally t({{"gs", "git status"}, {"k", "kubectl"}});
    for (int i = 0; i < 3; ++i) t.add("git status");
    t.add("git status -s");
    for (int i = 0; i < 4; ++i) t.add("kubectl get pods");
    for (int i = 0; i < 5; ++i) t.add("terraform plan -out x");
    t.add("terraform apply");
    t.add("terraform apply");
    for (int i = 0; i < 9; ++i) t.add("ls");  // too short to save anything
    const AliasAnswer a = t.finish();
    EXPECT_EQ(a.aliases, 2u);
    ASSERT_GE(a.suggestions.size(), 4u);
    // The line and its prefixes of up to three words, by characters saved:
    // 5 x 19, 5 x 17, 5 x 12, and "terraform" 7 x 7.
    EXPECT_EQ(a.suggestions[0].text, "terraform plan -out x");
    // The line has 21 characters and an alias is reckoned as 2, which leaves 19 saved per run.
    EXPECT_EQ(a.suggestions[0].saved, 5 * 19);
    EXPECT_EQ(a.suggestions[1].text, "terraform plan -out");
    EXPECT_EQ(a.suggestions[2].text, "terraform plan");
    EXPECT_EQ(a.suggestions[3].text, "terraform");
    // Five plan runs and two apply runs share this first word.
    EXPECT_EQ(a.suggestions[3].count, 7);
    for (const AliasSuggestion& s : a.suggestions) {
        // Commands that the alias k already covers must not be suggested again.
        EXPECT_NE(s.text.compare(0, 7, "kubectl"), 0) << s.text;
        EXPECT_NE(s.text, "ls");
    }
    ASSERT_EQ(a.covered.size(), 2u);
    EXPECT_EQ(a.covered[0].alias.name, "gs");
    // Three exact runs plus "git status -s", which counts because the alias covers its leading
    // words. Each saves 10 - 2 = 8 characters.
    EXPECT_EQ(a.covered[0].count, 4);
    EXPECT_EQ(a.covered[0].saved, 4 * 8);
    EXPECT_EQ(a.covered[1].alias.name, "k");
    EXPECT_EQ(a.covered[1].saved, 4 * 6);
}

}  // namespace

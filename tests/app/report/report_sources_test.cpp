// The richer sources' answers as text, JSON and CSV: present when asked
// and recorded, said absent when no counted command recorded the field,
// nothing at all when not asked.
#include <gtest/gtest.h>

#include <string>

#include "report_sources.h"

namespace {

// Checks the text, JSON and CSV answers against one fixed Analysis, built here afresh for each
// use. The flags in query.sources say what was asked, and the with_ counts say how many commands
// recorded it. Hosts are asked for but recorded by none, which has to read differently from not
// being asked at all. The three tests share these numbers, so a change here touches their expected
// strings.
Analysis sample() {
    Analysis a;
    a.total = 10;
    a.query.top = 1;
    SourceQuery& q = a.query.sources;
    q.failures = q.by_dir = q.by_host = true;
    SourceAnswers& s = a.sources;
    s.with_exit = 8;
    s.with_duration = 6;
    s.with_cwd = 10;
    s.with_host = 0;
    s.failures = {{"make", 4, 3}, {"git push", 2, 1}};
    s.failing_commands = {{"make test\nx", 2}};
    s.dirs = {{"/src", 7, {{"make", 4}, {"ls", 3}}}, {"/tmp", 3, {}}};
    return a;
}

TEST(ReportSources, Text) {
    // With query.top at 1, git push and /tmp are left out, while /src still lists both of its
    // keys. 3 failures in 4 runs make 75.0%, and the newline in the failing command shows as a
    // space.
    EXPECT_EQ(sources_text(sample()),
              "failures (exit status recorded for 8 of 10 commands):\n"
              "   runs  failed  share  command\n"
              "      4       3   75.0%  make\n"
              "commands that fail most:\n"
              "      2  make test x\n"
              "by directory (directory recorded for 10 of 10 commands):\n"
              "      7  /src\n"
              "             4  make\n"
              "             3  ls\n"
              "by host: no host recorded in these sources\n");
    Analysis none;
    EXPECT_EQ(sources_text(none), "");
    EXPECT_EQ(sources_json(none), "");
}

TEST(ReportSources, Json) {
    const std::string j = sources_json(sample());
    // The fragment begins with a comma because it continues an object that is already open.
    EXPECT_NE(j.find(",\n\"failures\": {\"with_exit\": 8, \"keys\": [\n  {\"key\": \"make\", \"runs\": 4, \"failed\": 3, "
                     "\"share\": 75.0},"),
              std::string::npos) << j;
    EXPECT_NE(j.find("\"commands\": [\n  {\"command\": \"make test\\u000ax\", \"failed\": 2}\n]}"), std::string::npos);
    // /tmp appears although query.top is 1: that limit does not shorten this list.
    EXPECT_NE(j.find("{\"dir\": \"/tmp\", \"count\": 3, \"keys\": []}"), std::string::npos);
    EXPECT_NE(j.find(",\n\"hosts\": null"), std::string::npos);
}

TEST(ReportSources, Csv) {
    std::string out;
    ASSERT_TRUE(sources_csv(sample(), "failures", out));
    EXPECT_EQ(out, "key,runs,failed,share\r\nmake,4,3,75.0\r\ngit push,2,1,50.0\r\n");
    out.clear();
    ASSERT_TRUE(sources_csv(sample(), "dirs", out));
    // One row for each key of a directory, with its count repeated; a directory without keys still
    // gets a row, its last two fields empty.
    EXPECT_EQ(out, "dir,count,key,key_count\r\n/src,7,make,4\r\n/src,7,ls,3\r\n/tmp,3,,\r\n");
    out.clear();
    EXPECT_FALSE(sources_csv(sample(), "table", out));
}

}  // namespace

// The richer sources' answers as text, JSON and CSV: present when asked
// and recorded, said absent when no counted command recorded the field,
// nothing at all when not asked.
#include <gtest/gtest.h>

#include <string>

#include "report_sources.h"

namespace {

Analysis sample() {
    Analysis a;
    a.total = 10;
    a.query.top = 1;
    SourceQuery& q = a.query.sources;
    q.failures = q.durations = q.by_dir = q.by_host = true;
    SourceAnswers& s = a.sources;
    s.with_exit = 8;
    s.with_duration = 6;
    s.with_cwd = 10;
    s.with_host = 0;
    s.failures = {{"make", 4, 3}, {"git push", 2, 1}};
    s.failing_commands = {{"make test\nx", 2}};
    s.durations = {{"make", 2, 61500000000LL, 1500000000LL, 60000000000LL}};
    s.dirs = {{"/src", 7, {{"make", 4}, {"ls", 3}}}, {"/tmp", 3, {}}};
    return a;
}

TEST(ReportSources, Text) {
    EXPECT_EQ(sources_text(sample()),
              "failures (exit status recorded for 8 of 10 commands):\n"
              "   runs  failed  share  command\n"
              "      4       3   75.0%  make\n"
              "commands that fail most:\n"
              "      2  make test x\n"
              "time spent (duration recorded for 6 of 10 commands):\n"
              "   runs      total     median    longest  command\n"
              "      2      1m01s       1.5s      1m00s  make\n"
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
    EXPECT_NE(j.find(",\n\"failures\": {\"with_exit\": 8, \"keys\": [\n  {\"key\": \"make\", \"runs\": 4, \"failed\": 3, "
                     "\"share\": 75.0},"),
              std::string::npos) << j;
    EXPECT_NE(j.find("\"commands\": [\n  {\"command\": \"make test\\u000ax\", \"failed\": 2}\n]}"), std::string::npos);
    EXPECT_NE(j.find("{\"key\": \"make\", \"runs\": 2, \"total_ns\": 61500000000, \"median_ns\": 1500000000, "
                     "\"longest_ns\": 60000000000}"),
              std::string::npos);
    EXPECT_NE(j.find("{\"dir\": \"/tmp\", \"count\": 3, \"keys\": []}"), std::string::npos);
    EXPECT_NE(j.find(",\n\"hosts\": null"), std::string::npos);
}

TEST(ReportSources, Csv) {
    std::string out;
    ASSERT_TRUE(sources_csv(sample(), "failures", out));
    EXPECT_EQ(out, "key,runs,failed,share\r\nmake,4,3,75.0\r\ngit push,2,1,50.0\r\n");
    out.clear();
    ASSERT_TRUE(sources_csv(sample(), "dirs", out));
    EXPECT_EQ(out, "dir,count,key,key_count\r\n/src,7,make,4\r\n/src,7,ls,3\r\n/tmp,3,,\r\n");
    out.clear();
    EXPECT_FALSE(sources_csv(sample(), "table", out));
}

TEST(ReportSources, DurationText) {
    const struct {
        long long ns;
        const char* text;
    } cases[] = {{0, "0ms"}, {999999999, "999ms"}, {1000000000, "1.0s"}, {59990000000LL, "59.9s"},
                 {60000000000LL, "1m00s"}, {3599000000000LL, "59m59s"}, {3600000000000LL, "1h00m"},
                 {90061000000000LL, "25h01m"}};
    for (const auto& c : cases) EXPECT_EQ(duration_text(c.ns), c.text) << c.ns;
}

}  // namespace

// The year in review in-process: every face (text, JSON, page, card) shows
// the same top keys and figures of one analysis of a real shell's history;
// and the model's own rules on small histories: the ignore list, ties in
// one second, a year with nothing in it, new and dropped keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "analyse.h"
#include "report_fmt.h"
#include "report_html.h"
#include "report_year.h"
#include "report_year_json.h"
#include "vxtest.h"
#include "year_card.h"

namespace {

class YearFaces : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }
    static Query year_query(long long year) {
        Query q;
        q.year = year;
        q.now = 1797811200;  // 2026-12-21
        return q;
    }
    static Analysis of_text(const std::string& text, long long year, const IgnoreList& ignore = {}) {
        Query q = year_query(year);
        q.files = {"history"};
        q.ignore = ignore;
        return analyse_text(q, text.data(), text.size());
    }
};

TEST_F(YearFaces, TextJsonPageAndCardShowTheSameYear) {
    Query q = year_query(2024);
    q.files = {vxtest::source_dir() + "/tests/fixtures/year/fish-year.history"};
    const Analysis a = analyse(q);
    ASSERT_TRUE(a.answered());
    ASSERT_TRUE(a.year);
    const YearReview& r = *a.year;
    ASSERT_EQ(r.top.size(), 10u);
    const std::string text = year_text(a, YearTextForm{}, system_zone());
    const std::string json = year_json(a, system_zone());
    const std::string page = html_page(a, nullptr, system_zone());
    std::vector<CardText> card;
    year_card(r, nullptr, &card);
    auto card_has = [&](const std::string& s) {
        for (const CardText& t : card)
            if (t.text == s) return true;
        return false;
    };
    using report_fmt::int_str;
    for (size_t i = 0; i < r.top.size(); ++i) {
        const YearKey& k = r.top[i];
        SCOPED_TRACE(k.key);
        const std::string count = int_str(k.count);
        const std::string share = year_words::tenths(report_fmt::percent_tenths(k.count, r.year.commands));
        EXPECT_NE(text.find(std::string(7 - count.size(), ' ') + count + "  " + std::string(5 - share.size(), ' ') + share + "%"),
                  std::string::npos);
        EXPECT_NE(json.find("{\"rank\": " + int_str(k.rank) + ", \"key\": \"" + k.key + "\", \"count\": " + count),
                  std::string::npos);
        EXPECT_NE(page.find("<td><code>" + k.key + "</code></td><td class=\"n\">" + count + "</td>"), std::string::npos);
        if (i < 5) {
            EXPECT_TRUE(card_has(k.key));
            EXPECT_TRUE(card_has(count));
        }
    }
    const std::string commands = int_str(r.year.commands);
    EXPECT_NE(text.find("  commands        " + std::string(9 - commands.size(), ' ') + commands), std::string::npos);
    EXPECT_NE(json.find("\"commands\": " + commands), std::string::npos);
    EXPECT_NE(page.find("<dt>commands</dt><dd>" + commands), std::string::npos);
    EXPECT_TRUE(card_has(commands + " commands"));
    EXPECT_TRUE(card_has(int_str(r.year.streak.days) + " days"));
    const int hour = year_words::busiest_of(r.year.hours, 24);
    EXPECT_TRUE(card_has(int_str(hour, 2, '0') + ":00"));
    EXPECT_NE(page.find("busiest hour " + int_str(hour, 2, '0') + ":00"), std::string::npos);
    // The time section: sessions, the longest and the latest night alike in every face.
    const YearTime& t = r.time;
    ASSERT_TRUE(t.computed);
    EXPECT_GT(t.sessions, 0);
    EXPECT_NE(t.latest_night, 0);
    const std::string sessions = year_words::sessions_text(t), longest = year_words::longest_session_text(t, system_zone()),
                      night = year_words::latest_night_text(t, system_zone());
    EXPECT_NE(text.find("  sessions        " + sessions + "\n  longest session " + longest + "\n  latest night    " + night + "\n"),
              std::string::npos);
    EXPECT_NE(json.find("\"sessions\": " + int_str(t.sessions) + ", \"session_gap_seconds\": 1800, \"longest_session_seconds\": " +
                        int_str(t.longest_session_seconds) + ", \"longest_session_start\": " + int_str(t.longest_session_start)),
              std::string::npos);
    EXPECT_NE(json.find("\"latest_night\": " + int_str(t.latest_night) + "}"), std::string::npos);
    EXPECT_NE(page.find("<dt>sessions</dt><dd>" + sessions + "</dd>\n<dt>longest session</dt><dd>" + longest +
                        "</dd>\n<dt>latest night</dt><dd>" + night + "</dd>"),
              std::string::npos);
    EXPECT_TRUE(card_has(int_str(t.sessions) + " sessions"));  // fish records no durations
}

TEST_F(YearFaces, ModelRules) {
    // 2024-03-01 12:00 UTC and on; 2023-06-01 12:00 UTC.
    const std::string h =
        "#1685620800\nold one\n#1685620801\nls\n"
        "#1709294400\nls -la\n#1709294400\ncd /\n#1709380800\nls\n#1709640000\nvim x\n#1709640000\nls\n";
    const Analysis a = of_text(h, 2024);
    ASSERT_TRUE(a.year);
    const YearReview& r = *a.year;
    EXPECT_TRUE(r.prev_reached);
    EXPECT_EQ(r.year.commands, 5);
    EXPECT_EQ(r.year.distinct, 3);
    // Of entries in one second, the first read begins the year and the last read ends it.
    EXPECT_EQ(r.year.first.key, "ls");
    EXPECT_EQ(r.year.last.key, "ls");
    EXPECT_EQ(r.year.streak.days, 2);  // 1 and 2 March
    EXPECT_EQ(r.year.gap.days, 2);     // 3 and 4 March
    EXPECT_EQ(r.year.busiest_count, 2);
    EXPECT_EQ(format_day(r.year.busiest_day), "2024-03-01");
    ASSERT_EQ(r.top.size(), 3u);
    EXPECT_EQ(r.top[0].key, "ls");
    EXPECT_EQ(r.top[0].prev_rank, 1);  // "ls" and "old" tie in 2023; key bytes order them
    EXPECT_EQ(r.top[1].key, "cd");
    EXPECT_EQ(r.top[1].prev_rank, 0);
    ASSERT_EQ(r.newcomers.size(), 2u);
    ASSERT_EQ(r.dropped.size(), 1u);
    EXPECT_EQ(r.dropped[0].key, "old");
    EXPECT_TRUE(r.time.computed);
    EXPECT_FALSE(r.time.recorded);
    EXPECT_EQ(r.time.sessions, 3);
    EXPECT_EQ(r.time.latest_night, 0);  // all in the day

    // An ignored key leaves every figure of the year, as of every answer.
    const IgnoreList ignore = IgnoreList::of({"ls"});
    const Analysis b = of_text(h, 2024, ignore);
    EXPECT_EQ(b.year->year.commands, 2);
    ASSERT_EQ(b.year->top.size(), 2u);
    EXPECT_EQ(b.year->top[0].key, "cd");

    // A year the history does not reach: nothing to show, nothing to compare.
    const Analysis c = of_text(h, 2020);
    EXPECT_EQ(c.year->year.commands, 0);
    EXPECT_FALSE(c.year->prev_reached);
    EXPECT_FALSE(c.year->year.first.known);
    EXPECT_TRUE(c.year->top.empty());
    EXPECT_NE(year_text(c, YearTextForm{}, system_zone()).find("No command of 2020 is in the history."),
              std::string::npos);
    // zsh's elapsed times, Berlin in winter (UTC+1): 05:59:59 is the night's
    // latest clock (06:00:00 is morning, 00:30 earlier in the night); a time
    // over a year is not believed; an ignored key's runs leave the time.
    const std::string z = ": 1704862799:100;make\n: 1704949200:50;cargo build\n: 1705102200:99999999999999;sleep 1\n"
                          ": 1705102300:7;ls\n";
    const Analysis e = of_text(z, 2024, ignore);
    ASSERT_TRUE(e.year);
    EXPECT_TRUE(e.year->time.recorded);
    EXPECT_EQ(e.year->time.spent_seconds, 150);
    EXPECT_EQ(e.year->time.latest_night, 1704862799);
    EXPECT_EQ(e.year->time.sessions, 3);
    EXPECT_EQ(of_text(": 1704862799:0;make\n: 1704949200:0;make\n", 2024).year->time.recorded, false);
    // The current year ends today.
    const Analysis d = of_text(h, 2026);
    EXPECT_EQ(d.year->year.days, 355);
}

}  // namespace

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
    EXPECT_FALSE(r.time.computed);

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
    // The current year ends today.
    const Analysis d = of_text(h, 2026);
    EXPECT_EQ(d.year->year.days, 355);
}

}  // namespace

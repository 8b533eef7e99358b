// The share card: its size, every text inside its box and the card even
// with the longest keys and counts, the theme's colours, a PNG.
#include <gtest/gtest.h>

#include "vx_theme.h"
#include "year_card.h"

namespace {

// Draws the card from made-up reviews and checks it through the list of texts it reports, its
// pixels and its PNG bytes. The tests vary the key and the count, which decide how wide the texts
// get, while the other figures stay fixed.
YearReview review_with(const std::string& key, long long count) {
    YearReview r;
    r.year.year = 2024;
    r.year.first_day = days_from_civil(2024, 1, 1);
    r.year.last_day = days_from_civil(2024, 12, 31);
    r.year.days = 366;
    r.year.commands = count * 6;
    r.year.active_days = 3;
    r.year.hours[15] = 4;
    r.year.weekdays[1] = 4;
    r.year.streak = DayRun{r.year.first_day, 2};
    // 1 and 2 January and 10 February: three active days, the first two being the streak of 2
    // above.
    r.year.day_counts = {{r.year.first_day, count}, {r.year.first_day + 1, 1}, {r.year.first_day + 40, 2}};
    for (int i = 0; i < 6; ++i) r.top.push_back(YearKey{key + std::to_string(i), count - i, i + 1, 0});
    return r;
}

TEST(YearCard, EveryTextStaysInItsBox) {
    const std::string long_key(300, 'x');
    // The last key starts with two three-byte characters, so the fitting also meets text where
    // bytes and characters differ in number.
    for (const YearReview& r : {review_with("ls", 12), review_with(long_key, 999999999999LL),
                                review_with("\xE6\x97\xA5\xE6\x9C\xAC" + long_key, 5)}) {
        std::vector<CardText> texts;
        const VxCanvas cv = year_card(r, nullptr, &texts);
        EXPECT_EQ(cv.width(), kCardWidth);
        EXPECT_EQ(cv.height(), kCardHeight);
        EXPECT_GE(texts.size(), 14u);  // title, figures, five keys and counts, three figures
        for (const CardText& t : texts) {
            SCOPED_TRACE(t.text);
            EXPECT_LE(t.width, t.box_width);
            EXPECT_GE(t.x, 24);
            EXPECT_LE(t.x + t.width, kCardWidth - 24);
            EXPECT_LE(t.y + t.height, kCardHeight - 24);
        }
    }
    std::vector<CardText> texts;
    year_card(review_with(long_key, 5), nullptr, &texts);
    bool cut = false;
    // These bytes are the UTF-8 ellipsis. Finding it shows that the 301-byte keys were shortened
    // visibly.
    for (const CardText& t : texts) cut = cut || t.text.find("\xE2\x80\xA6") != std::string::npos;
    EXPECT_TRUE(cut);
}

TEST(YearCard, DrawsInTheThemeAndEncodesAPng) {
    const YearReview r = review_with("git status", 12);
    for (const char* name : {"github-dark", "github-light", "dracula"}) {
        const VxTheme* t = vx_theme_by_name(name);
        ASSERT_NE(t, nullptr);
        const VxCanvas cv = year_card(r, t);
        // Pixel (2, 2) lies in the 24-pixel margin that the texts keep clear, so it shows the bare
        // background.
        EXPECT_EQ(cv.at(2, 2).r, t->bg[0]);
        EXPECT_EQ(cv.at(600, 30).g, t->surface[1]);
    }
    const std::vector<unsigned char> png = year_card_png(r, nullptr);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(year_card_png(r, nullptr), png);  // the same bytes every time
}

}  // namespace

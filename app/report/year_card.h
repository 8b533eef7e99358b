// The year's share card: a 1200x630 picture in the theme's colours with the
// year, its commands and active days, the top five keys with bars, the
// busiest hour and weekday, the longest streak and the calendar strip. It
// is drawn on the toolkit's memory canvas in its bitmap font, so the same
// bytes come out on every platform; every text is cut to its box with an
// ellipsis.
#ifndef CMDLENS_YEAR_CARD_H
#define CMDLENS_YEAR_CARD_H

#include <string>
#include <vector>

#include "vx_canvas.h"
#include "vx_theme.h"
#include "year_review.h"

constexpr int kCardWidth = 1200;
constexpr int kCardHeight = 630;

// One text the card drew, and the box it had.
struct CardText {
    std::string text;  // as drawn (fitted)
    int x = 0, y = 0, width = 0, height = 0;
    int box_width = 0;
};

// The card's picture; with `texts`, every text drawn and its box.
VxCanvas year_card(const YearReview& r, const VxTheme* theme, std::vector<CardText>* texts = nullptr);

// The card as a PNG file's bytes.
std::vector<unsigned char> year_card_png(const YearReview& r, const VxTheme* theme);

#endif

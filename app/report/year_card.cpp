// The share card's layout.
#include "year_card.h"

#include "report_calendar.h"
#include "report_fmt.h"
#include "report_year.h"
#include "vx_png.h"

using report_fmt::int_str;

namespace {

// Draws the share card at fixed pixel positions, from the background panel up to the calendar
// strip. Later shapes paint over earlier ones, so the panel comes first and each bar's track comes
// before its fill. Text goes through Card, which cuts it to its box and, if asked, records what
// was drawn; shapes go straight to the same canvas. year_card_png runs the same drawing and
// encodes the pixels.
const char* const kWeekdayLong[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Holds the canvas by value and the caller's list by pointer. The list may be null and must
// outlive the card.
struct Card {
    VxCanvas canvas;
    std::vector<CardText>* texts;

    // Text cut to `box` pixels; returns the width drawn.
    int text(int x, int y, const std::string& s, int scale, int box, Srgb c) {
        // The fitted string is both drawn and recorded, so a CardText tells what the picture
        // shows, not what was asked for.
        const std::string shown = VxCanvas::fit(s, scale, box);
        const int w = canvas.text(x, y, shown, scale, c);
        if (texts) texts->push_back(CardText{shown, x, y, w, VxCanvas::line_height(scale), box});
        return w;
    }
    // Right-aligned at `right`.
    void text_right(int right, int y, const std::string& s, int scale, int box, Srgb c) {
        // The cut comes before measuring: with the full string's width, a shortened text would
        // start too far left and end short of the right edge.
        const std::string shown = VxCanvas::fit(s, scale, box);
        text(right - VxCanvas::text_width(shown, scale), y, shown, scale, box, c);
    }
};

}  // namespace

VxCanvas year_card(const YearReview& r, const VxTheme* theme, std::vector<CardText>* texts) {
    const VxTheme& t = theme ? *theme : kVxThemes[0];
    const Srgb bg = vx_srgb(t.bg), fg = vx_srgb(t.fg), surface = vx_srgb(t.surface), accent = vx_srgb(t.accent),
               muted = vx_srgb(t.muted), border = vx_srgb(t.border);
    Card card{VxCanvas(kCardWidth, kCardHeight, bg), texts};
    // Entries left from an earlier card are dropped, so the list describes this picture alone.
    if (texts) texts->clear();
    VxCanvas& cv = card.canvas;
    const YearSide& y = r.year;

    cv.fill_rounded(24, 24, kCardWidth - 48, kCardHeight - 48, 24, surface);
    cv.fill_rect(56, 56, 8, 100, accent);

    // The title and the year's two figures.
    card.text(84, 56, "cmdlens", 2, 300, muted);
    card.text(84, 92, int_str(y.year) + " in the shell", 4, 640, fg);
    card.text_right(1144, 56, int_str(y.commands) + (y.commands == 1 ? " command" : " commands"), 3, 420, fg);
    card.text_right(1144, 120, int_str(y.active_days) + " of " + int_str(y.days) + " days active", 2, 420, muted);
    // The sessions and the time spent, where they are known, in the line below.
    if (r.time.computed && r.time.sessions > 0)
        card.text_right(1144, 152,
                        int_str(r.time.sessions) + (r.time.sessions == 1 ? " session" : " sessions") +
                            (r.time.recorded ? ", " + year_words::span_text(r.time.spent_seconds) + " spent" : std::string()),
                        2, 420, muted);

    // The top five with bars.
    card.text(56, 190, "top commands", 2, 500, muted);
    // The first key's count sets the scale, so r.top must come with its highest count first; a
    // larger count further down would draw a bar beyond its 200-pixel track.
    const long long max = r.top.empty() ? 0 : r.top[0].count;
    for (size_t i = 0; i < r.top.size() && i < 5; ++i) {
        const YearKey& k = r.top[i];
        const int row = 234 + static_cast<int>(i) * 44;
        card.text(56, row, k.key, 2, 252, fg);
        // Multiplying before the integer division keeps the fraction: a count of 100 against a
        // maximum of 400 gives 50 pixels, where dividing first would give 0.
        const int bar = max > 0 ? static_cast<int>(k.count * 200 / max) : 0;
        cv.fill_rect(316, row + 4, 200, 28, border);
        // A bar that rounds down to 0 still gets one pixel.
        cv.fill_rect(316, row + 4, bar > 0 ? bar : 1, 28, accent);
        card.text_right(640, row, int_str(k.count), 2, 110, fg);
    }
    if (r.top.empty()) card.text(56, 234, "no commands", 2, 584, muted);

    // The rhythm and the streak.
    const int h = year_words::busiest_of(y.hours, 24), w = year_words::busiest_of(y.weekdays, 7);
    struct Figure {
        const char* label;
        std::string value;
    } figures[] = {
        {"busiest hour", h < 0 ? "-" : int_str(h, 2, '0') + ":00"},
        {"busiest weekday", w < 0 ? "-" : kWeekdayLong[w]},
        {"longest streak", int_str(y.streak.days) + (y.streak.days == 1 ? " day" : " days")},
    };
    for (int i = 0; i < 3; ++i) {
        const int top = 190 + i * 88;
        card.text(700, top, figures[i].label, 2, 444, muted);
        card.text(700, top + 36, figures[i].value, 2, 444, fg);
    }

    // The calendar strip: a column a week, Monday on top.
    DayRange range;
    range.first = y.first_day;
    // The range includes both ends, hence the minus 1. A year with no days counts as one day, so
    // the range never ends before it starts.
    range.last = y.first_day + (y.days > 0 ? y.days : 1) - 1;
    const std::vector<CalendarDay> grid = calendar_days(y.day_counts, range);
    const int cell = 14, gap = 6, left = 56, top = 470;
    for (size_t i = 0; i < grid.size(); ++i) {
        // Days outside the range are skipped but keep their index, so the other days stay in the
        // right column and row.
        if (!grid[i].in_range) continue;
        // Seven entries make a column: index 10 lands in column 1, row 3, a Thursday.
        const int col = static_cast<int>(i / 7), row = static_cast<int>(i % 7);
        // Level 0 takes the plain border colour; higher levels mix in the accent in steps of a
        // quarter.
        const Srgb c = grid[i].level == 0 ? border : vx_mix(border, accent, grid[i].level, 4);
        cv.fill_rounded(left + col * (cell + gap) + 6, top + row * (cell + 2), cell, cell, 3, c);
    }
    return cv;
}

std::vector<unsigned char> year_card_png(const YearReview& r, const VxTheme* theme) {
    const VxCanvas cv = year_card(r, theme);
    std::vector<unsigned char> png;
    std::string error;
    vx_encode_png_rgb(cv.width(), cv.height(), cv.rgb(), png, error);
    return png;
}

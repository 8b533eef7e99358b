// The year in review as terminal text: a boxed title, then the sections in
// order (the year's totals against the year before, its first and last
// command, the top ten with share bars and rank changes, months, weekdays
// and hours with the busiest day, the streak and the gap, time spent and
// sessions, the calendar), each with its figures and one plain sentence.
// The pieces of wording are shared with the HTML page and the card.
#ifndef CMDLENS_REPORT_YEAR_H
#define CMDLENS_REPORT_YEAR_H

#include <string>

#include "analysis.h"
#include "report_time.h"
#include "year_review.h"

struct YearTextForm {
    bool unicode = false;   // box lines, block bars and arrows; else ASCII
    bool color = false;     // ANSI colours
    bool terminal = false;  // keys as terminal_text shows them
};

// The whole review of an answered analysis that holds one.
std::string year_text(const Analysis& a, const YearTextForm& form, const LocalZone& zone);

// The wording the faces share.
namespace year_words {

// "+12.3%", "-4.0%"; "" when the year before has nothing to compare with.
std::string change(long long now, long long before);
// "45.6" from tenths.
std::string tenths(long long t);
// The section sentences.
std::string totals_sentence(const YearReview& r);
std::string moments_sentence(const YearReview& r, const LocalZone& zone);
std::string top_sentence(const YearReview& r);
std::string rhythm_sentence(const YearReview& r);
std::string days_sentence(const YearReview& r);
std::string time_sentence(const YearReview& r, const LocalZone& zone);
std::string calendar_sentence(const YearReview& r);
// "2024-03-05 14:07" of an instant; "-" when unknown.
std::string local_minute(const LocalZone& zone, long long t);
// The busiest hour (0..23), weekday (0 = Monday) and month (0 = January)
// of a year, the earliest of equals; -1 when the year has no command.
int busiest_of(const long long* v, int n);
// The time section's figures as text, HTML and the card show them:
// "12 h 05 min" (spent; "not recorded"), "412 (gap 30 min)" (sessions),
// "3 h 20 min from 2024-03-02 14:05, 210 commands" (the longest; "none"),
// "04:52 on 2024-06-01" (the latest night; "none").
std::string span_text(long long seconds);
std::string spent_text(const YearTime& t);
std::string sessions_text(const YearTime& t);
std::string longest_session_text(const YearTime& t, const LocalZone& zone);
std::string latest_night_text(const YearTime& t, const LocalZone& zone);
// "3 days (2024-01-02 .. 2024-01-04)", "none".
std::string run_text(const DayRun& r);
// "new", "=", "up 2", "down 1" (ASCII) or "▲2", "▼1" (Unicode).
std::string rank_change(const YearKey& k, bool prev_reached, bool unicode);

}  // namespace year_words

// Whether the environment's locale (LC_ALL, else LC_CTYPE, else LANG)
// names UTF-8.
bool locale_is_utf8();

#endif

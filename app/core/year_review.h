// The year in review: one local calendar year and the one before it,
// gathered in the same read of the history (an entry sink beside the
// scan), with the figures every face of the review shows.
#ifndef CMDLENS_YEAR_REVIEW_H
#define CMDLENS_YEAR_REVIEW_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entry_sink.h"
#include "report_ignore.h"
#include "report_time.h"
#include "sessions.h"

// One key of a year's ranking.
struct YearKey {
    std::string key;
    long long count = 0;
    int rank = 0;       // 1 = the year's most used
    int prev_rank = 0;  // its rank the year before; 0: not used then
};

// A command the year began or ended with.
struct YearMoment {
    bool known = false;
    long long t = 0;  // epoch seconds
    std::string key;
};

// A run of days: `days` long from day number `first`; days == 0: none.
struct DayRun {
    long long first = 0;
    long long days = 0;
};

// One local calendar year's figures.
struct YearSide {
    long long year = 0;
    long long first_day = 0;  // day numbers of 1 January and 31 December
    long long last_day = 0;
    long long start = 0;      // epoch seconds of its first and last instant
    long long end = 0;
    long long commands = 0;
    long long distinct = 0;   // keys used at least once
    long long active_days = 0;
    long long days = 0;       // the days of the year counted (up to today in the current year)
    YearMoment first, last;
    std::vector<YearKey> ranking;  // every key used, most used first (then key bytes); ignored keys left out
    long long hours[24] = {};
    long long weekdays[7] = {};    // Monday first
    long long months[12] = {};
    std::map<long long, long long> day_counts;  // local day number to commands
    long long busiest_day = 0;     // valid when busiest_count > 0; ties go to the earliest
    long long busiest_count = 0;
    DayRun streak;                 // the longest run of active days (the earliest of equals)
    DayRun gap;                    // the longest run of idle days between two active ones

    // commands per active day in tenths, rounded half up; 0 without one.
    long long per_active_day_tenths() const;
};

// The year's time spent (zsh's elapsed fields, by the durations' rules: a
// file whose every elapsed time is 0 recorded none, and a time over a year
// is not believed) and its sessions (by the session gap).
struct YearTime {
    bool computed = false;     // false: not computed; the fields below mean nothing
    bool recorded = false;     // some file recorded durations for the year (zsh's extended history)
    long long spent_seconds = 0;
    long long sessions = 0;
    long long session_gap = 0;  // seconds
    long long longest_session_seconds = 0;
    long long longest_session_start = 0;  // epoch seconds; 0 without a session
    long long longest_session_commands = 0;
    // The command latest in the night (local 00:00 to 05:59) by its
    // clock time, the first read of equals; 0: none.
    long long latest_night = 0;
};

struct YearReview {
    YearSide year;   // the year asked for
    YearSide prev;   // the year before
    bool prev_reached = false;     // the history holds commands of the previous year
    std::vector<YearKey> top;      // the year's top ten, with their rank the year before
    std::vector<YearKey> newcomers;  // of the top, keys not used the year before
    std::vector<YearKey> dropped;    // of the previous year's top ten, keys not used this year
    YearTime time;
};

constexpr int kYearTop = 10;

// The first year a review can be asked for, and the last.
constexpr long long kFirstReviewYear = 1971;
constexpr long long kLastReviewYear = 9999;

// The instants from the first of `year - 1` to the last of `year` in the
// zone: the window the scan reads for a review. False when the zone cannot
// place them.
bool year_window(long long year, const LocalZone& zone, TimeWindow& window);

// The sink a review's scan feeds, and the review it makes of it.
class YearCollector : public EntrySink {
public:
    // `today`: the local day number of now; the current year's days end
    // there. `gap`: the session gap in seconds.
    YearCollector(long long year, long long today, const LocalZone& zone, long long gap = kDefaultSessionGap);
    ~YearCollector() override;

    void entries(const int* keys, const long long* times, const long long* elapsed, size_t n) override;
    bool wants_runs() const override { return true; }
    // After each file: its durations count when one of them is not 0.
    void end_file();

    // The review (once), with the keys' text read from the scan's table of
    // `nkeys` keys (`name` gives the key at a table place) and the ignored
    // keys left out of the rankings.
    template <class Name>
    YearReview finish(Name name, size_t nkeys, const IgnoreList& ignore) const {
        std::vector<std::string> names(nkeys);
        for (size_t i = 0; i < names.size(); ++i) names[i] = name(static_cast<int>(i));
        return make(names, ignore);
    }

private:
    YearReview make(const std::vector<std::string>& names, const IgnoreList& ignore) const;
    void night(long long t, int hour);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<long long> counts_[2];  // per table place: [0] the year before, [1] the year
};

// The year a `--year` value names: four digits from kFirstReviewYear to
// kLastReviewYear. False otherwise.
bool parse_review_year(const std::string& text, long long& year);

#endif

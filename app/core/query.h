// What a report can be asked for: the files and their format, the window
// of time, the keys left out, the table's length and which answers. The
// console reads one from its arguments, the window from its widgets; both
// hand it to analyse().
#ifndef CMDLENS_QUERY_H
#define CMDLENS_QUERY_H

#include <string>
#include <vector>

#include "history_format.h"
#include "report_ignore.h"
#include "report_time.h"

// The answers beyond the table and its counts. The hours are always
// counted (they cost nothing beside the scan); the rest is gathered only
// when asked for, which keeps the plain report fast.
struct Answers {
    bool by_hour = false;     // the hour chart
    bool by_weekday = false;  // the weekday chart
    bool calendar = false;    // the grid of days and its figures
    bool first_last = false;  // each key's first and last use
    bool share = false;       // each listed key's share of the counted commands
    bool days = false;        // the counts per day even with no chart of them (JSON, CSV, the window's chart)

    bool need_days() const { return days || by_weekday || calendar; }
};

struct Query {
    std::vector<std::string> files;  // read one after another into one report ("-": standard input)
    Shell shell = Shell::kAuto;      // kAuto: each file's own first lines and name
    TimeWindow window;               // none: every command counts
    IgnoreList ignore;               // keys left out of the table
    int top = 15;                    // table rows a report lists (JSON and CSV list them all)
    Answers answers;
    long long now = 0;               // when it is asked (epoch seconds): the calendar ends that day
    long long year = 0;              // a review of that local year and the one before (0: none); reads only those two
};

#endif

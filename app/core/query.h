// What a report can be asked for: the files and their format, the window
// of time, the keys left out, the table's length and which answers. The
// console reads one from its arguments, the window from its widgets; both
// hand it to analyse().
#ifndef CMDLENS_QUERY_H
#define CMDLENS_QUERY_H

#include <string>
#include <vector>

#include "aliases.h"
#include "history_format.h"
#include "report_ignore.h"
#include "report_time.h"
#include "source_query.h"
#include "sessions.h"
#include "smart_keys.h"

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

    // The answers read entry by entry (see entry_answers.h).
    bool doctor = false;      // how far to trust each file
    bool durations = false;   // time spent, from zsh's elapsed field
    bool sessions = false;    // sessions and active time per local day
    KeyRule keys = KeyRule::kDefault;  // how a command line becomes its key
    bool segments = false;    // every command of a pipeline or list counts
    long long session_gap = kDefaultSessionGap;  // seconds
    std::string subcommands;  // the user's own subcommand tools (CMDLENS_SUBCOMMANDS)
    bool compare = false;     // each key's count in two windows
    std::string compare_a_name, compare_b_name;  // as given
    TimeWindow compare_a, compare_b;
    bool suggest_aliases = false;  // lines and prefixes worth an alias
    std::string aliases_path;      // --aliases FILE, read by the caller into `aliases`
    std::vector<Alias> aliases;    // the user's own
};

struct Query {
    std::vector<std::string> files;  // read one after another into one report ("-": standard input)
    Shell shell = Shell::kAuto;      // kAuto: each file's own first lines and name
    TimeWindow window;               // none: every command counts
    IgnoreList ignore;               // keys left out of the table
    int top = 15;                    // table rows a report lists (JSON and CSV list them all)
    Answers answers;
    long long now = 0;               // when it is asked (epoch seconds): the calendar ends that day
    SourceQuery sources;             // the richer sources' answers, filters and labels
    bool top_given = false;          // an explicit -n: JSON and CSV list only the top rows too
    long long year = 0;              // a review of that local year and the one before (0: none); reads only those two
};

#endif

// Every answer to one Query, owned by the call that made it: the table in
// report order, the hour, weekday and day counts, the totals, what was read
// from which file, and how the analysis ended. Every writer (text, JSON,
// CSV) and the window read only this, so none of them sees the scanner.
#ifndef CMDLENS_ANALYSIS_H
#define CMDLENS_ANALYSIS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "history_format.h"
#include "query.h"
#include "source_answers.h"
#include "compare.h"
#include "doctor.h"
#include "durations.h"
#include "sessions.h"
#include "year_review.h"

struct KeyData {
    std::string key;       // as the report shows it ("git status")
    long long count = 0;
    long long first = 0;   // epoch seconds of the first timed use; 0 = never timed
    long long last = 0;    // epoch seconds of the last timed use; 0 = never timed
};

// One file of the query as the scan met it.
struct FileRead {
    std::string path;
    Shell shell = Shell::kAuto;  // the format it was read as
    long long bytes = 0;         // of its bytes, how many the scan got through
    long long commands = 0;      // the commands it added inside the window
};

struct Analysis {
    Query query;                 // the question answered
    std::vector<FileRead> reads; // the files read so far, in order
    // The table, in report order (higher count first, then key bytes),
    // without the ignored keys.
    std::vector<KeyData> keys;
    long long total = 0;             // commands counted (inside the window)
    long long with_ts = 0;           // of those, with a timestamp
    long long untimed_left_out = 0;  // left out by a window for lack of time
    long long ignored = 0;           // of `total`, left out of the table by the ignore list
    long long outside_window = 0;    // timed commands a window left out
    long long hours[24] = {};        // per local hour
    long long weekdays[7] = {};      // per local weekday, Monday first
    // Per local day: days since 1970-01-01 in local calendar terms (see
    // day_number in report_time.h) to count. Only days inside the window,
    // and only when the query's answers need them.
    std::map<long long, long long> days;
    SourceAnswers sources;  // failures, durations, directories, hosts

    // How it ended: 0 when it holds the answers, 1 when a file could not
    // be read (`errors` says which and why; the counts are then not a
    // report). A cancelled analysis holds no answers either.
    int status = 0;
    bool cancelled = false;
    std::vector<std::string> errors;
    // The year in review when the query asks for one (null otherwise).
    std::shared_ptr<const YearReview> year;

    // Why the counts are lower bounds ("": they are exact counts).
    std::string lower_bound;
    // The answers read entry by entry, when asked (see entry_answers.h).
    std::vector<DoctorFile> doctor;
    DurationAnswer durations;
    SessionAnswer sessions;
    CompareAnswer compare;
    AliasAnswer aliases;
    long long command_lines = 0;  // with segments: the lines the table's commands came from

    bool answered() const { return status == 0 && !cancelled; }
    // The commands the table's shares are taken of: ignored ones are out.
    long long counted() const { return total - ignored; }
    // Every command the files hold, inside the window or not.
    long long read() const { return total + untimed_left_out + outside_window; }
};

#endif

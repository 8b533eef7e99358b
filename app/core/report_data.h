// What one streaming pass over the history files produces for the report
// answers beyond the plain table: per key first and last use, per local hour,
// weekday and day counts, and the totals the window and the ignore list need.
// Every report module reads only this, so they never see the scanner.
#ifndef CMDLENS_REPORT_DATA_H
#define CMDLENS_REPORT_DATA_H

#include <map>
#include <string>
#include <vector>

struct KeyData {
    std::string key;       // as the report shows it ("git status")
    long long count = 0;
    long long first = 0;   // epoch seconds of the first timed use; 0 = never timed
    long long last = 0;    // epoch seconds of the last timed use; 0 = never timed
};

struct ReportData {
    std::vector<std::string> files;  // files read, in the order given
    // The table, in report order (higher count first, then key bytes).
    std::vector<KeyData> keys;
    long long total = 0;             // commands counted (inside the window)
    long long with_ts = 0;           // of those, with a timestamp
    long long untimed_left_out = 0;  // left out by a window for lack of time
    long long ignored = 0;           // of `total`, left out of the table by --ignore
    long long hours[24] = {};        // per local hour
    long long weekdays[7] = {};      // per local weekday, Monday first
    // Per local day: days since 1970-01-01 in local calendar terms (see
    // day_number in report_time.h) to count. Only days inside the window.
    std::map<long long, long long> days;

    // The commands the table's shares are taken of: ignored ones are out.
    long long counted() const { return total - ignored; }
};

#endif

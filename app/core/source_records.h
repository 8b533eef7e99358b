// Commands read one at a time from the sources that record more than a
// line of text (PowerShell and nushell files, the atuin and nushell
// databases): each keyed and counted as the scanner counts a line, with
// its exit status, duration, directory and host kept where the source has
// them, for the answers a plain history cannot give.
#ifndef CMDLENS_SOURCE_RECORDS_H
#define CMDLENS_SOURCE_RECORDS_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "source_answers.h"

class DurationTally;

struct Query;
struct Analysis;

// One command as a source recorded it. A view with a null data() is a
// field the source does not have (an empty one it has but left empty).
struct SourceRecord {
    std::string_view text;       // the whole command
    long long time = 0;          // epoch seconds; 0: none
    bool has_duration = false;
    long long duration_ns = 0;
    bool has_exit = false;
    long long exit = 0;
    std::string_view cwd;
    std::string_view host;
};

// How a source's commands are keyed: the first word of the first line
// that has one (with the second for the tools that take a subcommand), or
// PowerShell's rule (a word also ends at `;`, `|` or `(`).
enum class RecordKeyRule { kPlain, kPowerShell };

// The key of `text` by `rule`, cut at 511 bytes; empty when the text has
// no word. `scratch` may hold it.
std::string_view record_key(std::string_view text, RecordKeyRule rule, std::string& scratch);

// Whether `cwd` lies in the subtree `dir` (either separator; a trailing
// one on `dir` ignored).
bool in_directory(std::string_view cwd, std::string_view dir);

// Everything the records of one analysis add up to. Not shared between
// analyses: each owns its own.
class RecordTally {
public:
    explicit RecordTally(const Query& query);
    ~RecordTally();
    RecordTally(const RecordTally&) = delete;
    RecordTally& operator=(const RecordTally&) = delete;

    // Starts a source: its label stands for the host of records without one.
    void begin_source(const std::string& label);
    // Adds one record keyed by `rule`; returns whether it was counted
    // (inside the window, the --dir and --host filters, not a duplicate).
    bool add(const SourceRecord& r, RecordKeyRule rule);
    // Counts a key of a file the scanner read (no record), for --by-host:
    // `count` commands of `key` under the source's label.
    void add_host_key(const std::string& host, const std::string& key, long long count);

    // Takes in what another tally of the same query counted (a part of a
    // source read on another thread): the sum is the same whatever the
    // parts. Not for --dedupe, whose parts depend on each other.
    void absorb(RecordTally& part);
    // A fresh tally of the same query and the current source's label.
    std::unique_ptr<RecordTally> part() const;

    const Query& query() const;
    long long counted() const;
    bool empty() const;
    // Merges the counts into the analysis (before the ignore list is
    // applied) and fills its source answers.
    void merge_into(Analysis& a);
    // Hands the recorded runs' lengths to the one answer of time spent.
    void feed_durations(DurationTally& t);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

#endif

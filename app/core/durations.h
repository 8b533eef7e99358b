// Time spent per command: zsh's elapsed field (`: start:elapsed;`, whole
// seconds) and the lengths the databases record (atuin's, nushell's), all
// held in nanoseconds.
#ifndef CMDLENS_DURATIONS_H
#define CMDLENS_DURATIONS_H

#include <string>
#include <unordered_map>
#include <vector>

struct KeyDuration {
    std::string key;
    long long runs = 0;
    long long total = 0;    // nanoseconds
    long long median = 0;   // nanoseconds (the lower middle of an even count)
    long long longest = 0;  // nanoseconds
};

struct LongRun {
    std::string command;  // the entry's first line
    long long start = 0;  // epoch seconds
    long long elapsed = 0;  // nanoseconds
};

struct DurationAnswer {
    long long runs = 0;                       // entries whose elapsed time counts
    std::vector<KeyDuration> keys;            // higher total first, then key bytes
    std::vector<LongRun> longest;             // the ten longest runs, longest first
    std::vector<std::string> all_zero_files;  // files whose every elapsed time is 0: unknown, not zero
    std::vector<std::string> untimed_files;   // files with no elapsed field at all
    long long unbelievable = 0;               // elapsed times over a year, left out
};

// Gathers the runs file by file; a file whose runs all took 0 seconds
// adds none (zsh's INC_APPEND_HISTORY writes 0 before the command ends).
class DurationTally {
public:
    void begin_file(const std::string& path);
    // A counted entry with its key and elapsed field (seconds).
    void run(const std::string& key, const std::string& command, long long start, long long elapsed);
    void end_file();
    // A database's runs of one key, each of a recorded length (ns), and
    // one of its longest runs.
    void recorded(const std::string& key, const std::vector<long long>& ns);
    void recorded(const std::string& key, std::vector<long long>&& ns);
    void recorded_long(const LongRun& r);
    // A history file whose runs were gathered apart (the scan's) and join
    // by recorded(): one without an elapsed field (`any_field` false) or
    // with every one 0 is named so; `n` times over a year were left out.
    void scanned_file(const std::string& path, bool any_field, bool any_nonzero);
    void add_unbelievable(long long n) { a_.unbelievable += n; }
    // Adds the runs of a later piece of the same file, read by `part`
    // (begun on the file and not ended).
    void absorb(const DurationTally& part);
    DurationAnswer answer();

private:
    size_t key_index(const std::string& key);
    struct Run {
        size_t key;
        long long elapsed;
    };
    std::string path_;
    bool any_field_ = false;
    bool any_nonzero_ = false;
    std::vector<Run> file_runs_;
    std::vector<LongRun> file_longest_;
    std::unordered_map<std::string, size_t> index_;
    std::vector<std::string> names_;
    std::vector<std::vector<long long>> per_key_;
    std::vector<LongRun> longest_;
    DurationAnswer a_;
};

// Keeps the ten longest of `v` (longest first) with `r` added.
void keep_longest_run(std::vector<LongRun>& v, const LongRun& r);

#endif

// Time spent per command, from zsh's elapsed field (`: start:elapsed;`).
#ifndef CMDLENS_DURATIONS_H
#define CMDLENS_DURATIONS_H

#include <string>
#include <unordered_map>
#include <vector>

struct KeyDuration {
    std::string key;
    long long runs = 0;
    long long total = 0;    // seconds
    long long median = 0;   // seconds (the lower middle of an even count)
    long long longest = 0;  // seconds
};

struct LongRun {
    std::string command;  // the entry's first line
    long long start = 0;  // epoch seconds
    long long elapsed = 0;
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
    // A counted entry with its key and elapsed field.
    void run(const std::string& key, const std::string& command, long long start, long long elapsed);
    void end_file();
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

#endif

// The answers that read a history entry by entry (the doctor, the alias
// suggestions, and tables, durations and compare by another key rule or of
// every segment; scan_answers.h gives the rest from the scan): each
// file is read into memory once, counted there by the scanner and walked
// by the entry reader, so standard input works as a file does.
#ifndef CMDLENS_ENTRY_ANSWERS_H
#define CMDLENS_ENTRY_ANSWERS_H

#include <memory>
#include <string>
#include <vector>

#include "analysis.h"
#include "cancel.h"
#include "command_table.h"
#include "query.h"
#include "scanner.h"

// Whether the query asks for anything the entry reader gives.
bool wants_entries(const Query& q);

class EntryAnswers {
public:
    // A file of `piece_bytes` or more is read by several threads (tests
    // make it small to cut small histories).
    explicit EntryAnswers(const Query& q, size_t piece_bytes = 4 << 20);
    ~EntryAnswers();
    EntryAnswers(const EntryAnswers&) = delete;
    EntryAnswers& operator=(const EntryAnswers&) = delete;

    // scan_file's work for one file, and the entries' answers of it.
    ScanEnd scan(Stats& st, const std::string& path, const ScanSettings& settings, const CancelToken& cancel,
                 ScanFacts& facts, std::string& error);
    // The same for a history in memory.
    // `by_name`: the format may be told by the path's name, as for a file;
    // `as`: the format, when it is not the query's.
    void scan_memory(Stats& st, const std::string& path, const char* data, size_t size, const ScanSettings& settings,
                     ScanFacts& facts, bool by_name = false, Shell as = Shell::kAuto);
    // Puts the answers into `a`, whose table and counts the scans made.
    void finish(Analysis& a);
    // The tally of time spent, which the databases' runs join (null: not asked).
    DurationTally* durations();

    struct State;

private:
    std::unique_ptr<State> s_;
    size_t piece_bytes_;
};

// Standard input read whole, as scan_file reads "-" (`entries`, may be
// null, gets its entries): a `history` or `fc -l` listing on it is read as
// the history it shows (see history_listing.h). For a query whose format
// is not given.
ScanEnd scan_standard_input(Stats& st, EntryAnswers* entries, const ScanSettings& settings, const CancelToken& cancel,
                            ScanFacts& facts, std::string& error);

// Why the counts of the files read are lower bounds ("" when they are not):
// a fish history, or a bash or zsh one whose start holds no line twice.
// Reads the first bytes of each bash or zsh file again (not standard input).
std::string lower_bound_of(const std::vector<FileRead>& reads);

#endif

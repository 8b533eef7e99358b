// The answers that need each entry's time, not its text: time spent (zsh's
// elapsed field), sessions and the comparison of two windows, gathered
// from the scanner's entries in its one pass (an entry sink), keyed by the
// table's default keys.
#ifndef CMDLENS_SCAN_ANSWERS_H
#define CMDLENS_SCAN_ANSWERS_H

#include <memory>
#include <string>
#include <vector>

#include "analysis.h"
#include "durations.h"
#include "entry_queue.h"
#include "entry_sink.h"
#include "query.h"

// Whether the scan's entries give the query's durations and its compare:
// they do under the default key rule (other rules need the line's text).
bool scan_gives_keyed_answers(const Query& q);
// Whether the query asks for anything ScanAnswers gives.
bool wants_scan_answers(const Query& q);

class ScanAnswers : public EntrySink {
public:
    explicit ScanAnswers(const Query& q);
    ~ScanAnswers() override;

    void entries(const int* keys, const long long* times, const long long* elapsed, size_t n) override;
    bool wants_runs() const override;
    void run_text(size_t back, const char* text, size_t n) override;

    // Around each history file the scan reads: durations count file by
    // file (a file whose every elapsed time is 0 recorded none). False from
    // end_file when memory ran out on the answers' threads: the answers
    // then lack some of the file's entries.
    void begin_file(const std::string& path);
    bool end_file();

    // Names the keys by the scan's table of `nkeys` keys (`name` gives the
    // key at a table place), before the table is sorted; the durations'
    // tally then holds the files' runs, for the databases' runs to join.
    template <class Name>
    void settle(Name name, size_t nkeys) {
        std::vector<std::string> names(nkeys);
        for (size_t i = 0; i < names.size(); ++i) names[i] = name(static_cast<int>(i));
        settle_names(names);
    }
    // The durations' tally (null: not gathered here).
    DurationTally* durations();
    // Puts the answers into `a`.
    void finish(Analysis& a);

    struct State;

private:
    void settle_names(const std::vector<std::string>& names);
    bool drain();
    std::unique_ptr<State> s_;
    std::unique_ptr<State> t_;  // the sessions, beside durations or compare: a thread of their own
    std::unique_ptr<EntryQueue> queue_, t_queue_;  // before the states go, their threads are done
};

// Two sinks fed the same entries (a year review beside the answers).
class SinkPair : public EntrySink {
public:
    SinkPair(EntrySink& a, EntrySink& b) : a_(a), b_(b) {}
    void entries(const int* keys, const long long* times, const long long* elapsed, size_t n) override {
        a_.entries(keys, times, a_.wants_runs() ? elapsed : nullptr, n);
        b_.entries(keys, times, b_.wants_runs() ? elapsed : nullptr, n);
    }
    bool wants_runs() const override { return a_.wants_runs() || b_.wants_runs(); }
    void run_text(size_t back, const char* text, size_t n) override {
        if (a_.wants_runs()) a_.run_text(back, text, n);
        if (b_.wants_runs()) b_.run_text(back, text, n);
    }

private:
    EntrySink& a_;
    EntrySink& b_;
};

#endif

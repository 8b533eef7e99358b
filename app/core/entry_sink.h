// A reader of every counted entry's key and time, in the order the scan
// folds them: what an answer needs beyond the table's totals (the counts
// of a key inside one part of the window, say) without a second read.
#ifndef CMDLENS_ENTRY_SINK_H
#define CMDLENS_ENTRY_SINK_H

#include <cstddef>

class EntrySink {
public:
    virtual ~EntrySink() = default;
    // `n` entries: keys[i] is the entry's place in the statistics' table
    // (insertion order, before any sort), times[i] its epoch seconds (0:
    // none; a windowed scan lets in timed entries only). `elapsed` is null
    // unless the sink wants runs and the history is zsh's; then elapsed[i]
    // is the entry's elapsed field by zsh_elapsed's rule, kNoElapsed when
    // it has none. Called on one thread at a time, block after block in
    // file order.
    virtual void entries(const int* keys, const long long* times, const long long* elapsed, size_t n) = 0;
    // Whether the scan should hand over zsh's elapsed fields and the text
    // of the runs that may be among the longest (a little work per entry).
    virtual bool wants_runs() const { return false; }
    // The command text (its first line with a key, decoded) of the entry
    // handed over `back` entries before the last one (0: the last one).
    // Given at least for every entry that may be one of the ten longest
    // runs by (elapsed, earlier start, file order); others may be given too.
    virtual void run_text(size_t back, const char* text, size_t n) {
        (void)back, (void)text, (void)n;
    }
};

#endif

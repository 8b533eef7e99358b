// A reader of every counted entry's key and time, in the order the scan
// folds them: what an answer needs beyond the table's totals (the counts
// of a key inside one part of the window, say) without a second read.
#ifndef CMDLENS_ENTRY_SINK_H
#define CMDLENS_ENTRY_SINK_H

#include <cstddef>

class EntrySink {
public:
    virtual ~EntrySink() = default;
    // `n` timed entries: keys[i] is the entry's place in the statistics'
    // table (insertion order, before any sort), times[i] its epoch seconds.
    // Called on one thread at a time, block after block in file order.
    virtual void entries(const int* keys, const long long* times, size_t n) = 0;
};

#endif

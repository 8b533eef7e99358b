// A request to stop an analysis, shared by whoever may ask for it (the
// window's Escape, a newer scan) and the reader, which looks at it between
// the reads of a block and between files.
#ifndef CMDLENS_CANCEL_H
#define CMDLENS_CANCEL_H

#include <atomic>

class CancelToken {
public:
    void cancel() { stop_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return stop_.load(std::memory_order_relaxed); }

    // A token nobody cancels: the console's runs go to the end.
    static const CancelToken& never() {
        static const CancelToken none;
        return none;
    }

private:
    std::atomic<bool> stop_{false};
};

#endif

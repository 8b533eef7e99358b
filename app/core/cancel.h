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

    // How far the read is: each read of a file adds the bytes it took; a
    // file of known size first sets the bytes it will read (0: unknown).
    // The window draws its progress bar from these.
    void read_begin(long long total) const {
        total_.store(total > 0 ? total : 0, std::memory_order_relaxed);
        read_.store(0, std::memory_order_relaxed);
    }
    void read_add(long long n) const {
        read_.fetch_add(n, std::memory_order_relaxed);
        if (on_read) on_read(*this);
    }
    long long bytes_read() const { return read_.load(std::memory_order_relaxed); }
    long long bytes_total() const { return total_.load(std::memory_order_relaxed); }
    // Called on the reading thread after each read; null: nothing. Tests
    // hold a scan here, part read, until it is cancelled.
    void (*on_read)(const CancelToken&) = nullptr;

    // A token nobody cancels: the console's runs go to the end.
    static const CancelToken& never() {
        static const CancelToken none;
        return none;
    }

private:
    std::atomic<bool> stop_{false};
    mutable std::atomic<long long> read_{0};
    mutable std::atomic<long long> total_{0};
};

#endif

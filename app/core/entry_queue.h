// Entries handed to a sink on a thread of its own, in the order given: the
// scan's fold, its one serial part, then only copies each block's entries,
// and the sink's work per entry runs beside the scan.
#ifndef CMDLENS_ENTRY_QUEUE_H
#define CMDLENS_ENTRY_QUEUE_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "entry_sink.h"

class EntryQueue : public EntrySink {
public:
    // `to` gets every call, in order, on the queue's thread (or on the
    // caller's when no thread can start).
    explicit EntryQueue(EntrySink& to) : to_(to) {}
    ~EntryQueue() override;
    EntryQueue(const EntryQueue&) = delete;
    EntryQueue& operator=(const EntryQueue&) = delete;

    // May throw std::bad_alloc, also for memory the sink ran out of before.
    void entries(const int* keys, const long long* times, const long long* elapsed, size_t n) override;
    bool wants_runs() const override { return to_.wants_runs(); }
    void run_text(size_t back, const char* text, size_t n) override;
    // Returns once `to` has had everything handed over; false when it ran
    // out of memory on the way (its answers are then incomplete).
    bool drain();

private:
    struct Item {
        std::vector<int> keys;
        std::vector<long long> times, elapsed;
        bool has_elapsed = false;
        bool text = false;
        size_t back = 0;
        std::string s;
    };
    std::unique_ptr<Item> spare_item();
    void push(std::unique_ptr<Item> item);
    void give(const Item& item);
    void run();

    EntrySink& to_;
    std::mutex mu_;
    std::condition_variable work_, idle_, room_;
    std::deque<std::unique_ptr<Item>> queue_;
    std::vector<std::unique_ptr<Item>> spare_;
    bool busy_ = false, stop_ = false, failed_ = false;
    bool started_ = false, inline_ = false;
    std::thread thread_;
};

#endif

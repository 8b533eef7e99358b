// The entry queue: batches copied in, handed out one at a time in order.
#include "entry_queue.h"

#include <new>
#include <system_error>

namespace {

// Batches waiting at most: the fold waits beyond that, so a slow sink
// holds a few megabytes, not the history.
constexpr size_t kMaxWaiting = 64;

}  // namespace

// run() leaves only once the queue is empty, so batches still waiting reach the sink first; the
// sink must therefore outlive the queue.
EntryQueue::~EntryQueue() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        stop_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// A used item keeps its buffers' capacity, so refilling it seldom allocates. The throw is how the
// caller learns that the sink ran out of memory on the other thread.
std::unique_ptr<EntryQueue::Item> EntryQueue::spare_item() {
    std::lock_guard<std::mutex> lock(mu_);
    if (failed_) throw std::bad_alloc();
    if (spare_.empty()) return std::unique_ptr<Item>(new Item);
    std::unique_ptr<Item> it = std::move(spare_.back());
    spare_.pop_back();
    return it;
}

void EntryQueue::entries(const int* keys, const long long* times, const long long* elapsed, size_t n) {
    std::unique_ptr<Item> it = spare_item();
    it->text = false;
    it->keys.assign(keys, keys + n);
    it->times.assign(times, times + n);
    // Kept as a flag because a reused item may still hold an earlier batch's elapsed times.
    it->has_elapsed = elapsed != nullptr;
    if (elapsed) it->elapsed.assign(elapsed, elapsed + n);
    push(std::move(it));
}

void EntryQueue::run_text(size_t back, const char* text, size_t n) {
    std::unique_ptr<Item> it = spare_item();
    it->text = true;
    it->back = back;
    it->s.assign(text, n);
    push(std::move(it));
}

void EntryQueue::give(const Item& it) {
    if (it.text) to_.run_text(it.back, it.s.data(), it.s.size());
    else to_.entries(it.keys.data(), it.times.data(), it.has_elapsed ? it.elapsed.data() : nullptr, it.keys.size());
}

void EntryQueue::push(std::unique_ptr<Item> it) {
    // The thread starts with the first batch and is tried once; if that fails, every batch is
    // given on the caller's thread.
    if (!started_) {
        started_ = true;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            inline_ = true;
        }
    }
    if (inline_) {
        give(*it);
        std::lock_guard<std::mutex> lock(mu_);
        spare_.push_back(std::move(it));
        return;
    }
    std::unique_lock<std::mutex> lock(mu_);
    room_.wait(lock, [&] { return queue_.size() < kMaxWaiting; });
    queue_.push_back(std::move(it));
    lock.unlock();
    work_.notify_one();
}

void EntryQueue::run() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        std::unique_ptr<Item> it = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so drain() can't take an empty queue for finished
        // work while this batch is still being given.
        busy_ = true;
        lock.unlock();
        room_.notify_one();
        bool ok = true;
        // After a failure batches are still taken off but not given, so a caller waiting for room
        // or in drain() isn't stuck.
        if (!failed_) {
            try {
                give(*it);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        lock.lock();
        if (!ok) failed_ = true;
        spare_.push_back(std::move(it));
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

// Without a thread the queue stays empty, so this returns at once.
bool EntryQueue::drain() {
    std::unique_lock<std::mutex> lock(mu_);
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
    return !failed_;
}

// The fold in file order without a wait for one's turn: a worker hands its
// block's counts over and goes on to the next block, and whichever worker
// hands over the earliest block not yet folded folds every block that is
// ready from there on. A worker held up (a busy machine takes its core)
// then delays only the fold of its own block, never the others' reading.
#include <new>

#include "scan_blocks.h"

namespace scanner {

// Under fold_mu: a spare partial, a new one while fewer than max_partials
// exist, or the next one a fold gives back. Null only when memory ran out
// and no partial is left to wait for.
std::unique_ptr<Partial> Scan::take_partial(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        if (!spare.empty()) {
            std::unique_ptr<Partial> p = std::move(spare.back());
            spare.pop_back();
            return p;
        }
        if (partials < max_partials) {
            ++partials;
            try {
                return std::unique_ptr<Partial>(new Partial);
            } catch (const std::bad_alloc&) {
                max_partials = --partials;
                if (partials == 0) return nullptr;
            }
        }
        spare_ready.wait(lock);
    }
}

void Scan::give_back(std::unique_ptr<Partial> p) {
    std::lock_guard<std::mutex> lock(fold_mu);
    spare.push_back(std::move(p));
    spare_ready.notify_one();
}

// Blocks in flight are those claimed and not yet folded: each has its
// partial (take_partial comes before the claim), so there are at most
// max_partials of them and they fit the ring. A block that could not be
// counted (no memory) ends the scan there and makes it an error: later
// blocks are dropped.
std::unique_ptr<Partial> Scan::fold(size_t seq, std::unique_ptr<Partial> p, bool counted) {
    std::unique_lock<std::mutex> lock(fold_mu);
    Counted& mine = waiting[seq % kRing];
    mine.part = std::move(p);
    mine.counted = counted;
    mine.in = true;
    if (!folding) {
        folding = true;
        for (;;) {
            Counted& next = waiting[folded % kRing];
            if (!next.in) break;
            std::unique_ptr<Partial> q = std::move(next.part);
            const bool ok = next.counted && q;
            next.in = false;
            ++folded;
            lock.unlock();
            if (!ok) stop();
            if (!stopped) {
                try {
                    add(*q);
                } catch (const std::bad_alloc&) {
                    stop();
                }
            }
            lock.lock();
            if (q) {
                spare.push_back(std::move(q));
                spare_ready.notify_one();
            }
        }
        folding = false;
    }
    return take_partial(lock);
}

}  // namespace scanner

// The scanner's inside: where the bytes come from, the blocks the workers
// read them into, and the state they share while they read blocks
// (scan_read.cpp) and fold them into the statistics (scan_fold.cpp).
//
// A file is cut into blocks that end at a line end. Worker threads count
// the blocks into private tables and fold them into the statistics strictly
// in file order, so the result is that of one pass from the first byte to
// the last: keys enter the table in line order, a timestamp at the end of
// one block applies to the first line of the next, and an entry or record a
// block edge cuts (a bash entry of several lines, a zsh continuation, a
// fish record and its when: line) is joined up when the next block is
// folded. A scan that runs out of memory is an error, never a report of
// part of the file; a cancelled one stops at the next read.
#ifndef CMDLENS_SCAN_BLOCKS_H
#define CMDLENS_SCAN_BLOCKS_H

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "block_counts.h"
#include "cancel.h"
#include "command_table.h"
#include "entry_sink.h"
#include "fish_lines.h"
#include "history_format.h"
#include "hour_cache.h"
#include "line_rules.h"
#include "vx_os.h"

namespace scanner {

constexpr size_t kBlock = 1 << 20;
// No more threads than this, whatever the cores: blocks are folded in file
// order, so on a busy machine one thread that waits for a core holds up
// the rest, and past eight threads that costs more than they add.
constexpr int kMaxThreads = 8;
constexpr size_t kSlack = 4096;
// A regular file up to kOneThreadBytes is read by one thread in blocks of
// kSmallBlock into one buffer used again and again. A block buffer's pages
// are new to the process, and each one costs a page fault, which on a small
// file is dearer than all the line work: wc -l reads this way. Past the
// threshold the helpers' blocks pay for themselves (bench/scan_bench,
// BM_ScanSmallFile).
constexpr size_t kSmallBlock = 64 << 10;
constexpr long long kOneThreadBytes = 4LL << 20;

// Where the bytes come from: a file or a buffer in memory.
// A regular file is read to the length it had when it was opened, never
// further: bytes appended meanwhile are not part of this report, and a
// file that ends sooner has changed under the reader (`changed`), which
// is an error, not a shorter history.
struct Source {
    std::FILE* file = nullptr;
    const char* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    bool error = false;
    bool changed = false;
    int error_code = 0;      // the errno of a failed read (0: none known)
    long long length = -1;   // of a regular file at open; -1: read to the end
    long long consumed = 0;  // bytes the sequential reads took
    VxRandomAccess random;   // a regular file: blocks are read in parallel

    // n cut so that a read from `offset` stays within `length`.
    size_t within(size_t n, long long offset) const {
        if (length < 0) return n;
        const long long left = length > offset ? length - offset : 0;
        return static_cast<long long>(n) < left ? n : static_cast<size_t>(left);
    }

    // Up to n bytes at `offset` of a random-access file; false on a read
    // error or when the file turns out shorter than its length at open
    // (`short_read`).
    bool read_at(char* dst, size_t n, long long offset, size_t& got, bool& short_read) const {
        const size_t want = within(n, offset);
        short_read = false;
        if (!vx_read_at(random, dst, want, offset, got)) return false;
        short_read = got < want;
        return !short_read;
    }

    size_t read(char* dst, size_t n) {
        if (file) {
            const size_t want = within(n, static_cast<long long>(at));
            errno = 0;
            size_t got = want > 0 ? std::fread(dst, 1, want, file) : 0;
            at += got;
            if (got < want && std::ferror(file)) error = true, error_code = errno;
            else if (got < want && length >= 0) error = changed = true;
            consumed += static_cast<long long>(got);
            return got;
        }
        size_t got = size - at < n ? size - at : n;
        if (got > 0) std::memcpy(dst, data + at, got);
        at += got;
        consumed += static_cast<long long>(got);
        return got;
    }
};

// A worker's block buffer, kPad spare bytes past `cap`.
struct Buffer {
    char* p = nullptr;
    size_t cap = 0;
    size_t len = 0;
    size_t at = 0;  // the block is [p + at, p + len)

    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    Buffer(Buffer&& o) noexcept : p(o.p), cap(o.cap), len(o.len), at(o.at) { o.p = nullptr; }
    ~Buffer() { std::free(p); }

    bool reserve(size_t want) {
        if (want <= cap) return true;
        size_t c = cap ? cap : want;
        while (c < want) {
            if (c > SIZE_MAX / 4) return false;
            c *= 2;
        }
        char* grown = static_cast<char*>(std::realloc(p, c + kPad));
        if (!grown) return false;
        std::memset(grown + c, 0, kPad);
        p = grown;
        cap = c;
        return true;
    }
};

// The --since/--until window as the line rules test it, and what the scan
// gathers beyond counts and hours.
struct LineWindow : ScanWindow {
    bool key_times = true;
    bool days = true;
    EntrySink* sink = nullptr;  // see ScanSettings
};

// The state the workers share: the reader (one at a time, under read_mu)
// and the fold into the statistics (in block order, under fold_mu).
struct Scan {
    Source& src;
    size_t block_bytes;
    Stats& st;
    HourCache& hc;
    const CancelToken& cancel;

    std::mutex read_mu;
    Buffer carry;          // the start of a line cut by the last read
    bool done = false;     // end of input, read error, no memory or cancelled
    size_t next_seq = 0;
    std::atomic<long long> reached{0};  // the furthest byte a block read got to

    std::mutex fold_mu;
    size_t folded = 0;     // blocks folded so far
    // The blocks counted but not yet folded, by sequence number modulo
    // kRing, and whether a worker is folding them (scan_order.cpp).
    struct Counted {
        std::unique_ptr<Partial> part;  // null: not handed over yet
        bool counted = false;
        bool in = false;
    };
    static constexpr size_t kRing = 4 * kMaxThreads;
    Counted waiting[kRing];
    bool folding = false;
    // Partials not in use, and how many may exist: a worker whose block
    // waits for an earlier one to be folded counts on in another.
    std::vector<std::unique_ptr<Partial>> spare;
    size_t partials = 0;
    size_t max_partials = 2;
    std::condition_variable spare_ready;
    bool pending = false;  // a timestamp line ended the blocks folded so far
    long long pending_ts = 0;
    bool stopped = false;  // a block was lost: nothing after it counts
    bool oom = false;      // memory ran out: the scan is an error
    Shell shell;
    // How the blocks folded so far end, by format (see Partial). bash's
    // pending_ts is the time of the last timestamp line so far, which the
    // entry waiting for its key gets.
    bool joined = false;    // bash: the file's first line is a timestamp
    bool need_key = false;  // bash, zsh: the last entry has no key yet (of time pending_ts)
    bool cont = false;      // zsh: the last line ended in a backslash
    long long pending_elapsed = kNoElapsed;  // zsh, runs: the elapsed field of the entry without a key
    bool fish_v1 = false;   // fish: the history is fish 1.x's, read in one thread
    Fish1 v1_state = Fish1::kItem;
    bool open = false;      // fish: a record is open
    bool open_counts = false;
    long long open_ts = 0;
    HeldKey open_key;
    std::vector<int> places;  // under fold_mu: the folded block's keys by table place

    const LineWindow window;

    // Called once on the raw bytes of block 0 as read from offset 0,
    // before the block is cut to its lines: the format is found there
    // (null: found before the first read).
    std::function<void(const char* head, size_t got)> look_at_first;

    Scan(Source& s, size_t block, Stats& stats, HourCache& cache, const CancelToken& token, const LineWindow& w,
         Shell sh)
        : src(s), block_bytes(block), st(stats), hc(cache), cancel(token), shell(sh), window(w) {}

    enum Next { kEnd, kBlock, kLost };

    // The reader (scan_read.cpp).
    bool more_blocks();
    // The next block of whole lines into `buf`, with its sequence number.
    // kLost: the block was claimed but could not be read (read error, no
    // memory, a cancel inside it); it ends the scan there.
    Next next_block(Buffer& buf, size_t& seq);
    Next read_block_at(Buffer& buf, size_t& seq);
    bool src_read(Buffer& buf, size_t at, size_t n, long long offset, size_t& got);
    Next lost(bool no_memory);
    bool read_next(Buffer& buf, size_t& seq);
    Next read_through(Buffer& buf, long long from);
    bool read_through_next(Buffer& buf);
    bool long_line(Buffer& buf);

    // The fold (scan_fold.cpp).
    void count_stamp(long long t);
    void count_held(const HeldKey& k, long long ts, bool stamp, long long elapsed = kNoElapsed,
                    const std::string* text = nullptr);
    bool runs() const { return window.sink && shell == Shell::kZsh && window.sink->wants_runs(); }
    void add_table(const LocalTable& t, std::vector<int>* places);
    void feed_sink(const Partial& p, const std::vector<int>& places);
    void finish();
    // Hands block seq's counts over for the fold in file order, and returns
    // the partial to count the next block in (null: none could be made).
    std::unique_ptr<Partial> fold(size_t seq, std::unique_ptr<Partial> p, bool counted);
    std::unique_ptr<Partial> take_partial(std::unique_lock<std::mutex>& lock);
    void give_back(std::unique_ptr<Partial> p);
    void stop();
    void add(const Partial& p);
    template <bool kTimes>
    void scan_with(Partial& part, const char* data, size_t n);
    // Counts blocks from `next` on until the input ends, folding each.
    void work(Buffer& buf, Next next, size_t seq);
};

// The weekday counters summed from the day counters, once a scan ends.
void weekdays_from_days(Stats& st);

}  // namespace scanner

#endif

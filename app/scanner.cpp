// Reads bash history files into the process-wide command statistics.
//
// A file is cut into blocks that end at a line end. Worker threads count
// the blocks into private tables and fold them into the statistics strictly
// in file order, so the result is that of one pass from the first byte to
// the last: keys enter the table in line order, and a timestamp at the end
// of one block applies to the first line of the next. A scan that runs out
// of memory is an error, never a report of part of the file.
#include "scanner.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "block_counts.h"
#include "command_table.h"
#include "hour_cache.h"
#include "line_rules.h"
#include "long_line.h"
#include "vx_os.h"

namespace {

using namespace scanner;

// Where the bytes come from: a file or a buffer in memory.
struct Source {
    std::FILE* file = nullptr;
    const char* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    bool error = false;
    VxRandomAccess random;  // a regular file: blocks are read in parallel

    size_t read(char* dst, size_t n) {
        if (file) {
            size_t got = std::fread(dst, 1, n, file);
            if (got < n && std::ferror(file)) error = true;
            return got;
        }
        size_t got = size - at < n ? size - at : n;
        if (got > 0) std::memcpy(dst, data + at, got);
        at += got;
        return got;
    }
};

// Lines are short, so the last '\n' of a read is near its end.
const char* last_newline(const char* p, size_t n) {
    while (n > 0)
        if (p[--n] == '\n') return p + n;
    return nullptr;
}

size_t g_block_bytes = 0;  // 0: the defaults below
int g_threads = 0;

// The --since/--until window as the line rules test it, and what the scan
// gathers beyond counts and hours.
struct LineWindow {
    bool windowed = false;
    long long since = 0;
    long long until = 0x7fffffffLL;  // timestamps stop at 2^31 - 1
    bool key_times = true;
    bool days = true;
};
LineWindow g_window;

// One timestamp's local hour and day into the counters. The weekdays
// follow from the days when the scan ends (weekdays_from_days): one counter
// less per timestamp on the fold, the scan's one serial part.
inline void count_local(Stats& st, long long t, bool days) {
    LocalTime l;
    if (!hour_cache().local_time(t, l) || l.hour < 0 || l.hour >= 24) return;
    bump(st.hours[l.hour]);
    const long long i = l.day - kFirstDay;
    if (days && i >= 0 && i < kDays) bump(st.days[i]);
}

void weekdays_from_days(Stats& st) {
    long long sum[7] = {};
    for (int i = 0; i < kDays; ++i) sum[weekday_of_day(kFirstDay + i)] += st.days[i];
    for (int w = 0; w < 7; ++w) st.weekdays[w] = saturated(sum[w]);
}

constexpr size_t kBlock = 1 << 20;
constexpr int kMaxThreads = 8;
constexpr size_t kSlack = 4096;

// A worker's block buffer, kPad spare bytes past `cap`.
struct Buffer {
    char* p = nullptr;
    size_t cap = 0;
    size_t len = 0;
    size_t at = 0;  // the block is [p + at, p + len)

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

// The state the workers share: the reader (one at a time, under read_mu)
// and the fold into the statistics (in block order, under fold_mu).
struct Scan {
    Source& src;
    size_t block_bytes;

    std::mutex read_mu;
    Buffer carry;          // the start of a line cut by the last read
    bool done = false;     // end of input, read error or no memory
    size_t next_seq = 0;

    std::mutex fold_mu;
    std::condition_variable turn[kMaxThreads];
    size_t folded = 0;     // blocks folded so far
    bool pending = false;  // a timestamp line ended the blocks folded so far
    long long pending_ts = 0;
    bool stopped = false;  // a block was lost: nothing after it counts
    bool oom = false;      // memory ran out: the scan is an error

    const LineWindow window;

    Scan(Source& s, size_t block, const LineWindow& w) : src(s), block_bytes(block), window(w) {}

    enum Next { kEnd, kBlock, kLost };

    bool more_blocks() {
        std::lock_guard<std::mutex> lock(read_mu);
        if (src.random.fd >= 0) return !done && static_cast<long long>(next_seq * block_bytes) < src.random.length;
        return !done;
    }

    // The next block of whole lines into `buf`, with its sequence number.
    // kLost: the block was claimed but could not be read (read error, no
    // memory); it ends the scan there.
    Next next_block(Buffer& buf, size_t& seq) {
        if (src.random.fd >= 0) return read_block_at(buf, seq);
        return read_next(buf, seq) ? kBlock : kEnd;
    }

    // Block k holds the lines that start in [k * B, (k + 1) * B). Blocks
    // are read independently, so the reads run in parallel too.
    Next read_block_at(Buffer& buf, size_t& seq) {
        {
            std::lock_guard<std::mutex> lock(read_mu);
            if (done || static_cast<long long>(next_seq * block_bytes) >= src.random.length) return kEnd;
            seq = next_seq++;
        }
        const long long start = static_cast<long long>(seq * block_bytes);
        // One byte before the range tells whether a line starts at `start`.
        const long long from = start > 0 ? start - 1 : 0;
        const size_t lead = static_cast<size_t>(start - from);
        // A little past the range, so the last line's end is usually read
        // in the same call.
        const size_t want = lead + block_bytes + kSlack;
        size_t got = 0;
        if (!buf.reserve(want)) return lost(true);
        if (!src_read(buf, 0, want, from, got)) return lost(false);
        buf.len = got;
        // The first line: at 0, else after the first '\n' before the range's end.
        size_t first = 0;
        if (start > 0) {
            const size_t scan_end = got < lead + block_bytes - 1 ? got : lead + block_bytes - 1;
            const void* nl = std::memchr(buf.p, '\n', scan_end);
            first = nl ? static_cast<const char*>(nl) - buf.p + 1 : buf.len;
            if (!nl) {
                buf.at = buf.len = 0;  // no line starts here
                return kBlock;
            }
        }
        buf.at = first;
        // The last line runs to the first '\n' at or after the range's last
        // byte, or to the end of the file.
        const size_t look = lead + block_bytes - 1;
        if (look < buf.len)
            if (const void* nl = std::memchr(buf.p + look, '\n', buf.len - look)) {
                buf.len = static_cast<const char*>(nl) - buf.p + 1;
                return kBlock;
            }
        if (got < want) return kBlock;
        // A line longer than the slack: read on through it with the rest of
        // the buffer as scratch, keeping only what the line rules need.
        size_t ls = look;
        while (ls > buf.at && buf.p[ls - 1] != '\n') --ls;
        LongLine line;
        line.feed(buf.p + ls, buf.len - ls);
        long long offset = from + static_cast<long long>(buf.len);
        for (;;) {
            const size_t n = buf.cap - ls;
            if (!src_read(buf, ls, n, offset, got)) return lost(false);
            if (const void* nl = std::memchr(buf.p + ls, '\n', got)) {
                line.feed(buf.p + ls, static_cast<const char*>(nl) - (buf.p + ls));
                break;
            }
            line.feed(buf.p + ls, got);
            offset += static_cast<long long>(got);
            if (got < n) break;
        }
        buf.len = ls + line.emit(buf.p + ls);
        return kBlock;
    }

    bool src_read(Buffer& buf, size_t at, size_t n, long long offset, size_t& got) {
        if (vx_read_at(src.random, buf.p + at, n, offset, got)) return true;
        std::lock_guard<std::mutex> lock(read_mu);
        src.error = true;
        return false;
    }

    Next lost(bool no_memory) {
        std::lock_guard<std::mutex> lock(read_mu);
        done = true;
        if (no_memory) oom = true;
        return kLost;
    }

    // The sequential reader (Windows, pipes): the bytes after the last
    // '\n' of a read are carried over to the next block. A line that fills
    // the whole buffer is read on through and stands in as its short form.
    bool read_next(Buffer& buf, size_t& seq) {
        std::lock_guard<std::mutex> lock(read_mu);
        if (done) return false;
        if (!buf.reserve(block_bytes) || !carry.reserve(buf.cap)) {
            done = oom = true;
            return false;
        }
        if (carry.len > 0) std::memcpy(buf.p, carry.p, carry.len);
        buf.at = 0;
        buf.len = carry.len;
        carry.len = 0;
        const size_t want = buf.cap - buf.len;
        const size_t got = src.read(buf.p + buf.len, want);
        if (src.error) {
            done = true;
            return false;
        }
        buf.len += got;
        if (got < want) {
            // A short read is the end of the input: the rest is the last
            // block, its last line perhaps without '\n'.
            done = true;
            if (buf.len == 0) return false;
        } else if (const char* nl = last_newline(buf.p, buf.len)) {
            const size_t keep = nl + 1 - buf.p;
            carry.len = buf.len - keep;
            if (carry.len > 0) std::memcpy(carry.p, nl + 1, carry.len);
            buf.len = keep;
        } else if (!long_line(buf)) {
            return false;
        }
        seq = next_seq++;
        return true;
    }

    // The buffer is full and holds no '\n': one line, read on to its end.
    // What follows its end in the last read is carried over.
    bool long_line(Buffer& buf) {
        LongLine line;
        line.feed(buf.p, buf.len);
        for (;;) {
            const size_t got = src.read(buf.p, buf.cap);
            if (src.error) {
                done = true;
                return false;
            }
            if (const void* hit = std::memchr(buf.p, '\n', got)) {
                const char* nl = static_cast<const char*>(hit);
                line.feed(buf.p, nl - buf.p);
                carry.len = buf.p + got - (nl + 1);
                if (carry.len > 0) std::memcpy(carry.p, nl + 1, carry.len);
                if (got < buf.cap && carry.len == 0) done = true;
                break;
            }
            line.feed(buf.p, got);
            if (got < buf.cap) {
                done = true;
                break;
            }
        }
        buf.len = line.emit(buf.p);
        return true;
    }

    // Adds a block's counts to the statistics once every earlier block has
    // been added, so the table sees keys in file order. The blocks read but
    // not yet folded are a run of at most kMaxThreads numbers, one for each
    // worker, so each waits on its own condition and a fold wakes only the
    // worker whose turn is next.
    // A block that could not be counted (no memory) ends the scan there and
    // makes it an error: later blocks are dropped.
    void fold(size_t seq, const Partial& p, bool counted) {
        std::unique_lock<std::mutex> lock(fold_mu);
        turn[seq % kMaxThreads].wait(lock, [&] { return folded == seq; });
        ++folded;
        turn[folded % kMaxThreads].notify_one();
        if (!counted) stop();
        if (stopped) return;
        try {
            add(p);
        } catch (const std::bad_alloc&) {
            stop();
        }
    }

    // Under fold_mu.
    void stop() {
        stopped = true;
        std::lock_guard<std::mutex> rl(read_mu);
        done = true;
        oom = oom || !src.error;
    }

    void add(const Partial& p) {
        Stats& st = stats();
        HourCache& hc = hour_cache();
        if (p.any_line) {
            // The block's first line takes the timestamp the blocks before
            // it left pending, if any.
            uint32_t head_ts = 0;
            bool outside = false;
            if (pending && p.first_uses_ts) {
                if (pending_ts >= window.since && pending_ts <= window.until) {
                    head_ts = static_cast<uint32_t>(pending_ts);
                    count_local(st, pending_ts, window.days);
                    bump(st.with_ts);
                } else {
                    outside = true;
                }
            }
            if (p.has_head && !outside) {
                if (window.windowed && head_ts == 0) {
                    bump(st.untimed_left_out);
                } else {
                    bump(st.total);
                    add_key(p.head_head, p.head_hash, p.head_key, p.head_len, 1, head_ts, head_ts);
                }
            }
            pending = p.ends_pending;
            pending_ts = p.end_ts;
        }
        for (uint32_t t : p.stamps) count_local(st, t, window.days);
        st.total = saturated(st.total + p.total);
        st.with_ts = saturated(st.with_ts + p.with_ts);
        st.untimed_left_out = saturated(st.untimed_left_out + p.untimed_left_out);
        const char* text = p.table.text.data();
        for (const LocalTable::Entry& e : p.table.order) {
            const LocalTable::Ref& r = p.table.refs[e.slot];
            add_key(r.head, r.hash, text + e.at, r.len, r.count, r.first, r.last);
        }
    }

    void work(Buffer& buf, Next next, size_t seq) {
        Partial part;
        for (; next != kEnd; next = next_block(buf, seq)) {
            bool counted = next == kBlock;
            if (counted) {
                try {
                    part.clear();
                    if (window.windowed || window.key_times)
                        LineScanner<true>{part, window.windowed, window.since, window.until}.block(
                            buf.p + buf.at, buf.len - buf.at);
                    else
                        LineScanner<false>{part}.block(buf.p + buf.at, buf.len - buf.at);
                } catch (const std::bad_alloc&) {
                    counted = false;
                }
            }
            fold(seq, part, counted);
        }
    }
};

enum ScanEnd { kRead, kReadError, kOutOfMemory };

// Reads `src` to its end into the statistics.
ScanEnd scan_source(Source& src) {
    hour_cache_prepare();
    size_t block = g_block_bytes ? g_block_bytes : kBlock;
    // A small input gets a buffer of its own size, not a whole block.
    size_t known = src.file ? 0 : src.size + 1;
    if (src.random.fd >= 0) known = static_cast<size_t>(src.random.length) + 1;
    if (known > 0 && known < block) block = known;
    Scan scan(src, block, g_window);
    // Every worker's block is allocated here, once: a scan needs no more
    // memory as it goes, and a limit that would stop it mid-file stops it
    // before the first byte instead (or leaves it fewer threads).
    const size_t block_buffer = block + 1 + kSlack;
    Buffer first;
    if (!first.reserve(block_buffer)) return kOutOfMemory;
    size_t seq = 0;
    const Scan::Next next = scan.next_block(first, seq);
    const bool more = next != Scan::kEnd && scan.more_blocks();
    // Helpers only when the input is more than one block: small files (the
    // self-test, most real histories) cost no thread start.
    std::vector<std::thread> helpers;
    std::vector<Buffer> bufs;  // outlives the helpers that use it
    if (more) {
#if defined(__GLIBC__)
        // Each thread's first allocation would otherwise reserve a malloc
        // arena of its own (64 MB of address space apiece), which a memory
        // limit runs out of long before the memory itself. The workers
        // allocate little and rarely (their tables are reused block after
        // block), so one shared arena costs no speed.
        static const bool one_arena = mallopt(M_ARENA_MAX, 1) == 1;
        (void)one_arena;
#endif
        int n = g_threads > kMaxThreads ? kMaxThreads : g_threads;
        if (n <= 0) {
            unsigned hw = std::thread::hardware_concurrency();
            n = hw == 0 ? 2 : hw > static_cast<unsigned>(kMaxThreads) ? kMaxThreads : static_cast<int>(hw);
        }
        try {
            bufs.resize(static_cast<size_t>(n - 1));
        } catch (const std::bad_alloc&) {
            n = 1;
        }
        for (int i = 1; i < n; ++i) {
            Buffer* buf_of = &bufs[static_cast<size_t>(i - 1)];
            if (!buf_of->reserve(block_buffer)) break;  // fewer threads; the scan is the same
            try {
                helpers.emplace_back([&scan, buf_of] {
                    Buffer& buf = *buf_of;
                    size_t seq = 0;
                    const Scan::Next next = scan.next_block(buf, seq);
                    scan.work(buf, next, seq);
                });
            } catch (const std::system_error&) {
                break;  // fewer threads; the scan is the same
            }
        }
    }
    scan.work(first, next, seq);
    for (std::thread& t : helpers) t.join();
    sync_counts();
    weekdays_from_days(stats());
    if (scan.oom) return kOutOfMemory;
    return src.error ? kReadError : kRead;
}
}  // namespace

void scan_set_window(const TimeWindow& window) {
    g_window.windowed = window.active();
    g_window.since = 0;
    g_window.until = 0x7fffffffLL;
    if (window.has_since) g_window.since = window.since;
    if (window.has_until) g_window.until = window.until;
}

void scan_set_extras(bool key_times, bool days) {
    g_window.key_times = key_times;
    g_window.days = days;
}

void scan_set_blocks(size_t block_bytes, int threads) {
    g_block_bytes = block_bytes;
    g_threads = threads;
}

void scan_buffer(const char* data, size_t size) {
    Source src;
    src.data = data;
    src.size = size;
    scan_source(src);
}

int scan_file(const char* path, Result& result) {
    std::string reason;
    std::FILE* f = vx_open_input(path, reason);
    if (!f) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, reason.c_str()));
        return 1;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);  // reads go straight into the blocks
    Source src;
    src.file = f;
    vx_random_access(f, src.random);
    // A read error (a directory on Linux, a failing device) is not a
    // short history: nothing trustworthy was read.
    const ScanEnd end = scan_source(src);
    if (f != stdin) std::fclose(f);
    if (end == kOutOfMemory) {
        result.errors.push_back(fmt("cmdlens: out of memory reading %s", path));
        return 1;
    }
    if (end == kReadError) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, vx_error_text(EIO).c_str()));
        return 1;
    }
    return 0;
}

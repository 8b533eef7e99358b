// Reads bash, zsh and fish history files into the process-wide command
// statistics.
//
// A file is cut into blocks that end at a line end. Worker threads count
// the blocks into private tables and fold them into the statistics strictly
// in file order, so the result is that of one pass from the first byte to
// the last: keys enter the table in line order, a timestamp at the end of
// one block applies to the first line of the next, and an entry or record a
// block edge cuts (a bash entry of several lines, a zsh continuation, a
// fish record and its when: line) is joined up when the next block is
// folded. A scan that runs out of memory is an error, never a report of
// part of the file.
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
#include "history_format.h"
#include "hour_cache.h"
#include "line_rules.h"
#include "long_line.h"
#include "vx_os.h"

namespace {

using namespace scanner;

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
    long long length = -1;  // of a regular file at open; -1: read to the end
    VxRandomAccess random;  // a regular file: blocks are read in parallel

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
            size_t got = want > 0 ? std::fread(dst, 1, want, file) : 0;
            at += got;
            if (got < want && std::ferror(file)) error = true;
            else if (got < want && length >= 0) error = changed = true;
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
void (*g_open_hook)(const char* path) = nullptr;

// The --since/--until window as the line rules test it, and what the scan
// gathers beyond counts and hours.
struct LineWindow : ScanWindow {
    bool key_times = true;
    bool days = true;
};
LineWindow g_window;

// One timestamp's local hour and day into the counters. The weekdays
// follow from the days when the scan ends (weekdays_from_days): one counter
// less per timestamp on the fold, the scan's one serial part.
// The cache comes from the caller: hour_cache() is a call into another
// file, which a loop over a block's stamps should make once.
inline void count_local(Stats& st, HourCache& hc, long long t, bool days) {
    LocalTime l;
    if (!hc.local_time(t, l) || l.hour < 0 || l.hour >= 24) return;
    bump(st.hours[l.hour]);
    if (days)
        if (int* d = st.days.slot(l.day)) bump(*d);
}

// count_local over a block's stamps: a run of stamps within one local
// hour (sorted histories) costs a comparison each.
void count_stamps(Stats& st, HourCache& hc, const std::vector<long long>& stamps, bool days) {
    long long lo = 1, hi = 0;  // the span `hour` and `day` hold for; empty
    int* hour = nullptr;
    int* day = nullptr;
    for (long long t : stamps) {
        if (t < lo || t > hi) {
            LocalTime l;
            if (!hc.local_hour_span(t, l, lo, hi) || l.hour < 0 || l.hour >= 24) {
                lo = 1;
                hi = 0;
                continue;
            }
            hour = &st.hours[l.hour];
            day = days ? st.days.slot(l.day) : nullptr;
        }
        bump(*hour);
        if (day) bump(*day);
    }
}

void weekdays_from_days(Stats& st) {
    long long sum[7] = {};
    st.days.each([&](long long day, int n) { sum[weekday_of_day(day)] += n; });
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
    Shell shell;
    // How the blocks folded so far end, by format (see Partial). bash's
    // pending_ts is the time of the last timestamp line so far, which the
    // entry waiting for its key gets.
    bool joined = false;    // bash: the file's first line is a timestamp
    bool need_key = false;  // bash, zsh: the last entry has no key yet (of time pending_ts)
    bool cont = false;      // zsh: the last line ended in a backslash
    bool fish_v1 = false;   // fish: the history is fish 1.x's, read in one thread
    Fish1 v1_state = Fish1::kItem;
    bool open = false;      // fish: a record is open
    bool open_counts = false;
    long long open_ts = 0;
    HeldKey open_key;

    const LineWindow window;

    Scan(Source& s, size_t block, const LineWindow& w, Shell sh) : src(s), block_bytes(block), shell(sh), window(w) {}

    void count_stamp(long long t) {
        Stats& st = stats();
        count_local(st, hour_cache(), t, window.days);
        bump(st.with_ts);
    }

    // An entry the fold counts itself, with its time (0: none) by the
    // window's rules; `stamp`: its time was not counted yet.
    void count_held(const HeldKey& k, long long ts, bool stamp) {
        Stats& st = stats();
        long long untimed = 0;
        if (window.leaves_out(ts, untimed)) {
            st.untimed_left_out = saturated(st.untimed_left_out + untimed);
            return;
        }
        uint64_t hd[2];
        key_head(k.key, k.len, hd);
        // Times go with the key only where the blocks keep them too.
        const long long t = window.windowed || window.key_times ? ts : 0;
        add_key(hd, hash_key(hd, k.key, k.len), k.key, k.len, 1, t, t);
        bump(st.total);
        if (stamp && ts > 0) count_stamp(ts);
    }

    void add_table(const LocalTable& t) {
        const char* text = t.text.data();
        for (const LocalTable::Entry& e : t.order) {
            const LocalTable::Ref& r = t.ref(e);
            add_key(r.head, r.hash, text + e.at, r.len, r.count, static_cast<long long>(r.first),
                    static_cast<long long>(r.last));
        }
    }

    // The fish record still open when the input ends.
    void finish() {
        try {
            if (!stopped && open && open_counts) count_held(open_key, open_ts, true);
        } catch (const std::bad_alloc&) {
            oom = true;
        }
        open = false;
    }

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
        if (shell != Shell::kBash) return read_through(buf, from);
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
        bool short_read = false;
        if (src.read_at(buf.p + at, n, offset, got, short_read)) return true;
        std::lock_guard<std::mutex> lock(read_mu);
        src.error = true;
        if (short_read) src.changed = true;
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
        // The first block also holds what format detection read.
        if (!buf.reserve(carry.len > block_bytes ? carry.len : block_bytes) || !carry.reserve(buf.cap)) {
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
        } else if (shell != Shell::kBash ? !read_through_next(buf) : !long_line(buf)) {
            return false;
        }
        seq = next_seq++;
        return true;
    }

    // zsh and fish keep a line longer than the slack whole, the buffer
    // growing to hold it: their rules look at its end (a continuing
    // backslash) and at escapes the bash stand-in would not keep.
    Next read_through(Buffer& buf, long long from) {
        for (;;) {
            if (!buf.reserve(buf.len * 2)) return lost(true);
            const size_t more = buf.cap - buf.len;
            size_t got = 0;
            if (!src_read(buf, buf.len, more, from + static_cast<long long>(buf.len), got)) return lost(false);
            if (const void* nl = std::memchr(buf.p + buf.len, '\n', got)) {
                buf.len = static_cast<const char*>(nl) - buf.p + 1;
                return kBlock;
            }
            buf.len += got;
            if (got < more) return kBlock;
        }
    }

    // The sequential reader's form of read_through: the buffer is full and
    // holds no '\n'. Under read_mu.
    bool read_through_next(Buffer& buf) {
        for (;;) {
            if (!buf.reserve(buf.cap * 2)) {
                done = oom = true;
                return false;
            }
            const size_t want = buf.cap - buf.len;
            const size_t got = src.read(buf.p + buf.len, want);
            if (src.error) {
                done = true;
                return false;
            }
            const char* fresh = buf.p + buf.len;
            buf.len += got;
            if (got < want) {
                done = true;  // the end of the input: the rest is the last block
                return true;
            }
            if (const char* nl = last_newline(fresh, got)) {
                const size_t keep = nl + 1 - buf.p;
                if (!carry.reserve(buf.len - keep)) {
                    done = oom = true;
                    return false;
                }
                carry.len = buf.len - keep;
                if (carry.len > 0) std::memcpy(carry.p, nl + 1, carry.len);
                buf.len = keep;
                return true;
            }
        }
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

    // First what the block's first lines add to an earlier block's entry
    // or record, so keys still enter the table in line order.
    void add(const Partial& p) {
        Stats& st = stats();
        if (p.any_line) {
            if (shell == Shell::kBash) {
                // The lines before the block's first timestamp line: an
                // entry of their own that takes a pending stamp, the rest
                // of the entry of the last one, or (a file that is not
                // joined) a command without time.
                if (p.head_line) {
                    if (pending) {
                        pending = false;
                        if (p.head.valid) count_held(p.head, pending_ts, true);
                        else need_key = joined;
                    } else if (!joined) {
                        if (p.head.valid) count_held(p.head, 0, true);
                    } else if (need_key && p.head.valid) {
                        count_held(p.head, pending_ts, true);
                        need_key = false;
                    }
                }
                if (p.has_ts_line) {
                    pending = p.ends_pending;
                    need_key = p.ends_need_key;
                    pending_ts = p.end_ts;
                }
            } else if (shell == Shell::kZsh) {
                // The block's first entry goes on with an entry an earlier
                // block left open, or is a new one.
                if (cont) {
                    if (need_key && p.head_cont.valid) {
                        count_held(p.head_cont, pending_ts, true);
                        need_key = false;
                    }
                } else if (p.head.valid) {
                    count_held(p.head, p.head_ts, true);
                    need_key = false;
                } else {
                    need_key = true;
                    pending_ts = p.head_ts;
                }
                if (!p.head_spans) {
                    need_key = p.ends_need_key;
                    pending_ts = p.end_ts;
                }
                cont = p.ends_cont;
                need_key = need_key && cont;
            } else if (fish_v1) {
                v1_state = p.v1_state;
                need_key = p.ends_need_key;
                pending_ts = p.end_ts;
            } else {
                if (open && p.head_when > 0) open_ts = p.head_when;
                if (p.has_cmd) {
                    if (open && open_counts) count_held(open_key, open_ts, true);
                    open = true;
                    open_counts = p.open_counts;
                    open_ts = p.open_ts;
                    if (open_counts) open_key = p.open_key;
                }
            }
        }
        count_stamps(st, hour_cache(), p.stamps, window.days);
        st.total = saturated(st.total + p.total);
        st.with_ts = saturated(st.with_ts + p.with_ts);
        st.untimed_left_out = saturated(st.untimed_left_out + p.untimed_left_out);
        add_table(p.table);
    }

    template <bool kTimes>
    void scan_with(Partial& part, const char* data, size_t n) {
        const ScanWindow& w = window;
        if (shell == Shell::kZsh) {
            ZshLines<kTimes> lines{part, w};
            scan_block(lines, data, n);
        } else if (shell == Shell::kFish) {
            FishLines<kTimes> lines{part, w};
            if (fish_v1) {
                // One thread reads the blocks in order: each starts where
                // the one before, already folded, left off.
                std::lock_guard<std::mutex> lock(fold_mu);
                lines.v1 = true;
                lines.v1_state = v1_state;
                lines.v1_ts = pending_ts;
                lines.need_key = need_key;
            }
            scan_block(lines, data, n);
        } else {
            BashLines<kTimes> lines{part, w};
            lines.joined = joined;
            scan_block(lines, data, n);
        }
    }

    void work(Buffer& buf, Next next, size_t seq) {
        Partial part;
        for (; next != kEnd; next = next_block(buf, seq)) {
            bool counted = next == kBlock;
            if (counted) {
                try {
                    part.clear();
                    const char* data = buf.p + buf.at;
                    size_t n = buf.len - buf.at;
                    // A byte-order mark is not part of the first line.
                    if (seq == 0 && n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
                        data += 3;
                        n -= 3;
                    }
                    if (window.windowed || window.key_times) scan_with<true>(part, data, n);
                    else scan_with<false>(part, data, n);
                } catch (const std::bad_alloc&) {
                    counted = false;
                }
            }
            fold(seq, part, counted);
        }
    }
};

enum ScanEnd { kRead, kReadError, kOutOfMemory, kNotText, kChanged };

// What the first bytes of `src` say: the format when none is given (see
// detect_shell), whether bash joins the lines under a timestamp, whether a
// fish history is fish 1.x's, and (`binary`) whether the file is plainly
// not a history. A sequential source keeps what was read as the start of
// its first block.
void look_at_start(Scan& scan, const char* path, bool& binary) {
    Source& src = scan.src;
    const char* head = src.data;
    size_t got = src.size < kDetectBytes ? src.size : kDetectBytes;
    if (src.file) {
        Buffer& keep = scan.carry;
        size_t want = kDetectBytes;
        if (src.random.fd >= 0 && static_cast<long long>(want) > src.random.length)
            want = static_cast<size_t>(src.random.length);
        got = 0;
        if (!keep.reserve(want > 0 ? want : 1)) {
            head = "";
        } else if (src.random.fd >= 0) {
            // Blocks are read at their own offsets: the bytes read here are
            // only looked at.
            bool short_read = false;
            if (!src.read_at(keep.p, want, 0, got, short_read)) src.error = true;
            if (short_read) src.changed = true;
            head = keep.p;
        } else {
            keep.len = got = src.read(keep.p, want);
            head = keep.p;
        }
    }
    binary = looks_binary(head, got);
    if (scan.shell == Shell::kAuto) scan.shell = detect_shell(head, got, path);
    if (got >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0) {
        head += 3;
        got -= 3;
    }
    scan.joined = bash_joins_lines(head, got);
    // fish reads a file that starts with '#' as fish 1.x's.
    scan.fish_v1 = scan.shell == Shell::kFish && got > 0 && head[0] == '#';
}

// Reads `src` to its end into the statistics, by the rules of `shell`.
ScanEnd scan_source(Source& src, Shell shell, const char* path) {
    hour_cache_prepare();
    size_t block = g_block_bytes ? g_block_bytes : kBlock;
    // A small input gets a buffer of its own size, not a whole block.
    size_t known = src.file ? 0 : src.size + 1;
    if (src.random.fd >= 0) known = static_cast<size_t>(src.random.length) + 1;
    if (known > 0 && known < block) block = known;
    Scan scan(src, block, g_window, shell);
    bool binary = false;
    look_at_start(scan, path, binary);
    if (src.error) return src.changed ? kChanged : kReadError;
    // A file that is plainly no history is refused unless its format is given.
    if (binary && shell == Shell::kAuto && path) return kNotText;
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
        if (scan.fish_v1) n = 1;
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
    scan.finish();
    sync_counts();
    weekdays_from_days(stats());
    if (src.changed) return kChanged;
    if (scan.oom) return kOutOfMemory;
    return src.error ? kReadError : kRead;
}
}  // namespace

void scan_set_window(const TimeWindow& window) {
    g_window.windowed = window.active();
    g_window.since = 0;
    g_window.until = kMaxStamp;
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

void scan_set_open_hook(void (*hook)(const char* path)) { g_open_hook = hook; }

void scan_buffer(const char* data, size_t size, Shell shell) {
    Source src;
    src.data = data;
    src.size = size;
    scan_source(src, shell, nullptr);
}

int scan_file(const char* path, Result& result, Shell shell) {
    std::string reason;
    std::FILE* f = vx_open_input(path, reason);
    if (!f) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, reason.c_str()));
        return 1;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);  // reads go straight into the blocks
    Source src;
    src.file = f;
    if (vx_random_access(f, src.random)) src.length = src.random.length;
    else if (!vx_regular_length(f, src.length)) src.length = -1;
    if (g_open_hook) g_open_hook(path);
    // A read error (a directory on Linux, a failing device) is not a
    // short history: nothing trustworthy was read.
    const ScanEnd end = scan_source(src, shell, path);
    if (f != stdin) std::fclose(f);
    if (end == kOutOfMemory) {
        result.errors.push_back(fmt("cmdlens: out of memory reading %s", path));
        return 1;
    }
    if (end == kNotText) {
        result.errors.push_back(fmt("cmdlens: %s: not a text history", path));
        return 1;
    }
    if (end == kChanged) {
        result.errors.push_back(fmt("cmdlens: %s changed while it was read", path));
        return 1;
    }
    if (end == kReadError) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, vx_error_text(EIO).c_str()));
        return 1;
    }
    return 0;
}

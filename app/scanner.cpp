// Reads bash, zsh and fish history files into the process-wide command
// statistics.
//
// A file is cut into blocks that end at a line end. Worker threads count
// the blocks into private tables and fold them into the statistics strictly
// in file order, so the result is that of one pass from the first byte to
// the last: keys enter the table in line order, the 4096 cap drops the same
// keys, a timestamp at the end of one block applies to the first line
// of the next, and an entry or record a block edge cuts (a bash entry of
// several lines, a zsh continuation, a fish record and its when: line) is
// joined up when the next block is folded.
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

#include "block_counts.h"
#include "command_table.h"
#include "history_format.h"
#include "hour_cache.h"
#include "line_rules.h"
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
    Shell shell;
    // How the blocks folded so far end, by format (see Partial).
    bool seen_ts = false;   // bash: a timestamp line so far
    bool need_key = false;  // bash: the entry of the last one has no key yet
    bool cont = false;      // zsh: the last line ended in a backslash
    bool open = false;      // fish: a record is open
    bool open_counts = false;
    long long open_ts = 0;

    Scan(Source& s, size_t block, Shell sh) : src(s), block_bytes(block), shell(sh) {}

    void count_stamp(long long t) {
        Stats& st = stats();
        int h = hour_cache().hour(t);
        if (h >= 0 && h < 24) bump(st.hours[h]);
        bump(st.with_ts);
    }

    void count_held(const HeldKey& k) {
        uint64_t hd[2];
        key_head(k.key, k.len, hd);
        add_key(hd, hash_key(hd, k.key, k.len), k.key, k.len, 1);
        bump(stats().total);
        if (k.ts > 0) count_stamp(k.ts);
    }

    void add_table(const LocalTable& t) {
        const char* text = t.text.data();
        for (const LocalTable::Entry& e : t.order) {
            const LocalTable::Ref& r = t.refs[e.slot];
            add_key(r.head, r.hash, text + e.at, r.len, r.count);
        }
    }

    // The fish record still open when the input ends.
    void finish() {
        if (!stopped && open && open_counts && open_ts > 0) count_stamp(open_ts);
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
        if (!buf.reserve(want) || !src_read(buf, 0, want, from, got)) return lost();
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
        // byte, read further if need be, or to the end of the file.
        bool eof = got < want;
        size_t look = lead + block_bytes - 1;
        for (;;) {
            if (look < buf.len)
                if (const void* nl = std::memchr(buf.p + look, '\n', buf.len - look)) {
                    buf.len = static_cast<const char*>(nl) - buf.p + 1;
                    break;
                }
            if (eof) break;
            look = buf.len;
            if (!buf.reserve(buf.len * 2)) return lost();
            const size_t more = buf.cap - buf.len;
            if (!src_read(buf, buf.len, more, from + static_cast<long long>(buf.len), got)) return lost();
            eof = got < more;
            buf.len += got;
        }
        return kBlock;
    }

    bool src_read(Buffer& buf, size_t at, size_t n, long long offset, size_t& got) {
        if (vx_read_at(src.random, buf.p + at, n, offset, got)) return true;
        std::lock_guard<std::mutex> lock(read_mu);
        src.error = true;
        return false;
    }

    Next lost() {
        std::lock_guard<std::mutex> lock(read_mu);
        done = true;
        return kLost;
    }

    // The sequential reader (Windows, pipes): the bytes after the last
    // '\n' of a read are carried over to the next block. A line is cut off
    // only when the input ends: a block grows until it holds a '\n'.
    bool read_next(Buffer& buf, size_t& seq) {
        std::lock_guard<std::mutex> lock(read_mu);
        if (done) return false;
        if (!buf.reserve(carry.len + block_bytes)) {
            done = true;  // no memory: stop as if the file had ended
            return false;
        }
        if (carry.len > 0) std::memcpy(buf.p, carry.p, carry.len);
        buf.at = 0;
        buf.len = carry.len;
        carry.len = 0;
        for (;;) {
            const size_t want = buf.cap - buf.len;
            const size_t got = src.read(buf.p + buf.len, want);
            if (src.error) {
                done = true;
                return false;
            }
            const char* fresh = buf.p + buf.len;
            buf.len += got;
            // A short read is the end of the input: the rest is the last
            // block, its last line perhaps without '\n'.
            if (got < want) {
                done = true;
                if (buf.len == 0) return false;
                break;
            }
            const char* nl = last_newline(fresh, got);
            if (nl) {
                const size_t keep = nl + 1 - buf.p;
                if (!carry.reserve(buf.len - keep)) {
                    done = true;
                    return false;
                }
                carry.len = buf.len - keep;
                if (carry.len > 0) std::memcpy(carry.p, nl + 1, carry.len);
                buf.len = keep;
                break;
            }
            if (buf.len == buf.cap && !buf.reserve(buf.cap * 2)) {
                done = true;  // a line longer than memory allows
                return false;
            }
        }
        seq = next_seq++;
        return true;
    }

    // Adds a block's counts to the statistics once every earlier block has
    // been added, so the table sees keys in file order. The blocks read but
    // not yet folded are a run of at most kMaxThreads numbers, one for each
    // worker, so each waits on its own condition and a fold wakes only the
    // worker whose turn is next.
    // A block that could not be counted (no memory) ends the scan there, as
    // if the file had ended: later blocks are dropped.
    void fold(size_t seq, const Partial& p, bool counted) {
        std::unique_lock<std::mutex> lock(fold_mu);
        turn[seq % kMaxThreads].wait(lock, [&] { return folded == seq; });
        ++folded;
        turn[folded % kMaxThreads].notify_one();
        if (!counted) {
            stopped = true;
            std::lock_guard<std::mutex> rl(read_mu);
            done = true;
        }
        if (stopped) return;
        Stats& st = stats();
        // First what the block's first lines add to an earlier block's entry
        // or record, so keys still enter the table in line order.
        if (p.any_line) {
            if (shell == Shell::kBash) {
                if (pending && p.first_uses_ts) count_stamp(pending_ts);
                pending = p.ends_pending;
                pending_ts = p.end_ts;
                if (!seen_ts) {
                    add_table(p.lead);
                    st.total = saturated(st.total + p.lead_total);
                } else if (need_key && p.head.valid) {
                    count_held(p.head);
                    need_key = false;
                }
                if (p.has_ts_line) {
                    seen_ts = true;
                    need_key = p.ends_need_key;
                }
            } else if (shell == Shell::kZsh) {
                if (!cont && p.head.valid) count_held(p.head);
                cont = p.ends_cont;
            } else {
                if (open && p.head_when > 0) open_ts = p.head_when;
                if (p.has_cmd) {
                    if (open && open_counts && open_ts > 0) count_stamp(open_ts);
                    open = true;
                    open_counts = p.open_counts;
                    open_ts = p.open_ts;
                }
            }
        }
        HourCache& hc = hour_cache();
        for (uint32_t t : p.stamps) {
            int h = hc.hour(t);
            if (h >= 0 && h < 24) bump(st.hours[h]);
        }
        st.total = saturated(st.total + p.total);
        st.with_ts = saturated(st.with_ts + p.with_ts);
        add_table(p.table);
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
                    if (shell == Shell::kZsh) {
                        ZshLines lines{part};
                        scan_block(lines, data, n);
                    } else if (shell == Shell::kFish) {
                        FishLines lines{part};
                        scan_block(lines, data, n);
                    } else {
                        BashLines lines{part};
                        scan_block(lines, data, n);
                    }
                } catch (const std::bad_alloc&) {
                    counted = false;
                }
            }
            fold(seq, part, counted);
        }
    }
};

// The format of `src` from its first bytes (see detect_shell). A
// sequential source keeps what was read as the start of its first block.
Shell detect_source(Scan& scan, const char* path) {
    Source& src = scan.src;
    if (!src.file) return detect_shell(src.data, src.size < kDetectBytes ? src.size : kDetectBytes, path);
    Buffer& head = scan.carry;
    size_t want = kDetectBytes;
    if (src.random.fd >= 0 && static_cast<long long>(want) > src.random.length)
        want = static_cast<size_t>(src.random.length);
    if (!head.reserve(want > 0 ? want : 1)) return detect_shell("", 0, path);
    size_t got = 0;
    if (src.random.fd >= 0) {
        // Blocks are read at their own offsets: the bytes read here are
        // only looked at.
        if (!vx_read_at(src.random, head.p, want, 0, got)) src.error = true;
        return detect_shell(head.p, got, path);
    }
    head.len = got = src.read(head.p, want);
    return detect_shell(head.p, got, path);
}

// Reads `src` to its end into the statistics. False on a read error.
bool scan_source(Source& src, Shell shell, const char* path) {
    hour_cache_prepare();
    size_t block = g_block_bytes ? g_block_bytes : kBlock;
    // A small input gets a buffer of its own size, not a whole block.
    size_t known = src.file ? 0 : src.size + 1;
    if (src.random.fd >= 0) known = static_cast<size_t>(src.random.length) + 1;
    if (known > 0 && known < block) block = known;
    Scan scan(src, block, shell);
    if (shell == Shell::kAuto) scan.shell = detect_source(scan, path);
    if (src.error) return false;
    Buffer first;
    size_t seq = 0;
    const Scan::Next next = scan.next_block(first, seq);
    const bool more = next != Scan::kEnd && scan.more_blocks();
    // Helpers only when the input is more than one block: small files (the
    // self-test, most real histories) cost no thread start.
    std::vector<std::thread> helpers;
    if (more) {
        int n = g_threads > kMaxThreads ? kMaxThreads : g_threads;
        if (n <= 0) {
            unsigned hw = std::thread::hardware_concurrency();
            n = hw == 0 ? 2 : hw > static_cast<unsigned>(kMaxThreads) ? kMaxThreads : static_cast<int>(hw);
        }
        for (int i = 1; i < n; ++i) {
            try {
                helpers.emplace_back([&scan] {
                    Buffer buf;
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
    return !src.error;
}
}  // namespace

void scan_set_blocks(size_t block_bytes, int threads) {
    g_block_bytes = block_bytes;
    g_threads = threads;
}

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
    vx_random_access(f, src.random);
    // A read error (a directory on Linux, a failing device) is not a
    // short history: nothing trustworthy was read.
    const bool ok = scan_source(src, shell, path);
    if (f != stdin) std::fclose(f);
    if (!ok) {
        result.errors.push_back(fmt("cmdlens: cannot open %s: %s", path, vx_error_text(EIO).c_str()));
        return 1;
    }
    return 0;
}

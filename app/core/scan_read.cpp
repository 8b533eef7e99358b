// The block reader: blocks at fixed offsets of a regular file, read in
// parallel, or one block after another from a pipe, stdin or memory. Every
// read first looks at the cancel token, so a cancelled scan ends within one
// read of a block (a megabyte) on any input, a line without end included.
#include <cstring>
#include <type_traits>

#include "long_line.h"
#include "scan_blocks.h"

namespace scanner {
namespace {

// Lines are short, so the last '\n' of a read is near its end.
const char* last_newline(const char* p, size_t n) {
    while (n > 0)
        if (p[--n] == '\n') return p + n;
    return nullptr;
}

// The line ends with the input, not with a '\n': only fish 1.x's rules
// tell the two apart.
template <class Line>
void ended_input(Line& line) {
    if constexpr (std::is_same<Line, LongFish1Line>::value) line.set_newline(false);
}

// The line from buf.p + ls on is longer than the slack: read on through it
// with the rest of the buffer as scratch, keeping only what the line rules
// need, and put its stand-in in its place.
template <class Line>
Scan::Next read_long(Scan& scan, Buffer& buf, size_t ls, long long from) {
    Line line;
    line.feed(buf.p + ls, buf.len - ls);
    long long offset = from + static_cast<long long>(buf.len);
    for (;;) {
        const size_t n = buf.cap - ls;
        size_t got = 0;
        if (!scan.src_read(buf, ls, n, offset, got)) return scan.lost(false);
        if (const void* nl = std::memchr(buf.p + ls, '\n', got)) {
            line.feed(buf.p + ls, static_cast<const char*>(nl) - (buf.p + ls));
            break;
        }
        line.feed(buf.p + ls, got);
        offset += static_cast<long long>(got);
        if (got < n) {
            ended_input(line);
            break;
        }
    }
    buf.len = ls + line.emit(buf.p + ls);
    return Scan::kBlock;
}

// The sequential form: the buffer is full and holds no '\n', one line read
// on to its end. What follows its end in the last read is carried over.
// Under read_mu.
template <class Line>
bool read_long_next(Scan& scan, Buffer& buf) {
    Line line;
    line.feed(buf.p, buf.len);
    for (;;) {
        if (scan.cancel.cancelled()) {
            scan.done = true;
            return false;
        }
        const size_t got = scan.src.read(buf.p, buf.cap);
        if (scan.src.error) {
            scan.done = true;
            return false;
        }
        scan.cancel.read_add(static_cast<long long>(got));
        if (const void* hit = std::memchr(buf.p, '\n', got)) {
            const char* nl = static_cast<const char*>(hit);
            line.feed(buf.p, nl - buf.p);
            scan.carry.len = buf.p + got - (nl + 1);
            if (scan.carry.len > 0) std::memcpy(scan.carry.p, nl + 1, scan.carry.len);
            if (got < buf.cap && scan.carry.len == 0) scan.done = true;
            break;
        }
        line.feed(buf.p, got);
        if (got < buf.cap) {
            scan.done = true;
            ended_input(line);
            break;
        }
    }
    buf.len = line.emit(buf.p);
    return true;
}

}  // namespace

bool Scan::more_blocks() {
    std::lock_guard<std::mutex> lock(read_mu);
    if (src.random.fd >= 0) return !done && static_cast<long long>(next_seq * block_bytes) < src.random.length;
    return !done;
}

Scan::Next Scan::next_block(Buffer& buf, size_t& seq) {
    if (src.random.fd >= 0) return read_block_at(buf, seq);
    return read_next(buf, seq) ? kBlock : kEnd;
}

// Block k holds the lines that start in [k * B, (k + 1) * B). Blocks
// are read independently, so the reads run in parallel too.
Scan::Next Scan::read_block_at(Buffer& buf, size_t& seq) {
    {
        std::lock_guard<std::mutex> lock(read_mu);
        if (cancel.cancelled()) done = true;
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
    if (seq == 0 && look_at_first) {
        look_at_first(buf.p, got);
        look_at_first = nullptr;
    }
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
    if (!(shell == Shell::kBash || shell == Shell::kZsh || shell == Shell::kFish)) return read_through(buf, from);
    size_t ls = look;
    while (ls > buf.at && buf.p[ls - 1] != '\n') --ls;
    if (shell == Shell::kZsh) return read_long<LongZshLine>(*this, buf, ls, from);
    if (shell == Shell::kFish && fish_v1) return read_long<LongFish1Line>(*this, buf, ls, from);
    if (shell == Shell::kFish) return read_long<LongFishLine>(*this, buf, ls, from);
    return read_long<LongLine>(*this, buf, ls, from);
}

// One positioned read, cut at the length taken at open; false on a read
// error, a file shorter than that length, or a cancel, which all end the
// scan.
bool Scan::src_read(Buffer& buf, size_t at, size_t n, long long offset, size_t& got) {
    if (cancel.cancelled()) return false;
    bool short_read = false;
    if (src.read_at(buf.p + at, n, offset, got, short_read)) {
        cancel.read_add(static_cast<long long>(got));
        const long long end = offset + static_cast<long long>(got);
        long long seen = reached.load(std::memory_order_relaxed);
        while (end > seen && !reached.compare_exchange_weak(seen, end, std::memory_order_relaxed)) {
        }
        return true;
    }
    const int why = errno;
    std::lock_guard<std::mutex> lock(read_mu);
    src.error = true;
    if (short_read) src.changed = true;
    else if (!src.error_code) src.error_code = why;
    return false;
}

Scan::Next Scan::lost(bool no_memory) {
    std::lock_guard<std::mutex> lock(read_mu);
    done = true;
    if (no_memory) oom = true;
    return kLost;
}

// The sequential reader (Windows, pipes): the bytes after the last
// '\n' of a read are carried over to the next block. A line that fills
// the whole buffer is read on through and stands in as its short form.
bool Scan::read_next(Buffer& buf, size_t& seq) {
    std::lock_guard<std::mutex> lock(read_mu);
    if (cancel.cancelled()) done = true;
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
    cancel.read_add(static_cast<long long>(got));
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

// A format without a stand-in keeps a line longer than the slack whole,
// the buffer growing to hold it.
Scan::Next Scan::read_through(Buffer& buf, long long from) {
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
bool Scan::read_through_next(Buffer& buf) {
    for (;;) {
        if (cancel.cancelled()) {
            done = true;
            return false;
        }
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
        cancel.read_add(static_cast<long long>(got));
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

// The buffer is full and holds no '\n': one line, read on to its end as
// its format's rules need it. Under read_mu.
bool Scan::long_line(Buffer& buf) {
    if (shell == Shell::kBash) return read_long_next<LongLine>(*this, buf);
    if (shell == Shell::kZsh) return read_long_next<LongZshLine>(*this, buf);
    if (shell == Shell::kFish && fish_v1) return read_long_next<LongFish1Line>(*this, buf);
    if (shell == Shell::kFish) return read_long_next<LongFishLine>(*this, buf);
    return read_through_next(buf);
}

}  // namespace scanner

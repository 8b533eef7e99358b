// The scanner's entry points: a file or a buffer in memory, its format
// found from its first bytes, and the threads that read and count its
// blocks (scan_blocks.h).
#include "scanner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "result.h"
#include "scan_blocks.h"

namespace {

using namespace scanner;

enum SourceEnd { kRead, kReadError, kOutOfMemory, kStopped, kNotText, kChanged };

// What the first bytes of the input say: the format when none is given
// (see detect_shell), whether bash joins the lines under a timestamp,
// whether a fish history is fish 1.x's, and (`binary`) whether the file is
// plainly not a history.
void look_at(Scan& scan, const char* head, size_t got, const char* path, bool& binary) {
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

// look_at on the first bytes read apart from the blocks. A sequential
// source keeps them as the start of its first block.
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
    look_at(scan, head, got, path, binary);
}

LineWindow line_window(const ScanSettings& s) {
    LineWindow w;
    w.windowed = s.window.active();
    w.since = 0;
    w.until = kMaxStamp;
    if (s.window.has_since) w.since = s.window.since;
    if (s.window.has_until) w.until = s.window.until;
    w.key_times = s.key_times;
    w.ignore = s.ignore && !s.ignore->empty() ? s.ignore : nullptr;
    w.days = s.days;
    w.sink = s.sink;
    return w;
}

// Reads `src` to its end into `st`, by the rules of `shell`.
SourceEnd scan_source(Stats& st, Source& src, Shell shell, const char* path, const ScanSettings& settings,
                      const CancelToken& cancel, ScanFacts* facts) {
    HourCache hc;
    hour_cache_prepare(hc);
    size_t block = settings.block_bytes ? settings.block_bytes : kBlock;
    const bool one_thread = !settings.block_bytes && !settings.threads && src.random.fd >= 0 &&
                            src.random.length <= kOneThreadBytes;
    if (one_thread) block = kSmallBlock;
    // A small input gets a buffer of its own size, not a whole block.
    size_t known = src.file ? 0 : src.size + 1;
    if (src.random.fd >= 0) known = static_cast<size_t>(src.random.length) + 1;
    if (known > 0 && known < block) block = known;
    Scan scan(src, block, st, hc, cancel, line_window(settings), shell);
    // Every worker's block is allocated here, once: a scan needs no more
    // memory as it goes, and a limit that would stop it mid-file stops it
    // before the first byte instead (or leaves it fewer threads).
    const size_t block_buffer = block + 1 + kSlack;
    Buffer first;
    if (!first.reserve(block_buffer)) return kOutOfMemory;
    // A file is read once: its format is found in the first block's bytes
    // when they hold all that detect_shell looks at.
    const bool in_block = src.random.fd >= 0 && src.random.length > 0 &&
                          (block + kSlack >= kDetectBytes || src.random.length <= static_cast<long long>(block + kSlack));
    bool binary = false;
    bool looked = false;
    if (in_block)
        scan.look_at_first = [&](const char* head, size_t got) {
            look_at(scan, head, got < kDetectBytes ? got : kDetectBytes, path, binary);
            looked = true;
        };
    size_t seq = 0;
    Scan::Next next = in_block ? scan.next_block(first, seq) : Scan::kEnd;
    if (!looked) look_at_start(scan, path, binary);
    if (facts) facts->shell = scan.shell;
    if (src.error) return src.changed ? kChanged : kReadError;
    // A file that is plainly no history is refused unless its format is given.
    if (binary && shell == Shell::kAuto && path) return kNotText;
    if (!in_block) next = scan.next_block(first, seq);
    const bool more = next != Scan::kEnd && !one_thread && scan.more_blocks();
    // Helpers only when the input is more than one block: small files (the
    // self-test, most real histories) cost no thread start.
    std::vector<Buffer> bufs;  // outlives the helpers that use it
    int ready = 0;             // helpers with their buffer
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
        int n = settings.threads > kMaxThreads ? kMaxThreads : settings.threads;
        if (n <= 0) {
            unsigned hw = std::thread::hardware_concurrency();
            n = hw == 0 ? 2 : hw > static_cast<unsigned>(kMaxThreads) ? kMaxThreads : static_cast<int>(hw);
        }
        if (scan.fish_v1) n = 1;
        // No more threads than the file has blocks.
        if (src.random.fd >= 0) {
            const long long blocks = (src.random.length + static_cast<long long>(block) - 1) / static_cast<long long>(block);
            if (blocks < n) n = static_cast<int>(blocks);
        }
        try {
            bufs.resize(static_cast<size_t>(n - 1));
        } catch (const std::bad_alloc&) {
            n = 1;
        }
        // fewer threads when memory is short; the scan is the same
        while (ready < n - 1 && bufs[static_cast<size_t>(ready)].reserve(block_buffer)) ++ready;
    }
    // Two blocks may be counted ahead of the ones that wait to be folded:
    // more partials cost more fresh pages than they save waiting.
    scan.max_partials = static_cast<size_t>(ready + 1) + 2;
    const auto help = [&scan](Buffer* buf) {
        size_t seq = 0;
        const Scan::Next next = scan.next_block(*buf, seq);
        scan.work(*buf, next, seq);
    };
    // One helper starts the others: the main thread reads on at once, and
    // its first block, whose fold every later block waits for, is not held
    // up by the thread starts. A thread that cannot start leaves fewer.
    std::thread starter;
    if (ready > 0) {
        try {
            starter = std::thread([&bufs, ready, help] {
                std::vector<std::thread> rest;
                try {
                    rest.reserve(static_cast<size_t>(ready - 1));
                    for (int i = 1; i < ready; ++i) rest.emplace_back(help, &bufs[static_cast<size_t>(i)]);
                } catch (const std::exception&) {
                }
                help(&bufs[0]);
                for (std::thread& t : rest) t.join();
            });
        } catch (const std::system_error&) {
        }
    }
    scan.work(first, next, seq);
    if (starter.joinable()) starter.join();
    if (facts) facts->bytes = src.random.fd >= 0 ? scan.reached.load() : src.consumed;
    if (cancel.cancelled()) return kStopped;
    scan.finish();
    sync_counts(st);
    weekdays_from_days(st);
    if (src.changed) return kChanged;
    if (scan.oom) return kOutOfMemory;
    return src.error ? kReadError : kRead;
}

}  // namespace

void scan_buffer(Stats& st, const char* data, size_t size, const ScanSettings& settings, Shell shell,
                 ScanFacts* facts) {
    Source src;
    src.data = data;
    src.size = size;
    scan_source(st, src, shell, nullptr, settings, CancelToken::never(), facts);
}

ScanEnd scan_file(Stats& st, const char* path, std::string& error, const ScanSettings& settings, Shell shell,
                  const CancelToken& cancel, ScanFacts* facts) {
    std::string reason;
    std::FILE* f = vx_open_input(path, reason);
    if (!f) {
        error = fmt("cmdlens: cannot open %s: %s", path, reason.c_str());
        return ScanEnd::kFailed;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);  // reads go straight into the blocks
    Source src;
    src.file = f;
    if (vx_random_access(f, src.random)) src.length = src.random.length;
    else if (!vx_regular_length(f, src.length)) src.length = -1;
    cancel.read_begin(src.length);
    if (settings.on_open) settings.on_open(path);
    // A read error (a directory on Linux, a failing device) is not a
    // short history: nothing trustworthy was read.
    const SourceEnd end = scan_source(st, src, shell, path, settings, cancel, facts);
    if (f != stdin) std::fclose(f);
    if (end == kStopped) return ScanEnd::kCancelled;
    if (end == kOutOfMemory) {
        error = fmt("cmdlens: out of memory reading %s", path);
        return ScanEnd::kFailed;
    }
    if (end == kNotText) {
        error = fmt("cmdlens: %s: not a text history", path);
        return ScanEnd::kFailed;
    }
    if (end == kChanged) {
        error = fmt("cmdlens: %s changed while it was read", path);
        return ScanEnd::kFailed;
    }
    if (end == kReadError) {
        // The system's own reason: a closed standard input is no I/O error.
        error = fmt("cmdlens: cannot read %s: %s", path, vx_error_text(src.error_code ? src.error_code : EIO).c_str());
        return ScanEnd::kFailed;
    }
    return ScanEnd::kRead;
}

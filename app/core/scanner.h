// Reading bash, zsh and fish history files into an analysis's statistics:
// the entry points over the block reader, its threads and the line rules.
#ifndef CMDLENS_SCANNER_H
#define CMDLENS_SCANNER_H

#include <cstddef>
#include <string>

#include "cancel.h"
#include "command_table.h"
#include "entry_sink.h"
#include "history_format.h"
#include "report_ignore.h"
#include "report_time.h"

// What a scan gathers and how it cuts its input.
struct ScanSettings {
    // The --since/--until window (none by default): a command counts only
    // when its timestamp lies inside, and one without a timestamp is
    // counted in untimed_left_out instead. Timestamps outside leave hours,
    // weekdays and days alone too.
    TimeWindow window;
    // Each key's first and last time, and the per-day counts (and the
    // weekdays made from them). A report that shows neither runs faster.
    bool key_times = true;
    bool days = true;
    // Keys left out of the table, the hours, weekdays and days (null:
    // none); they still count in the totals and in Stats::ignored.
    const IgnoreList* ignore = nullptr;
    // Blocks of about `block_bytes` bytes counted by up to `threads`
    // threads (0 for either: the defaults). The result never depends on
    // it; tests use small blocks to put lines across every boundary.
    size_t block_bytes = 0;
    int threads = 0;
    // For tests: called with the file's name once scan_file has opened it
    // and taken its length, before a byte is read (null: none).
    void (*on_open)(const char* path) = nullptr;
    // Handed every entry the window lets in, of a key not ignored (null:
    // none); a windowed scan leaves untimed entries out.
    EntrySink* sink = nullptr;
};

enum class ScanEnd { kRead, kFailed, kCancelled };

// How one input was read: its format and how many of its bytes the scan
// got through (all of them unless it failed or was cancelled).
struct ScanFacts {
    Shell shell = Shell::kAuto;
    long long bytes = 0;
};

// Adds one history file to `st`, read by the rules of `shell` (kAuto:
// detect_shell on its first bytes and its name). A regular file is read to
// the length it had at open. kFailed when it could not be opened or read,
// ended before that length ("FILE changed while it was read"), is plainly
// not text and no shell was given, or memory ran out on the way (`error`
// then holds the message; the statistics are no report); kCancelled when `cancel` asked it
// to stop (the statistics are then part of the file).
ScanEnd scan_file(Stats& st, const char* path, std::string& error, const ScanSettings& settings = {},
                  Shell shell = Shell::kAuto, const CancelToken& cancel = CancelToken::never(),
                  ScanFacts* facts = nullptr);

// Adds a history held in memory, with the same rules (no error case; no
// name, so kAuto never picks plain zsh).
void scan_buffer(Stats& st, const char* data, size_t size, const ScanSettings& settings = {},
                 Shell shell = Shell::kAuto, ScanFacts* facts = nullptr);

#endif

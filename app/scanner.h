// Reading bash, zsh and fish history files into the process-wide statistics: the public
// entry points over the block reader, its threads and the line rules.
#ifndef CMDLENS_SCANNER_H
#define CMDLENS_SCANNER_H

#include <cstddef>

#include "command_table.h"
#include "history_format.h"
#include "report_time.h"
#include "result.h"

// Adds one history file to the statistics, read by the rules of `shell`
// (kAuto: detect_shell on its first bytes and its name). A regular file is
// read to the length it had at open. Returns 0 when it was read, 1 when it
// could not be opened or read, ended before that length ("FILE changed
// while it was read") or memory ran out on the way (the error line goes to
// `result`; the statistics are then not a report).
int scan_file(const char* path, Result& result, Shell shell = Shell::kAuto);

// Adds a history held in memory, with the same rules (no error case; no
// name, so kAuto never picks plain zsh).
void scan_buffer(const char* data, size_t size, Shell shell = Shell::kAuto);

// The --since/--until window of the scans that follow (none by default):
// a command counts only when its timestamp lies inside, and one without a
// timestamp is counted in untimed_left_out instead. Timestamps outside
// leave hours, weekdays and days alone too.
void scan_set_window(const TimeWindow& window);

// Whether the scans that follow keep each key's first and last time and
// the per-day counts (and the weekdays made from them). Both are on by
// default; a report that shows neither turns them off and runs faster.
void scan_set_extras(bool key_times, bool days);

// How scans cut their input: blocks of about `block_bytes` bytes counted by
// up to `threads` threads (0 for either: the defaults). The result never
// depends on it; tests use small blocks to put lines across every boundary.
void scan_set_blocks(size_t block_bytes, int threads);

// For tests: called with the file's name once scan_file has opened it and
// taken its length, before a byte is read (null: none).
void scan_set_open_hook(void (*hook)(const char* path));

#endif

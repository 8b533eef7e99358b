// What `history`, `fc -l 1` and fish's `history --show-time` print, as a
// history file: their leading numbers and times are taken off, the times
// kept. Standard input may hold such a listing instead of a file.
#ifndef CMDLENS_HISTORY_LISTING_H
#define CMDLENS_HISTORY_LISTING_H

#include <cstddef>
#include <string>

#include "report_time.h"

// Whether [data, data + n) is a listing, judged on its first 50 lines: the
// first and half of them an entry number (rising), maybe a `*`, then the
// command,
// with the same time form before it on every numbered line or none
// (YYYY-MM-DD HH:MM[:SS], MM/DD/YYYY HH:MM, DD.MM.YYYY HH:MM, epoch
// seconds); or fish's `# Mon Nov  2 10:00:00 2026` lines above commands.
// When it is, `out` gets the same entries as a bash history with a
// `#epoch` line above each (`#0` when it has no time), so lines without
// a number stay with the entry above, as they were printed.
// `fish` tells a fish listing (one copy of each command line).
bool listing_to_history(const char* data, size_t n, const LocalZone& zone, std::string& out, bool* fish = nullptr);

#endif

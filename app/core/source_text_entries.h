// bash, zsh and fish histories read entry by entry, each with its whole
// text and time: how --dedupe holds them against the other sources (the
// scanner, which counts keys only, keeps no text to compare).
#ifndef CMDLENS_SOURCE_TEXT_ENTRIES_H
#define CMDLENS_SOURCE_TEXT_ENTRIES_H

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "history_format.h"

// One entry: its text (lines joined with '\n'), its time (0: none) and,
// for zsh's extended lines, its elapsed seconds (-1: none).
struct TextEntry {
    std::string_view text;
    long long time = 0;
    long long elapsed = -1;
};

// Calls f for each entry of [data, data + n) read by `shell`'s rules
// (kBash, kZsh or kFish), as the history reader (history_entries.h) reads
// them for every answer taken entry by entry.
void text_entries(const char* data, size_t n, Shell shell, const std::function<void(const TextEntry&)>& f);

#endif

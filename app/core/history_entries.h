// A history read entry by entry, in file order, by the same rules the
// scanner counts by: each entry's lines, its time and (zsh) its elapsed
// field, with the facts about the file's lines that the doctor reports.
// The answers that need more than a key's count read this.
#ifndef CMDLENS_HISTORY_ENTRIES_H
#define CMDLENS_HISTORY_ENTRIES_H

#include <cstddef>
#include <string>
#include <vector>

#include "history_format.h"

struct HistoryEntry {
    std::vector<std::string> lines;  // its text lines (zsh: decoded from the metafied form)
    long long ts = 0;                // epoch seconds; 0: no time
    bool has_elapsed = false;        // zsh `: start:elapsed;`
    long long elapsed = 0;           // seconds as written (clamped to kMaxElapsed)
    size_t line = 0;                 // the file line it starts on, from 1

    // The first line that is not blank: the one a key is taken from
    // (null: the entry counts as nothing, as the scanner skips it).
    const std::string* keyed() const;
};

// What the lines of a file show beyond its entries.
struct LineFacts {
    size_t lines = 0;            // lines in the file
    bool bom = false;            // it starts with a UTF-8 byte-order mark
    size_t crlf = 0;             // lines that end in CR LF
    size_t nul_lines = 0;        // lines holding a NUL byte
    size_t meta_bytes = 0;       // 0x83 bytes (zsh's metafied encoding)
    size_t bash_stamps = 0;      // `#` and a digit
    size_t zsh_extended = 0;     // `: start:elapsed;`
    size_t fish_records = 0;     // `- cmd:`
    bool binary = false;         // looks_binary on its start
};

class HistoryEntrySink {
public:
    virtual ~HistoryEntrySink() = default;
    virtual void entry(const HistoryEntry& e) = 0;
};

// Reads [data, data + size) as `shell` (kAuto: detect_shell with `path`,
// which may be null) and hands each entry to `sink`; returns the format read.
Shell read_entries(const char* data, size_t size, Shell shell, const char* path, HistoryEntrySink& sink,
                   LineFacts* facts = nullptr);

// Where a history in `shell`'s format (known, not kAuto) may be cut into
// about `parts` pieces that each start with an entry: the offsets from 0 to
// `size`, ascending. Read piece by piece with read_entries_part, the
// entries are the file's, in order (a fish 1.x history is one piece).
std::vector<size_t> entry_cuts(const char* data, size_t size, Shell shell, size_t parts);
// The entries of the piece [begin, end) of the history [data, data + size)
// (line numbers counted from the piece's start), and the facts of its
// lines (the byte-order mark and binary start only in the first piece).
void read_entries_part(const char* data, size_t size, size_t begin, size_t end, Shell shell, HistoryEntrySink& sink,
                       LineFacts* facts = nullptr);

// Adds the facts of the next piece's lines.
void add_facts(LineFacts& to, const LineFacts& piece);

// The default key of a line: its first word, and the second for the
// subcommand tools, cut at 511 bytes ("" for a blank line).
std::string default_key(const std::string& line);

#endif

// The history databases, read through SQLite itself: atuin's history.db
// and nushell's history.sqlite3. Each is opened read-only and immutable
// (no lock is taken, nothing is written, not even a journal), so a running
// shell or atuin is never disturbed.
#ifndef CMDLENS_SOURCE_SQLITE_H
#define CMDLENS_SOURCE_SQLITE_H

#include <cstddef>
#include <string>
#include <vector>

#include "cancel.h"

class RecordTally;

enum class HistoryDb { kAny, kAtuin, kNu };

// Whether the bytes start with SQLite's signature.
bool sqlite_signature(const char* data, size_t n);

// Whether this build reads databases.
bool history_databases_supported();

// How a database read ended.
struct DbRead {
    bool ok = false;
    bool cancelled = false;
    HistoryDb kind = HistoryDb::kAny;  // the schema it was read as
    long long rows = 0;                // rows met (deleted ones not counted)
    long long bytes = 0;               // the file's length
    std::string error;                 // "cmdlens: FILE: problem" when not ok
    std::vector<std::string> notes;    // "cmdlens: note: ..." lines
};

// Adds the history rows of the database at `path` to `tally`; `want`
// kAny takes the schema the tables show. Fails, with nothing added worth a
// report, when the file is no SQLite database, is truncated or in the middle
// of a write (its hot journal beside it), is of a newer format or schema,
// lacks the history table or one of the columns read, or a page is damaged.
DbRead read_history_db(const std::string& path, HistoryDb want, RecordTally& tally,
                       const CancelToken& cancel = CancelToken::never());

#endif

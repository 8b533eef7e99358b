#include "source_sqlite.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <set>
#include <thread>

#include "query.h"
#include "result.h"
#include "source_records.h"
#include "vx_os.h"

#if defined(CMDLENS_HAVE_SQLITE)
#include "sqlite_lib.h"
#endif

bool sqlite_signature(const char* data, size_t n) {
    return n >= 16 && std::memcmp(data, "SQLite format 3\0", 16) == 0;
}

#if !defined(CMDLENS_HAVE_SQLITE)

bool history_databases_supported() { return false; }

DbRead read_history_db(const std::string& path, HistoryDb, RecordTally&, const CancelToken&) {
    DbRead r;
    r.error = fmt("cmdlens: %s: a history database, and this build reads none (SQLite is not built in)", path.c_str());
    return r;
}

#else

namespace {

unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned long be32(const unsigned char* p) {
    return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

bool file_length(const std::string& path, long long& n) {
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    if (!f) return false;
    const bool ok = vx_regular_length(f, n);
    std::fclose(f);
    return ok;
}

// The checks SQLite's immutable mode cannot make: the header against the
// file's length, and a write in progress beside it.
bool check_file(const std::string& path, DbRead& r) {
    std::string reason;
    std::FILE* f = vx_open_input(path.c_str(), reason);
    if (!f || f == stdin) {
        if (f) reason = "standard input is no database";
        r.error = fmt("cmdlens: cannot open %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    unsigned char h[100];
    const size_t got = std::fread(h, 1, sizeof h, f);
    long long length = 0;
    const bool regular = vx_regular_length(f, length);
    std::fclose(f);
    if (got < sizeof h || !sqlite_signature(reinterpret_cast<const char*>(h), got)) {
        r.error = fmt("cmdlens: %s: not an SQLite database", path.c_str());
        return false;
    }
    r.bytes = length;
    const unsigned long page = be16(h + 16) == 1 ? 65536 : be16(h + 16);
    const unsigned long pages = be32(h + 28);
    // The page count in the header holds only when the change counter
    // beside it matches the one it was written with.
    if (regular && be32(h + 92) == be32(h + 24) && pages &&
        static_cast<long long>(page) * static_cast<long long>(pages) > length) {
        r.error = fmt("cmdlens: %s: truncated: %lld bytes of the %lld its header gives", path.c_str(), length,
                      static_cast<long long>(page) * static_cast<long long>(pages));
        return false;
    }
    if (h[18] > 2 || h[19] > 2 || be32(h + 44) > 4) {
        r.error = fmt("cmdlens: %s: an SQLite file format newer than this build reads", path.c_str());
        return false;
    }
    long long side = 0;
    if (file_length(path + "-journal", side) && side > 0) {
        r.error = fmt("cmdlens: %s: locked: a write is in progress (%s-journal); try again once it ends",
                      path.c_str(), path.c_str());
        return false;
    }
    if (file_length(path + "-wal", side) && side > 0)
        r.notes.push_back(fmt("cmdlens: note: %s: the latest commands, still in %s-wal, are not read", path.c_str(),
                              path.c_str()));
    return true;
}

// The path as an SQLite URI: forward slashes, a drive letter after a
// slash, and the bytes URIs reserve escaped.
std::string uri_of(const std::string& path) {
    std::string u = "file:";
    if (path.size() >= 2 && path[1] == ':') u += '/';
    static const char kHex[] = "0123456789ABCDEF";
    for (char c : path) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '\\') u += '/';
        else if (c == '%' || c == '?' || c == '#' || b < 0x20) {
            u += '%';
            u += kHex[b >> 4];
            u += kHex[b & 15];
        } else u += c;
    }
    return u + "?mode=ro&immutable=1";
}

class Db {
public:
    explicit Db(const SqliteLib& lib) : sql(lib) {}
    ~Db() {
        if (stmt) sql.finalize(stmt);
        if (db) sql.close(db);
    }
    const SqliteLib& sql;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
};

std::string db_error(const SqliteLib& sql, const std::string& path, sqlite3* db) {
    return fmt("cmdlens: %s: %s", path.c_str(), db ? sql.errmsg(db) : "out of memory");
}

// A schema's columns: command, time, duration, exit, cwd, host, and the
// one that marks a deleted row (null: none).
struct Schema {
    HistoryDb kind;
    const char* name;
    const char* columns[7];
};

const Schema kAtuin = {HistoryDb::kAtuin, "atuin",
                       {"command", "timestamp", "duration", "exit", "cwd", "hostname", "deleted_at"}};
const Schema kNu = {HistoryDb::kNu, "nushell",
                    {"command_line", "start_timestamp", "duration_milliseconds", "exit_status", "cwd", "hostname",
                     nullptr}};

// The query of the rows: the columns no answer of `q` needs are NULL, which
// SQLite does not decode.
struct Columns {
    bool use[6];
};

Columns columns_of(const Query& q) {
    const SourceQuery& s = q.sources;
    return Columns{{true, true, s.failures || q.answers.durations, s.failures, s.by_dir || s.has_dir, s.by_host || s.has_host}};
}

std::string select_of(const Schema& schema, const Query& q) {
    const Columns c = columns_of(q);
    const bool* use = c.use;
    // Without the other four, the command and its time alone.
    const int n = use[2] || use[3] || use[4] || use[5] ? 6 : 2;
    std::string sql = "SELECT ";
    for (int i = 0; i < n; ++i) {
        if (i) sql += ", ";
        sql += use[i] ? schema.columns[i] : "NULL";
    }
    sql += " FROM history WHERE ";
    sql += schema.columns[6] ? std::string(schema.columns[6]) + " IS NULL" : std::string("1");
    return sql + " AND rowid BETWEEN ?1 AND ?2";
}

// The view of a text column; null data() for SQL NULL.
std::string_view text_of(const SqliteLib& sql, sqlite3_stmt* s, int i) {
    if (sql.column_type(s, i) == SQLITE_NULL) return std::string_view();
    const unsigned char* t = sql.column_text(s, i);
    const int n = sql.column_bytes(s, i);
    return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string_view("", 0);
}

long long floor_div(long long v, long long d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Read-only, immutable, and each connection on one thread at a time: no
// mutex around every call.
const int kOpenFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

// The file is taken as unchanging while it is read (immutable), so its
// pages are read from a mapping of it, not copied into SQLite's cache:
// about a quarter of the reading's CPU time. The cost: a file cut shorter
// by another program at the very moment it is read (only a VACUUM does
// that) would end the run with SIGBUS; one already cut is refused above.
void map_pages(const SqliteLib& sql, sqlite3* db) {
    sql.exec(db, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);
}

// The rows with rowid lo..hi into `tally`; false with r.error set or
// r.cancelled.
bool read_rows(const SqliteLib& sql, sqlite3* db, const std::string& path, const Schema& schema,
               long long lo, long long hi, RecordTally& tally, const CancelToken& cancel,
               DbRead& r) {
    map_pages(sql, db);
    sqlite3_stmt* s = nullptr;
    const std::string query = select_of(schema, tally.query());
    if (sql.prepare_v2(db, query.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        r.error = db_error(sql, path, db);
        return false;
    }
    sql.bind_int64(s, 1, lo);
    sql.bind_int64(s, 2, hi);
    const bool atuin = schema.kind == HistoryDb::kAtuin;
    // The columns selected as NULL are not looked at.
    const Columns c = columns_of(tally.query());
    const bool more = c.use[2] || c.use[3] || c.use[4] || c.use[5];
    int rc;
    while ((rc = sql.step(s)) == SQLITE_ROW) {
        if ((++r.rows & 4095) == 0 && cancel.cancelled()) {
            r.cancelled = true;
            sql.finalize(s);
            return false;
        }
        SourceRecord rec;
        // A NULL command is no command, as an empty one is; a NULL time
        // reads as 0, no time. Neither needs its type asked apart.
        if (const unsigned char* t = sql.column_text(s, 0))
            rec.text = std::string_view(reinterpret_cast<const char*>(t),
                                        static_cast<size_t>(sql.column_bytes(s, 0)));
        // atuin keeps nanoseconds, nushell milliseconds, both since 1970.
        rec.time = floor_div(sql.column_int64(s, 1), atuin ? 1000000000LL : 1000LL);
        if (rec.time < 0) rec.time = 0;
        if (!more) {
            tally.add(rec, RecordKeyRule::kPlain);
            continue;
        }
        if (sql.column_type(s, 2) != SQLITE_NULL) {
            const long long v = sql.column_int64(s, 2);
            // atuin writes -1 for a command that has not ended.
            rec.has_duration = v >= 0;
            rec.duration_ns = atuin ? v : (v > 9223372036854LL ? 9223372036854775807LL : v * 1000000LL);
        }
        if (sql.column_type(s, 3) != SQLITE_NULL) {
            rec.exit = sql.column_int64(s, 3);
            rec.has_exit = !(atuin && rec.exit == -1 && !rec.has_duration);
        }
        rec.cwd = text_of(sql, s, 4);
        rec.host = text_of(sql, s, 5);
        tally.add(rec, RecordKeyRule::kPlain);
    }
    if (rc != SQLITE_DONE) {
        r.error = db_error(sql, path, db);
        sql.finalize(s);
        return false;
    }
    sql.finalize(s);
    return true;
}

}  // namespace

bool history_databases_supported() { return true; }

DbRead read_history_db(const std::string& path, HistoryDb want, RecordTally& tally, const CancelToken& cancel) {
    DbRead r;
    if (!check_file(path, r)) return r;
    std::string why;
    const SqliteLib* loaded = sqlite_lib(why);
    if (!loaded) {
        r.error =
            fmt("cmdlens: %s: a history database, and SQLite cannot be loaded to read it (%s)",
                path.c_str(), why.c_str());
        return r;
    }
    const SqliteLib& sql = *loaded;
    Db d(sql);
    if (sql.open_v2(uri_of(path).c_str(), &d.db, kOpenFlags, nullptr) != SQLITE_OK) {
        r.error = db_error(sql, path, d.db);
        return r;
    }
    // What the history table holds, and which schema that is.
    std::set<std::string> columns;
    if (sql.prepare_v2(d.db, "SELECT name FROM pragma_table_info('history')", -1, &d.stmt,
                       nullptr) != SQLITE_OK) {
        r.error = db_error(sql, path, d.db);
        return r;
    }
    int rc;
    while ((rc = sql.step(d.stmt)) == SQLITE_ROW)
        columns.insert(std::string(text_of(sql, d.stmt, 0)));
    if (rc != SQLITE_DONE) {
        r.error = db_error(sql, path, d.db);
        return r;
    }
    sql.finalize(d.stmt);
    d.stmt = nullptr;
    const char* which = want == HistoryDb::kAtuin ? "atuin" : want == HistoryDb::kNu ? "nushell" : "atuin or nushell";
    if (columns.empty()) {
        r.error = fmt("cmdlens: %s: no history table (not an %s history database)", path.c_str(), which);
        return r;
    }
    const Schema* schema = want == HistoryDb::kAtuin ? &kAtuin
                           : want == HistoryDb::kNu  ? &kNu
                           : columns.count("command_line") ? &kNu
                                                           : &kAtuin;
    std::string missing;
    for (const char* c : schema->columns)
        if (c && !columns.count(c)) missing += std::string(missing.empty() ? "" : ", ") + c;
    if (!missing.empty()) {
        r.error = fmt("cmdlens: %s: the history table lacks %s (not an %s history database of a known schema)",
                      path.c_str(), missing.c_str(), schema->name);
        return r;
    }
    // Neither tool numbers its schema in user_version: one that does is
    // of a schema newer than this reader knows.
    if (sql.prepare_v2(d.db, "PRAGMA user_version", -1, &d.stmt, nullptr) != SQLITE_OK ||
        sql.step(d.stmt) != SQLITE_ROW) {
        r.error = db_error(sql, path, d.db);
        return r;
    }
    const long long version = sql.column_int64(d.stmt, 0);
    sql.finalize(d.stmt);
    d.stmt = nullptr;
    if (version != 0) {
        r.error = fmt("cmdlens: %s: an %s database of a newer schema (user_version %lld)", path.c_str(),
                      schema->name, version);
        return r;
    }
    // The rows in rowid ranges, each read on a thread of its own through a
    // connection of its own; the parts add up to the same whatever the split.
    // Asked apart: SQLite finds each at one end of the table, but both in
    // one query by a scan of the whole.
    long long ends[2] = {0, -1};
    bool empty = false;
    for (int i = 0; i < 2; ++i) {
        if (sql.prepare_v2(d.db,
                           i ? "SELECT max(rowid) FROM history" : "SELECT min(rowid) FROM history",
                           -1, &d.stmt, nullptr) != SQLITE_OK ||
            sql.step(d.stmt) != SQLITE_ROW) {
            r.error = db_error(sql, path, d.db);
            return r;
        }
        empty |= sql.column_type(d.stmt, 0) == SQLITE_NULL;
        ends[i] = sql.column_int64(d.stmt, 0);
        sql.finalize(d.stmt);
        d.stmt = nullptr;
    }
    const long long lo = empty ? 0 : ends[0], hi = empty ? -1 : ends[1];
    r.kind = schema->kind;
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    const long long span = hi - lo + 1;
    const unsigned parts = tally.query().sources.dedupe || span < (1 << 16) ? 1u
                           : static_cast<unsigned>(std::min<long long>(cores, span / (1 << 15)));
    if (parts <= 1) {
        if (!read_rows(sql, d.db, path, *schema, lo, hi, tally, cancel, r)) return r;
        r.ok = true;
        return r;
    }
    std::vector<std::unique_ptr<RecordTally>> tallies;
    std::vector<DbRead> reads(parts);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < parts; ++i) tallies.push_back(tally.part());
    const long long step = span / parts;
    for (unsigned i = 0; i < parts; ++i) {
        const long long a = lo + step * i, b = i + 1 == parts ? hi : lo + step * (i + 1) - 1;
        threads.emplace_back([&, i, a, b] {
            Db own(sql);
            if (sql.open_v2(uri_of(path).c_str(), &own.db, kOpenFlags, nullptr) != SQLITE_OK) {
                reads[i].error = db_error(sql, path, own.db);
                return;
            }
            read_rows(sql, own.db, path, *schema, a, b, *tallies[i], cancel, reads[i]);
        });
    }
    for (std::thread& t : threads) t.join();
    for (unsigned i = 0; i < parts; ++i) {
        r.rows += reads[i].rows;
        if (reads[i].cancelled) r.cancelled = true;
        if (!reads[i].error.empty() && r.error.empty()) r.error = reads[i].error;
    }
    if (r.cancelled || !r.error.empty()) return r;
    for (auto& t : tallies) tally.absorb(*t);
    r.ok = true;
    return r;
}

#endif

// The SQLite calls the database reader makes, as a table: on Linux the
// system's libsqlite3 opened at the first database (a run that reads none
// does not load it), on Windows the amalgamation built in.
#ifndef CMDLENS_SQLITE_LIB_H
#define CMDLENS_SQLITE_LIB_H

#if defined(CMDLENS_HAVE_SQLITE)

#include <sqlite3.h>

#include <string>

struct SqliteLib {
    decltype(&sqlite3_open_v2) open_v2;
    decltype(&sqlite3_close) close;
    decltype(&sqlite3_exec) exec;
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_bind_int64) bind_int64;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_column_type) column_type;
    decltype(&sqlite3_column_text) column_text;
    decltype(&sqlite3_column_bytes) column_bytes;
    decltype(&sqlite3_column_int64) column_int64;
    decltype(&sqlite3_errmsg) errmsg;
};

// Fills `out` from the shared library `name`; false with `error` saying
// what failed (the library missing, or a call it lacks).
bool sqlite_lib_load(const char* name, SqliteLib& out, std::string& error);

// The calls, loaded the first time they are asked for (once, whichever
// thread asks first); null with `error` set when the library cannot be
// loaded.
const SqliteLib* sqlite_lib(std::string& error);

#endif

#endif

/*
 * Hands out the SQLite entry points as one table of function pointers, filled either with the
 * addresses of linked functions or by symbol lookup in a shared library. One macro list names the
 * calls, and both ways of filling expand it, so a listed call needs a member of the same name in
 * the table. The result of the first request, success or failure, is kept for the whole run.
 */
#include "sqlite_lib.h"

#if defined(CMDLENS_HAVE_SQLITE)

#include "vx_os_library.h"

namespace {

// clang-format off
#define CMDLENS_SQLITE_CALLS(X)                                                 \
    X(open_v2) X(close) X(exec) X(prepare_v2) X(finalize) X(bind_int64) X(step) \
    X(column_type) X(column_text) X(column_bytes) X(column_int64) X(errmsg)
// clang-format on

#if !defined(CMDLENS_SQLITE_LOADED)
// Built in: the calls are the program's own.
SqliteLib built_in() {
    SqliteLib lib;
#define CMDLENS_TAKE(name) lib.name = &sqlite3_##name;
    CMDLENS_SQLITE_CALLS(CMDLENS_TAKE)
#undef CMDLENS_TAKE
    return lib;
}
#endif

struct Loaded {
    bool ok = false;
    SqliteLib lib{};
    std::string error;
};

}  // namespace

bool sqlite_lib_load(const char* name, SqliteLib& out, std::string& error) {
    void* h = vx_library_open(name, error);
    if (!h) return false;
    // Filled aside and copied to `out` at the end, so a library that lacks a call leaves the
    // caller's table untouched.
    SqliteLib lib{};
#define CMDLENS_FIND(call)                                                                   \
    lib.call = reinterpret_cast<decltype(lib.call)>(vx_library_symbol(h, "sqlite3_" #call)); \
    if (!lib.call) {                                                                         \
        error = std::string(name) + " has no sqlite3_" #call;                                \
        return false;                                                                        \
    }
    CMDLENS_SQLITE_CALLS(CMDLENS_FIND)
#undef CMDLENS_FIND
    out = lib;
    return true;
}

const SqliteLib* sqlite_lib(std::string& error) {
    static const Loaded loaded = [] {
        Loaded l;
#if defined(CMDLENS_SQLITE_LOADED)
        l.ok = sqlite_lib_load("libsqlite3.so.0", l.lib, l.error);
#else
        l.lib = built_in();
        l.ok = true;
#endif
        return l;
    }();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.lib;
}

#endif

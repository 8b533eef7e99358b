// SQLite opened when a database is first read: the program is not linked
// with it, and a library that is missing or lacks a call is said to be so.
#include <gtest/gtest.h>

#include <string>

#include "sqlite_lib.h"
#include "vxtest.h"

namespace {

TEST(SqliteLib, LoadedOrRefusedByName) {
    struct Case {
        const char* name;
        bool ok;
        const char* error;  // part of the message when not ok
    };
    const Case cases[] = {
        {"libsqlite3.so.0", true, ""},
        {"libcmdlens-no-such.so.9", false, "libcmdlens-no-such.so.9"},
        {"libm.so.6", false, "libm.so.6 has no sqlite3_open_v2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteLib lib{};
        std::string error;
        EXPECT_EQ(sqlite_lib_load(c.name, lib, error), c.ok);
        if (c.ok) {
            EXPECT_NE(lib.errmsg, nullptr);
            sqlite3* db = nullptr;
            ASSERT_EQ(lib.open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            EXPECT_EQ(lib.close(db), SQLITE_OK);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// A run that reads no database does not load the library at start.
TEST(SqliteLib, NotNeededAtStart) {
    const vxtest::RunResult r = vxtest::run({"readelf", "-d", vxtest::cmdlens_bin()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(NEEDED)"), std::string::npos);
    EXPECT_EQ(r.out.find("libsqlite3"), std::string::npos) << r.out;
}

// Where the library the loader finds is no library, reading a database
// is an error naming the file (status 1, nothing printed), and a run that
// reads none goes on as ever.
TEST(SqliteLib, ADatabaseWithoutTheLibrary) {
    vxtest::TempDir dir;
    dir.write("libsqlite3.so.0", "not a library\n");
    const std::string db = dir.path() + "/history.db";
    const vxtest::RunResult made =
        vxtest::run({"python3", "-c",
                     "import sqlite3,sys;d=sqlite3.connect(sys.argv[1]);d.execute('create table "
                     "history(command text)');d.commit()",
                     db});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string plain = dir.write("bash_history", "ls\nmake\n");
    vxtest::RunOptions without;
    without.set_env["LD_LIBRARY_PATH"] = dir.path();
    const vxtest::RunResult r = vxtest::run({vxtest::cmdlens_bin(), "--atuin=" + db}, without);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cmdlens: " + db + ": a history database, and SQLite cannot be loaded"),
              std::string::npos)
        << r.err;
    const vxtest::RunResult p =
        vxtest::run({vxtest::cmdlens_bin(), "--shell", "bash", plain}, without);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_NE(p.out.find("2 commands"), std::string::npos) << p.out;
}

}  // namespace

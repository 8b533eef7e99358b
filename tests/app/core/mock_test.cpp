// The example report and the self-test: exact text, and no temporary file
// left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "logic.h"
#include "vx_os.h"
#include "mock.h"
#include "mock_report.h"
#include "vxtest.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

namespace {

// Names of cmdlens temporary files in /tmp and the temp folder.
std::set<std::string> temp_files() {
    std::set<std::string> found;
#ifdef _WIN32
    const char* dirs[] = {"/tmp/", std::getenv("TEMP")};
    for (const char* d : dirs) {
        if (!d) continue;
        for (const char* pat : {"cmdlens-test-*", "cmdlens-mock-*"}) {
            WIN32_FIND_DATAA fd;
            std::string q = std::string(d) + "\\" + pat;
            HANDLE h = FindFirstFileA(q.c_str(), &fd);
            if (h == INVALID_HANDLE_VALUE) continue;
            do found.insert(std::string(d) + "\\" + fd.cFileName);
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
    }
#else
    DIR* d = opendir("/tmp");
    if (!d) return found;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.rfind("cmdlens-test-", 0) == 0 || name.rfind("cmdlens-mock-", 0) == 0) found.insert(name);
    }
    closedir(d);
#endif
    return found;
}

// Other test programs run beside this one and own such files for a moment,
// so a file counts as left behind only when it is new and still there a
// little later.
void expect_none_left(const std::set<std::string>& before) {
    std::set<std::string> fresh;
    for (const std::string& f : temp_files())
        if (!before.count(f)) fresh.insert(f);
    if (fresh.empty()) return;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::set<std::string> now = temp_files();
    for (const std::string& f : fresh) EXPECT_EQ(now.count(f), 0u) << "left behind: " << f;
}

TEST(Mock, ExampleReport) {
    const std::set<std::string> before = temp_files();
    Result r = mock_result();
    EXPECT_EQ(r.out,
              "history: 7 commands in example (3 with timestamps)\n"
              "top 3 commands:\n"
              "      3  ls\n"
              "      1  docker ps\n"
              "      1  git commit\n"
              "example history, nothing read\n");
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.rc, 0);
    expect_none_left(before);
    // The example's whole table, beyond the three rows shown.
    const Analysis a = example_analysis();
    EXPECT_EQ(a.total, 7);
    ASSERT_EQ(a.keys.size(), 5u);
    EXPECT_EQ(a.keys[4].key, "sudo apt");
}

TEST(Mock, SelftestPassesAndCleansUp) {
    const std::set<std::string> before = temp_files();
    Result r = logic_run({"--selftest"});
    EXPECT_EQ(r.out, "cmdlens selftest: PASS\n");
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.rc, 0);
    expect_none_left(before);
}

TEST(Mock, TempFilesAreExclusiveAndDistinct) {
    std::string a, b;
    ASSERT_TRUE(vx_write_temp_file("/tmp/cmdlens-test-XXXXXX", "x", a));
    ASSERT_TRUE(vx_write_temp_file("/tmp/cmdlens-test-XXXXXX", "y", b));
    EXPECT_NE(a, b);
    EXPECT_NE(a.find("cmdlens-test-"), std::string::npos);
    EXPECT_EQ(vxtest::read_file(a), "x");
    vx_remove_file_utf8(a);
    vx_remove_file_utf8(b);
    // A template whose folder does not exist: Linux fails, Windows falls
    // back to its temporary folder with the same name pattern.
    std::string c;
    bool made = vx_write_temp_file("/no-such-folder-cmdlens/cmdlens-mock-XXXXXX", "z", c);
#ifdef _WIN32
    ASSERT_TRUE(made);
    EXPECT_NE(c.find("cmdlens-mock-"), std::string::npos);
    EXPECT_EQ(c.find("no-such-folder"), std::string::npos);
    vx_remove_file_utf8(c);
#else
    EXPECT_FALSE(made);
#endif
}

}  // namespace

#ifndef _WIN32
// The self-test's file goes where TMPDIR says; the example needs no file.
TEST(Mock, TmpdirIsHonouredAndTheExampleNeedsNoFolder) {
    vxtest::TempDir tmp;
    setenv("TMPDIR", (tmp.path() + "/missing").c_str(), 1);
    Result self = logic_run({"--selftest"});
    Result example = mock_result();
    setenv("TMPDIR", tmp.path().c_str(), 1);
    Result self_ok = logic_run({"--selftest"});
    unsetenv("TMPDIR");
    EXPECT_EQ(self.rc, 1);
    ASSERT_EQ(self.errors.size(), 1u);
    EXPECT_EQ(self.errors[0], "cmdlens selftest: mkstemp failed");
    EXPECT_EQ(example.rc, 0);
    EXPECT_NE(example.out.find("history: 7 commands in example"), std::string::npos);
    EXPECT_EQ(self_ok.out, "cmdlens selftest: PASS\n");
}
#endif

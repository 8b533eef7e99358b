/*
 * Runs the real analysis, file reading included, over a fixed history and stops at the first
 * number that differs.
 */
#include "selftest.h"

#include <string>

#include "analyse.h"
#include "vx_os.h"

namespace {

// The first line is no timestamp, so each command line stays an entry of its own: five commands,
// three of them timed.
const char kSelftestHistory[] =
    "git commit -m x\nls\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n";

Result fail(const std::string& message) {
    Result r;
    r.errors.push_back(message);
    r.rc = 1;
    return r;
}

}  // namespace

Result selftest_result(const CancelToken& cancel) {
    std::string path;
    const std::string tmpl = vx_temp_dir() + "/cmdlens-test-XXXXXX";
    if (!vx_write_temp_file(tmpl.c_str(), kSelftestHistory, path)) return fail("cmdlens selftest: mkstemp failed");
    Query q;
    q.files.push_back(path);
    const Analysis a = analyse(q, cancel);
    // Removed before the checks, so that none of the returns below leaves it behind.
    vx_remove_file_utf8(path);
    if (a.status != 0) {
        Result r;
        r.errors = a.errors;
        r.rc = 1;
        return r;
    }
    // Comes before the counts, which a cancelled run may leave partial.
    if (a.cancelled) return fail("cmdlens selftest: cancelled");
    if (a.total != 5) return fail(fmt("cmdlens selftest: total=%ld want 5", static_cast<long>(a.total)));
    if (a.with_ts != 3) return fail(fmt("cmdlens selftest: with_ts=%ld want 3", static_cast<long>(a.with_ts)));
    // `ls`, `ls -la` and `ls /tmp` share one key, while `git commit` and `git status` stay apart
    // with 1 each.
    if (a.keys.empty() || a.keys[0].key != "ls" || a.keys[0].count != 3)
        return fail("cmdlens selftest: top command wrong");
    Result r;
    r.out = "cmdlens selftest: PASS\n";
    return r;
}

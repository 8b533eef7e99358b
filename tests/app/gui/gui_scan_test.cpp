// The window's worker for scans and self-tests: the wanted run's result
// arrives once, a cancelled or replaced run's never does, and a replaced
// scan stops reading.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "analyse.h"
#include "gui_scan.h"
#include "selftest.h"
#include "vxtest.h"

namespace {

bool settles(GuiScanRunner& r) {
    for (int i = 0; i < 500 && r.working(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !r.working();
}

GuiRun selftest_run(const CancelToken& cancel) {
    GuiRun run;
    run.result = selftest_result(cancel);
    return run;
}

GuiRun missing_file_run(const CancelToken& cancel) {
    Query q;
    q.files.push_back("no/such/history");
    GuiRun run;
    const Analysis a = analyse(q, cancel);
    run.result.errors = a.errors;
    run.result.rc = a.status;
    return run;
}

TEST(GuiScanRunner, ResultOnceThenNothing) {
    GuiScanRunner& r = gui_scan_runner();
    r.start(selftest_run);
    ASSERT_TRUE(r.wait(10000));
    GuiRun got;
    ASSERT_TRUE(r.take(got));
    EXPECT_EQ(got.result.rc, 0);
    EXPECT_NE(got.result.out.find("PASS"), std::string::npos);
    EXPECT_FALSE(r.take(got));
    EXPECT_TRUE(settles(r));
}

TEST(GuiScanRunner, CancelledAndReplacedRunsAreDropped) {
    GuiScanRunner& r = gui_scan_runner();
    r.start(missing_file_run);
    r.cancel();
    EXPECT_FALSE(r.wait(200));
    ASSERT_TRUE(settles(r));
    GuiRun got;
    EXPECT_FALSE(r.take(got));

    // The second run replaces the first, queued or running.
    r.start(missing_file_run);
    r.start(selftest_run);
    ASSERT_TRUE(r.wait(10000));
    ASSERT_TRUE(r.take(got));
    EXPECT_EQ(got.result.rc, 0);
    EXPECT_TRUE(got.result.errors.empty());
    ASSERT_TRUE(settles(r));
    EXPECT_FALSE(r.take(got));
}

// A scan of a file that takes many seconds to read (40 GB of a sparse
// file's zeros, one endless line) is replaced by a self-test: the scan
// stops reading, far short of the file's end, and the self-test's result
// is the one that comes.
TEST(GuiScanRunner, AReplacedScanStopsReading) {
    vxtest::TempDir dir;
    const long long size = 40LL << 30;
    const std::string big = dir.write_sparse("big.history", size);
    struct Seen {
        bool cancelled = false;
        long long bytes = -1;
    };
    auto seen = std::make_shared<Seen>();
    GuiScanRunner& r = gui_scan_runner();
    r.start([big, seen](const CancelToken& cancel) {
        Query q;
        q.files.push_back(big);
        const Analysis a = analyse(q, cancel);
        seen->cancelled = a.cancelled;
        seen->bytes = a.reads.empty() ? 0 : a.reads[0].bytes;
        return GuiRun();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(r.working());
    r.start(selftest_run);
    ASSERT_TRUE(r.wait(60000));
    GuiRun got;
    ASSERT_TRUE(r.take(got));
    EXPECT_NE(got.result.out.find("PASS"), std::string::npos);
    ASSERT_TRUE(settles(r));
    EXPECT_TRUE(seen->cancelled);
    EXPECT_GT(seen->bytes, 0);
    EXPECT_LT(seen->bytes, size);
}

}  // namespace

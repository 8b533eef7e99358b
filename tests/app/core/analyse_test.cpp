// The core's one entry: answers owned by each call, several calls at once,
// and a cancel that stops the read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "analyse.h"
#include "vxtest.h"

namespace {

std::string history_of(int seed) {
    std::string h;
    for (int i = 0; i < 20000; ++i) {
        h += "#" + std::to_string(1700000000 + (i * 37 + seed) % 500000) + "\n";
        h += "k" + std::to_string((i * (seed + 3)) % (50 + seed)) + " x\n";
    }
    return h;
}

void expect_same(const Analysis& a, const Analysis& b) {
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.with_ts, b.with_ts);
    ASSERT_EQ(a.keys.size(), b.keys.size());
    for (size_t i = 0; i < a.keys.size(); ++i) {
        EXPECT_EQ(a.keys[i].key, b.keys[i].key);
        EXPECT_EQ(a.keys[i].count, b.keys[i].count);
        EXPECT_EQ(a.keys[i].first, b.keys[i].first);
        EXPECT_EQ(a.keys[i].last, b.keys[i].last);
    }
    for (int h = 0; h < 24; ++h) EXPECT_EQ(a.hours[h], b.hours[h]);
    EXPECT_EQ(a.days, b.days);
}

// Each call owns its answers: analyses on several threads at once give
// what each gives alone.
TEST(Analyse, CallsAtOnceShareNothing) {
    vxtest::TempDir dir;
    std::vector<Query> queries(6);
    for (int i = 0; i < 6; ++i) {
        queries[static_cast<size_t>(i)].files.push_back(dir.write("h" + std::to_string(i), history_of(i)));
        queries[static_cast<size_t>(i)].answers.first_last = true;
        queries[static_cast<size_t>(i)].answers.days = true;
    }
    std::vector<Analysis> alone;
    for (const Query& q : queries) alone.push_back(analyse(q));
    std::vector<Analysis> together(queries.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < queries.size(); ++i)
        threads.emplace_back([&, i] { together[i] = analyse(queries[i]); });
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < queries.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(together[i].answered());
        expect_same(together[i], alone[i]);
        ASSERT_EQ(together[i].reads.size(), 1u);
        EXPECT_EQ(together[i].reads[0].commands, alone[i].total);
        EXPECT_EQ(together[i].reads[0].shell, Shell::kBash);
    }
}

// A read of many seconds (40 GB of a sparse file's zeros: one line without
// end) stops soon after the cancel, far short of the file's end, and the
// analysis holds no answers. A query cancelled before it starts reads
// nothing.
TEST(Analyse, CancelStopsTheRead) {
    vxtest::TempDir dir;
    const long long size = 40LL << 30;
    const std::string big = dir.write_sparse("big.history", size);
    Query q;
    q.files = {big, dir.write("small", "ls\n")};
    CancelToken cancel;
    Analysis a;
    std::thread t([&] { a = analyse(q, cancel); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel.cancel();
    t.join();
    EXPECT_TRUE(a.cancelled);
    EXPECT_FALSE(a.answered());
    ASSERT_EQ(a.reads.size(), 1u);
    EXPECT_GT(a.reads[0].bytes, 0);
    EXPECT_LT(a.reads[0].bytes, size);
    EXPECT_TRUE(a.keys.empty());

    const Analysis none = analyse(q, cancel);
    EXPECT_TRUE(none.cancelled);
    EXPECT_TRUE(none.reads.empty());
}

// The first file that cannot be read ends the analysis with its message.
TEST(Analyse, AnUnreadableFileEndsIt) {
    vxtest::TempDir dir;
    Query q;
    q.files = {dir.write("a", "ls\nls\n"), dir.path() + "/missing", dir.write("b", "pwd\n")};
    const Analysis a = analyse(q);
    EXPECT_EQ(a.status, 1);
    EXPECT_FALSE(a.answered());
    ASSERT_EQ(a.errors.size(), 1u);
    EXPECT_EQ(a.errors[0].rfind("cmdlens: cannot open " + dir.path() + "/missing: ", 0), 0u) << a.errors[0];
    ASSERT_EQ(a.reads.size(), 2u);
    EXPECT_EQ(a.reads[0].commands, 2);
}

}  // namespace

// Durations from zsh's elapsed field: per key total, median and longest,
// the longest runs, and files whose times are all 0 or missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "analyse.h"
#include "durations.h"

namespace {

Analysis durations_of(const std::string& text, KeyRule keys = KeyRule::kDefault) {
    Query q;
    q.files = {"h"};
    q.shell = Shell::kZsh;
    q.answers.durations = true;
    q.answers.keys = keys;
    return analyse_text(q, text.data(), text.size());
}

// Lengths are held in nanoseconds; zsh writes whole seconds.
constexpr long long kNs = 1000000000LL;

TEST(Durations, PerKeyAndLongestRuns) {
    std::string text;
    const int make[] = {5, 1, 100, 7};
    for (int i = 0; i < 4; ++i) text += ": " + std::to_string(1700000000 + i * 10) + ":" + std::to_string(make[i]) + ";make -j" + std::to_string(i) + "\n";
    text += ": 1700000100:3;sudo make install\n";
    text += ": 1700000200:0;ls\n";
    for (int i = 0; i < 12; ++i) text += ": " + std::to_string(1700001000 + i) + ":" + std::to_string(i + 1) + ";sleep " + std::to_string(i) + "\n";
    const Analysis a = durations_of(text);
    const DurationAnswer& d = a.durations;
    EXPECT_EQ(d.runs, 18);
    ASSERT_GE(d.keys.size(), 3u);
    EXPECT_EQ(d.keys[0].key, "make");
    EXPECT_EQ(d.keys[0].runs, 4);
    EXPECT_EQ(d.keys[0].total, 113 * kNs);
    EXPECT_EQ(d.keys[0].median, 5 * kNs);  // the lower middle of 1 5 7 100
    EXPECT_EQ(d.keys[0].longest, 100 * kNs);
    EXPECT_EQ(d.keys[1].key, "sleep");
    EXPECT_EQ(d.keys[1].total, 78 * kNs);
    EXPECT_EQ(d.keys[1].median, 6 * kNs);
    ASSERT_EQ(d.longest.size(), 10u);
    EXPECT_EQ(d.longest[0].command, "make -j2");
    EXPECT_EQ(d.longest[0].elapsed, 100 * kNs);
    EXPECT_EQ(d.longest[0].start, 1700000020);
    EXPECT_EQ(d.longest[1].command, "sleep 11");
    EXPECT_EQ(d.longest[9].elapsed, 5 * kNs);
    // By the smart rule sudo's command is make's.
    EXPECT_EQ(durations_of(text, KeyRule::kSmart).durations.keys[0].runs, 5);
}

TEST(Durations, UnknownIsNotZero) {
    const Analysis zero = durations_of(": 1700000000:0;make\n: 1700000010:0;ls\n");
    EXPECT_EQ(zero.durations.runs, 0);
    EXPECT_TRUE(zero.durations.keys.empty());
    ASSERT_EQ(zero.durations.all_zero_files.size(), 1u);
    const Analysis plain = durations_of("make\nls\n");
    EXPECT_EQ(plain.durations.untimed_files.size(), 1u);
    // Past a year an elapsed time is not believed, and said so.
    const Analysis huge = durations_of(": 1700000000:99999999999;make\n: 1700000010:4;ls\n");
    EXPECT_EQ(huge.durations.unbelievable, 1);
    EXPECT_EQ(huge.durations.runs, 1);
}

}  // namespace

TEST(Durations, ManyRunsGiveEachKeysOwnFigures) {
    // Enough runs that the keys' figures are worked out in parts side by
    // side, most of them on the first keys: each key's total, median and
    // longest as counted apart.
    DurationTally t;
    std::map<std::string, std::vector<long long>> want;
    unsigned r = 5;
    for (int i = 0; i < 300000; ++i) {
        r = r * 1103515245u + 12345u;
        const std::string key = "k" + std::to_string((r >> 8) % 10 < 7 ? (r >> 12) % 3 : (r >> 12) % 40);
        const long long ns = static_cast<long long>((r >> 16) % 1000) * 1000000000LL;
        want[key].push_back(ns);
        t.recorded(key, std::vector<long long>(1, ns));
    }
    const DurationAnswer a = t.answer();
    ASSERT_EQ(a.keys.size(), want.size());
    for (const KeyDuration& k : a.keys) {
        SCOPED_TRACE(k.key);
        std::vector<long long> v = want[k.key];
        std::sort(v.begin(), v.end());
        long long total = 0;
        for (long long e : v) total += e;
        EXPECT_EQ(k.runs, static_cast<long long>(v.size()));
        EXPECT_EQ(k.total, total);
        EXPECT_EQ(k.median, v[(v.size() - 1) / 2]);
        EXPECT_EQ(k.longest, v.back());
    }
}

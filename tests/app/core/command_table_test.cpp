// The key table and its hash: a hash that follows its secret, a bounded
// walk per key whatever the hashes, keys flooded against the
// former unseeded hash, and keys as bytes (a NUL inside one too).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "block_counts.h"
#include "command_table.h"
#include "key_hash.h"
#include "scanner.h"
#include "vxtest_colliding.h"

namespace {

using namespace scanner;

// The hash follows its secret: the same keys under two secrets, or keys
// that differ in one byte or only in length, hash apart, and the keys
// crafted against the former hash spread over a table's slots.
TEST(KeyHash, DependsOnTheSecretAndEveryByte) {
    auto hash = [](const HashSecret& k, const std::string& m) {
        const std::string padded = m + std::string(16, '\0');  // key_head reads sixteen bytes
        uint64_t head[2];
        key_head(padded.data(), m.size(), head);
        return keyed_hash(k, head, padded.data(), m.size());
    };
    const HashSecret a{1, 2, 3}, b{1, 2, 4};
    const std::string base = "git status --short and more";
    EXPECT_NE(hash(a, base), hash(b, base));
    for (size_t i = 0; i < base.size(); ++i) {
        std::string m = base;
        m[i] ^= 1;
        EXPECT_NE(hash(a, m), hash(a, base)) << i;
        EXPECT_NE(hash(a, base.substr(0, i)), hash(a, base.substr(0, i + 1))) << i;
    }
    std::vector<int> slots(1024, 0);
    for (const std::string& k : vxtest::colliding_keys(4096)) ++slots[hash(a, k) & 1023];
    int fullest = 0;
    for (int n : slots) fullest = n > fullest ? n : fullest;
    EXPECT_LT(fullest, 16);  // about 4 a slot on average
}

// Every key with the same hash: the walk stops at kMaxProbe and the rest
// go to the overflow, so the work per key stays bounded and nothing is
// lost, merged or reordered, before and after a sort. (Fewer keys than
// the first index holds, 256: its rebuild takes each key's real hash.)
TEST(CommandTable, KeysOfOneHashStayBoundedAndExact) {
    Stats st;
    const int n = 250;
    auto key = [](int i) { return "k" + std::to_string(i) + std::string(16, '\0'); };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            const std::string k = key(i);
            const size_t len = k.size() - 16;
            uint64_t head[2];
            key_head(k.data(), len, head);
            add_key(st, head, 0x1234u, k.data(), len, i % 7 + 1, 1700000000 + i, 1700000000 + i + pass);
        }
    sync_counts(st);
    const IndexShape shape = index_shape(st);
    EXPECT_LE(shape.longest_probe, kMaxProbe);
    EXPECT_GT(shape.overflow_keys, 0u);
    ASSERT_EQ(st.ncmds, n);
    for (int i = 0; i < n; ++i) {
        const CmdCount& c = st.cmds[i];
        ASSERT_EQ(std::string(c.name, c.len), "k" + std::to_string(i));
        EXPECT_EQ(c.count, 2 * (i % 7 + 1));
        EXPECT_EQ(c.first, 1700000000 + i);
        EXPECT_EQ(c.last, 1700000001 + i);
    }
    stats_sort(st);
    EXPECT_EQ(st.ncmds, n);
    EXPECT_EQ(st.cmds[0].count, 14);
    EXPECT_EQ(std::string(st.cmds[0].name), "k104");  // of the count-14 keys (i % 7 == 6), the least bytes
    EXPECT_EQ(std::string(st.cmds[1].name), "k111");
}

// The same for one block's table, which the scan fills line by line.
TEST(CommandTable, BlockTableOfOneHashStaysBoundedAndExact) {
    LocalTable t;
    t.clear();
    const int n = 20000;
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < n; ++i) {
            const std::string k = "key" + std::to_string(i) + std::string(16, '\0');
            uint64_t head[2];
            key_head(k.data(), k.size() - 16, head);
            t.add<true>(head, 0xabcdu, k.data(), k.size() - 16, 1700000000 + pass);
        }
    EXPECT_LE(t.longest_probe(), kMaxProbe);
    EXPECT_GT(t.spilled.size(), 0u);
    ASSERT_EQ(t.order.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const LocalTable::Entry& e = t.order[i];
        const LocalTable::Ref& r = t.ref(e);
        ASSERT_EQ(std::string(t.text.data() + e.at, r.len), "key" + std::to_string(i));
        EXPECT_EQ(r.count, 3);
        EXPECT_EQ(r.first, 1700000000u);
        EXPECT_EQ(r.last, 1700000002u);
    }
    t.clear();
    EXPECT_TRUE(t.order.empty());
    EXPECT_TRUE(t.spilled.empty());
}

// 20,000 keys that the former hash sent to one slot: the scan keeps every
// walk short (it was 20,000 slots long, and the scan quadratic).
TEST(CommandTable, KeysCraftedAgainstTheFormerHashDoNotCollide) {
    const std::vector<std::string> keys = vxtest::colliding_keys(20000);
    for (const std::string& k : keys) {
        uint64_t word;
        std::memcpy(&word, k.data(), 8);
        ASSERT_EQ(vxtest::former_key_hash8(word), 0x5eed1e55u);
    }
    const std::string text = vxtest::colliding_history(20000);
    Stats st;
    scan_buffer(st, text.data(), text.size());
    EXPECT_EQ(st.ncmds, 20000);
    EXPECT_LE(index_shape(st).longest_probe, 32u);
}

// A NUL inside a key is a byte like any other: keys that differ only after
// it stay apart through the index rebuild, and sort by all their bytes.
TEST(CommandTable, KeysAreBytesWithTheirLength) {
    Stats st;
    const std::string keys[] = {std::string("a\0c", 3), std::string("a\0b", 3), "a", std::string("a\0b", 3)};
    for (const std::string& k : keys) {
        const std::string padded = k + std::string(16, '\0');
        uint64_t head[2];
        key_head(padded.data(), k.size(), head);
        add_key(st, head, hash_key(head, padded.data(), k.size()), padded.data(), k.size(), 1, 0, 0);
    }
    sync_counts(st);
    stats_sort(st);
    std::vector<std::pair<std::string, int>> got;
    for (int i = 0; i < st.ncmds; ++i) got.emplace_back(std::string(st.cmds[i].name, st.cmds[i].len), st.cmds[i].count);
    const std::vector<std::pair<std::string, int>> want = {{std::string("a\0b", 3), 2}, {"a", 1}, {std::string("a\0c", 3), 1}};
    EXPECT_EQ(got, want);
    // After the sort's rebuild each key is found again, not taken as new.
    for (const std::string& k : keys) {
        const std::string padded = k + std::string(16, '\0');
        uint64_t head[2];
        key_head(padded.data(), k.size(), head);
        add_key(st, head, hash_key(head, padded.data(), k.size()), padded.data(), k.size(), 1, 0, 0);
    }
    EXPECT_EQ(st.ncmds, 3);
}

// The days of stamps far apart (1970, 2100, 9999) each get a counter; the
// pages between them are never made.
TEST(CommandTable, DayCountsCoverEveryStamp) {
    DayCounts d;
    for (long long day : {DayCounts::kFirst, 0LL, 47482LL, 2932896LL, DayCounts::kLast}) {
        int* c = d.slot(day);
        ASSERT_NE(c, nullptr) << day;
        *c += 2;
    }
    EXPECT_EQ(d.slot(DayCounts::kFirst - 1), nullptr);
    EXPECT_EQ(d.slot(DayCounts::kLast + 1), nullptr);
    std::map<long long, int> seen;
    d.each([&](long long day, int n) { seen[day] = n; });
    EXPECT_EQ(seen, (std::map<long long, int>{{-2, 2}, {0, 2}, {47482, 2}, {2932896, 2}, {2932897, 2}}));
    EXPECT_EQ(d.at(47482), 2);
    EXPECT_EQ(d.at(47483), 0);
    d.clear();
    EXPECT_EQ(d.at(0), 0);
}

}  // namespace

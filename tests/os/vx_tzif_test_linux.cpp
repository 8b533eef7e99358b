// The zone table against the GNU C library as the oracle: every zone file
// of the system's zoneinfo and a set of POSIX rules give the offset glibc
// gives at every change of the table, a second either side, and moments
// spread over five centuries; files the table cannot answer for exactly
// (leap seconds, damage) are refused, never misread.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "vx_tzif.h"

namespace {

const char* const kZoneDir = "/usr/share/zoneinfo";

std::string file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void use_tz(const char* tz) {
    if (tz) setenv("TZ", tz, 1);
    else unsetenv("TZ");
    tzset();
}

// The moments checked: each change of the table and a second either
// side, and a sweep from 1800 to 2300 plus random ones within a few
// thousand years.
std::vector<long long> probes(const VxZone& z) {
    std::vector<long long> ts;
    for (size_t i = 1; i < z.at.size(); ++i)
        for (long long d : {-1LL, 0LL, 1LL}) ts.push_back(z.at[i] + d);
    for (long long t = -5364662400LL; t < 10413792000LL; t += 61 * 86400 + 3 * 3600 + 7) ts.push_back(t);
    std::mt19937_64 r(7);
    for (int i = 0; i < 200; ++i) ts.push_back(static_cast<long long>(r() % (1ULL << 37)) - (1LL << 36));
    return ts;
}

// Counts the moments where the table and glibc disagree, reporting a few.
int mismatches(const VxZone& z, const std::string& what) {
    int wrong = 0;
    for (long long t : probes(z)) {
        const std::time_t tt = static_cast<std::time_t>(t);
        std::tm tm{};
        if (!localtime_r(&tt, &tm)) continue;
        const long got = z.east_at(t);
        if (got != tm.tm_gmtoff && ++wrong <= 3)
            ADD_FAILURE() << what << " t=" << t << " east " << got << " want " << tm.tm_gmtoff;
    }
    return wrong;
}

bool has_leap_seconds(const std::string& bytes) {
    // The leap count of the first header; zic writes the same in both.
    if (bytes.size() < 44) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 28;
    return (p[0] | p[1] | p[2] | p[3]) != 0;
}

TEST(VxTzifOracle, EveryZoneFileAsGlibc) {
    int zones = 0, refused = 0, wrong = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kZoneDir)) {
        if (!e.is_regular_file() || e.is_symlink()) continue;
        const std::string path = e.path().string();
        const std::string bytes = file_bytes(path);
        if (bytes.compare(0, 4, "TZif") != 0) continue;
        const std::string name = path.substr(std::string(kZoneDir).size() + 1);
        use_tz(name.c_str());
        VxZone z;
        const bool loaded = vx_zone_load(z);
        if (has_leap_seconds(bytes)) {
            EXPECT_FALSE(loaded) << name;
            ++refused;
            continue;
        }
        ASSERT_TRUE(loaded) << name;
        ++zones;
        wrong += mismatches(z, name);
    }
    EXPECT_EQ(wrong, 0);
    // A system without zoneinfo proves nothing.
    EXPECT_GT(zones, 300);
    RecordProperty("refused", refused);
}

TEST(VxTzifOracle, RulesAsGlibc) {
    // No zone file by these names: glibc reads them as rules.
    setenv("TZDIR", "/nonexistent-tzdir", 1);
    for (const char* rule : {"GMT0BST,M3.5.0/1,M10.5.0", "JST-9", "<+0545>-5:45", "AAA0BBB,J60/0,J60/1:30",
                             "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
                             "IST-2IDT,M3.4.4/26,M10.5.0", "XXX3YYY2:30,59/3,300/1:15", "WART4WARST,J1/0,J365/25"}) {
        use_tz(rule);
        VxZone z;
        ASSERT_TRUE(vx_zone_load(z)) << rule;
        EXPECT_EQ(mismatches(z, rule), 0);
    }
    // Daylight time without its changes takes glibc's posixrules file.
    use_tz("EST5EDT4");
    VxZone z;
    EXPECT_FALSE(vx_zone_load(z));
    unsetenv("TZDIR");
}

TEST(VxTzifOracle, TheWaysTzNamesAZone) {
    const std::string london = std::string(kZoneDir) + "/Europe/London";
    struct Case {
        const char* tz;  // null: unset, /etc/localtime
        const char* tzdir;
    } cases[] = {{nullptr, nullptr},    {"", nullptr},
                 {":Europe/London", nullptr}, {london.c_str(), nullptr},
                 {"London", "/usr/share/zoneinfo/Europe"}, {"Europe/London", ""}};
    for (const Case& c : cases) {
        if (c.tzdir) setenv("TZDIR", c.tzdir, 1);
        use_tz(c.tz);
        VxZone z;
        const std::string what = c.tz ? std::string("TZ=") + c.tz : "TZ unset";
        if (vx_zone_load(z)) EXPECT_EQ(mismatches(z, what), 0);
        else ADD_FAILURE() << what << " not loaded";
        unsetenv("TZDIR");
    }
}

TEST(VxTzif, RefusesWhatItCannotRead) {
    const std::string london = file_bytes(std::string(kZoneDir) + "/Europe/London");
    ASSERT_GT(london.size(), 100u);
    VxZone z;
    ASSERT_TRUE(vx_tzif_parse(london.data(), london.size(), z));
    // Cut anywhere: never read past its end, never a table.
    for (size_t n = 0; n < london.size(); n += 7) {
        const std::string cut = london.substr(0, n);
        EXPECT_FALSE(vx_tzif_parse(cut.data(), cut.size(), z)) << n;
    }
    std::string v1 = london;
    v1[4] = '\0';
    EXPECT_FALSE(vx_tzif_parse(v1.data(), v1.size(), z));
    std::string no_footer_end = london.substr(0, london.size() - 1);
    EXPECT_FALSE(vx_tzif_parse(no_footer_end.data(), no_footer_end.size(), z));
}

}  // namespace

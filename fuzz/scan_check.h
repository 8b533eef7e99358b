// What the scanner fuzzers hold the scanner to: every count, the table in
// order, each key's times, the totals, all as the plain reference scanner
// has them; and the input's choice of zone, format, window and ignore list.
#ifndef CMDLENS_FUZZ_SCAN_CHECK_H
#define CMDLENS_FUZZ_SCAN_CHECK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "history_format.h"
#include "scan_reference.h"
#include "scanner.h"

namespace scan_check {

void fail(const char* how, const char* what) {
    std::fprintf(stderr, "scanner differs from the reference (%s): %s\n", how, what);
    std::abort();
}

// Counts, table order, hours and totals, all of them.
void expect_same(const Stats& st, const ReferenceStats& want, const char* how) {
    if (st.total != want.total) fail(how, "total");
    if (st.with_ts != want.with_ts) fail(how, "with_ts");
    if (st.untimed_left_out != want.untimed_left_out) fail(how, "untimed_left_out");
    if (st.outside_window != want.outside_window) fail(how, "outside_window");
    if (st.ignored != want.ignored) fail(how, "ignored");
    for (int h = 0; h < 24; ++h)
        if (st.hours[h] != want.hours[h]) fail(how, "hours");
    for (int d = 0; d < 7; ++d)
        if (st.weekdays[d] != want.weekdays[d]) fail(how, "weekdays");
    std::map<long long, int> days;
    st.days.each([&](long long day, int n) { days[day] = n; });
    if (days != want.days) fail(how, "days");
    if (st.ncmds != static_cast<int>(want.table.size())) fail(how, "number of keys");
    for (int i = 0; i < st.ncmds; ++i) {
        const std::string key(st.cmds[i].name, st.cmds[i].len);
        if (want.table[i].first != key || want.table[i].second != st.cmds[i].count)
            fail(how, ("key " + std::to_string(i)).c_str());
        auto fl = want.first_last.find(key);
        const long long first = fl == want.first_last.end() ? 0 : fl->second.first;
        const long long last = fl == want.first_last.end() ? 0 : fl->second.second;
        if (st.cmds[i].first != first || st.cmds[i].last != last) fail(how, ("times of key " + std::to_string(i)).c_str());
    }
}

}  // namespace scan_check

namespace scan_check {

// The settings the input's bytes 2 and 3 pick (the reference gets the same).
struct Choice {
    Shell shell = Shell::kAuto;
    ScanSettings set;
};

inline Choice choose(const uint8_t* data, size_t size, ReferenceStats& want) {
    // Zones with daylight saving, a half-hour change and an odd offset put
    // the hour cache's windows to the test; the scans read TZ again each time.
    static const char* const kZones[] = {"UTC", "Europe/London", "Australia/Lord_Howe", "Asia/Kathmandu"};
    setenv("TZ", kZones[size > 2 ? data[2] % 4 : 0], 1);
    // The same byte picks the format: detected, or bash, zsh or fish forced,
    // so every reader meets every kind of input.
    static const Shell kShells[] = {Shell::kAuto, Shell::kBash, Shell::kZsh, Shell::kFish};
    Choice c;
    c.shell = kShells[size > 2 ? (data[2] >> 2) % 4 : 0];
    // And a window: none, one side open, or both bounds, so untimed and
    // outside entries meet every reader's way of holding a key back.
    TimeWindow& window = c.set.window;
    const int w = size > 3 ? data[3] % 4 : 0;
    window.has_since = w == 1 || w == 3;
    window.has_until = w == 2 || w == 3;
    window.since = w == 3 ? 1600000000 : 1700000000;
    window.until = w == 3 ? 1800000000 : 1700000000;
    // And an ignore list (keys and prefixes) half of the time: ignored
    // entries leave every count but the totals, wherever they end.
    static const IgnoreList kIgnore = parse_ignore("a*,ls,git s*,x,sudo *");
    c.set.ignore = size > 3 && (data[3] & 4) ? &kIgnore : nullptr;
    want.ignore = c.set.ignore;
    return c;
}

}  // namespace scan_check

#endif

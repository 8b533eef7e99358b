// Bytes as a history file: the scanner must count exactly what the plain
// reference scanner counts, however its input is cut into blocks and threads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "history_format.h"
#include "scan_reference.h"
#include "scanner.h"
#include "vx_os.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    // Zones with daylight saving, a half-hour change and an odd offset put
    // the hour cache's windows to the test; the scans read TZ again each time.
    static const char* const kZones[] = {"UTC", "Europe/London", "Australia/Lord_Howe", "Asia/Kathmandu"};
    setenv("TZ", kZones[size > 2 ? data[2] % 4 : 0], 1);
    // The same byte picks the format: detected, or bash, zsh or fish forced,
    // so every reader meets every kind of input.
    static const Shell kShells[] = {Shell::kAuto, Shell::kBash, Shell::kZsh, Shell::kFish};
    const Shell shell = kShells[size > 2 ? (data[2] >> 2) % 4 : 0];
    // And a window: none, one side open, or both bounds, so untimed and
    // outside entries meet every reader's way of holding a key back.
    TimeWindow window;
    const int w = size > 3 ? data[3] % 4 : 0;
    window.has_since = w == 1 || w == 3;
    window.has_until = w == 2 || w == 3;
    window.since = w == 3 ? 1600000000 : 1700000000;
    window.until = w == 3 ? 1800000000 : 1700000000;
    // And an ignore list (keys and prefixes) half of the time: ignored
    // entries leave every count but the totals, wherever they end.
    static const IgnoreList kIgnore = parse_ignore("a*,ls,git s*,x,sudo *");
    const IgnoreList* ignore = size > 3 && (data[3] & 4) ? &kIgnore : nullptr;
    ScanSettings set;
    set.window = window;
    set.ignore = ignore;
    ReferenceStats want;
    want.ignore = ignore;
    reference_scan(text, size, want, shell, window);

    // The input picks a small block size and a thread count, so lines,
    // timestamps and the key cap fall on every kind of block edge.
    const size_t block = 1 + (size > 0 ? data[0] % 29 : 0);
    const int threads = 2 + (size > 1 ? data[1] % 7 : 0);

    static Stats st;
    stats_reset(st);
    scan_buffer(st, text, size, set, shell);
    expect_same(st, want, "one block");

    set.block_bytes = block;
    set.threads = threads;
    stats_reset(st);
    scan_buffer(st, text, size, set, shell);
    expect_same(st, want, "small blocks in memory");

    // A file takes the other reader: blocks at fixed offsets, read in parallel.
    static std::string path;
    if (path.empty()) {
        if (!vx_write_temp_file("/tmp/cmdlens-fuzz-XXXXXX", "", path)) std::abort();
        std::atexit([] { vx_remove_file_utf8(path); });
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    stats_reset(st);
    std::string error;
    if (scan_file(st, path.c_str(), error, set, shell) != ScanEnd::kRead) {
        // Only a file that is plainly not text may be refused, and only
        // when no format is given; a buffer is read whatever it holds.
        if (shell != Shell::kAuto || !looks_binary(text, size)) std::abort();
        return 0;
    }
    expect_same(st, want, "small blocks from a file");

    // Scanning on after a sort must find every stored key again.
    stats_sort(st);
    reference_sort(want);
    expect_same(st, want, "sorted");
    scan_buffer(st, text, size, set, shell);
    reference_scan(text, size, want, shell, window);
    expect_same(st, want, "second pass after sorting");
    return 0;
}

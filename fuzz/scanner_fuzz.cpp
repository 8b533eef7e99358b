// Bytes as a history file: the scanner must keep its invariants whatever
// it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stats_reset();
    scan_buffer(reinterpret_cast<const char*>(data), size);
    const Stats& st = stats();
    int hours = 0;
    for (int h : st.hours) hours += h;
    if (st.ncmds < 0 || st.ncmds > kMaxCmds || hours > st.with_ts || st.total < 0) std::abort();
    long long counted = 0;
    for (int i = 0; i < st.ncmds; ++i) {
        size_t n = std::strlen(st.cmds[i].name);
        if (n == 0 || n > static_cast<size_t>(kMaxKeyLen) || st.cmds[i].count < 1) std::abort();
        for (int j = 0; j < i && st.ncmds < 64; ++j)
            if (std::strcmp(st.cmds[i].name, st.cmds[j].name) == 0) std::abort();
        counted += st.cmds[i].count;
    }
    if (counted > st.total) std::abort();
    // A second pass after sorting must find every key again.
    stats_sort();
    int before = st.ncmds;
    scan_buffer(reinterpret_cast<const char*>(data), size);
    if (st.ncmds != before && before < kMaxCmds) std::abort();
    return 0;
}

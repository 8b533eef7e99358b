// Bytes as a history held in memory: the scanner must count exactly what
// the plain reference scanner counts, however its input is cut into blocks
// and threads, and after a sort. The file reader has its own target
// (scanner_file_fuzz), which keeps this one fast. Run it with -max_len
// above a block plus its slack (4096) to reach the long-line code too.
#include <cstddef>
#include <cstdint>

#include "scan_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scan_check;
    const char* text = reinterpret_cast<const char*>(data);
    ReferenceStats want;
    Choice c = choose(data, size, want);
    reference_scan(text, size, want, c.shell, c.set.window);

    static Stats st;
    stats_reset(st);
    scan_buffer(st, text, size, c.set, c.shell);
    expect_same(st, want, "one block");

    // The input picks a small block size and a thread count, so lines,
    // timestamps and the key cap fall on every kind of block edge.
    c.set.block_bytes = 1 + (size > 0 ? data[0] % 29 : 0);
    c.set.threads = 1 + (size > 1 ? data[1] % 3 : 0);
    stats_reset(st);
    scan_buffer(st, text, size, c.set, c.shell);
    expect_same(st, want, "small blocks in memory");

    // Scanning on after a sort must find every stored key again.
    stats_sort(st);
    reference_sort(want);
    expect_same(st, want, "sorted");
    scan_buffer(st, text, size, c.set, c.shell);
    reference_scan(text, size, want, c.shell, c.set.window);
    expect_same(st, want, "second pass after sorting");
    return 0;
}

// Bytes as a history file: the file reader (blocks at fixed offsets, read
// in parallel by several threads) must count what the reference counts.
// Slower than the in-memory target: a file and threads for every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scan_check.h"
#include "vx_os.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace scan_check;
    const char* text = reinterpret_cast<const char*>(data);
    ReferenceStats want;
    Choice c = choose(data, size, want);
    reference_scan(text, size, want, c.shell, c.set.window);
    c.set.block_bytes = 1 + (size > 0 ? data[0] % 29 : 0);
    c.set.threads = 2 + (size > 1 ? data[1] % 7 : 0);

    static std::string path;
    if (path.empty()) {
        if (!vx_write_temp_file("/tmp/cmdlens-fuzz-XXXXXX", "", path)) std::abort();
        std::atexit([] { vx_remove_file_utf8(path); });
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    static Stats st;
    stats_reset(st);
    std::string error;
    if (scan_file(st, path.c_str(), error, c.set, c.shell) != ScanEnd::kRead) {
        // Only a file that is plainly not text may be refused, and only
        // when no format is given; a buffer is read whatever it holds.
        if (c.shell != Shell::kAuto || !looks_binary(text, size)) std::abort();
        return 0;
    }
    expect_same(st, want, "small blocks from a file");
    return 0;
}

// Keys built to collide: thousands of eight-byte keys that shared one value
// of the unseeded hash cmdlens 1.0 used, changed by the input's bytes (a
// mask on each word, an order, repeats). Whatever the keys, no key walks
// more than kMaxProbe slots from its home, and the scan stays fast: run it
// with a small -timeout (2 s) so that quadratic work stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "key_hash.h"
#include "scanner.h"
#include "vxtest_colliding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> keys = vxtest::colliding_keys(30000);
    if (size < 2) return 0;
    const size_t n = 2000 + (static_cast<size_t>(data[0]) << 8 | data[1]) % 28000;
    std::string text;
    text.reserve(n * 9 * 2);
    for (size_t i = 0; i < n; ++i) {
        std::string k = keys[i];
        // The input's bytes change some keys' bytes, keeping them plain.
        const unsigned char m = size > 2 ? data[2 + i % (size - 2)] : 0;
        const size_t at = m % 8;
        const unsigned char b = static_cast<unsigned char>(k[at] ^ (m & 0x70));
        if (vxtest::plain_key_byte(b) && !(at == 0 && (b == '#' || b == ':' || b == '-'))) k[at] = static_cast<char>(b);
        text += k;
        text += '\n';
        if (m & 0x80) text += k + "\n";  // a repeat finds the key again
    }
    static Stats st;
    stats_reset(st);
    ScanSettings set;
    set.threads = 1;
    scan_buffer(st, text.data(), text.size(), set, Shell::kBash);
    if (scanner::index_shape(st).longest_probe > scanner::kMaxProbe) std::abort();
    stats_sort(st);
    if (scanner::index_shape(st).longest_probe > scanner::kMaxProbe) std::abort();
    return 0;
}

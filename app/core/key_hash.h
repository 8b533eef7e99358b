// How a key is compared and hashed: its first sixteen bytes as two words and
// a hash over the rest. Inline, since each line's key goes through it.
#ifndef CMDLENS_KEY_HASH_H
#define CMDLENS_KEY_HASH_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scanner {

// Key heads and the digit reader take the first byte as the lowest one.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the scanner's word loads assume a little-endian machine"
#endif

inline uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline uint64_t mix(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
}

// The first min(n, 16) bytes of a key as two zero-padded words, without a
// branch on the length. The key must have 16 readable bytes: blocks
// and stored keys keep that much spare.
inline void key_head(const char* s, size_t n, uint64_t out[2]) {
    static const uint64_t kMask[17][2] = {
        {0, 0},
        {0xffULL, 0}, {0xffffULL, 0}, {0xffffffULL, 0}, {0xffffffffULL, 0},
        {0xffffffffffULL, 0}, {0xffffffffffffULL, 0}, {0xffffffffffffffULL, 0}, {~0ULL, 0},
        {~0ULL, 0xffULL}, {~0ULL, 0xffffULL}, {~0ULL, 0xffffffULL}, {~0ULL, 0xffffffffULL},
        {~0ULL, 0xffffffffffULL}, {~0ULL, 0xffffffffffffULL}, {~0ULL, 0xffffffffffffffULL}, {~0ULL, ~0ULL},
    };
    const uint64_t* m = kMask[n < 16 ? n : 16];
    out[0] = load64(s) & m[0];
    out[1] = load64(s + 8) & m[1];
}

inline uint32_t hash_key(const uint64_t head[2], const char* s, size_t n) {
    uint64_t h = (head[0] * 0xff51afd7ed558ccdULL) ^ (head[1] * 0xc4ceb9fe1a85ec53ULL) ^ n;
    for (size_t i = 16; i < n; i += 8) {
        uint64_t v = 0;
        std::memcpy(&v, s + i, n - i < 8 ? n - i : 8);
        h = mix(h, v);
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

}  // namespace scanner

#endif

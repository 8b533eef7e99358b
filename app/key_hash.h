// How a key is compared and hashed: its first sixteen bytes as two words,
// and SipHash-1-3 over all of it under a key drawn at random when the
// process starts. A history is input from anyone: with a secret key nobody
// can write lines whose keys collide on purpose, and since the tables keep
// their own order, the report never depends on the hash. Inline, since
// each line's key goes through it.
#ifndef CMDLENS_KEY_HASH_H
#define CMDLENS_KEY_HASH_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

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

// SipHash (Aumasson and Bernstein, 2012) with C compression and D
// finalisation rounds; the tables use 1-3, the tests check 2-4 against the
// published vectors. `head` is key_head(s, n): the first two words come
// from it, so a short key costs no second load.
struct SipKey {
    uint64_t k0, k1;
};

template <int C, int D>
inline uint64_t siphash(const SipKey& key, const uint64_t head[2], const char* s, size_t n) {
    uint64_t v0 = key.k0 ^ 0x736f6d6570736575ULL, v1 = key.k1 ^ 0x646f72616e646f6dULL;
    uint64_t v2 = key.k0 ^ 0x6c7967656e657261ULL, v3 = key.k1 ^ 0x7465646279746573ULL;
    auto rotl = [](uint64_t x, int b) { return (x << b) | (x >> (64 - b)); };
    auto round = [&] {
        v0 += v1, v1 = rotl(v1, 13), v1 ^= v0, v0 = rotl(v0, 32);
        v2 += v3, v3 = rotl(v3, 16), v3 ^= v2;
        v0 += v3, v3 = rotl(v3, 21), v3 ^= v0;
        v2 += v1, v1 = rotl(v1, 17), v1 ^= v2, v2 = rotl(v2, 32);
    };
    auto compress = [&](uint64_t m) {
        v3 ^= m;
        for (int i = 0; i < C; ++i) round();
        v0 ^= m;
    };
    // Whole words first; the last word holds the bytes left and the length.
    const size_t words = n / 8;
    uint64_t last;
    if (n < 8) {
        last = head[0];
    } else if (n < 16) {
        compress(head[0]);
        last = head[1];
    } else {
        compress(head[0]);
        compress(head[1]);
        for (size_t i = 2; i < words; ++i) compress(load64(s + 8 * i));
        last = 0;
        if (n % 8) std::memcpy(&last, s + 8 * words, n % 8);
    }
    compress(last | static_cast<uint64_t>(n) << 56);
    v2 ^= 0xff;
    for (int i = 0; i < D; ++i) round();
    return v0 ^ v1 ^ v2 ^ v3;
}

// The process's key: from the system's random source, with the clock and
// an address mixed in should that source be unavailable.
inline SipKey fresh_sip_key() {
    uint64_t k[2] = {0, 0};
    try {
        std::random_device rd;
        for (uint64_t& w : k) w = static_cast<uint64_t>(rd()) << 32 ^ rd();
    } catch (...) {
    }
    static int here;
    k[0] ^= static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    k[1] ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&here)) * 0x9e3779b97f4a7c15ULL;
    return SipKey{k[0], k[1]};
}

inline const SipKey& process_sip_key() {
    static const SipKey key = fresh_sip_key();
    return key;
}

inline uint32_t hash_key(const uint64_t head[2], const char* s, size_t n) {
    return static_cast<uint32_t>(siphash<1, 3>(process_sip_key(), head, s, n));
}

// How far a lookup walks from a key's home slot in an open-addressed
// table before it looks in the table's ordered overflow instead: the work
// per key is bounded whatever the keys, even if their hashes collided.
constexpr size_t kMaxProbe = 64;

}  // namespace scanner

#endif

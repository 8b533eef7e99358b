// How a key is compared and hashed: its first sixteen bytes as two words,
// and a keyed hash over all of it under a secret drawn at random when the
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

// The hash: every word of the key XORed with a secret drawn when the
// process starts and folded in by a 64 by 64 bit multiply whose two halves
// are XORed (the way wyhash mixes). Without the secret nobody can choose
// keys whose hashes collide; should they collide anyway, the walk bound
// below keeps each lookup's work small. SipHash would do as well and cost
// a tenth of the whole scan, once per line. `head` is key_head(s, n): the
// first two words come from it, so a short key costs no further load.
struct HashSecret {
    uint64_t s0, s1, s2;
};

inline uint64_t mum(uint64_t a, uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

inline uint64_t keyed_hash(const HashSecret& k, const uint64_t head[2], const char* s, size_t n) {
    uint64_t h = mum(head[0] ^ k.s0, head[1] ^ k.s1);
    for (size_t i = 16; i < n; i += 8) {
        uint64_t v = 0;
        std::memcpy(&v, s + i, n - i < 8 ? n - i : 8);
        h = mum(v ^ k.s1, h ^ k.s2);
    }
    return mum(h ^ k.s2, static_cast<uint64_t>(n) ^ k.s0);
}

// The process's secret: from the system's random source, with the clock
// and an address mixed in should that source be unavailable.
inline HashSecret fresh_hash_secret() {
    uint64_t k[3] = {0, 0, 0};
    try {
        std::random_device rd;
        for (uint64_t& w : k) w = static_cast<uint64_t>(rd()) << 32 ^ rd();
    } catch (...) {
    }
    static int here;
    k[0] ^= static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    k[1] ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&here)) * 0x9e3779b97f4a7c15ULL;
    k[2] ^= 0xa0761d6478bd642fULL;
    return HashSecret{k[0], k[1], k[2]};
}

inline const HashSecret& process_hash_secret() {
    static const HashSecret secret = fresh_hash_secret();
    return secret;
}

inline uint32_t hash_key(const uint64_t head[2], const char* s, size_t n) {
    return static_cast<uint32_t>(keyed_hash(process_hash_secret(), head, s, n));
}

// How far a lookup walks from a key's home slot in an open-addressed
// table before it looks in the table's ordered overflow instead: the work
// per key is bounded whatever the keys, even if their hashes collided.
constexpr size_t kMaxProbe = 64;

}  // namespace scanner

#endif

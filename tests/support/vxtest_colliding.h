// A history built to flood a hash table: eight-byte keys that all share one
// value of the key hash cmdlens 1.0 used (unseeded, every step invertible).
// Against that hash each key lands in the same slot of every table size, so
// a table that probes linearly does quadratic work. Header only: tests,
// benchmarks and fuzzers take it.
#ifndef VXTEST_COLLIDING_H
#define VXTEST_COLLIDING_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vxtest {

// The former hash of an eight-byte key whose bytes, read as a little-endian
// word, are `word`. Kept here only to build the keys below.
inline uint32_t former_key_hash8(uint64_t word) {
    uint64_t h = (word * 0xff51afd7ed558ccdULL) ^ 8;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

// The multiplicative inverse of an odd 64-bit number (Newton's iteration).
inline uint64_t odd_inverse(uint64_t a) {
    uint64_t x = a;  // right to 3 bits for any odd a
    for (int i = 0; i < 5; ++i) x *= 2 - a * x;
    return x;
}

// The word whose former hash, before its cut to 32 bits, is `y`.
inline uint64_t former_hash_preimage(uint64_t y) {
    y ^= y >> 32;
    y *= odd_inverse(0xbf58476d1ce4e5b9ULL);
    y ^= (y >> 29) ^ (y >> 58);
    y ^= 8;
    return y * odd_inverse(0xff51afd7ed558ccdULL);
}

// A byte that may stand anywhere in a one-word bash line and keep it one
// key of eight bytes: no line end, blank, NUL or CR.
inline bool plain_key_byte(unsigned char c) {
    return c != 0 && c != '\n' && c != '\r' && c != ' ' && c != '\t' && c != '\f' && c != '\v';
}

// `n` distinct eight-byte keys that all have former hash `target`, in a
// fixed order (the same every run).
inline std::vector<std::string> colliding_keys(size_t n, uint32_t target = 0x5eed1e55u) {
    std::vector<std::string> keys;
    keys.reserve(n);
    for (uint64_t high = 1; keys.size() < n; ++high) {
        const uint64_t word = former_hash_preimage(high << 32 | target);
        char b[8];
        std::memcpy(b, &word, 8);
        bool ok = b[0] != '#' && b[0] != ':' && b[0] != '-';  // no stamp, zsh or fish look
        for (int i = 0; i < 8 && ok; ++i) ok = plain_key_byte(static_cast<unsigned char>(b[i]));
        if (ok) keys.emplace_back(b, 8);
    }
    return keys;
}

// The keys as a bash history, one line each: 100,000 of them make 900 KB.
inline std::string colliding_history(size_t n) {
    std::string text;
    text.reserve(n * 9);
    for (const std::string& k : colliding_keys(n)) {
        text += k;
        text += '\n';
    }
    return text;
}

// The same number of random eight-byte keys: what a history of that size
// costs when nothing collides.
inline std::string random_key_history(size_t n) {
    std::string text;
    text.reserve(n * 9);
    uint64_t s = 0x9e3779b97f4a7c15ULL;
    for (size_t i = 0; i < n; ++i) {
        char b[8];
        for (int j = 0; j < 8; ++j) {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            b[j] = static_cast<char>('a' + (s >> 59) % 26);
        }
        text.append(b, 8);
        text += '\n';
    }
    return text;
}

}  // namespace vxtest

#endif

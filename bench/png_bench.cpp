// PNG encoding speed: stored blocks with CRC-32 and Adler-32, in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "vx_png.h"

namespace {

// Fills RGB buffers with repeatable pseudo-random bytes and times the PNG encoder and its two
// checksums over them. The fixed seed gives every run the same input, which is built before the
// timed loops so that its cost is not measured. Throughput counts the raw input bytes, not the
// encoded output.
std::vector<unsigned char> picture(int w, int h) {
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    uint32_t x = 12345;
    for (auto& c : rgb) {
        x = x * 1103515245u + 12345u;
        // Keeps the top byte, because the low bits of a generator modulo a power of two repeat
        // after short periods.
        c = (unsigned char)(x >> 24);
    }
    return rgb;
}

void BM_EncodePng(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    auto rgb = picture(w, h);
    std::vector<unsigned char> out;
    std::string err;
    for (auto _ : state) {
        vx_encode_png_rgb(w, h, rgb, out, err);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rgb.size()));
}
BENCHMARK(BM_EncodePng)->Args({760, 560})->Args({1920, 1080});

void BM_Crc32(benchmark::State& state) {
    auto data = picture(1024, 1024);
    for (auto _ : state) benchmark::DoNotOptimize(vx_crc32(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_Crc32);

void BM_Adler32(benchmark::State& state) {
    auto data = picture(1024, 1024);
    for (auto _ : state) benchmark::DoNotOptimize(vx_adler32(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_Adler32);

}  // namespace

BENCHMARK_MAIN();

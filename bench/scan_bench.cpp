// scan_file on generated histories: a typical one (1,000,000 commands,
// 3,000 distinct keys, 60 % timestamped) and a worst case that fills all
// 4,096 table slots. Reports lines/s and bytes/s.
//   scan_bench                          run the benchmarks
//   scan_bench --generate typical|worst FILE [COMMANDS]   write a history
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "logic.h"
#include "vx_os.h"
#include "scanner.h"

namespace {

struct Rng {
    unsigned long long s;
    unsigned next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(s >> 33);
    }
};

// Distinct keys: plain commands and tools with subcommands, so both key
// rules are on the hot path.
std::string key_text(unsigned k) {
    static const char* const tools[] = {"git", "docker", "kubectl", "cargo", "npm", "systemctl", "sudo"};
    if (k % 3 == 0) return std::string(tools[k / 3 % 7]) + " sub" + std::to_string(k);
    return "cmd" + std::to_string(k);
}

std::string generate(unsigned keys, long commands, unsigned ts_percent, bool shuffled = false) {
    Rng r{42};
    std::string h;
    h.reserve(static_cast<size_t>(commands) * 52);
    long long t = 1700000000;
    static const char* const args[] = {"-la", "--force", "/var/log/syslog", "src/main.cpp", "-m 'fix the build'",
                                       "--all", "origin main", "-n 20", "*.txt", "| grep -i error",
                                       "~/projects/cmdlens/build", "--namespace kube-system"};
    for (long i = 0; i < commands; ++i) {
        t += r.next() % 240;
        // Shuffled: the same span of time in random order (merged histories).
        const long long stamp = shuffled ? 1700000000 + static_cast<long long>(r.next()) % (commands * 120) : t;
        if (r.next() % 100 < ts_percent) h += "#" + std::to_string(stamp) + "\n";
        unsigned k = keys == 4096 ? static_cast<unsigned>(i % keys) : r.next() % keys;
        h += key_text(k);
        unsigned n = 1 + r.next() % 4;
        for (unsigned a = 0; a < n; ++a) {
            h += ' ';
            h += args[r.next() % 12];
        }
        h += '\n';
    }
    return h;
}

std::string write_temp(const std::string& text) {
    std::string path;
    if (!vx_write_temp_file("/tmp/cmdlens-bench-XXXXXX", text, path)) std::abort();
    return path;
}

void run_scan(benchmark::State& state, unsigned keys, unsigned ts_percent, bool shuffled = false) {
    const long commands = 1000000;
    std::string text = generate(keys, commands, ts_percent, shuffled);
    long lines = 0;
    for (char c : text) lines += c == '\n';
    std::string path = write_temp(text);
    for (auto _ : state) {
        stats_reset();
        Result r;
        scan_file(path.c_str(), r);
        benchmark::DoNotOptimize(stats().total);
    }
    vx_remove_file_utf8(path);
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
    state.counters["keys"] = stats().ncmds;
}

void BM_ScanTypical(benchmark::State& state) { run_scan(state, 3000, 60); }
void BM_ScanWorst4096Keys(benchmark::State& state) { run_scan(state, 4096, 60); }
void BM_ScanNoTimestamps(benchmark::State& state) { run_scan(state, 3000, 0); }
void BM_ScanShuffledTimestamps(benchmark::State& state) { run_scan(state, 3000, 60, true); }

// Wall-clock time: the scan spreads its blocks over threads, so the main
// thread's CPU time would flatter it.
BENCHMARK(BM_ScanTypical)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanWorst4096Keys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanNoTimestamps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanShuffledTimestamps)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread: the cost of the per-line work itself.
void BM_ScanTypicalOneThread(benchmark::State& state) {
    scan_set_blocks(0, 1);
    run_scan(state, 3000, 60);
    scan_set_blocks(0, 0);
}
BENCHMARK(BM_ScanTypicalOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--generate") == 0) {
        bool worst = std::strcmp(argv[2], "worst") == 0;
        long commands = argc >= 5 ? std::atol(argv[4]) : 1000000;
        std::string text = generate(worst ? 4096 : 3000, commands, 60);
        std::FILE* f = std::fopen(argv[3], "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "scan_bench: cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// scan_file on generated histories: a typical one (1,000,000 commands,
// 3,000 distinct keys, 60 % timestamped), a worst case that fills all
// 4,096 table slots, and the typical one with its timestamps shuffled (a
// merged or imported history), and a flood of keys crafted to share one
// hash value beside as many random keys. Reports lines/s and bytes/s. And
// how soon a cancelled scan of a huge file lets go of its thread.
//   scan_bench                          run the benchmarks
//   scan_bench --generate KIND FILE [COMMANDS]   write a history, KIND one of
//     typical, worst, shuffled (bash), zsh (extended), fish: the zsh and fish
//     files hold the typical command stream, every entry with its time;
//     zsh-small, fish-small: a real user's history in small (10,695 zsh
//     lines, 410 KB; 1.4 MB of fish records), stamps over four years;
//     colliding, random8: COMMANDS (default 100,000) eight-byte keys, crafted
//     to collide or random
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analyse.h"
#include "gui_scan.h"
#include "vxtest_colliding.h"
#include "scanner.h"
#include "vx_os.h"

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

struct Entry {
    long long t;
    bool stamped;  // whether the bash file carries its time
    std::string cmd;
};

// The command stream every format is written from, one entry at a time
// (a file of ten million commands is never held whole).
struct Commands {
    unsigned keys;
    unsigned ts_percent;
    Rng r{42};
    long i = 0;
    long long t = 1700000000;

    Commands(unsigned k, unsigned ts) : keys(k), ts_percent(ts) {}

    void next(Entry& e) {
        static const char* const args[] = {"-la", "--force", "/var/log/syslog", "src/main.cpp", "-m 'fix the build'",
                                           "--all", "origin main", "-n 20", "*.txt", "| grep -i error",
                                           "~/projects/cmdlens/build", "--namespace kube-system"};
        t += r.next() % 240;
        e.t = t;
        e.stamped = r.next() % 100 < ts_percent;
        unsigned k = keys == 4096 ? static_cast<unsigned>(i % keys) : r.next() % keys;
        e.cmd = key_text(k);
        unsigned n = 1 + r.next() % 4;
        for (unsigned a = 0; a < n; ++a) {
            e.cmd += ' ';
            e.cmd += args[r.next() % 12];
        }
        ++i;
    }
};

std::vector<Entry> commands_of(unsigned keys, long commands, unsigned ts_percent) {
    Commands c(keys, ts_percent);
    std::vector<Entry> v(static_cast<size_t>(commands));
    for (Entry& e : v) c.next(e);
    return v;
}

void append_bash(std::string& h, const Entry& e) {
    if (e.stamped) h += "#" + std::to_string(e.t) + "\n";
    h += e.cmd;
    h += '\n';
}

std::string bash_text(const std::vector<Entry>& v) {
    std::string h;
    h.reserve(v.size() * 52);
    for (const Entry& e : v) append_bash(h, e);
    return h;
}

// The same commands with the timestamps dealt out again in random order.
std::vector<Entry> shuffled(std::vector<Entry> v) {
    std::vector<long long> ts;
    for (const Entry& e : v)
        if (e.stamped) ts.push_back(e.t);
    Rng r{7};
    for (size_t i = ts.size(); i > 1; --i) std::swap(ts[i - 1], ts[r.next() % i]);
    size_t j = 0;
    for (Entry& e : v)
        if (e.stamped) e.t = ts[j++];
    return v;
}

// One entry in a thousand spans two lines, as a continued command does.
bool multi_line(size_t i) { return i % 1000 == 999; }

// zsh's extended history: ": start:elapsed;command", a newline inside the
// command written as a backslash before it.
void append_zsh(std::string& h, const Entry& e, size_t i, bool multi) {
    h += ": " + std::to_string(e.t) + ":" + std::to_string(i % 7 == 0 ? 3 : 0) + ";";
    h += e.cmd;
    if (multi) h += "\\\n  --continued";
    h += '\n';
}

// fish's history: "- cmd:" (a newline written \\n), "  when:", and for some
// entries the paths fish saw among the arguments.
void append_fish(std::string& h, const Entry& e, size_t i, bool multi) {
    h += "- cmd: ";
    h += e.cmd;
    if (multi) h += "\\n  --continued";
    h += "\n  when: " + std::to_string(e.t) + "\n";
    if (i % 10 == 0) h += "  paths:\n    - src/main.cpp\n    - /var/log/syslog\n";
}

std::string zsh_text(const std::vector<Entry>& v) {
    std::string h;
    h.reserve(v.size() * 64);
    for (size_t i = 0; i < v.size(); ++i) append_zsh(h, v[i], i, multi_line(i));
    return h;
}

std::string fish_text(const std::vector<Entry>& v) {
    std::string h;
    h.reserve(v.size() * 80);
    for (size_t i = 0; i < v.size(); ++i) append_fish(h, v[i], i, multi_line(i));
    return h;
}

// A real user's history in small: short commands of a few hundred keys,
// typed in bursts a few seconds apart with breaks of hours and days between,
// over four years. `multi` of the `n` entries span three lines.
struct SmallHistory {
    Rng r{1234};
    long long t = 1580000000;
    long n, multi;
    long i = 0;

    SmallHistory(long count, long multi_count) : n(count), multi(multi_count) {}

    bool next(Entry& e, bool& is_multi) {
        static const char* const args[] = {"-la ~/tmp", "status -s", "src/parser.c", "../notes",
                                           "-rf build", "log --oneline", "main.c -o main", "-j8 all"};
        if (i >= n) return false;
        t += r.next() % 10 == 0 ? r.next() % 252000 : r.next() % 300;
        e.t = t;
        e.stamped = true;
        e.cmd = key_text(r.next() % 400);
        for (unsigned a = 1 + r.next() % 2; a > 0; --a) {
            e.cmd += ' ';
            e.cmd += args[r.next() % 8];
        }
        // Spread evenly: entry i is one when i * multi / n steps up.
        is_multi = (i + 1) * multi / n != i * multi / n;
        ++i;
        return true;
    }
};

// 10,695 lines, about 410 KB: 9,721 zsh extended entries, 487 of them of
// three lines.
std::string zsh_small_text() {
    SmallHistory s(9721, 487);
    std::string h;
    Entry e;
    bool multi = false;
    for (size_t i = 0; s.next(e, multi); ++i) {
        h += ": " + std::to_string(e.t) + ":" + std::to_string(i % 7 == 0 ? 3 : 0) + ";";
        h += e.cmd;
        if (multi) h += " \\\n  --verbose \\\n  --output out.txt";
        h += '\n';
    }
    return h;
}

// About 1.4 MB of fish records over the same four years.
std::string fish_small_text() {
    SmallHistory s(24700, 250);
    std::string h;
    Entry e;
    bool multi = false;
    for (size_t i = 0; s.next(e, multi); ++i) append_fish(h, e, i, multi);
    return h;
}

std::string generate(unsigned keys, long commands, unsigned ts_percent) {
    return bash_text(commands_of(keys, commands, ts_percent));
}

std::string write_temp(const std::string& text) {
    std::string path;
    if (!vx_write_temp_file("/tmp/cmdlens-bench-XXXXXX", text, path)) std::abort();
    return path;
}

void run_scan_text(benchmark::State& state, const std::string& text, const ScanSettings& set = {}) {
    long lines = 0;
    for (char c : text) lines += c == '\n';
    std::string path = write_temp(text);
    std::unique_ptr<Stats> st(new Stats);
    for (auto _ : state) {
        stats_reset(*st);
        std::string error;
        scan_file(*st, path.c_str(), error, set);
        benchmark::DoNotOptimize(st->total);
    }
    vx_remove_file_utf8(path);
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
    state.counters["keys"] = st->ncmds;
}

ScanSettings one_thread() {
    ScanSettings set;
    set.threads = 1;
    return set;
}

void run_scan(benchmark::State& state, unsigned keys, unsigned ts_percent, const ScanSettings& set = {}) {
    run_scan_text(state, generate(keys, 1000000, ts_percent), set);
}

void BM_ScanTypical(benchmark::State& state) { run_scan(state, 3000, 60); }
void BM_ScanWorst4096Keys(benchmark::State& state) { run_scan(state, 4096, 60); }
void BM_ScanNoTimestamps(benchmark::State& state) { run_scan(state, 3000, 0); }

// Wall-clock time: the scan spreads its blocks over threads, so the main
// thread's CPU time would flatter it.
BENCHMARK(BM_ScanTypical)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanWorst4096Keys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanNoTimestamps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The typical file with its timestamps in random order: each local hour is
// met again and again instead of once, which a cache of recent hours must
// absorb. Compare with BM_ScanTypical.
void BM_ScanShuffledTimestamps(benchmark::State& state) {
    run_scan_text(state, bash_text(shuffled(commands_of(3000, 1000000, 60))));
}
BENCHMARK(BM_ScanShuffledTimestamps)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread: the cost of the per-line work itself.
void BM_ScanTypicalOneThread(benchmark::State& state) { run_scan(state, 3000, 60, one_thread()); }
BENCHMARK(BM_ScanTypicalOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The typical file by 1 to 8 threads: how the scan scales.
void BM_ScanTypicalThreads(benchmark::State& state) {
    ScanSettings set;
    set.threads = static_cast<int>(state.range(0));
    run_scan(state, 3000, 60, set);
}
BENCHMARK(BM_ScanTypicalThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where threads start to pay: a zsh file of the first argument's KB, read
// by the default policy (0: one thread in small blocks up to
// kOneThreadBytes) or by the second argument's threads in whole blocks.
// The first run of each reads into fresh pages, as a process does.
void BM_ScanSmallFile(benchmark::State& state) {
    const size_t want = static_cast<size_t>(state.range(0)) << 10;
    std::string text;
    const std::string one = zsh_small_text();
    while (text.size() < want) text += one;
    text.resize(text.rfind('\n', want) + 1);
    ScanSettings set;
    set.threads = static_cast<int>(state.range(1));
    const std::string path = write_temp(text);
    for (auto _ : state) {
        // A table of its own each time, as each process has.
        std::unique_ptr<Stats> st(new Stats);
        std::string error;
        scan_file(*st, path.c_str(), error, set);
        benchmark::DoNotOptimize(st->total);
    }
    vx_remove_file_utf8(path);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ScanSmallFile)
    ->ArgsProduct({{400, 1400, 2800, 4096, 8192}, {0, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The typical command stream as zsh and fish write it: compare the time
// per byte with BM_ScanTypical (all threads) and BM_ScanTypicalOneThread.
void BM_ScanZsh(benchmark::State& state) { run_scan_text(state, zsh_text(commands_of(3000, 1000000, 60))); }
void BM_ScanFish(benchmark::State& state) { run_scan_text(state, fish_text(commands_of(3000, 1000000, 60))); }
void BM_ScanZshOneThread(benchmark::State& state) {
    run_scan_text(state, zsh_text(commands_of(3000, 1000000, 60)), one_thread());
}
void BM_ScanFishOneThread(benchmark::State& state) {
    run_scan_text(state, fish_text(commands_of(3000, 1000000, 60)), one_thread());
}
BENCHMARK(BM_ScanZsh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanFish)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanZshOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanFishOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 eight-byte keys built to share one value of the former unseeded
// key hash, beside as many random ones: every key new, so each one is a
// table insertion. Compare the two.
void BM_ScanColliding100k(benchmark::State& state) { run_scan_text(state, vxtest::colliding_history(100000)); }
void BM_ScanRandom100k(benchmark::State& state) { run_scan_text(state, vxtest::random_key_history(100000)); }
BENCHMARK(BM_ScanColliding100k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanRandom100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 40 GB sparse file: a page of commands, then zeros, one line without
// end, many seconds of reading. The commands make it text, which a file of
// zeros alone is not.
std::string sparse_file() {
    static std::string path;
    if (path.empty()) {
        std::string head;
        while (head.size() < 4096) head += "ls\n";
        path = write_temp(head);
        std::filesystem::resize_file(path, std::uintmax_t(40) << 30);
        std::atexit([] { vx_remove_file_utf8(path); });
    }
    return path;
}

// The time from a cancel to the end of analyse(), the read of the 40 GB
// file well under way: how soon a cancelled scan lets go of its thread.
void BM_CancelToReturn(benchmark::State& state) {
    Query q;
    q.files.push_back(sparse_file());
    double worst = 0;
    for (auto _ : state) {
        CancelToken cancel;
        bool stopped = false;
        std::thread t([&] { stopped = analyse(q, cancel).cancelled; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto t0 = std::chrono::steady_clock::now();
        cancel.cancel();
        t.join();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(took);
        worst = std::max(worst, took);
        if (!stopped) state.SkipWithError("the scan was not cancelled");
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_CancelToReturn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The same through the window's runner: from Escape's cancel to the worker
// free again (working() false).
void BM_CancelFreesTheWindowsWorker(benchmark::State& state) {
    Query q;
    q.files.push_back(sparse_file());
    GuiScanRunner& runner = gui_scan_runner();
    double worst = 0;
    for (auto _ : state) {
        runner.start([q](const CancelToken& cancel) {
            analyse(q, cancel);
            return GuiRun();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto t0 = std::chrono::steady_clock::now();
        runner.cancel();
        while (runner.working()) std::this_thread::yield();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(took);
        worst = std::max(worst, took);
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_CancelFreesTheWindowsWorker)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Writes a generated history to `path`; false on a write error. The
// typical, zsh and fish streams go out a megabyte at a time.
bool write_generated(const std::string& kind, long commands, const char* path) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = true;
    auto put = [&](std::string& text) {
        ok = ok && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        text.clear();
    };
    std::string text;
    if (kind == "typical" || kind == "zsh" || kind == "fish") {
        Commands c(3000, 60);
        Entry e;
        for (long i = 0; i < commands; ++i) {
            c.next(e);
            if (kind == "typical") append_bash(text, e);
            else if (kind == "zsh") append_zsh(text, e, static_cast<size_t>(i), multi_line(static_cast<size_t>(i)));
            else append_fish(text, e, static_cast<size_t>(i), multi_line(static_cast<size_t>(i)));
            if (text.size() >= (1u << 20)) put(text);
        }
    } else if (kind == "worst") text = generate(4096, commands, 60);
    else if (kind == "shuffled") text = bash_text(shuffled(commands_of(3000, commands, 60)));
    else if (kind == "zsh-small") text = zsh_small_text();
    else if (kind == "fish-small") text = fish_small_text();
    else if (kind == "colliding") text = vxtest::colliding_history(static_cast<size_t>(commands));
    else if (kind == "random8") text = vxtest::random_key_history(static_cast<size_t>(commands));
    put(text);
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--generate") == 0) {
        static const char* const kinds[] = {"typical", "worst", "shuffled", "zsh", "fish",
                                            "zsh-small", "fish-small", "colliding", "random8"};
        const std::string kind = argv[2];
        bool known = false;
        for (const char* k : kinds) known = known || kind == k;
        if (!known) {
            std::fprintf(stderr, "scan_bench: unknown kind %s (typical, worst, shuffled, zsh, fish, zsh-small, "
                                 "fish-small, colliding, random8)\n", argv[2]);
            return 2;
        }
        const bool keyed = kind == "colliding" || kind == "random8";
        const long commands = argc >= 5 ? std::atol(argv[4]) : keyed ? 100000 : 1000000;
        if (!write_generated(kind, commands, argv[3])) {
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

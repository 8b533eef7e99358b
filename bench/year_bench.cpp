// The year in review's writers on the analysis of a generated history of
// 1,000,000 commands over four years (the scan benchmark's typical one),
// read once: the terminal text, the JSON, the HTML page and the share card
// (drawn and encoded), beside the plain report's text and page. The scan
// itself is timed by hyperfine on the program (see the README).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "analyse.h"
#include "report_html.h"
#include "report_text.h"
#include "report_year.h"
#include "report_year_json.h"
#include "vx_os.h"
#include "year_card.h"

namespace {

// Four years of commands from 2023-11-14, 60 % timed, 3,000 keys.
std::string history() {
    std::string s;
    unsigned long long r = 42;
    auto next = [&r] {
        r = r * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(r >> 33);
    };
    long long t = 1700000000;
    for (int i = 0; i < 1000000; ++i) {
        t += next() % 240;
        if (next() % 100 < 60) s += "#" + std::to_string(t) + "\n";
        s += "cmd" + std::to_string(next() % 3000) + " --all\n";
    }
    return s;
}

const Analysis& analysis(bool year) {
    static const std::string text = [] {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        return history();
    }();
    auto make = [&](bool y) {
        Query q;
        q.files = {"history"};
        q.now = 1797811200;  // 2026-12-21
        q.year = y ? 2025 : 0;
        q.answers.days = true;
        return analyse_text(q, text.data(), text.size());
    };
    static const Analysis with_year = make(true), plain = make(false);
    return year ? with_year : plain;
}

void BM_YearText(benchmark::State& state) {
    const Analysis& a = analysis(true);
    for (auto _ : state) benchmark::DoNotOptimize(year_text(a, YearTextForm{true, false, false}, system_zone()));
}
BENCHMARK(BM_YearText)->Unit(benchmark::kMillisecond);

void BM_YearJson(benchmark::State& state) {
    const Analysis& a = analysis(true);
    for (auto _ : state) benchmark::DoNotOptimize(year_json(a, system_zone()));
}
BENCHMARK(BM_YearJson)->Unit(benchmark::kMillisecond);

void BM_YearHtml(benchmark::State& state) {
    const Analysis& a = analysis(true);
    for (auto _ : state) benchmark::DoNotOptimize(html_page(a, nullptr, system_zone()));
}
BENCHMARK(BM_YearHtml)->Unit(benchmark::kMillisecond);

void BM_YearCard(benchmark::State& state) {
    const Analysis& a = analysis(true);
    for (auto _ : state) benchmark::DoNotOptimize(year_card_png(*a.year, nullptr));
}
BENCHMARK(BM_YearCard)->Unit(benchmark::kMillisecond);

void BM_PlainText(benchmark::State& state) {
    const Analysis& a = analysis(false);
    for (auto _ : state) benchmark::DoNotOptimize(text_report(a, TextForm{}));
}
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);

void BM_PlainHtml(benchmark::State& state) {
    const Analysis& a = analysis(false);
    for (auto _ : state) benchmark::DoNotOptimize(html_page(a, nullptr, system_zone()));
}
BENCHMARK(BM_PlainHtml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

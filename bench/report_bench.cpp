// The report writers on a full data set: 4,096 keys with first and last
// times, a year of days. The --json writer against the plain text table
// it replaces, and the calendar builder; zone Europe/London through the C
// runtime, as a run would convert.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "report_calendar.h"
#include "report_csv.h"
#include "report_json.h"
#include "report_text.h"

namespace {

// Built on the first call and shared by the benchmarks after that. Each of them calls this before
// system_zone(), so TZ is already set when the zone is asked for.
const Analysis& data() {
    static const Analysis d = [] {
        setenv("TZ", "Europe/London", 1);
        tzset();
        Analysis r;
        r.query.files = {"/home/user/.bash_history"};
        unsigned long long s = 42;
        // The state wraps modulo 2^64 and the shift keeps the top 31 bits, so a draw is never
        // negative. The seed is fixed: adding or reordering calls changes all the data drawn after
        // them.
        auto next = [&s] {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<long long>(s >> 33);
        };
        const long long end = 1797843600;  // 2026-12-21
        for (int k = 0; k < 4096; ++k) {
            KeyData kd;
            // The number keeps keys distinct: k = 51 gives "git sub51 café", with a two-byte UTF-8
            // letter, and k = 1 gives "cmd1".
            kd.key = (k % 3 == 0 ? "git sub" : "cmd") + std::to_string(k) + (k % 17 == 0 ? " caf\xC3\xA9" : "");
            kd.count = 4096 - k + next() % 50;
            // At least 185 days before the end, while last is less than 180 days before it, so
            // first always precedes last.
            kd.first = end - 365 * 86400LL + next() % (180 * 86400LL);
            kd.last = end - next() % (180 * 86400LL);
            r.keys.push_back(kd);
            r.total += kd.count;
        }
        r.with_ts = r.total;
        for (int h = 0; h < 24; ++h) r.hours[h] = next() % 100000;
        for (int w = 0; w < 7; ++w) r.weekdays[w] = next() % 300000;
        const long long last_day = end / 86400;
        // Days 20444 to 20808, both included, make 365; about one in five gets no entry.
        for (long long day = last_day - 364; day <= last_day; ++day)
            if (next() % 10 < 8) r.days[day] = next() % 5000;
        return r;
    }();
    return d;
}

void BM_TextTable(benchmark::State& state) {
    const Analysis& d = data();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string s = table_rows(d, 4096, TableColumns{}, system_zone());
        bytes += s.size();
        benchmark::DoNotOptimize(s);
    }
    // The total over all iterations, which the library divides by the time.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TextTable)->Unit(benchmark::kMicrosecond);

void BM_Json(benchmark::State& state) {
    const Analysis& d = data();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string s = report_json(d, TimeWindow{}, system_zone());
        bytes += s.size();
        benchmark::DoNotOptimize(s);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Json)->Unit(benchmark::kMicrosecond);

void BM_CsvTable(benchmark::State& state) {
    const Analysis& d = data();
    for (auto _ : state) {
        std::string s = report_csv(d, CsvTable::Table, system_zone());
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_CsvTable)->Unit(benchmark::kMicrosecond);

void BM_Calendar(benchmark::State& state) {
    const Analysis& d = data();
    // Day 20808, the last one data() can fill, fixed so that the clock doesn't change the work.
    const long long today = 1797843600 / 86400;
    for (auto _ : state) {
        // Inside the loop, so finding the range is timed too.
        DayRange range = calendar_range(TimeWindow{}, today, system_zone());
        std::string s = calendar_text(d.days, range, state.range(0) != 0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Calendar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

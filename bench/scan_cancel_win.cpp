// How soon a cancelled scan lets go of its thread on the Windows build, run
// by hand under wine:
//   wine scan_cancel_bench.exe [RUNS]
// A 40 GB sparse file (a page of commands, then zeros: one line without
// end, many seconds of reading) is analysed on a thread; 100 ms in, the
// scan is cancelled and the time until analyse() returns is taken. Prints
// the median, mean and worst of RUNS stops in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "analyse.h"
#include "vx_os.h"
#include "win_clock.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string path = vx_temp_dir() + "/scan_cancel_bench.history";
    // A page of commands makes it text; the zeros after it are one line
    // without end.
    std::string page;
    while (page.size() < 4096) page += "ls\n";
    std::FILE* f = vx_fopen_utf8(path.c_str(), "wb");
    if (!f || std::fwrite(page.data(), 1, page.size(), f) != page.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "scan_cancel_bench: cannot write %s\n", path.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::resize_file(std::filesystem::u8path(path), std::uintmax_t(40) << 30, ec);
    if (ec) {
        std::fprintf(stderr, "scan_cancel_bench: cannot size %s\n", path.c_str());
        return 1;
    }
    Query q;
    q.files.push_back(path);
    std::vector<double> ms;
    int not_cancelled = 0;
    for (int i = 0; i < runs; ++i) {
        CancelToken cancel;
        bool stopped = false;
        std::thread t([&] { stopped = analyse(q, cancel).cancelled; });
        Sleep(100);
        const double t0 = vx_clock_us();
        cancel.cancel();
        t.join();
        ms.push_back((vx_clock_us() - t0) / 1000.0);
        if (!stopped) ++not_cancelled;
    }
    vx_remove_file_utf8(path);
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("cancel to return: median %.2f ms, mean %.2f ms, worst %.2f ms (%d runs)\n", ms[ms.size() / 2],
                sum / static_cast<double>(ms.size()), ms.back(), runs);
    if (not_cancelled) std::printf("%d scans ended before the cancel\n", not_cancelled);
    return not_cancelled ? 1 : 0;
}

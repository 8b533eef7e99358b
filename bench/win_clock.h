// The clock of the by-hand Windows timing programs (Google Benchmark is
// not built for mingw): microseconds from the performance counter.
#ifndef VX_BENCH_WIN_CLOCK_H
#define VX_BENCH_WIN_CLOCK_H

#include <windows.h>

inline double vx_clock_us() {
    static const double per_us = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1e6;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / per_us;
}

#endif

// Background thread, self-pipe and signal handling for the common options.
#include "vx_common_thread.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "vx_csv_logger.h"
#include "vx_options.h"
#include "vx_os.h"
#include "vx_screenshot.h"


// Lock-free flag that the signal handler can set at any moment; it goes from 0 to 1 once and is
// not reset here.
std::atomic<int> g_vx_stop{0};
int g_vx_wait[2] = {-1, -1};

namespace {

// The defaults stand when vx_set_app_identity is not called before the log is opened.
struct AppIdentity {
    std::string name = "ventrix";
    std::vector<std::string> columns;
};

AppIdentity& app_identity() {
    static AppIdentity id;
    return id;
}

// Only async-signal-safe work here: one store and one write.
extern "C" void on_stop_signal(int) {
    // The flag is stored before the write, so a thread woken by the pipe already sees it. Nothing
    // drains the pipe: the wake-up ends the process.
    g_vx_stop.store(1);
    vx_signal_write(g_vx_wait[1]);
}

// Seconds to wait before the next scheduled event.
double next_wait(bool shot, bool logging, double next, double g) {
    if (shot) return (logging && next >= 0 && next < 2) ? next - g : 2 - g;
    return (logging && next >= 0) ? next - g : 3600.0;
}

}  // namespace

void vx_set_app_identity(const std::string& app_name,
                         const std::vector<std::string>& log_columns) {
    app_identity().name = app_name;
    app_identity().columns = log_columns;
}

void vx_start_common(Display* display, Window window) {
    int fds[2];
    // The pipe must exist before the handlers are installed, since they write to its second end.
    // If it cannot be made, both ends stay -1 and the thread sleeps instead.
    if (vx_make_pipe(fds)) {
        g_vx_wait[0] = fds[0];
        g_vx_wait[1] = fds[1];
    }

    // The log is opened before the thread starts, so a bad path ends the process from the caller
    // and the thread's first sample finds the file ready.
    if (!g_opts.log_file.empty()) {
        std::string error;
        bool ok;
        {
            std::lock_guard<std::mutex> lock(g_log_mu);
            ok = g_logger.open(g_opts.log_file, app_identity().name, app_identity().columns,
                               error);
        }
        if (!ok) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            std::exit(2);
        }
        // This covers a normal exit of the application. The thread's own exits close the log
        // explicitly; closing twice writes no second shutdown row.
        std::atexit(vx_close_logger);
    }

    std::signal(SIGTERM, on_stop_signal);
    std::signal(SIGINT, on_stop_signal);

    std::thread(vx_common_thread, display, window).detach();
}

void vx_common_thread(Display* display, Window window) {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    const bool logging = !g_opts.log_file.empty();
    const bool shot = !g_opts.screenshot.empty();
    const double interval = g_opts.interval;
    double next = 0;

    // The first row is written at once, at time zero, and the next one is due a full interval
    // later.
    if (logging) {
        std::lock_guard<std::mutex> lock(g_log_mu);
        g_logger.log({}, "sample");
        next = interval;
    }

    for (;;) {
        if (g_vx_stop.load()) {
            vx_close_logger();
            vx_exit_now(0);
        }
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t0);
        double g = double(ms.count()) / 1000.0;

        if (shot && g >= 2) {
            std::string error;
            // The application may be using the same connection from its own thread, so the capture
            // holds the display lock. It is released before either exit path.
            XLockDisplay(display);
            bool ok = vx_screenshot_window(display, window, 0, 0, g_opts.screenshot, error);
            XUnlockDisplay(display);
            if (ok) {
                if (g_opts.verbosity >= 0)
                    std::fprintf(stderr, "%s\n", ("screenshot written to " + g_opts.screenshot).c_str());
                vx_close_logger();
                vx_exit_now(0);
            }
            std::fprintf(stderr, "error: %s\n", error.c_str());
            vx_close_logger();
            vx_exit_now(1);
        }

        if (logging && next <= g) {
            {
                std::lock_guard<std::mutex> lock(g_log_mu);
                // A failed write closes the log, but the loop goes on, because it still has to
                // notice a stop or take the screenshot.
                if (!g_logger.closed) g_logger.log({}, "sample");
            }
            next += interval;
            // With an interval of 5, next = 5 and g = 12, the step gives 10, which has also
            // passed, so the next row is due at 17.
            if (next <= g) next = g + interval;  // fell behind: skip, do not catch up
        }

        double wait = next_wait(shot, logging, next, g);
        if (wait > 0) {
            // Rounding up past the due time keeps the thread from waking just short of it and
            // spinning: 0.25 s becomes 251 ms. Longer waits than an int can hold are cut to
            // INT_MAX, and the next turn works out the rest.
            double ms_wait = std::floor(wait * 1000.0) + 1;
            int timeout = ms_wait >= double(INT_MAX) ? INT_MAX : int(ms_wait);
            // Without a usable pipe a stop is only seen when the thread wakes.
            if (g_vx_wait[0] < 0 || vx_wait_readable(g_vx_wait[0], timeout) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
        }
    }
}

// One worker thread and a queue of at most one run.
#include "gui_scan.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <thread>

#include "command_table.h"
#include "logic.h"
#include "report_time.h"

namespace {

// Runs console scans on a detached background thread and hands back the newest outcome. start
// fills the single queue slot under a fresh generation number; worker empties the slot, calls
// logic_run with the mutex released, and publishes the outcome only while its generation is still
// the wanted one. wait sleeps until something is published, and take moves it out once. All of
// them meet in one Shared object guarded by m, and with a single worker two of these runs never
// overlap.
struct Shared {
    std::mutex m;
    std::condition_variable work_cv;  // a run was queued
    std::condition_variable done_cv;  // the wanted run ended
    uint64_t wanted = 0;              // generation whose result is shown
    bool queued = false;
    uint64_t queued_gen = 0;
    std::vector<std::string> queued_args;
    bool running = false;
    bool have_result = false;
    Result result;
    GuiScanFigures figures;
    bool thread_started = false;
};

// Never destroyed: the worker may still be inside the driver at exit.
Shared& shared() {
    static Shared* s = new Shared();
    return *s;
}

void worker() {
    Shared& s = shared();
    std::unique_lock<std::mutex> lock(s.m);
    for (;;) {
        s.work_cv.wait(lock, [&] { return s.queued; });
        const uint64_t gen = s.queued_gen;
        std::vector<std::string> args = std::move(s.queued_args);
        s.queued = false;
        s.running = true;
        // The run happens unlocked, so start, cancel and working can take the mutex while the
        // driver is busy.
        lock.unlock();
        Result r = logic_run(args);
        GuiScanFigures f = gui_scan_figures();
        lock.lock();
        s.running = false;
        if (gen == s.wanted) {
            s.result = std::move(r);
            s.figures = std::move(f);
            s.have_result = true;
            s.done_cv.notify_all();
        }
    }
}

}  // namespace

GuiScanFigures gui_scan_figures() {
    const Stats& st = stats();
    GuiScanFigures f;
    f.total = st.total;
    f.with_ts = st.with_ts;
    for (int h = 0; h < 24; ++h) f.chart.hours[h] = st.hours[h];
    for (int w = 0; w < 7; ++w) f.chart.weekdays[w] = st.weekdays[w];
    st.days.each([&](long long day, int n) { f.chart.days.push_back({day, n}); });
    // The calendar ends today, as the console's --calendar does.
    long long today = 0;
    if (day_number(system_zone(), static_cast<long long>(std::time(nullptr)), today)) f.chart.last_day = today;
    return f;
}

void GuiScanRunner::start(std::vector<std::string> args) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    // A later start overwrites the slot. With run 1 busy and run 2 queued, a third start sets
    // wanted to 3: run 2 is never executed, and run 1's outcome is dropped because 1 is not 3.
    s.queued_gen = ++s.wanted;
    s.queued_args = std::move(args);
    s.queued = true;
    s.have_result = false;
    if (!s.thread_started) {
        std::thread(worker).detach();
        s.thread_started = true;
    }
    s.work_cv.notify_one();
}

bool GuiScanRunner::wait(int ms) {
    Shared& s = shared();
    std::unique_lock<std::mutex> lock(s.m);
    // The predicate covers a result published before the call as well as spurious wakeups; a
    // timeout without a result gives false.
    return s.done_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.have_result; });
}

bool GuiScanRunner::take(Result& out, GuiScanFigures* figures) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    if (!s.have_result) return false;
    out = std::move(s.result);
    s.result = Result();
    if (figures) *figures = std::move(s.figures);
    s.figures = GuiScanFigures();
    s.have_result = false;
    return true;
}

// Does not stop a run in progress: raising wanted makes worker discard its outcome, and working
// stays true until that run ends.
void GuiScanRunner::cancel() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    ++s.wanted;
    s.queued = false;
    s.have_result = false;
}

bool GuiScanRunner::working() const {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    return s.running || s.queued;
}

GuiScanRunner& gui_scan_runner() {
    static GuiScanRunner runner;
    return runner;
}

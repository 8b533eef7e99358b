// One worker thread and a queue of at most one run.
#include "gui_scan.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "report_calendar.h"
#include "report_time.h"

namespace {

// Everything here is read and written under m. There is one slot for a queued run, so a new start
// overwrites a run that has not begun. Results are matched by number: if run 4 is followed by
// another start or a cancel, wanted is 5 and the result of 4 is dropped.
struct Shared {
    std::mutex m;
    std::condition_variable work_cv;  // a run was queued
    std::condition_variable done_cv;  // the wanted run ended
    uint64_t wanted = 0;              // generation whose result is shown
    bool queued = false;
    uint64_t queued_gen = 0;
    GuiScanRunner::Job queued_job;
    std::shared_ptr<CancelToken> queued_token;
    std::shared_ptr<CancelToken> running;  // the token of the run on the thread
    bool have_result = false;
    GuiRun result;
    bool thread_started = false;
};

// Never destroyed: the process may end while the worker waits for work.
Shared& shared() {
    static Shared* s = new Shared();
    return *s;
}

void worker() {
    Shared& s = shared();
    std::unique_lock<std::mutex> lock(s.m);
    for (;;) {
        // A run queued while the last job was still going finds no waiter to notify; the predicate
        // sees queued at once and the loop goes straight on.
        s.work_cv.wait(lock, [&] { return s.queued; });
        const uint64_t gen = s.queued_gen;
        GuiScanRunner::Job job = std::move(s.queued_job);
        std::shared_ptr<CancelToken> token = std::move(s.queued_token);
        s.queued = false;
        s.running = token;
        // The job runs unlocked, so that start, cancel and progress can reach its token meanwhile;
        // the local pointer keeps the token alive.
        lock.unlock();
        GuiRun run = job(*token);
        lock.lock();
        s.running.reset();
        // A dropped run wakes nobody: wait goes on until the wanted result comes or its time is
        // up.
        if (gen == s.wanted && !token->cancelled()) {
            s.result = std::move(run);
            s.have_result = true;
            s.done_cv.notify_all();
        }
    }
}

// CMDLENS_TEST_STALL_SCAN: a scan holds after its first read until it is
// cancelled, so a test sees the progress of a part-read file.
void stall_after_first_read(const CancelToken& t) {
    while (t.bytes_read() > 0 && !t.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

GuiScanFigures gui_scan_figures(const Analysis& a) {
    GuiScanFigures f;
    f.total = a.total;
    f.with_ts = a.with_ts;
    f.facts.read = true;
    // Several reads add up: 100 and 50 bytes give 150.
    for (const FileRead& r : a.reads) f.facts.bytes += r.bytes;
    f.facts.total = a.total;
    f.facts.with_ts = a.with_ts;
    f.facts.untimed_left_out = a.untimed_left_out;
    for (int h = 0; h < 24; ++h) f.chart.hours[h] = a.hours[h];
    for (int w = 0; w < 7; ++w) f.chart.weekdays[w] = a.weekdays[w];
    const LocalZone& zone = system_zone();
    long long today = 0;
    // Without a day number for the time asked, the hours and weekdays are still returned and the
    // calendar stays empty.
    if (!day_number(zone, a.query.now, today)) return f;
    for (const CalendarDay& d : calendar_days(a.days, calendar_range(TimeWindow{}, today, zone)))
        f.chart.calendar.push_back(
            VxCalendarDay{d.count, d.level, std::string(weekday_name(weekday_of_day(d.day))) + " " + format_day(d.day)});
    return f;
}

void GuiScanRunner::start(Job job) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    if (s.running) s.running->cancel();
    s.queued_gen = ++s.wanted;
    s.queued_job = std::move(job);
    s.queued_token = std::make_shared<CancelToken>();
    if (const char* stall = std::getenv("CMDLENS_TEST_STALL_SCAN"); stall && *stall)
        s.queued_token->on_read = stall_after_first_read;
    s.queued = true;
    s.have_result = false;
    if (!s.thread_started) {
        // The new thread blocks on m, which start still holds, and then finds queued set, so it
        // needs no notification to begin.
        std::thread(worker).detach();
        s.thread_started = true;
    }
    s.work_cv.notify_one();
}

bool GuiScanRunner::wait(int ms) {
    Shared& s = shared();
    std::unique_lock<std::mutex> lock(s.m);
    return s.done_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.have_result; });
}

bool GuiScanRunner::take(GuiRun& out) {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    if (!s.have_result) return false;
    out = std::move(s.result);
    s.result = GuiRun();
    s.have_result = false;
    return true;
}

void GuiScanRunner::cancel() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    // The new number drops the result even of a job that ends without looking at its token.
    ++s.wanted;
    if (s.running) s.running->cancel();
    s.queued = false;
    s.queued_job = nullptr;
    s.have_result = false;
}

bool GuiScanRunner::working() const {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    // After cancel the token stays in running until the job returns, so this can still be true;
    // gui_loop relies on that at exit.
    return s.running != nullptr || s.queued;
}

bool GuiScanRunner::progress(long long& read, long long& total) const {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.m);
    // A run that is only queued gives false too, and read and total keep their old values.
    if (!s.running) return false;
    read = s.running->bytes_read();
    total = s.running->bytes_total();
    return true;
}

GuiScanRunner& gui_scan_runner() {
    static GuiScanRunner runner;
    return runner;
}

// The scan's answers: per table place while the scan runs, named once it
// ends.
#include "scan_answers.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>

#include "compare.h"
#include "entry_queue.h"
#include "history_format.h"
#include "sessions.h"

namespace {

// Elapsed times arrive in whole seconds and are kept in nanoseconds: 90 becomes 90000000000.
constexpr long long kNs = 1000000000LL;
constexpr size_t kLongest = 10;

// A run that may be one of the longest: by elapsed, then earlier start,
// then file order (`ordinal`).
struct Candidate {
    long long ns = 0;
    long long start = 0;
    long long ordinal = 0;
    int place = 0;
    // Set once run_text has delivered the line's own text; without it settle_names falls back on
    // the key's name.
    bool has_text = false;
    std::string text;
};

// Strict order, longest first. Entries handed to one State have distinct ordinals, so no two of
// its candidates tie and the list comes out the same on each scan of the same entries.
bool longer(const Candidate& a, const Candidate& b) {
    if (a.ns != b.ns) return a.ns > b.ns;
    if (a.start != b.start) return a.start < b.start;
    return a.ordinal < b.ordinal;
}

// Keeps v sorted longest first with at most kLongest items. A full list turns away a candidate
// that doesn't beat its last one; otherwise the insert makes it eleven for a moment and the
// shortest drops off.
void keep(std::vector<Candidate>& v, Candidate&& c) {
    if (v.size() == kLongest && !longer(c, v.back())) return;
    v.insert(std::upper_bound(v.begin(), v.end(), c, longer), std::move(c));
    if (v.size() > kLongest) v.pop_back();
}

}  // namespace

bool scan_gives_keyed_answers(const Query& q) { return q.answers.keys == KeyRule::kDefault && !q.answers.segments; }

bool wants_scan_answers(const Query& q) {
    const Answers& a = q.answers;
    // Sessions need only the entries' times, so they are gathered under any key rule; durations
    // and compare hang on the keys.
    return a.sessions || (scan_gives_keyed_answers(q) && (a.durations || a.compare));
}

// What the answers gather, entry by entry, on the queue's thread.
struct ScanAnswers::State : public EntrySink {
    bool durations = false, sessions = false, compare = false;
    long long gap = kDefaultSessionGap;
    std::string compare_a_name, compare_b_name;
    long long ordinal = 0;  // entries handed over so far

    // Durations: the runs per place as they come (nanoseconds); a file
    // that turns out to hold none takes its own back (each place's length
    // before it).
    std::string path;
    // Reset for each file: whether an entry had an elapsed field, and whether an accepted one was
    // above 0. end_file keeps the file's runs only if both hold.
    bool any_field = false, any_nonzero = false;
    std::vector<std::vector<long long>> per_place;
    std::vector<unsigned> touched_in;                // per place: the file that last added to it
    std::vector<std::pair<size_t, size_t>> touched;  // (place, its runs before this file)
    unsigned file = 1;
    std::vector<Candidate> file_longest, longest;
    std::vector<std::string> untimed_files, all_zero_files;
    long long unbelievable = 0;
    DurationTally tally;

    std::unique_ptr<SessionTally> session_times;

    // Compare: counts per place, places in first-seen order.
    TimeWindow a, b;
    std::vector<long long> count_a, count_b;
    std::vector<int> seen;
    long long total_a = 0, total_b = 0;
    std::unique_ptr<CompareTally> compared;

    void entries(const int* keys, const long long* when, const long long* elapsed, size_t n) override;
    bool wants_runs() const override { return durations; }
    void run_text(size_t back, const char* text, size_t n) override;

    void run(int place, long long ts, long long e) {
        if (e < 0) return;
        any_field = true;
        if (e > kMaxElapsed) {
            ++unbelievable;
            return;
        }
        if (e > 0) any_nonzero = true;
        const long long ns = e * kNs;
        const size_t k = static_cast<size_t>(place);
        // Grows to at least double, so places arriving one by one don't resize each time: from
        // size 4, place 4 gives 8, while place 20 gives 21. touched_in must grow along; its 0
        // matches no file, as file starts at 1.
        if (k >= per_place.size()) {
            const size_t n = k + 1 > per_place.size() * 2 ? k + 1 : per_place.size() * 2;
            per_place.resize(n);
            touched_in.resize(n, 0);
        }
        // The length is noted once per file and place, before the first push, so end_file can cut
        // back to exactly what earlier files left.
        if (touched_in[k] != file) {
            touched_in[k] = file;
            touched.emplace_back(k, per_place[k].size());
        }
        per_place[k].push_back(ns);
        // A cheap test before a Candidate is built. Equal times must pass, since an earlier start
        // can still win the tie in keep.
        if (file_longest.size() < kLongest || ns >= file_longest.back().ns) {
            Candidate c;
            c.ns = ns;
            c.start = ts;
            c.ordinal = ordinal;
            c.place = place;
            keep(file_longest, std::move(c));
        }
    }

    void count(int place, long long ts) {
        // The windows may overlap; an entry inside both counts in each.
        const bool in_a = a.contains(ts), in_b = b.contains(ts);
        if (!in_a && !in_b) return;
        const size_t k = static_cast<size_t>(place);
        if (k >= count_a.size()) {
            const size_t n = k + 1 > count_a.size() * 2 ? k + 1 : count_a.size() * 2;
            count_a.resize(n, 0);
            count_b.resize(n, 0);
        }
        // Tested before the counters go up, so a place enters seen only at its first counted
        // entry.
        if (count_a[k] == 0 && count_b[k] == 0) seen.push_back(place);
        if (in_a) ++count_a[k], ++total_a;
        if (in_b) ++count_b[k], ++total_b;
    }
};

void ScanAnswers::State::entries(const int* keys, const long long* when, const long long* elapsed, size_t n) {
    // ordinal advances for every entry, even one without a time or elapsed field, because run_text
    // counts back over all of them.
    for (size_t i = 0; i < n; ++i, ++ordinal) {
        const long long t = when[i];
        if (durations && elapsed) run(keys[i], t, elapsed[i]);
        // An entry without a positive time can't be placed in a session or window, but its run has
        // already been counted above.
        if (t <= 0) continue;
        if (sessions) {
            session_times->add(t);
        }
        if (compare) count(keys[i], t);
    }
}

void ScanAnswers::State::run_text(size_t back, const char* text, size_t n) {
    // ordinal is already one past the last entry, so with 500 handed over, back 0 means entry 499
    // and back 2 means 497. A run no longer among the file's longest matches nothing and its text
    // is dropped.
    const long long at = ordinal - 1 - static_cast<long long>(back);
    for (Candidate& c : file_longest)
        if (c.ordinal == at) {
            c.text.assign(text, n);
            c.has_text = true;
        }
}

ScanAnswers::ScanAnswers(const Query& q) : s_(new State) {
    const bool keyed = scan_gives_keyed_answers(q);
    s_->durations = keyed && q.answers.durations;
    s_->compare = keyed && q.answers.compare;
    s_->sessions = q.answers.sessions;
    s_->gap = q.answers.session_gap;
    if (s_->sessions) s_->session_times.reset(new SessionTally(q.answers.session_gap, system_zone()));
    s_->a = q.answers.compare_a;
    s_->b = q.answers.compare_b;
    s_->compare_a_name = q.answers.compare_a_name;
    s_->compare_b_name = q.answers.compare_b_name;
    queue_.reset(new EntryQueue(*s_));
    // Sessions asked for beside keyed answers move to a second State with its own queue, so the
    // two gather in parallel without sharing data. This happens before any entry is handed over.
    if (s_->sessions && (s_->durations || s_->compare)) {
        t_.reset(new State);
        t_->sessions = true;
        t_->session_times = std::move(s_->session_times);
        s_->sessions = false;
        t_queue_.reset(new EntryQueue(*t_));
    }
}

bool ScanAnswers::drain() {
    const bool ok = queue_->drain();
    // The second queue is drained first in the expression so that a failure of the first can't
    // skip it; callers touch both states afterwards.
    return (!t_queue_ || t_queue_->drain()) && ok;
}

// Defined here, where State is complete, as unique_ptr needs that to delete it.
ScanAnswers::~ScanAnswers() = default;

bool ScanAnswers::wants_runs() const { return s_->durations; }

void ScanAnswers::entries(const int* keys, const long long* times, const long long* elapsed, size_t n) {
    queue_->entries(keys, times, elapsed, n);
    // The second state gathers sessions alone, so it gets no elapsed times.
    if (t_queue_) t_queue_->entries(keys, times, nullptr, n);
}

void ScanAnswers::run_text(size_t back, const char* text, size_t n) { queue_->run_text(back, text, n); }

void ScanAnswers::begin_file(const std::string& path) {
    // The queue's thread must be done with the earlier entries before the per-file fields are
    // reset from this thread.
    drain();
    State& s = *s_;
    s.path = path;
    s.any_field = s.any_nonzero = false;
    s.touched.clear();
    ++s.file;
    s.file_longest.clear();
}

bool ScanAnswers::end_file() {
    if (!drain()) return false;
    State& s = *s_;
    if (!s.durations) return true;
    if (!s.any_field || !s.any_nonzero) {
        (s.any_field ? s.all_zero_files : s.untimed_files).push_back(s.path);
        // Takes the file's runs back: if place 7 held 3 runs and this file added 2 zeros, the
        // noted pair (7, 3) cuts it to 3 again. Its longest candidates are dropped too, as they
        // never reach the overall list.
        for (const auto& t : s.touched) s.per_place[t.first].resize(t.second);
    } else {
        for (Candidate& c : s.file_longest) keep(s.longest, std::move(c));
    }
    s.touched.clear();
    ++s.file;
    s.file_longest.clear();
    return true;
}

// names is indexed by table place, the same numbers the entries carried, so it must be taken
// before sorting moves the keys.
void ScanAnswers::settle_names(const std::vector<std::string>& names) {
    drain();
    State& s = *s_;
    auto name_of = [&](int place) {
        const size_t k = static_cast<size_t>(place);
        return k < names.size() ? names[k] : std::string();
    };
    if (s.durations) {
        for (const std::string& f : s.untimed_files) s.tally.scanned_file(f, false, false);
        for (const std::string& f : s.all_zero_files) s.tally.scanned_file(f, true, false);
        s.tally.add_unbelievable(s.unbelievable);
        for (size_t k = 0; k < s.per_place.size() && k < names.size(); ++k)
            if (!s.per_place[k].empty()) s.tally.recorded(names[k], std::move(s.per_place[k]));
        // Swapping with an empty vector releases the memory, which clear() would keep.
        std::vector<std::vector<long long>>().swap(s.per_place);
        for (const Candidate& c : s.longest)
            s.tally.recorded_long(LongRun{c.has_text ? c.text : name_of(c.place), c.start, c.ns});
    }
    if (s.compare) {
        s.compared.reset(new CompareTally(s.a, s.b));
        for (int place : s.seen) {
            const size_t k = static_cast<size_t>(place);
            s.compared->counted(name_of(place), s.count_a[k], s.count_b[k]);
        }
    }
}

DurationTally* ScanAnswers::durations() { return s_->durations ? &s_->tally : nullptr; }

void ScanAnswers::finish(Analysis& a) {
    drain();
    State& s = *s_;
    // The sessions and the durations' per key figures are apart: side by side.
    State& ts = t_ ? *t_ : s;
    std::thread beside;
    auto sessions = [&] { a.sessions = ts.session_times->answer(); };
    // Only sessions that came out of order get a thread. With durations on, they live in the
    // second state, so the thread and the tally below share nothing but `a`, where each writes its
    // own field.
    if (ts.sessions && s.durations && !ts.session_times->in_order()) {
        try {
            // If no thread can be started, beside stays unjoinable and the same work runs on this
            // thread below.
            beside = std::thread(sessions);
        } catch (const std::system_error&) {
        }
    }
    if (s.durations) a.durations = s.tally.answer();
    if (beside.joinable()) beside.join();
    else if (ts.sessions) sessions();
    if (s.compare) {
        // Without a prior settle no counts were named, and the comparison is finished from an
        // empty tally.
        if (!s.compared) s.compared.reset(new CompareTally(s.a, s.b));
        s.compared->finish(a.compare);
        a.compare.a_name = s.compare_a_name;
        a.compare.b_name = s.compare_b_name;
    }
}

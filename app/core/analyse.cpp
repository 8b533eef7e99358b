// A query's files through the scanner into one analysis.
#include "analyse.h"

#include <memory>
#include <string>

#include "command_table.h"
#include "doctor.h"
#include "entry_queue.h"
#include "entry_answers.h"
#include "scan_answers.h"
#include "scanner.h"
#include "source_read.h"
#include "year_review.h"

namespace {

// The settings point at the query's ignore list instead of copying it, so the query has to outlive
// them.
ScanSettings settings_of(const Query& q) {
    ScanSettings s;
    s.window = q.window;
    s.key_times = q.answers.first_last;
    s.days = q.answers.need_days();
    s.ignore = &q.ignore;
    return s;
}

// The sorted statistics as the answers: the table, the counters, the
// counted days in ascending order; the records' keys and counts join them.
void take_answers(Analysis& a, Stats& st, RecordTally* records = nullptr) {
    // Sorting moves the entries of the table, so anything that finds a key by its index in
    // `st.cmds` has to be settled before this call. Draining then gives the table up, leaving `st`
    // unfit for further lookups.
    stats_sort(st);
    a.total = st.total;
    a.with_ts = st.with_ts;
    a.untimed_left_out = st.untimed_left_out;
    a.keys.reserve(static_cast<size_t>(st.ncmds));
    // Each page of the table goes once copied: the two are never both whole.
    stats_drain(st, [&a](const CmdCount& c) { a.keys.push_back(KeyData{std::string(c.name, c.len), c.count, c.first, c.last}); });
    for (int h = 0; h < 24; ++h) a.hours[h] = st.hours[h];
    for (int w = 0; w < 7; ++w) a.weekdays[w] = st.weekdays[w];
    // Counted days ascend, so each goes in at the map's end.
    st.days.each([&](long long day, int n) { a.days.emplace_hint(a.days.end(), day, n); });
    // The scan kept ignored keys out of the table and every count.
    a.ignored = st.ignored;
    a.outside_window = st.outside_window;
    if (records) records->merge_into(a);
}

// A year review reads the two years alone, each entry handed to the
// collector beside the table.
std::unique_ptr<YearCollector> year_collector_for(const Query& q, ScanSettings& settings, Analysis& a) {
    // Null is returned both when no review was asked and when it failed; callers tell the two
    // apart by `a.errors`.
    if (q.year == 0) return nullptr;
    const LocalZone& zone = system_zone();
    long long today = 0;
    TimeWindow w;
    if (!day_number(zone, q.now, today) || !year_window(q.year, zone, w)) {
        a.status = 1;
        a.errors.push_back("cmdlens: the local time of that year is unknown");
        return nullptr;
    }
    // The year window replaces the query's own, for the table as well as for the collector.
    settings.window = w;
    std::unique_ptr<YearCollector> c(new YearCollector(q.year, today, zone, q.answers.session_gap));
    // `settings.sink` is a plain pointer: the collector stays owned by the caller and has to live
    // as long as the scan uses it.
    settings.sink = c.get();
    return c;
}

// A year review's collector fed on a thread of its own, beside the scan.
struct YearQueue {
    std::unique_ptr<EntryQueue> queue;
    YearQueue(YearCollector* year, ScanSettings& settings) {
        if (!year) return;
        // The queue takes the collector's place as the sink and passes entries on to it. It holds
        // a reference, so in both callers the collector is declared first and is destroyed last.
        queue.reset(new EntryQueue(*year));
        settings.sink = queue.get();
    }
    bool drain() { return !queue || queue->drain(); }
};

// The answers the scan's entries give, fed beside a year review's.
struct SinkAnswers {
    std::unique_ptr<ScanAnswers> answers;
    std::unique_ptr<SinkPair> both;

    SinkAnswers(const Query& q, ScanSettings& settings) {
        if (!wants_scan_answers(q)) return;
        answers.reset(new ScanAnswers(q));
        // A sink already set is the year review's queue, and the pair then feeds both. This is why
        // SinkAnswers has to be built after YearQueue: the other way round, the queue would
        // overwrite this sink.
        if (settings.sink) {
            both.reset(new SinkPair(*settings.sink, *answers));
            settings.sink = both.get();
        } else {
            settings.sink = answers.get();
        }
    }
    // Before the table is sorted.
    void settle(const Stats& st) {
        if (!answers) return;
        // Entries know their key by its index in the table, so the names are looked up while those
        // indexes still hold.
        answers->settle([&](int i) { return std::string(st.cmds[static_cast<size_t>(i)].name, st.cmds[static_cast<size_t>(i)].len); },
                        static_cast<size_t>(st.ncmds));
    }
    // The tally of the scan's own answers comes first, then that of the entry reader; null means
    // that no durations are being gathered.
    DurationTally* durations(EntryAnswers* entries) {
        if (answers && answers->durations()) return answers->durations();
        return entries ? entries->durations() : nullptr;
    }
};

YearReview year_review_of(const YearCollector& c, const Stats& st, const IgnoreList& ignore) {
    return c.finish([&](int i) { return std::string(st.cmds[static_cast<size_t>(i)].name, st.cmds[static_cast<size_t>(i)].len); },
                    static_cast<size_t>(st.ncmds), ignore);
}

}  // namespace

// One set of statistics and sinks runs through the files in order, and the answers are made once
// the last is read. An early return leaves the table empty, with `cancelled`, `status` or `errors`
// telling why, so callers should look at those first.
Analysis analyse(const Query& query, const CancelToken& cancel) {
    Analysis a;
    a.query = query;
    // The statistics own a key index and day pages: on the heap, whatever
    // thread runs this.
    std::unique_ptr<Stats> st(new Stats);
    ScanSettings settings = settings_of(query);
    std::unique_ptr<YearCollector> year = year_collector_for(query, settings, a);
    if (!a.errors.empty()) return a;
    YearQueue year_queue(year.get(), settings);
    SinkAnswers sunk(query, settings);
    RecordTally records(query);
    std::unique_ptr<EntryAnswers> entries(wants_entries(query) ? new EntryAnswers(query) : nullptr);
    for (size_t i = 0; i < query.files.size(); ++i) {
        const std::string& file = query.files[i];
        if (cancel.cancelled()) {
            a.cancelled = true;
            return a;
        }
        // A source that read_source has dealt with itself skips the scanner and the per-file steps
        // below; on failure `a` is returned as read_source left it.
        switch (read_source(query, i, *st, records, a, cancel)) {
        case SourceStep::kScanner: break;
        case SourceStep::kDone: continue;
        case SourceStep::kFailed: return a;
        }
        // The total runs across files, so the difference is this file's share: 120 before and 150
        // after make 30.
        const long long before = st->total;
        std::string error;
        ScanFacts facts;
        if (sunk.answers) sunk.answers->begin_file(file);
        // Standard input with the shell still to be detected has its own scan, which gets
        // `entries` even when it is null. With a shell named, `-` goes the way of other files.
        const ScanEnd end = file == "-" && query.shell == Shell::kAuto
                                ? scan_standard_input(*st, entries.get(), settings, cancel, facts, error)
                            : entries ? entries->scan(*st, file, settings, cancel, facts, error)
                                      : scan_file(*st, file.c_str(), error, settings, query.shell, cancel, &facts);
        a.reads.push_back(FileRead{file, facts.shell, facts.bytes, st->total - before});
        // An answer that lost entries is no answer.
        bool whole = !sunk.answers || sunk.answers->end_file();
        if (year) {
            // drain() stands on the left so that it runs even when `whole` is already false. The
            // queue's thread has to be finished with this file's entries before the collector is
            // told that the file ended.
            whole = year_queue.drain() && whole;
            year->end_file();
        }
        // Lost entries are reported just for a scan that reached its end; a cancelled or failed
        // one gives its own outcome below.
        if (!whole && end == ScanEnd::kRead) {
            a.status = 1;
            a.errors.push_back("cmdlens: out of memory reading " + file);
            return a;
        }
        if (end == ScanEnd::kCancelled) {
            a.cancelled = true;
            return a;
        }
        if (end == ScanEnd::kFailed) {
            a.status = 1;
            a.errors.push_back(error);
            return a;
        }
    }
    // The review and settle() both look names up by table index, so they come before take_answers
    // sorts and drains the table.
    if (year) a.year = std::make_shared<YearReview>(year_review_of(*year, *st, query.ignore));
    sunk.settle(*st);
    take_answers(a, *st, &records);
    // The records' durations join the tally before the finish() calls below write out the answers.
    if (DurationTally* d = sunk.durations(entries.get())) records.feed_durations(*d);
    if (sunk.answers) sunk.answers->finish(a);
    if (entries) entries->finish(a);
    else if (a.total > 0) a.lower_bound = lower_bound_of(a.reads);
    return a;
}

// The same order of steps as analyse(), for one text already in memory: no cancelling and no other
// kinds of source. The first file name, if there is one, serves as a label and is not opened.
Analysis analyse_text(const Query& query, const char* data, size_t size) {
    Analysis a;
    a.query = query;
    std::unique_ptr<Stats> st(new Stats);
    ScanFacts facts;
    const std::string name = query.files.empty() ? std::string() : query.files[0];
    ScanSettings settings = settings_of(query);
    std::unique_ptr<YearCollector> year = year_collector_for(query, settings, a);
    if (!a.errors.empty()) return a;
    YearQueue year_queue(year.get(), settings);
    SinkAnswers sunk(query, settings);
    std::unique_ptr<EntryAnswers> entries(wants_entries(query) ? new EntryAnswers(query) : nullptr);
    if (sunk.answers) sunk.answers->begin_file(name);
    if (entries) entries->scan_memory(*st, name, data, size, settings, facts);
    else scan_buffer(*st, data, size, settings, query.shell, &facts);
    // The statistics began empty, so their total is this text's own count.
    a.reads.push_back(FileRead{name, facts.shell, facts.bytes, st->total});
    bool whole = !sunk.answers || sunk.answers->end_file();
    if (year) {
        // As in analyse(), the queue is drained before the collector hears that the text has
        // ended.
        whole = year_queue.drain() && whole;
        year->end_file();
    }
    if (!whole) {
        a.status = 1;
        a.errors.push_back("cmdlens: out of memory reading " + name);
        return a;
    }
    if (year) a.year = std::make_shared<YearReview>(year_review_of(*year, *st, query.ignore));
    sunk.settle(*st);
    take_answers(a, *st);
    if (sunk.answers) sunk.answers->finish(a);
    // Without an entry reader the lower bound is judged here, from at most the first kDetectBytes
    // of the text, and just when a command was counted.
    if (entries) entries->finish(a);
    else if (a.total > 0)
        a.lower_bound = lower_bound_reason(facts.shell == Shell::kFish,
                                           looks_deduplicated(data, size < kDetectBytes ? size : kDetectBytes, facts.shell));
    return a;
}

// The fold: each block's counts go into the statistics in file order, with
// the entries and records that cross a block edge joined up on the way, and
// every timestamp turned into its local hour and day.
#include <new>

#include "report_time.h"
#include "scan_blocks.h"

namespace scanner {
namespace {

// One timestamp's local hour and day into the counters. The weekdays
// follow from the days when the scan ends (weekdays_from_days): one counter
// less per timestamp on the fold, the scan's one serial part.
inline void count_local(Stats& st, HourCache& hc, long long t, bool days) {
    LocalTime l;
    if (!hc.local_time(t, l) || l.hour < 0 || l.hour >= 24) return;
    bump(st.hours[l.hour]);
    if (days)
        if (int* d = st.days.slot(l.day)) bump(*d);
}

// count_local over a block's stamps: a run of stamps within one local
// hour (sorted histories) costs a comparison each.
void count_stamps(Stats& st, HourCache& hc, const std::vector<long long>& stamps, bool days) {
    long long lo = 1, hi = 0;  // the span `hour` and `day` hold for; empty
    int* hour = nullptr;
    int* day = nullptr;
    for (long long t : stamps) {
        if (t <= 0) continue;  // a sink's entry without time
        if (t < lo || t > hi) {
            LocalTime l;
            if (!hc.local_hour_span(t, l, lo, hi) || l.hour < 0 || l.hour >= 24) {
                lo = 1;
                hi = 0;
                continue;
            }
            hour = &st.hours[l.hour];
            day = days ? st.days.slot(l.day) : nullptr;
        }
        bump(*hour);
        if (day) bump(*day);
    }
}

// A block's stamps into its own hour counts and day runs by the zone's
// table, on the worker that read the block; stamps out of its reach stay
// for the fold (in `stamps`, or with `keep` in `left_stamps`).
void count_block_stamps(Partial& p, const HourCache& hc, bool days, bool keep) {
    long long lo = 1, hi = 0;
    int hour = 0;
    long long day = 0;
    size_t left = 0;
    p.kept = keep;
    for (long long t : p.stamps) {
        if (keep && t <= 0) continue;  // a sink's entry without time
        if (t < lo || t > hi) {
            if (!HourCache::in_reach(t)) {
                if (keep) p.left_stamps.push_back(t);
                else p.stamps[left++] = t;
                continue;
            }
            LocalTime l;
            hc.zone_span(t, l, lo, hi);
            hour = l.hour;
            day = l.day;
        }
        ++p.hours[hour];
        if (!days) continue;
        if (!p.day_runs.empty() && p.day_runs.back().first == day) ++p.day_runs.back().second;
        else p.day_runs.emplace_back(day, 1);
    }
    if (!keep) p.stamps.resize(left);
}

}  // namespace

void weekdays_from_days(Stats& st) {
    long long sum[7] = {};
    st.days.each([&](long long day, int n) { sum[weekday_of_day(day)] += n; });
    for (int w = 0; w < 7; ++w) st.weekdays[w] = saturated(sum[w]);
}

void Scan::count_stamp(long long t) {
    count_local(st, hc, t, window.days);
    bump(st.with_ts);
}

// An entry the fold counts itself, with its time (0: none) by the
// window's rules; `stamp`: its time was not counted yet.
void Scan::count_held(const HeldKey& k, long long ts, bool stamp, long long elapsed, const std::string* text) {
    long long untimed = 0, outside = 0;
    if (window.leaves_out(ts, untimed, outside)) {
        st.untimed_left_out = saturated(st.untimed_left_out + untimed);
        st.outside_window = saturated(st.outside_window + outside);
        return;
    }
    if (window.ignores(k.key, k.len)) {
        bump(st.total);
        bump(st.ignored);
        if (ts > 0) bump(st.with_ts);
        return;
    }
    uint64_t hd[2];
    key_head(k.key, k.len, hd);
    // Times go with the key only where the blocks keep them too.
    const long long t = window.windowed || window.key_times ? ts : 0;
    const int place = add_key(st, hd, hash_key(hd, k.key, k.len), k.key, k.len, 1, t, t);
    if (window.sink) {
        const bool r = runs();
        window.sink->entries(&place, &ts, r ? &elapsed : nullptr, 1);
        if (r && text) window.sink->run_text(0, text->data(), text->size());
    }
    bump(st.total);
    if (stamp && ts > 0) count_stamp(ts);
}

void Scan::add_table(const LocalTable& t, std::vector<int>* places) {
    constexpr size_t kAhead = 8;
    const char* text = t.text.data();
    if (places) places->clear();
    const size_t n = t.order.size();
    for (size_t k = 0; k < n; ++k) {
        if (k + 2 * kAhead < n) __builtin_prefetch(&t.ref(t.order[k + 2 * kAhead]));
        if (k + kAhead < n) prefetch_key(st, t.ref(t.order[k + kAhead]).hash);
        const LocalTable::Entry& e = t.order[k];
        const LocalTable::Ref& r = t.ref(e);
        // A sink's scan keeps times the report did not ask for: left out.
        const bool times = window.windowed || window.key_times;
        const int place = add_key(st, r.head, r.hash, text + e.at, r.len, r.count,
                                  times ? static_cast<long long>(r.first) : 0, times ? static_cast<long long>(r.last) : 0);
        if (places) places->push_back(place);
    }
}

// The block's lines to the sink: each line's key by its place in the
// table, beside its stamp (a windowed scan stamps every line it counts).
void Scan::feed_sink(const Partial& p, const std::vector<int>& places) {
    if (p.trail.size() != p.stamps.size()) return;
    const bool r = runs() && p.runs.elapsed.size() == p.stamps.size();
    constexpr size_t kBatch = 4096;
    int keys[kBatch];
    for (size_t i = 0; i < p.trail.size(); i += kBatch) {
        const size_t n = p.trail.size() - i < kBatch ? p.trail.size() - i : kBatch;
        for (size_t j = 0; j < n; ++j) keys[j] = places[p.trail[i + j]];
        window.sink->entries(keys, p.stamps.data() + i, r ? p.runs.elapsed.data() + i : nullptr, n);
    }
    if (!r) return;
    for (const EntryRuns::Text& t : p.runs.longest)
        window.sink->run_text(p.stamps.size() - 1 - t.at, t.text.data(), t.text.size());
}

// The fish record still open when the input ends.
void Scan::finish() {
    try {
        if (!stopped && open && open_counts) count_held(open_key, open_ts, true);
    } catch (const std::bad_alloc&) {
        oom = true;
    }
    open = false;
}

// On the folding worker. A lost block is a read error, a cancel, or else
// memory that ran out.
void Scan::stop() {
    stopped = true;
    std::lock_guard<std::mutex> rl(read_mu);
    done = true;
    oom = oom || (!src.error && !cancel.cancelled());
}

// First what the block's first lines add to an earlier block's entry
// or record, so keys still enter the table in line order.
void Scan::add(const Partial& p) {
    if (p.any_line) {
        if (shell == Shell::kBash) {
            // The lines before the block's first timestamp line: an
            // entry of their own that takes a pending stamp, the rest
            // of the entry of the last one, or (a file that is not
            // joined) a command without time.
            if (p.head_line) {
                if (pending) {
                    pending = false;
                    if (p.head.valid) count_held(p.head, pending_ts, true);
                    else need_key = joined;
                } else if (!joined) {
                    if (p.head.valid) count_held(p.head, 0, true);
                } else if (need_key && p.head.valid) {
                    count_held(p.head, pending_ts, true);
                    need_key = false;
                }
            }
            if (p.has_ts_line) {
                pending = p.ends_pending;
                need_key = p.ends_need_key;
                pending_ts = p.end_ts;
            }
        } else if (shell == Shell::kZsh) {
            // The block's first entry goes on with an entry an earlier
            // block left open, or is a new one.
            if (cont) {
                if (need_key && p.head_cont.valid) {
                    count_held(p.head_cont, pending_ts, true, pending_elapsed, &p.runs.head_cont_text);
                    need_key = false;
                }
            } else if (p.head.valid) {
                count_held(p.head, p.head_ts, true, p.runs.head_elapsed, &p.runs.head_text);
                need_key = false;
            } else {
                need_key = true;
                pending_ts = p.head_ts;
                pending_elapsed = p.runs.head_elapsed;
            }
            if (!p.head_spans) {
                need_key = p.ends_need_key;
                pending_ts = p.end_ts;
                pending_elapsed = p.runs.end_elapsed;
            }
            cont = p.ends_cont;
            need_key = need_key && cont;
        } else if (fish_v1) {
            v1_state = p.v1_state;
            need_key = p.ends_need_key;
            pending_ts = p.end_ts;
        } else {
            if (open && p.head_when > 0) open_ts = p.head_when;
            if (p.has_cmd) {
                if (open && open_counts) count_held(open_key, open_ts, true);
                open = true;
                open_counts = p.open_counts;
                open_ts = p.open_ts;
                if (open_counts) open_key = p.open_key;
            }
        }
    }
    for (int h = 0; h < 24; ++h)
        if (p.hours[h]) st.hours[h] = saturated(static_cast<long long>(st.hours[h]) + p.hours[h]);
    for (const auto& run : p.day_runs)
        if (int* d = st.days.slot(run.first)) *d = saturated(static_cast<long long>(*d) + run.second);
    count_stamps(st, hc, p.kept ? p.left_stamps : p.stamps, window.days);
    st.total = saturated(st.total + p.total);
    st.with_ts = saturated(st.with_ts + p.with_ts);
    st.untimed_left_out = saturated(st.untimed_left_out + p.untimed_left_out);
    st.outside_window = saturated(st.outside_window + p.outside_window);
    st.ignored = saturated(st.ignored + p.ignored);
    if (window.sink) {
        add_table(p.table, &places);
        feed_sink(p, places);
    } else {
        add_table(p.table, nullptr);
    }
}

template <bool kTimes>
void Scan::scan_with(Partial& part, const char* data, size_t n) {
    const ScanWindow& w = window;
    if (shell == Shell::kZsh) {
        ZshLines<kTimes> lines{part, w};
        lines.meta = std::memchr(data, 0x83, n) != nullptr;
        scan_block(lines, data, n);
    } else if (shell == Shell::kFish) {
        FishLines<kTimes> lines{part, w};
        if (fish_v1) {
            // One thread reads the blocks in order: each starts where
            // the one before, already folded, left off.
            std::lock_guard<std::mutex> lock(fold_mu);
            lines.v1 = true;
            lines.v1_state = v1_state;
            lines.v1_ts = pending_ts;
            lines.need_key = need_key;
        }
        scan_block(lines, data, n);
    } else {
        BashLines<kTimes> lines{part, w};
        lines.joined = joined;
        scan_block(lines, data, n);
    }
}

void Scan::work(Buffer& buf, Next next, size_t seq) {
    std::unique_ptr<Partial> part;
    {
        std::unique_lock<std::mutex> lock(fold_mu);
        ++partials;  // the block already read needs one, whatever the bound
        try {
            part.reset(new Partial);
        } catch (const std::bad_alloc&) {
            --partials;
        }
    }
    while (next != kEnd) {
        bool counted = next == kBlock && part;
        if (counted) {
            try {
                part->table.trail = window.sink ? &part->trail : nullptr;
                part->runs.on = runs();
                part->clear();
                const char* data = buf.p + buf.at;
                size_t n = buf.len - buf.at;
                // A byte-order mark is not part of the first line.
                if (seq == 0 && n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
                    data += 3;
                    n -= 3;
                }
                if (window.windowed || window.key_times || window.sink) scan_with<true>(*part, data, n);
                else scan_with<false>(*part, data, n);
                // A sink takes every stamp beside its key: kept whole for it.
                if (hc.zoned) count_block_stamps(*part, hc, window.days, window.sink != nullptr);
            } catch (const std::bad_alloc&) {
                counted = false;
            }
        }
        // The next partial is in hand before the next block is claimed, so
        // the earliest block not yet folded always has one.
        part = fold(seq, std::move(part), counted);
        next = next_block(buf, seq);
    }
    if (part) give_back(std::move(part));
}

}  // namespace scanner

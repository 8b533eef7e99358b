// Durations: each file's runs held until its end, since only then is it
// known whether its elapsed times mean anything.
#include "durations.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <system_error>
#include <thread>

#include "history_entries.h"

namespace {

// Each file and each piece keeps its own list cut to this length. A run outside its file's ten
// can't be among the ten overall, so the early cut loses nothing.
constexpr size_t kLongest = 10;

// Strict order: longer first, then the earlier start. Two runs equal in both rank neither way, so
// in keep_longest_run the one already held stays ahead.
bool longer(const LongRun& a, const LongRun& b) {
    if (a.elapsed != b.elapsed) return a.elapsed > b.elapsed;
    return a.start < b.start;
}

constexpr long long kNs = 1000000000LL;


}  // namespace

// `v` must already be in the order of longer(), as the binary search and the test against its last
// element both depend on it.
void keep_longest_run(std::vector<LongRun>& v, const LongRun& r) {
    if (v.size() == kLongest && !longer(r, v.back())) return;
    v.insert(std::upper_bound(v.begin(), v.end(), r, longer), r);
    if (v.size() > kLongest) v.pop_back();
}

void DurationTally::begin_file(const std::string& path) {
    path_ = path;
    any_field_ = any_nonzero_ = false;
    file_runs_.clear();
    file_longest_.clear();
}

void DurationTally::run(const std::string& key, const std::string& command, long long start, long long elapsed) {
    any_field_ = true;
    if (elapsed > kMaxElapsed) {
        ++a_.unbelievable;
        return;
    }
    if (elapsed > 0) any_nonzero_ = true;
    // The limit test above must come first, as it bounds this product: a year is about 31.5
    // million seconds, or 3.2e16 ns, far below the 9.2e18 a long long can hold.
    const long long ns = elapsed * kNs;
    file_runs_.push_back(Run{key_index(key), ns});
    if (file_longest_.size() < kLongest || ns > file_longest_.back().elapsed)
        keep_longest_run(file_longest_, LongRun{command, start, ns});
}

// Grows names_ and per_key_ together, so one index serves both. A key seen only in a file that
// end_file leaves out keeps an empty list, which answer() skips.
size_t DurationTally::key_index(const std::string& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    const size_t k = names_.size();
    index_.emplace(key, k);
    names_.push_back(key);
    per_key_.emplace_back();
    return k;
}

void DurationTally::absorb(const DurationTally& part) {
    any_field_ = any_field_ || part.any_field_;
    any_nonzero_ = any_nonzero_ || part.any_nonzero_;
    a_.unbelievable += part.a_.unbelievable;
    // The part numbered its keys by itself, so its key 0 may be 3 here. `to` maps each number on
    // first use, with SIZE_MAX for not yet mapped, which saves a hash lookup per run.
    std::vector<size_t> to(part.names_.size(), SIZE_MAX);
    for (const Run& r : part.file_runs_) {
        if (to[r.key] == SIZE_MAX) to[r.key] = key_index(part.names_[r.key]);
        file_runs_.push_back(Run{to[r.key], r.elapsed});
    }
    for (const LongRun& r : part.file_longest_) keep_longest_run(file_longest_, r);
}

void DurationTally::recorded(const std::string& key, const std::vector<long long>& ns) {
    if (ns.empty()) return;
    std::vector<long long>& v = per_key_[key_index(key)];
    v.insert(v.end(), ns.begin(), ns.end());
    a_.runs += static_cast<long long>(ns.size());
}

void DurationTally::recorded(const std::string& key, std::vector<long long>&& ns) {
    if (ns.empty()) return;
    std::vector<long long>& v = per_key_[key_index(key)];
    // Counted before the swap, which leaves `ns` empty when this key had no runs yet.
    a_.runs += static_cast<long long>(ns.size());
    if (v.empty()) v.swap(ns);
    else v.insert(v.end(), ns.begin(), ns.end());
}

void DurationTally::recorded_long(const LongRun& r) { keep_longest_run(longest_, r); }

void DurationTally::scanned_file(const std::string& path, bool any_field, bool any_nonzero) {
    if (!any_field) a_.untimed_files.push_back(path);
    else if (!any_nonzero) a_.all_zero_files.push_back(path);
}

// A file without the field also has any_nonzero_ false, so any_field_ must be tested first. Pieces
// have to be absorbed before this, since their flags help decide whether the file counts.
void DurationTally::end_file() {
    if (!any_field_) {
        a_.untimed_files.push_back(path_);
    } else if (!any_nonzero_) {
        a_.all_zero_files.push_back(path_);
    } else {
        for (const Run& r : file_runs_) per_key_[r.key].push_back(r.elapsed);
        a_.runs += static_cast<long long>(file_runs_.size());
        for (const LongRun& r : file_longest_) keep_longest_run(longest_, r);
    }
    file_runs_.clear();
    file_longest_.clear();
}

DurationAnswer DurationTally::answer() {
    std::vector<size_t> used;
    size_t values = 0;
    // Keys without runs are left out here, because the median below needs at least one value:
    // size() - 1 would wrap on an empty list.
    for (size_t k = 0; k < names_.size(); ++k)
        if (!per_key_[k].empty()) used.push_back(k), values += per_key_[k].size();
    // Sized before any thread starts: each thread writes only its own slots and the vector never
    // moves under them.
    std::vector<KeyDuration> keys(used.size());
    auto figures = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            std::vector<long long>& v = per_key_[used[i]];
            KeyDuration& d = keys[i];
            d.key = names_[used[i]];
            d.runs = static_cast<long long>(v.size());
            // Stops at LLONG_MAX instead of overflowing.
            for (long long e : v) d.total = d.total > LLONG_MAX - e ? LLONG_MAX : d.total + e;
            // The lower middle: 4 values give index 1, 5 give index 2. nth_element reorders the
            // stored list, which is harmless to the total and the maximum.
            const size_t mid = (v.size() - 1) / 2;
            std::nth_element(v.begin(), v.begin() + static_cast<long>(mid), v.end());
            d.median = v[mid];
            d.longest = *std::max_element(v.begin(), v.end());
        }
    };
    // Many runs: the keys in a few parts of about as many runs side by
    // side (each key on its own, so the figures are the same).
    std::vector<size_t> cuts{0};
    const size_t parts = values < 200000 || used.size() < 8 ? 1 : 4;
    size_t sum = 0;
    for (size_t i = 0; i < used.size(); ++i) {
        sum += per_key_[used[i]].size();
        // With 400000 values and 4 parts, cuts fall after the keys that bring the sum to 100000,
        // 200000 and 300000.
        if (cuts.size() < parts && sum * parts >= values * cuts.size()) cuts.push_back(i + 1);
    }
    // Closes the last part. With no keys at all this gives {0, 0}, so cuts[1] exists and figures
    // does nothing.
    if (cuts.size() < 2 || cuts.back() != used.size()) cuts.push_back(used.size());
    std::vector<std::thread> beside;
    size_t part = 1;
    for (; part + 1 < cuts.size(); ++part) {
        try {
            beside.emplace_back(figures, cuts[part], cuts[part + 1]);
        } catch (const std::system_error&) {
            break;
        }
    }
    figures(cuts[0], cuts[1]);
    for (std::thread& t : beside) t.join();
    // `part` stopped at the first range that got no thread, so those left are worked out here.
    for (; part + 1 < cuts.size(); ++part) figures(cuts[part], cuts[part + 1]);
    a_.keys.insert(a_.keys.end(), keys.begin(), keys.end());
    std::sort(a_.keys.begin(), a_.keys.end(), [](const KeyDuration& x, const KeyDuration& y) {
        if (x.total != y.total) return x.total > y.total;
        return x.key < y.key;
    });
    a_.longest = longest_;
    return a_;
}

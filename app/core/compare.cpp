// Comparing two windows: their bounds from the --since/--until forms, and
// one tally that counts both.
#include "compare.h"

#include <cstdlib>

#include "command_table.h"

namespace {

// An empty string gives false, so a bare "d" or "w" passed to compare_window is not taken for a
// count with its unit.
bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Holds for 0 to 99 only, since each digit is built from '0' by arithmetic: 7 gives "07", 29 gives
// "29".
std::string two(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

}  // namespace

long long share_change(const CompareKey& k, const CompareAnswer& c) {
    // Rounds part/whole to the nearest tenth of a percent in integers. Adding `whole` before
    // dividing by twice `whole` is the half that rounds up: 1 of 3 gives (2000 + 3) / 6 = 333, or
    // 33.3%. An empty window has a zero total and counts as a zero share, which also keeps the
    // division from failing.
    auto tenths = [](long long part, long long whole) {
        if (whole <= 0 || part <= 0) return 0LL;
        return (part * 2000 + whole) / (2 * whole);
    };
    return tenths(k.b, c.total_b) - tenths(k.a, c.total_a);
}

WindowResult compare_window(const std::string& text, long long now, const LocalZone& zone) {
    const size_t dots = text.find("..");
    // Each side goes through this same function, so it may be any single form: "2024..2025-03"
    // runs from the start of 2024 to the end of March 2025. The search takes the first "..", so
    // the left side never holds another. An error in one side is returned as it is and quotes that
    // side alone.
    if (dots != std::string::npos) {
        // From the start of the left window to the end of the right one.
        const std::string left = text.substr(0, dots), right = text.substr(dots + 2);
        WindowResult r;
        if (left.empty() && right.empty()) {
            r.error = "cmdlens: error: invalid --compare window '" + text + "' (both ends open)";
            return r;
        }
        if (!left.empty()) {
            const WindowResult l = compare_window(left, now, zone);
            if (!l.ok) return l;
            r.window.has_since = l.window.has_since;
            r.window.since = l.window.since;
        }
        if (!right.empty()) {
            const WindowResult g = compare_window(right, now, zone);
            if (!g.ok) return g;
            r.window.has_until = g.window.has_until;
            r.window.until = g.window.until;
        }
        if (r.window.has_since && r.window.has_until && r.window.since > r.window.until) {
            r.error = "cmdlens: error: invalid --compare window '" + text + "' (it ends before it starts)";
            return r;
        }
        r.ok = true;
        return r;
    }
    // A text that fits none of the shapes below is handed to make_window as both ends.
    std::string since = text, until = text;
    if (text.size() == 4 && all_digits(text)) {
        since = text + "-01-01";
        until = text + "-12-31";
    } else if (text.size() == 7 && text[4] == '-' && all_digits(text.substr(0, 4)) && all_digits(text.substr(5))) {
        const long long y = std::atoll(text.substr(0, 4).c_str());
        const int m = std::atoi(text.substr(5).c_str());
        // The month is checked before days_in_month and `two` see it. "2024-02" passes and becomes
        // 2024-02-01 to 2024-02-29.
        if (m < 1 || m > 12) {
            WindowResult r;
            r.error = "cmdlens: error: invalid --compare window '" + text +
                      "' (want YYYY, YYYY-MM, YYYY-MM-DD, today, yesterday, Nd, Nw, Nm, Ny, or WHEN..WHEN)";
            return r;
        }
        since = text + "-01";
        until = text + "-" + two(days_in_month(y, m));
    } else if (!text.empty() && (text.back() == 'd' || text.back() == 'w' || text.back() == 'm' || text.back() == 'y') &&
               all_digits(text.substr(0, text.size() - 1))) {
        // Only the start is parsed. The end is set to `now` afterwards, so the window is closed
        // and commands stamped later than `now` stay out of it.
        WindowResult r = make_window(&since, nullptr, now, zone);
        if (r.ok) {
            r.window.has_until = true;
            r.window.until = now;
        }
        return r;
    }
    WindowResult r = make_window(&since, &until, now, zone);
    // Replaces make_window's message, because `since` and `until` may be dates built here that the
    // user never typed.
    if (!r.ok)
        r.error = "cmdlens: error: invalid --compare window '" + text +
                  "' (want YYYY, YYYY-MM, YYYY-MM-DD, today, yesterday, Nd, Nw, Nm, Ny, or WHEN..WHEN)";
    return r;
}

// Untimed commands and empty keys are dropped, and a key outside both windows gets no row. Where
// the windows overlap, one command raises both counts and both totals.
void CompareTally::add(const std::string& key, long long ts) {
    if (ts <= 0 || key.empty()) return;
    const bool in_a = a_.contains(ts), in_b = b_.contains(ts);
    if (!in_a && !in_b) return;
    auto it = index_.find(key);
    size_t k;
    if (it == index_.end()) {
        k = keys_.size();
        index_.emplace(key, k);
        keys_.push_back(CompareKey{key, 0, 0});
    } else {
        k = it->second;
    }
    if (in_a) ++keys_[k].a, ++total_a_;
    if (in_b) ++keys_[k].b, ++total_b_;
}

// Wraps the counts in a one-key tally so that absorb does the merging. The index of `one` stays
// empty, as absorb reads only the part's keys and totals.
void CompareTally::counted(const std::string& key, long long a, long long b) {
    CompareTally one(a_, b_);
    one.total_a_ = a;
    one.total_b_ = b;
    one.keys_.push_back(CompareKey{key, a, b});
    absorb(one);
}

void CompareTally::absorb(const CompareTally& part) {
    total_a_ += part.total_a_;
    total_b_ += part.total_b_;
    // New keys are appended in the part's order, so absorbing parts in history order keeps
    // first-seen order: x, y followed by a part with z, x gives x, y, z.
    for (const CompareKey& p : part.keys_) {
        auto it = index_.find(p.key);
        if (it == index_.end()) {
            index_.emplace(p.key, keys_.size());
            keys_.push_back(p);
        } else {
            keys_[it->second].a += p.a;
            keys_[it->second].b += p.b;
        }
    }
}

// Call it last: keys_ is moved out while index_ still holds positions into it. The names in `out`
// are left for the caller.
void CompareTally::finish(CompareAnswer& out) {
    out.a = a_;
    out.b = b_;
    out.total_a = total_a_;
    out.total_b = total_b_;
    // An open end becomes 0 or kMaxStamp so one test covers each case. Ends are inclusive: windows
    // that share a single second overlap.
    const long long a_lo = a_.has_since ? a_.since : 0, a_hi = a_.has_until ? a_.until : kMaxStamp;
    const long long b_lo = b_.has_since ? b_.since : 0, b_hi = b_.has_until ? b_.until : kMaxStamp;
    out.overlap = a_lo <= b_hi && b_lo <= a_hi;
    out.keys = std::move(keys_);
}

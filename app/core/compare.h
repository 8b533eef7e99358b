// What changed between two windows of time: each key's count in A and in
// B, from the same pass that counts the report.
#ifndef CMDLENS_COMPARE_H
#define CMDLENS_COMPARE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "report_time.h"

struct CompareKey {
    std::string key;
    long long a = 0;
    long long b = 0;
};

struct CompareAnswer {
    TimeWindow a, b;
    std::string a_name, b_name;  // as given
    long long total_a = 0, total_b = 0;
    bool overlap = false;          // a command may count in both
    std::vector<CompareKey> keys;  // in first-seen order
};

// Change of share in tenths of a percent: B's share minus A's.
long long share_change(const CompareKey& k, const CompareAnswer& c);

// A window of --compare: YYYY, YYYY-MM, YYYY-MM-DD, today, yesterday (the
// whole year, month or day), Nd, Nw, Nm, Ny (from that far back to now), or
// A..B: from the start of window A to the end of window B (either side
// may be empty, not both; --since/--until forms such as 2026-11-02T09:00 too).
// On failure `error` holds the message (status 2).
WindowResult compare_window(const std::string& text, long long now, const LocalZone& zone);

// Counts the keys of timed commands inside each window.
class CompareTally {
public:
    CompareTally(const TimeWindow& a, const TimeWindow& b) : a_(a), b_(b) {}
    void add(const std::string& key, long long ts);
    // A key counted `a` times in window A and `b` in B elsewhere (the
    // scan's entries), after the keys seen before it.
    void counted(const std::string& key, long long a, long long b);
    // Adds what `part` counted (a later piece of the history).
    void absorb(const CompareTally& part);
    void finish(CompareAnswer& out);

private:
    TimeWindow a_, b_;
    long long total_a_ = 0, total_b_ = 0;
    std::unordered_map<std::string, size_t> index_;
    std::vector<CompareKey> keys_;
};

#endif

// Sessions inferred from command times: a run of commands with no gap
// longer than the session gap. Active time is the time between the
// commands of a session, told per local day (split at local midnights,
// so a day of a daylight-saving change has its own length).
#ifndef CMDLENS_SESSIONS_H
#define CMDLENS_SESSIONS_H

#include <memory>
#include <vector>

#include "report_time.h"

constexpr long long kDefaultSessionGap = 30 * 60;

struct SessionDay {
    long long day = 0;       // local day number
    long long first = 0;     // epoch seconds of its first command
    long long last = 0;      // and of its last
    long long commands = 0;
    long long active = 0;    // seconds
};

struct SessionSpan {
    long long start = 0;
    long long end = 0;
    long long commands = 0;
};

struct SessionAnswer {
    long long gap = kDefaultSessionGap;  // seconds
    long long sessions = 0;
    long long commands = 0;              // timed commands in them
    long long active = 0;                // seconds, all days
    SessionSpan longest;                 // by length, the earliest of equals
    std::vector<SessionDay> days;        // ascending
};

// The sessions of the commands at `times` (epoch seconds, any order).
SessionAnswer sessions_of(std::vector<long long> times, long long gap, const LocalZone& zone);

// The same, built as times come in ascending order.
class SessionBuilder {
public:
    SessionBuilder(long long gap, const LocalZone& zone);
    ~SessionBuilder();
    // `t` no earlier than the one before.
    void add(long long t);
    SessionAnswer finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The sessions of times in any order: built as they come while they come
// in time order (most histories), and from all of them, kept small,
// sorted once, if not.
class SessionTally {
public:
    SessionTally(long long gap, const LocalZone& zone);
    ~SessionTally();
    void add(long long t);
    bool in_order() const { return in_order_; }
    // Once, after the last add.
    SessionAnswer answer();

private:
    long long gap_;
    const LocalZone& zone_;
    SessionBuilder built_;
    std::vector<unsigned char> deltas_;  // every time as a zigzag varint from the one before
    long long last_ = 0;
    bool in_order_ = true;
};

#endif

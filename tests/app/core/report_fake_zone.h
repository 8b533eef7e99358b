// A zone made of fixed offsets changing at given instants, for the report
// tests that run on both platforms (the Windows runtime knows no zone names).
#ifndef CMDLENS_REPORT_FAKE_ZONE_H
#define CMDLENS_REPORT_FAKE_ZONE_H

#include <utility>
#include <vector>

#include "report_time.h"

class FakeZone : public LocalZone {
public:
    // `first` is the offset before every change; each change is
    // (instant, offset in force from it on), in time order.
    explicit FakeZone(long long first, std::vector<std::pair<long long, long long>> changes = {})
        : first_(first), changes_(std::move(changes)) {}

    long long offset_at(long long t) const {
        long long off = first_;
        for (const auto& c : changes_)
            if (t >= c.first) off = c.second;
        return off;
    }

    bool to_local(long long t, CivilTime& out) const override {
        const long long w = t + offset_at(t);
        long long day = w >= 0 ? w / 86400 : -((-w + 86399) / 86400);
        long long s = w - day * 86400;
        civil_from_days(day, out.year, out.month, out.day);
        out.hour = static_cast<int>(s / 3600);
        out.minute = static_cast<int>(s / 60 % 60);
        out.second = static_cast<int>(s % 60);
        return true;
    }

    // Like a runtime inside a gap: the reading taken with the offset before
    // the change, which lands after it.
    bool from_local(const CivilTime& c, long long& t) const override {
        const long long w = wall_seconds(c);
        t = w - first_;
        for (const auto& ch : changes_)
            if (w - ch.second >= ch.first) t = w - ch.second;
        return true;
    }

private:
    long long first_;
    std::vector<std::pair<long long, long long>> changes_;
};

// Epoch seconds of a UTC wall clock.
inline long long utc(long long y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return days_from_civil(y, m, d) * 86400 + h * 3600LL + mi * 60LL + s;
}

#endif

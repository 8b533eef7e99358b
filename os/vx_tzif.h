// A time zone as a table of its offset changes, read from the zone's TZif
// file (RFC 8536: the 64-bit section and the POSIX rule of its footer) or
// from a POSIX TZ rule, so that local time is a search in a table instead
// of a call into the C library. It answers as the GNU C library does for
// the same file or rule; where that is not certain it does not answer.
#ifndef VX_TZIF_H
#define VX_TZIF_H

#include <cstddef>
#include <string>
#include <vector>

#include "vx_tzrule.h"

struct VxZone {
    // Offset east[i] (seconds east of UTC) is in force from at[i] up to
    // at[i + 1]; at[0] is the smallest 64-bit value. Neighbours differ.
    std::vector<long long> at;
    std::vector<long> east;
    // From `until` on the rule answers, when there is one (`ruled`); the
    // table then stops at `until`. Before `from` too (a zone given by its
    // rule alone).
    bool ruled = false;
    VxTzRule rule;
    long long from = 0;
    long long until = 0;

    // The table's entry in force at t (from <= t < until, or no rule).
    size_t find(long long t) const;
    // The offset at t, by the table or the rule.
    long east_at(long long t) const;
    // True when t is in the table's part, where find applies.
    bool tabled(long long t) const { return !ruled || (t >= from && t < until); }
};

// Reads a TZif file's bytes (version 2 or later). False for anything the
// table would not answer exactly as the C library: another format, leap
// seconds, an inconsistent file, a footer rule vx_tzrule cannot read.
bool vx_tzif_parse(const char* data, size_t n, VxZone& out);

// The zone of a POSIX TZ rule with its changes spelt out (or none). False
// otherwise: a daylight name without its rule takes the C library's
// posixrules file, which this does not read.
bool vx_zone_of_rule(const std::string& text, VxZone& out);

// The zone the C library uses for local time now: the TZif file TZ names
// (or /etc/localtime without TZ), else TZ as a POSIX rule. False where
// only the C library can tell (and on Windows, whose runtime reads no
// zone files).
bool vx_zone_load(VxZone& out);

#endif

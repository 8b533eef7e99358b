// What the machine formats list: how many table rows, and each row's share
// in the JSON document's precision.
#ifndef CMDLENS_REPORT_ROWS_H
#define CMDLENS_REPORT_ROWS_H

#include <cstddef>
#include <string>

#include "analysis.h"
#include "report_fmt.h"

// Every key, unless the query's -n was given: then its top rows only.
inline size_t machine_rows(const Analysis& data) {
    const size_t all = data.keys.size();
    const Query& q = data.query;
    if (!q.top_given) return all;
    return q.top < 0 ? 0 : static_cast<size_t>(q.top) < all ? static_cast<size_t>(q.top) : all;
}

// part/whole as a percent with four decimals ("12.3457"), rounded half up;
// "0.0000" when whole <= 0. Four decimals keep each share within 0.00005%
// of the counts' own ratio, so shares summed over many keys stay exact to
// 0.01%. The counts are 32-bit, so the product cannot overflow.
inline void append_share_exact(std::string& out, long long part, long long whole) {
    long long u = 0;  // ten-thousandths of a percent
    if (whole > 0 && part > 0) u = (part * 2000000 + whole) / (2 * whole);
    report_fmt::append_int(out, u / 10000);
    out += '.';
    report_fmt::append_int(out, u % 10000, 4, '0');
}

#endif

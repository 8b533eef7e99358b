// Integer and percent formatting for the report modules, without printf:
// the same bytes on every platform and in every locale (mingw's printf has
// its own ideas of %lld, and a locale may change the decimal point).
#ifndef CMDLENS_REPORT_FMT_H
#define CMDLENS_REPORT_FMT_H

#include <string>

namespace report_fmt {

// Appends v in decimal, right-aligned in `width` columns filled with `pad`.
inline void append_int(std::string& out, long long v, int width = 0, char pad = ' ') {
    char buf[24];
    int n = 0;
    // Negated digit by digit so the most negative value does not overflow.
    const bool neg = v < 0;
    do {
        const int d = static_cast<int>(v % 10);
        buf[n++] = static_cast<char>('0' + (d < 0 ? -d : d));
        v /= 10;
    } while (v != 0);
    if (neg) buf[n++] = '-';
    for (int i = n; i < width; ++i) out += pad;
    while (n > 0) out += buf[--n];
}

inline std::string int_str(long long v, int width = 0, char pad = ' ') {
    std::string s;
    append_int(s, v, width, pad);
    return s;
}

// part/whole in tenths of a percent, rounded half up; 0 when whole <= 0.
// Counts stay far below 2^63 / 2000, so the products cannot overflow.
inline long long percent_tenths(long long part, long long whole) {
    if (whole <= 0 || part <= 0) return 0;
    return (part * 2000 + whole) / (2 * whole);
}

// "12.3" for 123 tenths, right-aligned in `width` columns.
inline void append_tenths(std::string& out, long long tenths, int width = 0) {
    std::string s = int_str(tenths / 10);
    s += '.';
    s += static_cast<char>('0' + tenths % 10);
    for (int i = static_cast<int>(s.size()); i < width; ++i) out += ' ';
    out += s;
}

}  // namespace report_fmt

#endif

// The --json writer.
#include "report_json.h"

#include "report_answers.h"
#include "report_fmt.h"
#include "report_sources.h"
#include "report_rows.h"

namespace {

const char kHex[] = "0123456789abcdef";

void append_escape(std::string& out, unsigned hi, unsigned char b) {
    out += "\\u";
    out += kHex[(hi >> 4) & 15];
    out += kHex[hi & 15];
    out += kHex[b >> 4];
    out += kHex[b & 15];
}

// Length of the valid UTF-8 sequence at s (at most n bytes), 0 if none.
size_t utf8_length(const unsigned char* s, size_t n) {
    const unsigned char c = s[0];
    auto cont = [&](size_t i, unsigned char lo, unsigned char hi) { return i < n && s[i] >= lo && s[i] <= hi; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // E0 forbids overlongs, ED the surrogates.
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
        return cont(1, lo, hi) && cont(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(1, lo, hi) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

void append_epoch(std::string& out, long long t, bool known) {
    if (known)
        report_fmt::append_int(out, t);
    else
        out += "null";
}

// Whether the valid UTF-8 sequence of `len` bytes at s is a code point a
// terminal acts on without printing it: a C1 control or a bidirectional
// control. `cp` gets the code point.
bool acts_on_terminal(const unsigned char* s, size_t len, unsigned& cp) {
    if (len == 2) cp = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    else if (len == 3) cp = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    else return false;
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void append_quoted(std::string& out, const std::string& s, bool terminal) {
    json_append_string(out, s.data(), s.size(), terminal);
}

void append_date(std::string& out, const LocalZone& zone, long long t) {
    long long day;
    if (t == 0 || !day_number(zone, t, day)) {
        out += "null";
        return;
    }
    out += '"';
    out += format_day(day);
    out += '"';
}

void append_counts(std::string& out, const long long* v, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        report_fmt::append_int(out, v[i]);
    }
    out += ']';
}

}  // namespace

void json_append_string(std::string& out, const char* s, size_t n, bool terminal) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    out += '"';
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            // Runs of plain ASCII go in one append.
            size_t j = i + 1;
            while (j < n && p[j] >= 0x20 && p[j] < 0x7F && p[j] != '"' && p[j] != '\\') ++j;
            out.append(s + i, j - i);
            i = j;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            append_escape(out, 0x00, c);
            ++i;
        } else if (size_t len = utf8_length(p + i, n - i)) {
            unsigned cp = 0;
            if (terminal && acts_on_terminal(p + i, len, cp))
                append_escape(out, cp >> 8, static_cast<unsigned char>(cp & 0xFF));
            else
                out.append(s + i, len);
            i += len;
        } else {
            append_escape(out, 0xDC, c);
            ++i;
        }
    }
    out += '"';
}

std::string report_json(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal) {
    using report_fmt::append_int;
    std::string out;
    out.reserve(256 + data.keys.size() * 160 + data.days.size() * 40);
    out += "{\"version\": 1,\n\"files\": [";
    for (size_t i = 0; i < data.query.files.size(); ++i) {
        if (i) out += ", ";
        append_quoted(out, data.query.files[i], terminal);
    }
    out += "],\n\"totals\": {\"commands\": ";
    append_int(out, data.total);
    out += ", \"with_time\": ";
    append_int(out, data.with_ts);
    out += ", \"without_time_left_out\": ";
    append_int(out, data.untimed_left_out);
    out += ", \"ignored\": ";
    append_int(out, data.ignored);
    out += ", \"counted\": ";
    append_int(out, data.counted());
    out += ", \"keys\": ";
    append_int(out, static_cast<long long>(data.keys.size()));
    out += ", \"read\": ";
    append_int(out, data.read());
    out += "},\n\"window\": ";
    if (!window.active()) {
        out += "null";
    } else {
        out += "{\"since\": ";
        append_epoch(out, window.since, window.has_since);
        out += ", \"until\": ";
        append_epoch(out, window.until, window.has_until);
        out += ", \"since_local\": ";
        if (window.has_since)
            append_quoted(out, format_local_minute(zone, window.since), false);
        else
            out += "null";
        out += ", \"until_local\": ";
        if (window.has_until)
            append_quoted(out, format_local_minute(zone, window.until), false);
        else
            out += "null";
        out += '}';
    }
    out += ",\n\"table\": [";
    const long long counted = data.counted();
    const size_t rows = machine_rows(data);
    for (size_t i = 0; i < rows; ++i) {
        const KeyData& k = data.keys[i];
        out += i ? ",\n  " : "\n  ";
        out += "{\"key\": ";
        json_append_string(out, k.key.data(), k.key.size(), terminal);
        out += ", \"count\": ";
        append_int(out, k.count);
        out += ", \"share\": ";
        append_share_exact(out, k.count, counted);
        out += ", \"first\": ";
        append_epoch(out, k.first, k.first != 0);
        out += ", \"last\": ";
        append_epoch(out, k.last, k.last != 0);
        out += ", \"first_date\": ";
        append_date(out, zone, k.first);
        out += ", \"last_date\": ";
        append_date(out, zone, k.last);
        out += '}';
    }
    out += rows == 0 ? "],\n\"hours\": " : "\n],\n\"hours\": ";
    append_counts(out, data.hours, 24);
    out += ",\n\"weekdays\": ";
    append_counts(out, data.weekdays, 7);
    out += ",\n\"days\": [";
    bool first = true;
    for (const auto& d : data.days) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"date\": \"" + format_day(d.first) + "\", \"count\": ";
        append_int(out, d.second);
        out += '}';
    }
    out += first ? "]" : "\n]";
    out += sources_json(data);
    out += answers_json_fields(data, zone);
    out += "}\n";
    return out;
}

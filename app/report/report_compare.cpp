// The comparison's writers, all from one order of the keys.
#include "report_compare.h"

#include <algorithm>

#include "report_csv.h"
#include "report_fmt.h"
#include "report_json.h"
#include "terminal_text.h"

namespace {

using report_fmt::int_str;

long long tenths(long long part, long long whole) { return report_fmt::percent_tenths(part, whole); }

// "-1.5" for -15 tenths.
std::string dec(long long t) {
    // The sign is written apart from the digits, because -5 tenths has a whole part of 0 and would
    // otherwise lose its minus.
    std::string s = t < 0 ? "-" : "";
    report_fmt::append_tenths(s, t < 0 ? -t : t);
    return s;
}

std::string pct(long long t) { return dec(t) + "%"; }

// Zero gets a leading space, so every value has one sign column; a negative value already brings
// its minus from dec.
std::string signed_pct(long long t) { return (t > 0 ? "+" : t < 0 ? "" : " ") + pct(t); }

std::string bounds(const TimeWindow& w, const LocalZone& zone) {
    return (w.has_since ? format_local_minute(zone, w.since) : std::string("(open)")) + " .. " +
           (w.has_until ? format_local_minute(zone, w.until) : std::string("(open)"));
}

// Every key, the biggest rise of share first and the biggest fall last,
// then by key bytes.
std::vector<const CompareKey*> by_change(const CompareAnswer& c) {
    // Holds pointers into c.keys rather than copies, so the result is usable only while that
    // Analysis lives and its keys stay unchanged.
    std::vector<const CompareKey*> v;
    for (const CompareKey& k : c.keys) v.push_back(&k);
    std::sort(v.begin(), v.end(), [&](const CompareKey* x, const CompareKey* y) {
        // Equal changes are settled by the larger count in B and then by key, which keeps the
        // order the same from run to run for distinct keys. All three writers share it.
        const long long cx = share_change(*x, c), cy = share_change(*y, c);
        if (cx != cy) return cx > cy;
        if (x->b != y->b) return x->b > y->b;
        return x->key < y->key;
    });
    return v;
}

}  // namespace

std::string compare_text(const Analysis& a, const LocalZone& zone, int top, bool terminal) {
    const CompareAnswer& c = a.compare;
    std::string out = "compare: A " + shown_text(c.a_name, terminal) + " (" + bounds(c.a, zone) +
                      ", " + int_str(c.total_a) + " commands) with B " +
                      shown_text(c.b_name, terminal) + " (" + bounds(c.b, zone) + ", " +
                      int_str(c.total_b) + " commands)\n";
    if (c.overlap) out += "the windows overlap: a command inside both counts in both\n";
    const std::vector<const CompareKey*> v = by_change(c);
    // A negative top becomes 0; with 0 each of the four lists prints its title with ": none".
    const size_t n = top < 0 ? 0 : static_cast<size_t>(top);
    auto row = [&](const CompareKey& k) {
        return "  " + signed_pct(share_change(k, c)) + "  " + pct(tenths(k.a, c.total_a)) + " (" +
               int_str(k.a) + ") -> " + pct(tenths(k.b, c.total_b)) + " (" + int_str(k.b) + ")  " +
               shown_text(k.key, terminal) + "\n";
    };
    // Walks the shared order and keeps up to n keys that pass `want`. As `want` is a plain
    // function pointer, the lambdas given to it cannot capture, so the change of share is passed
    // in. With `reverse` the walk starts at the biggest fall.
    auto list = [&](const char* title, bool (*want)(const CompareKey&, long long), bool reverse) {
        std::string body;
        size_t shown = 0;
        auto take = [&](const CompareKey* k) {
            if (shown < n && want(*k, share_change(*k, c))) {
                body += row(*k);
                ++shown;
            }
        };
        if (reverse) for (auto it = v.rbegin(); it != v.rend(); ++it) take(*it);
        else for (const CompareKey* k : v) take(k);
        // The body is collected first because the title's ending depends on whether any row was
        // taken.
        out += std::string(title) + (shown ? ":\n" : ": none\n") + body;
    };
    // The four conditions exclude each other, so a key appears in at most one list. A key used in
    // both windows with an unchanged share appears in none, though the JSON and CSV still carry
    // it.
    list("rising (change of share, A -> B)", [](const CompareKey& k, long long ch) { return k.a > 0 && k.b > 0 && ch > 0; }, false);
    list("falling", [](const CompareKey& k, long long ch) { return k.a > 0 && k.b > 0 && ch < 0; }, true);
    list("new in B", [](const CompareKey& k, long long) { return k.a == 0 && k.b > 0; }, false);
    list("gone since A", [](const CompareKey& k, long long) { return k.a > 0 && k.b == 0; }, true);
    return out;
}

std::string compare_json(const Analysis& a, const LocalZone& zone) {
    const CompareAnswer& c = a.compare;
    std::string out = "{\"version\": 1,\n\"compare\": {";
    // Writes one window's object. An open side gives null for both the epoch value and its local
    // form, so a reader can tell it from a real time.
    auto window = [&](const char* name, const std::string& given, const TimeWindow& w, long long total) {
        out += "\"";
        out += name;
        out += "\": {\"given\": ";
        json_append_string(out, given.data(), given.size());
        out += ", \"since\": " + (w.has_since ? int_str(w.since) : std::string("null")) +
               ", \"until\": " + (w.has_until ? int_str(w.until) : std::string("null")) + ", \"since_local\": ";
        if (w.has_since) out += "\"" + format_local_minute(zone, w.since) + "\"";
        else out += "null";
        out += ", \"until_local\": ";
        if (w.has_until) out += "\"" + format_local_minute(zone, w.until) + "\"";
        else out += "null";
        out += ", \"commands\": " + int_str(total) + "}";
    };
    window("a", c.a_name, c.a, c.total_a);
    out += ", ";
    window("b", c.b_name, c.b, c.total_b);
    out += std::string(", \"overlap\": ") + (c.overlap ? "true" : "false") + ", \"keys\": [";
    const std::vector<const CompareKey*> v = by_change(c);
    for (size_t i = 0; i < v.size(); ++i) {
        const CompareKey& k = *v[i];
        out += i ? ",\n  " : "\n  ";
        out += "{\"key\": ";
        json_append_string(out, k.key.data(), k.key.size());
        // Shares and the change are bare JSON numbers with one decimal. They use dec, not
        // signed_pct, because JSON does not allow a leading plus or a percent sign.
        out += ", \"a\": " + int_str(k.a) + ", \"b\": " + int_str(k.b) + ", \"share_a\": " + dec(tenths(k.a, c.total_a)) +
               ", \"share_b\": " + dec(tenths(k.b, c.total_b)) + ", \"change\": " + dec(share_change(k, c));
        out += "}";
    }
    // The closing bracket moves to its own line only after at least one key; without keys the
    // array stays "[]".
    out += v.empty() ? "]}}\n" : "\n]}}\n";
    return out;
}

std::string compare_csv(const Analysis& a, bool terminal, bool safe) {
    const CompareAnswer& c = a.compare;
    std::string out = "key,a,b,share_a,share_b,change\r\n";
    // The pointer list is a temporary that lives for the whole loop, and the keys it points to
    // belong to the Analysis. There is no top limit here: every key gets a record.
    for (const CompareKey* k : by_change(c)) {
        csv_append_text(out, k->key, terminal, safe);
        out += "," + int_str(k->a) + "," + int_str(k->b) + "," + dec(tenths(k->a, c.total_a)) + "," +
               dec(tenths(k->b, c.total_b)) + "," + dec(share_change(*k, c)) + "\r\n";
    }
    return out;
}

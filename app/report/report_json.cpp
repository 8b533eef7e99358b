// The --json writer.
#include "report_json.h"

#include "json_writer.h"
#include "report_answers.h"
#include "report_fmt.h"
#include "report_sources.h"
#include "report_rows.h"

namespace {

// The document goes to its sink in pieces of about this size, each ending
// at the end of a row, so it is never held whole.
constexpr size_t kPiece = 64 * 1024;

// The caller decides what counts as known: window bounds pass their has_ flags, so a bound of 0 is
// written as 0, while the table rows pass `first != 0`, so a key time of 0 becomes null.
void epoch(JsonWriter& w, long long t, bool known) {
    if (known) w.value(t);
    else w.null();
}

void date(JsonWriter& w, const LocalZone& zone, long long t) {
    long long day;
    // A time of 0 stands for no recorded time and is tested first, so `day` is read only after
    // day_number has succeeded and filled it.
    if (t == 0 || !day_number(zone, t, day)) w.null();
    else w.value(format_day(day));
}

void counts(JsonWriter& w, const long long* v, int n) {
    w.begin_array();
    for (int i = 0; i < n; ++i) w.value(v[i]);
    w.end_array();
}

// Hands the text so far to `sink` once it is a piece long (always when
// `all`); without a sink the text stays whole. False once a piece could
// not be written.
bool pass_on(std::string& out, const ReportSink* sink, bool all) {
    if (!sink || (!all && out.size() < kPiece)) return true;
    // Empty text counts as success without calling the sink. The buffer is cleared in place even
    // after a failed write, because the writer keeps appending to this same string.
    const bool ok = out.empty() || (*sink)(out.data(), out.size());
    out.clear();
    return ok;
}

// Both public entry points run through here, so the streamed and the whole document cannot drift
// apart. Without a sink `out` ends up holding everything; with one it holds only the piece not yet
// handed over. The order of the calls is the order of the members in the document.
bool json_document(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal,
                   std::string& out, const ReportSink* sink) {
    // Only an estimate, since the string still grows when needed. With a sink, the extra 4096
    // bytes leave room for the row that crosses the piece limit; without one, 100 keys and 10 days
    // reserve 256 + 16000 + 400 = 16656 bytes.
    out.reserve(sink ? kPiece + 4096 : 256 + data.keys.size() * 160 + data.days.size() * 40);
    JsonWriter w(out, terminal);
    w.begin_object(kJsonFields);
    w.name("version");
    w.value(1LL);
    w.name("files");
    w.begin_array();
    for (const std::string& f : data.query.files) w.value(f);
    w.end_array();
    w.name("totals");
    w.begin_object();
    w.name("commands");
    w.value(data.total);
    w.name("with_time");
    w.value(data.with_ts);
    w.name("without_time_left_out");
    w.value(data.untimed_left_out);
    w.name("ignored");
    w.value(data.ignored);
    w.name("counted");
    w.value(data.counted());
    w.name("keys");
    w.value(static_cast<long long>(data.keys.size()));
    w.name("read");
    w.value(data.read());
    w.end_object();
    w.name("window");
    if (!window.active()) {
        w.null();
    } else {
        w.begin_object();
        w.name("since");
        epoch(w, window.since, window.has_since);
        w.name("until");
        epoch(w, window.until, window.has_until);
        w.name("since_local");
        if (window.has_since) w.value(format_local_minute(zone, window.since));
        else w.null();
        w.name("until_local");
        if (window.has_until) w.value(format_local_minute(zone, window.until));
        else w.null();
        w.end_object();
    }
    w.name("table");
    w.begin_array(kJsonRows);
    const long long counted = data.counted();
    // The limit shortens the table alone: "keys" in the totals above still gives the full number
    // of keys.
    const size_t rows = machine_rows(data);
    std::string share;
    for (size_t i = 0; i < rows; ++i) {
        const KeyData& k = data.keys[i];
        w.begin_object();
        w.name("key");
        w.value(k.key);
        w.name("count");
        w.value(k.count);
        w.name("share");
        // The buffer is reused for each row and the helper appends, so it has to be emptied first.
        // For 1 of 3 the helper computes (2000000 + 3) / 6 = 333333 and writes 33.3333, which goes
        // in raw to keep its four decimals.
        share.clear();
        append_share_exact(share, k.count, counted);
        w.raw_value(share);
        w.name("first");
        epoch(w, k.first, k.first != 0);
        w.name("last");
        epoch(w, k.last, k.last != 0);
        w.name("first_date");
        date(w, zone, k.first);
        w.name("last_date");
        date(w, zone, k.last);
        w.end_object();
        // Tested only after the row's object is closed, so a piece can exceed the limit by part of
        // a row but never ends inside one.
        if (!pass_on(out, sink, false)) return false;
    }
    w.end_array();
    w.name("hours");
    counts(w, data.hours, 24);
    w.name("weekdays");
    counts(w, data.weekdays, 7);
    w.name("days");
    w.begin_array(kJsonRows);
    for (const auto& d : data.days) {
        w.begin_object();
        w.name("date");
        w.value(format_day(d.first));
        w.name("count");
        w.value(d.second);
        w.end_object();
        if (!pass_on(out, sink, false)) return false;
    }
    w.end_array();
    // This text brings its own leading commas, so it must follow a finished member and come before
    // the closing brace. It is empty when the query asked for none of the source options.
    w.raw(sources_json(data));
    w.raw(answers_json_fields(data, zone));
    w.end_object();
    w.raw("\n");
    // Hands over whatever is left, however short, including the closing brace and final newline.
    return pass_on(out, sink, true);
}

}  // namespace

std::string report_json(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal) {
    std::string out;
    // The result can be ignored: with a null sink pass_on always returns true, so the document is
    // never cut short.
    json_document(data, window, zone, terminal, out, nullptr);
    return out;
}

bool write_report_json(const Analysis& data, const TimeWindow& window, const LocalZone& zone, bool terminal,
                       const ReportSink& sink) {
    std::string out;
    return json_document(data, window, zone, terminal, out, &sink);
}

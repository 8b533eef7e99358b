// The --csv writer.
#include "report_csv.h"

#include "report_answers.h"
#include "report_fmt.h"
#include "report_sources.h"
#include "report_rows.h"
#include "report_aliases.h"
#include "terminal_text.h"

namespace {

// The table goes to its sink in pieces of about this size, each ending at
// the end of a record, so it is never held whole.
constexpr size_t kPiece = 64 * 1024;

void end_record(std::string& out) { out += "\r\n"; }

// Hands the text so far to `sink` once it is a piece long (always when
// `all`); without a sink the text stays whole. False once a piece could
// not be written.
bool pass_on(std::string& out, const ReportSink* sink, bool all) {
    // Call this only after end_record, since whatever has gathered is handed over as one piece.
    // Without a sink it does nothing and reports success.
    if (!sink || (!all && out.size() < kPiece)) return true;
    // The sink is not called for empty text, which happens at the final flush when the last record
    // had just filled a piece. The buffer is emptied even after a failed write, so a caller has to
    // stop on false.
    const bool ok = out.empty() || (*sink)(out.data(), out.size());
    out.clear();
    return ok;
}

// Writes nothing for a time of 0 or one that has no day. The caller writes the commas, so the
// record keeps its number of columns.
void append_date(std::string& out, const LocalZone& zone, long long t) {
    long long day;
    if (t != 0 && day_number(zone, t, day)) out += format_day(day);
}

}  // namespace

// `table` is assigned only when the name is known; on failure it keeps its old value and just
// `error` is set. Names must match exactly, case included.
bool parse_csv_table(const std::string& name, CsvTable& table, std::string& error) {
    if (name == "table") {
        table = CsvTable::Table;
    } else if (name == "hours") {
        table = CsvTable::Hours;
    } else if (name == "weekdays") {
        table = CsvTable::Weekdays;
    } else if (name == "days") {
        table = CsvTable::Days;
    } else if (name == "failures" || name == "durations" || name == "sessions" || name == "dirs" || name == "hosts") {
        table = name == "failures"  ? CsvTable::Failures
                : name == "durations" ? CsvTable::Durations
                : name == "sessions"  ? CsvTable::Sessions
                : name == "dirs"      ? CsvTable::Dirs
                                      : CsvTable::Hosts;
    } else if (name == "aliases") {
        table = CsvTable::Aliases;
    } else {
        error = "cmdlens: error: invalid --csv '" + name +
                "' (want table, hours, weekdays, days, failures, durations, sessions, dirs, hosts or "
                "aliases)";
        return false;
    }
    return true;
}

void csv_append_text(std::string& out, const std::string& field, bool terminal, bool safe) {
    std::string text = shown_text(field, terminal);
    // The order counts. The test looks at the text as it will be shown, and the apostrophe goes in
    // before quoting so that it lands inside the quotes: =1,2 becomes "'=1,2".
    if (safe && csv_opens_as_formula(text)) text.insert(0, 1, '\'');
    csv_append_field(out, text);
}

void csv_append_field(std::string& out, const std::string& field) {
    // Plain fields take the short way out. Otherwise the field is wrapped in quotes and each inner
    // quote doubled, so a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool csv_opens_as_formula(const std::string& field) {
    if (field.empty()) return false;
    const char c = field[0];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

namespace {

// Builds every table for both public entry points. The tables with one record per key or day offer
// the buffer to the sink after each record; the others are built whole and leave in the final
// flush.
bool csv_document(const Analysis& data, CsvTable table, const LocalZone& zone, bool terminal, bool safe,
                  std::string& out, const ReportSink* sink) {
    using report_fmt::append_int;
    switch (table) {
    case CsvTable::Table: {
        // With a sink the buffer needs room for one piece plus the record that carries it past the
        // limit; without one, 64 bytes a key is an estimate for the whole table.
        out.reserve(sink ? kPiece + 4096 : 64 + data.keys.size() * 64);
        out += "key,count,share,first,last,first_date,last_date";
        end_record(out);
        const long long counted = data.counted();
        // Rows index data.keys directly, so machine_rows must never return more than its size.
        const size_t rows = machine_rows(data);
        for (size_t i = 0; i < rows; ++i) {
            const KeyData& k = data.keys[i];
            csv_append_text(out, k.key, terminal, safe);
            out += ',';
            append_int(out, k.count);
            out += ',';
            report_fmt::append_tenths(out, report_fmt::percent_tenths(k.count, counted));
            out += ',';
            // 0 stands for a key without a time, and leaves the field empty instead of printing 0
            // as if it were an epoch second.
            if (k.first) append_int(out, k.first);
            out += ',';
            if (k.last) append_int(out, k.last);
            out += ',';
            append_date(out, zone, k.first);
            out += ',';
            append_date(out, zone, k.last);
            end_record(out);
            // Stops at the first failed write, so no further rows are formatted for a sink that
            // refused one.
            if (!pass_on(out, sink, false)) return false;
        }
        break;
    }
    case CsvTable::Hours:
        out += "hour,count";
        end_record(out);
        for (int h = 0; h < 24; ++h) {
            append_int(out, h);
            out += ',';
            append_int(out, data.hours[h]);
            end_record(out);
        }
        break;
    case CsvTable::Weekdays:
        out += "weekday,count";
        end_record(out);
        for (int d = 0; d < 7; ++d) {
            out += weekday_name(d);
            out += ',';
            append_int(out, data.weekdays[d]);
            end_record(out);
        }
        break;
    case CsvTable::Days:
        out += "date,count";
        end_record(out);
        for (const auto& d : data.days) {
            out += format_day(d.first);
            out += ',';
            append_int(out, d.second);
            end_record(out);
            if (!pass_on(out, sink, false)) return false;
        }
        break;
    case CsvTable::Failures: sources_csv(data, "failures", out, terminal, safe); break;
    // Assigning instead of appending loses nothing, because nothing has been written to `out`
    // before this switch.
    case CsvTable::Durations: out = durations_csv(data, terminal, safe); break;
    case CsvTable::Sessions: out = sessions_csv(data, zone); break;
    case CsvTable::Dirs: sources_csv(data, "dirs", out, terminal, safe); break;
    case CsvTable::Hosts: sources_csv(data, "hosts", out, terminal, safe); break;
    case CsvTable::Aliases: out = aliases_csv(data, terminal, safe); break;
    }
    return pass_on(out, sink, true);
}

}  // namespace

std::string report_csv(const Analysis& data, CsvTable table, const LocalZone& zone, bool terminal, bool safe) {
    std::string out;
    // The result can be ignored: with a null sink pass_on returns true every time, so this path
    // cannot fail.
    csv_document(data, table, zone, terminal, safe, out, nullptr);
    return out;
}

bool write_report_csv(const Analysis& data, CsvTable table, const LocalZone& zone, bool terminal, bool safe,
                      const ReportSink& sink) {
    std::string out;
    return csv_document(data, table, zone, terminal, safe, out, &sink);
}

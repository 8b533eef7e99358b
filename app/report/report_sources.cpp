/*
 * Writes the answers about directories, hosts, duplicates and failed commands in three forms:
 * plain text, JSON members and CSV tables. All three read the same results from the analysis and
 * only format them. Text and JSON add a section for each option set in the query, while CSV writes
 * the one table named by the caller. Directory and host groups share one helper per format, which
 * receives the labels and rows to use. The JSON result is a fragment to be placed inside an object
 * that already has a member, not a document of its own.
 */
#include "report_sources.h"

#include "report_csv.h"
#include "report_fmt.h"
#include "report_json.h"
#include "result.h"
#include "terminal_text.h"

namespace {

using report_fmt::append_int;
using report_fmt::int_str;

std::string of_counted(long long part, long long whole) {
    return int_str(part) + " of " + int_str(whole) + " commands";
}

// Limits the text listings only; the JSON and CSV writers here go through all rows. A negative
// limit gives no rows, and it is ruled out before the cast because it would otherwise turn into a
// huge unsigned number. With 30 rows and a limit of 10 the result is 10.
size_t rows_of(const Analysis& a, size_t n) {
    const size_t top = a.query.top < 0 ? 0 : static_cast<size_t>(a.query.top);
    return n < top ? n : top;
}

// `with` is how many commands carry the field at all, and the heading sets it against the total so
// a reader can see how much the groups cover. The row limit applies to the groups; each group
// shown lists all the keys stored for it.
void text_groups(std::string& out, const char* title, const char* field,
                 const std::vector<GroupRow>& groups, long long with, const Analysis& a,
                 bool terminal) {
    if (with == 0) {
        out += fmt("%s: no %s recorded in these sources\n", title, field);
        return;
    }
    out += std::string(title) + " (" + field + " recorded for " + of_counted(with, a.total) + "):\n";
    const size_t n = rows_of(a, groups.size());
    for (size_t i = 0; i < n; ++i) {
        out += "  ";
        append_int(out, groups[i].count, 5);
        out += "  " + shown_text(groups[i].name, terminal) + "\n";
        for (const auto& k : groups[i].keys) {
            out += "         ";
            append_int(out, k.second, 5);
            out += "  " + shown_text(k.first, terminal) + "\n";
        }
    }
}

// Starts with a comma because it continues an open object. The member and field names are pasted
// in unescaped, so they must be plain literals, whereas group names and keys come from data and go
// through json_append_string.
void json_groups(std::string& out, const char* member, const char* name, const char* with_name,
                 const std::vector<GroupRow>& groups, long long with) {
    out += fmt(",\n\"%s\": ", member);
    // Null means the field was recorded for no command, which a reader can tell apart from an
    // object whose "rows" list is empty.
    if (with == 0) {
        out += "null";
        return;
    }
    out += fmt("{\"%s\": ", with_name);
    append_int(out, with);
    out += ", \"rows\": [";
    for (size_t i = 0; i < groups.size(); ++i) {
        out += i ? ",\n  " : "\n  ";
        out += fmt("{\"%s\": ", name);
        json_append_string(out, groups[i].name.data(), groups[i].name.size());
        out += ", \"count\": ";
        append_int(out, groups[i].count);
        out += ", \"keys\": [";
        for (size_t k = 0; k < groups[i].keys.size(); ++k) {
            if (k) out += ", ";
            out += "{\"key\": ";
            json_append_string(out, groups[i].keys[k].first.data(), groups[i].keys[k].first.size());
            out += ", \"count\": ";
            append_int(out, groups[i].keys[k].second);
            out += '}';
        }
        out += "]}";
    }
    // The line break before the bracket is added only after rows, so an empty list stays "[]".
    out += groups.empty() ? "]}" : "\n]}";
}

// Flattens the two levels into one line per group and key, repeating the group's name and count. A
// group of 5 with keys a (3) and b (2) gives two lines, both with count 5, so summing the count
// column would count that group twice.
void csv_groups(std::string& out, const char* name, const std::vector<GroupRow>& groups,
                bool terminal, bool safe) {
    out += std::string(name) + ",count,key,key_count\r\n";
    for (const GroupRow& g : groups) {
        auto row = [&](const std::string& key, long long n, bool has_key) {
            csv_append_text(out, g.name, terminal, safe);
            out += ',';
            append_int(out, g.count);
            out += ',';
            csv_append_text(out, key, terminal, safe);
            out += ',';
            if (has_key) append_int(out, n);
            out += "\r\n";
        };
        // A group without keys still gets one line, with an empty key and nothing in key_count, so
        // its count is not lost.
        if (g.keys.empty()) row(std::string(), 0, false);
        for (const auto& k : g.keys) row(k.first, k.second, true);
    }
}

}  // namespace

std::string sources_text(const Analysis& a, bool terminal) {
    const SourceQuery& q = a.query.sources;
    const SourceAnswers& s = a.sources;
    std::string out;
    if (q.has_dir)
        out += "dir " + shown_text(q.dir, terminal) + ": " + int_str(s.left_out_by_dir) +
               " commands elsewhere or without one left out\n";
    if (q.has_host)
        out += "host " + shown_text(q.host, terminal) + ": " + int_str(s.left_out_by_host) +
               " commands of other hosts or without one left out\n";
    if (q.dedupe) out += "dedupe: " + int_str(s.duplicates) + " duplicate commands dropped\n";
    if (q.failures) {
        // Tells "no exit status was recorded" apart from "nothing failed"; the second case still
        // prints the heading and the column titles.
        if (s.with_exit == 0) {
            out += "failures: no exit status recorded in these sources\n";
        } else {
            out += "failures (exit status recorded for " + of_counted(s.with_exit, a.total) + "):\n";
            out += "   runs  failed  share  command\n";
            // The limit cuts this table only; the list of failing commands below is printed as
            // long as it is stored.
            for (size_t i = 0, n = rows_of(a, s.failures.size()); i < n; ++i) {
                const FailureRow& f = s.failures[i];
                out += "  ";
                append_int(out, f.runs, 5);
                out += "  ";
                append_int(out, f.failed, 6);
                out += "  ";
                // The share is taken from this key's own runs, not from all commands: 1 failed of
                // 8 runs is 125 tenths, shown as 12.5.
                report_fmt::append_tenths(out, report_fmt::percent_tenths(f.failed, f.runs), 5);
                out += "%  " + shown_text(f.key, terminal) + "\n";
            }
            if (!s.failing_commands.empty()) {
                out += "commands that fail most:\n";
                for (const auto& c : s.failing_commands) {
                    out += "  ";
                    append_int(out, c.second, 5);
                    // Works on a copy so that a command spanning several lines takes one row here,
                    // each line break character becoming a space. The stored command keeps its
                    // breaks, and the JSON writer receives it unchanged.
                    std::string line = c.first;
                    for (char& ch : line)
                        if (ch == '\n' || ch == '\r') ch = ' ';
                    out += "  " + shown_text(line, terminal) + "\n";
                }
            }
        }
    }
    if (q.by_dir) text_groups(out, "by directory", "directory", s.dirs, s.with_cwd, a, terminal);
    if (q.by_host) text_groups(out, "by host", "host", s.hosts, s.with_host, a, terminal);
    return out;
}

// Each member begins with a comma and a newline, so members can be present or absent in any
// combination without tracking which comes first. With no option set the result is an empty
// string.
std::string sources_json(const Analysis& a) {
    const SourceQuery& q = a.query.sources;
    const SourceAnswers& s = a.sources;
    std::string out;
    if (q.has_dir) {
        out += ",\n\"dir\": {\"path\": ";
        json_append_string(out, q.dir.data(), q.dir.size());
        out += ", \"left_out\": " + int_str(s.left_out_by_dir) + "}";
    }
    if (q.has_host) {
        out += ",\n\"host\": {\"name\": ";
        json_append_string(out, q.host.data(), q.host.size());
        out += ", \"left_out\": " + int_str(s.left_out_by_host) + "}";
    }
    if (q.dedupe) out += ",\n\"duplicates_dropped\": " + int_str(s.duplicates);
    if (q.failures) {
        out += ",\n\"failures\": ";
        if (s.with_exit == 0) {
            out += "null";
        } else {
            out += "{\"with_exit\": " + int_str(s.with_exit) + ", \"keys\": [";
            for (size_t i = 0; i < s.failures.size(); ++i) {
                const FailureRow& f = s.failures[i];
                out += i ? ",\n  " : "\n  ";
                out += "{\"key\": ";
                json_append_string(out, f.key.data(), f.key.size());
                out += ", \"runs\": " + int_str(f.runs) + ", \"failed\": " + int_str(f.failed) + ", \"share\": ";
                // One decimal and no padding width, unlike the four decimals of the main table's
                // shares.
                report_fmt::append_tenths(out, report_fmt::percent_tenths(f.failed, f.runs));
                out += '}';
            }
            // Ends the first list and opens the second in one step, with a line break before the
            // bracket only when there were rows.
            out += s.failures.empty() ? "], \"commands\": [" : "\n], \"commands\": [";
            for (size_t i = 0; i < s.failing_commands.size(); ++i) {
                out += i ? ",\n  " : "\n  ";
                out += "{\"command\": ";
                json_append_string(out, s.failing_commands[i].first.data(), s.failing_commands[i].first.size());
                out += ", \"failed\": " + int_str(s.failing_commands[i].second) + "}";
            }
            out += s.failing_commands.empty() ? "]}" : "\n]}";
        }
    }
    if (q.by_dir) json_groups(out, "dirs", "dir", "with_dir", s.dirs, s.with_cwd);
    if (q.by_host) json_groups(out, "hosts", "host", "with_host", s.hosts, s.with_host);
    return out;
}

// These names must stay the same as the ones compared in sources_csv, which returns false for any
// other.
bool is_sources_csv_table(const std::string& name) {
    return name == "failures" || name == "dirs" || name == "hosts";
}

// Appends to `out` and leaves it untouched when the name is unknown. The query's options are not
// consulted, so a known table without rows still yields its header line and true.
bool sources_csv(const Analysis& a, const std::string& table, std::string& out, bool terminal,
                 bool safe) {
    const SourceAnswers& s = a.sources;
    if (table == "failures") {
        out += "key,runs,failed,share\r\n";
        for (const FailureRow& f : s.failures) {
            csv_append_text(out, f.key, terminal, safe);
            out += "," + int_str(f.runs) + "," + int_str(f.failed) + ",";
            report_fmt::append_tenths(out, report_fmt::percent_tenths(f.failed, f.runs));
            out += "\r\n";
        }
    } else if (table == "dirs") {
        csv_groups(out, "dir", s.dirs, terminal, safe);
    } else if (table == "hosts") {
        csv_groups(out, "host", s.hosts, terminal, safe);
    } else {
        return false;
    }
    return true;
}

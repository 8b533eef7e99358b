// The --csv writer: each table read back by a small RFC 4180 reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_csv.h"
#include "report_fake_zone.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180: records end in CR LF; a quoted field may hold anything, its
// quotes doubled. Returns false on a malformed text.
bool read_csv(const std::string& s, Rows& rows) {
    // Fields are gathered into rec and records into rows, which is not cleared first; callers pass
    // an empty one.
    size_t i = 0;
    while (i < s.size()) {
        std::vector<std::string> rec;
        while (true) {
            std::string f;
            if (i < s.size() && s[i] == '"') {
                ++i;
                while (true) {
                    // The text ended inside a quoted field, so its closing quote is missing.
                    if (i >= s.size()) return false;
                    if (s[i] == '"') {
                        // Two quotes in a row stand for one quote in the value; a single one
                        // closes the field.
                        if (i + 1 < s.size() && s[i + 1] == '"') {
                            f += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    f += s[i++];
                }
            } else {
                while (i < s.size() && s[i] != ',' && s[i] != '\r' && s[i] != '\n') {
                    // A quote may not appear in a field that did not open with one, so a writer
                    // that forgot to quote is caught here.
                    if (s[i] == '"') return false;
                    f += s[i++];
                }
            }
            // Stored even when empty: "a,,b" gives three fields, and a comma at the end of a
            // record gives a last empty one.
            rec.push_back(f);
            if (i < s.size() && s[i] == ',') {
                ++i;
                continue;
            }
            // After a field only a comma or CR LF may follow. This also refuses a lone CR or LF,
            // text after a closing quote, and a last record without its line end.
            if (s.compare(i, 2, "\r\n") != 0) return false;
            i += 2;
            break;
        }
        rows.push_back(rec);
    }
    return true;
}

TEST(ReportCsv, FieldQuoting) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"git status", "git status"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\rb", "\"a\rb\""},
        {"a\nb", "\"a\nb\""},
        {"\x1b[0m\t\xFF", "\x1b[0m\t\xFF"},  // kept as they are: CSV has no escapes
        {"", ""},
    };
    // Only a comma, a quote, CR or LF brings on quoting; control bytes and bytes that are not
    // UTF-8 pass through bare.
    for (const Case& c : cases) {
        std::string out;
        csv_append_field(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

// The second key has zero for both times, which means no timestamp and must give empty cells. Its
// CR LF and quotes test that one record can span lines.
Analysis sample() {
    Analysis d;
    d.keys = {{"git status", 3, utc(2026, 12, 14, 9), utc(2026, 12, 21, 23, 30)},
              {"echo \"a,b\"\r\n\xFF", 1, 0, 0}};
    d.total = 4;
    d.hours[23] = 2;
    d.weekdays[3] = 4;
    d.days = {{days_from_civil(2026, 12, 14), 1}, {days_from_civil(2026, 12, 22), 2}};
    return d;
}

TEST(ReportCsv, TablesReadBack) {
    // One hour east of UTC, 23:30 on 21 December is 00:30 on the 22nd, so last_date is a day later
    // than the UTC date. The shares are 3/4 and 1/4 of the total.
    const FakeZone zone(3600);
    const Analysis d = sample();
    Rows table;
    ASSERT_TRUE(read_csv(report_csv(d, CsvTable::Table, zone), table));
    EXPECT_EQ(table, (Rows{{"key", "count", "share", "first", "last", "first_date", "last_date"},
                           {"git status", "3", "75.0", std::to_string(utc(2026, 12, 14, 9)),
                            std::to_string(utc(2026, 12, 21, 23, 30)), "2026-12-14", "2026-12-22"},
                           {"echo \"a,b\"\r\n\xFF", "1", "25.0", "", "", "", ""}}));

    Rows hours;
    ASSERT_TRUE(read_csv(report_csv(d, CsvTable::Hours, zone), hours));
    // A header and 24 hours, those with no commands included; hour h is in row h + 1.
    ASSERT_EQ(hours.size(), 25u);
    EXPECT_EQ(hours[0], (std::vector<std::string>{"hour", "count"}));
    EXPECT_EQ(hours[1], (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(hours[24], (std::vector<std::string>{"23", "2"}));

    Rows weekdays;
    ASSERT_TRUE(read_csv(report_csv(d, CsvTable::Weekdays, zone), weekdays));
    ASSERT_EQ(weekdays.size(), 8u);
    EXPECT_EQ(weekdays[1], (std::vector<std::string>{"Mon", "0"}));
    // Weekdays count from Monday as 0, so index 3 is Thursday, in row 4 below the header.
    EXPECT_EQ(weekdays[4], (std::vector<std::string>{"Thu", "4"}));
    EXPECT_EQ(weekdays[7], (std::vector<std::string>{"Sun", "0"}));

    EXPECT_EQ(report_csv(d, CsvTable::Days, zone), "date,count\r\n2026-12-14,1\r\n2026-12-22,2\r\n");
}

TEST(ReportCsv, TableNames) {
    CsvTable t = CsvTable::Hours;
    std::string error;
    EXPECT_TRUE(parse_csv_table("table", t, error));
    EXPECT_EQ(t, CsvTable::Table);
    EXPECT_TRUE(parse_csv_table("days", t, error));
    EXPECT_EQ(t, CsvTable::Days);
    EXPECT_TRUE(parse_csv_table("weekdays", t, error));
    EXPECT_EQ(t, CsvTable::Weekdays);
    EXPECT_TRUE(parse_csv_table("hours", t, error));
    EXPECT_EQ(t, CsvTable::Hours);
    // Names must match whole and in lower case, and a list of two is refused as well.
    for (const char* bad : {"", "Table", "hour", "days,hours"}) {
        EXPECT_FALSE(parse_csv_table(bad, t, error)) << bad;
        EXPECT_EQ(error, std::string("cmdlens: error: invalid --csv '") + bad + "' (want table, hours, weekdays, days, failures, durations, sessions, dirs, hosts or aliases)");
    }
}

// The streamed tables are the whole ones cut at record ends; a sink that
// fails stops the writer at that piece.
TEST(ReportCsv, StreamedInPiecesOfTheWholeTable) {
    Analysis d;
    // Each key holds a comma and a quote, so the pieces are made of quoted, escaped fields and not
    // just plain ones.
    for (int i = 0; i < 5000; ++i) d.keys.push_back({"k,\"" + std::to_string(i), 5000 - i, 1700000000LL + i, 1700000000LL + i});
    for (long long day = 19000; day < 25000; ++day) d.days.emplace(day, 2);
    d.total = 20000;
    const FakeZone zone(0);
    for (CsvTable t : {CsvTable::Table, CsvTable::Days, CsvTable::Hours}) {
        std::vector<std::string> pieces;
        ASSERT_TRUE(write_report_csv(d, t, zone, false, false, [&](const char* p, size_t n) {
            // The bytes are copied out during the call, so nothing here depends on the pointer
            // staying valid afterwards.
            pieces.emplace_back(p, n);
            return true;
        }));
        std::string all;
        for (const std::string& p : pieces) {
            // The keys hold no CR LF of their own, so a piece ending in one ends at a record. An
            // empty piece would make substr throw.
            EXPECT_EQ(p.substr(p.size() - 2), "\r\n");
            all += p;
        }
        EXPECT_EQ(all, report_csv(d, t, zone));
        // The hours table has just 25 short lines, so it is not required to come in several
        // pieces.
        if (t != CsvTable::Hours) {
            EXPECT_GT(pieces.size(), 1u);
        }
    }
    int calls = 0;
    // The sink accepts the first piece and refuses the second. The writer must return false and
    // make no third call, so the count stays at 2.
    EXPECT_FALSE(write_report_csv(d, CsvTable::Table, zone, false, false, [&](const char*, size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

}  // namespace

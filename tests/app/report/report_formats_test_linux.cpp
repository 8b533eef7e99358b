// The JSON and CSV outputs read by real readers: Python's json module (a
// key with bytes that are not UTF-8 must come back byte for byte through
// "surrogateescape") and its csv module.
#include <gtest/gtest.h>

#include <string>

#include "report_csv.h"
#include "report_fake_zone.h"
#include "report_json.h"
#include "vxtest.h"

namespace {

const char kPython[] = "/usr/bin/python3";

Analysis sample() {
    Analysis d;
    d.query.files = {"h\xFF.txt"};
    d.keys = {{"ls \xE9t\xC3\xA9 \xED\xA0\x80", 4, utc(2026, 12, 14, 9), utc(2026, 12, 21, 9)},
              {"printf \"a,b\"\x1b\x7f\t", 2, 0, 0},
              {"git status", 1, utc(2026, 12, 20, 9), utc(2026, 12, 20, 9)}};
    d.total = 8;
    d.with_ts = 5;
    d.hours[10] = 5;
    d.weekdays[0] = 8;
    d.days = {{days_from_civil(2026, 12, 14), 4}, {days_from_civil(2026, 12, 20), 1}};
    return d;
}

// Runs a Python program over one file; its standard output is the answer.
std::string python(const std::string& program, const std::string& file) {
    vxtest::RunResult r = vxtest::run({kPython, "-c", program, file});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(ReportFormats, JsonByPython) {
    vxtest::TempDir dir;
    const FakeZone zone(3600);
    const std::string path = dir.write("r.json", report_json(sample(), TimeWindow{}, zone));
    // Each key's bytes in hex, as Python recovers them, then a few figures.
    const std::string out = python(
        "import json, sys\n"
        "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
        "assert d['version'] == 1\n"
        "for row in d['table']:\n"
        "    print(row['key'].encode('utf-8', 'surrogateescape').hex(), row['count'], row['share'], row['first_date'])\n"
        "print(d['files'][0].encode('utf-8', 'surrogateescape').hex())\n"
        "print(d['totals']['counted'], sum(d['hours']), d['weekdays'][0], [x['date'] for x in d['days']])\n",
        path);
    auto hex = [](const std::string& s) {
        static const char k[] = "0123456789abcdef";
        std::string h;
        for (unsigned char c : s) {
            h += k[c >> 4];
            h += k[c & 15];
        }
        return h;
    };
    const Analysis d = sample();
    EXPECT_EQ(out, hex(d.keys[0].key) + " 4 50.0 2026-12-14\n" + hex(d.keys[1].key) + " 2 25.0 None\n" +
                       hex(d.keys[2].key) + " 1 12.5 2026-12-20\n" + hex(d.query.files[0]) + "\n" +
                       "8 5 8 ['2026-12-14', '2026-12-20']\n");
}

TEST(ReportFormats, CsvByPython) {
    vxtest::TempDir dir;
    const FakeZone zone(0);
    const Analysis d = sample();
    const std::string table = dir.write("t.csv", report_csv(d, CsvTable::Table, zone));
    const std::string days = dir.write("d.csv", report_csv(d, CsvTable::Days, zone));
    // Python's csv reader in its strict mode, over the bytes as Latin-1 so
    // every byte maps to one character and back.
    const char kRead[] =
        "import csv, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], encoding='latin-1', newline=''), strict=True))\n"
        "for r in rows:\n"
        "    print('|'.join(f.encode('latin-1').hex() if i == 0 else f for i, f in enumerate(r)))\n";
    std::string want = "6b6579|count|share|first|last|first_date|last_date\n";
    for (const KeyData& k : d.keys) {
        std::string h;
        static const char x[] = "0123456789abcdef";
        for (unsigned char c : k.key) {
            h += x[c >> 4];
            h += x[c & 15];
        }
        want += h + "|" + std::to_string(k.count) + "|";
        want += k.count == 4 ? "50.0" : k.count == 2 ? "25.0" : "12.5";
        if (k.first)
            want += "|" + std::to_string(k.first) + "|" + std::to_string(k.last) + "|" +
                    format_day(k.first / 86400) + "|" + format_day(k.last / 86400) + "\n";
        else
            want += "||||\n";
    }
    EXPECT_EQ(python(kRead, table), want);
    EXPECT_EQ(python(kRead, days), "64617465|count\n323032362d31322d3134|4\n323032362d31322d3230|1\n");
}

}  // namespace

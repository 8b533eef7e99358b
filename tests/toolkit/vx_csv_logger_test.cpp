// CSV event logger: header handling on open, row format, one shutdown row.
#include "vx_csv_logger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>
#include <sstream>

#include "vxtest.h"

namespace {

// Text mode writes CR LF on Windows; the tests look at lines.
std::vector<std::string> lines_of(const std::string& path) {
    std::string text = vxtest::read_file(path);
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        // Dropping CR here gives the same lines for LF and CR LF files.
        if (c == '\r') continue;
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Text left over after the loop is a row without its line end; it is reported here and is not
    // part of the result.
    EXPECT_TRUE(line.empty()) << "last line not terminated: " << line;
    return out;
}

// Splits at plain commas and knows no CSV quoting, which is enough for the values these tests log.
std::vector<std::string> fields_of(const std::string& row) {
    std::vector<std::string> out;
    std::string f;
    std::istringstream in(row);
    while (std::getline(in, f, ',')) out.push_back(f);
    // getline yields nothing after a final comma, so the last empty field is added by hand:
    // "t,demo,shutdown," splits into three fields and becomes four.
    if (!row.empty() && row.back() == ',') out.push_back("");
    return out;
}

// Formats the time passed in, not the current one. gmtime returns a pointer to shared storage,
// hence the copy into tm before anything else can overwrite it.
std::string utc_now(std::time_t t) {
    std::tm tm = *std::gmtime(&t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

TEST(VxCsvLogger, NewFileGetsHeaderRowsAndOneShutdown) {
    vxtest::TempDir tmp;
    std::string path = tmp.path() + "/logs/run.csv";  // parent created on open
    // The two clock readings enclose all the writes. Both are whole seconds like the stamps, so a
    // row written within the same second still compares as equal.
    std::time_t before = std::time(nullptr);
    {
        VxCsvLogger log;
        std::string err;
        ASSERT_TRUE(log.open(path, "demo", {}, err)) << err;
        EXPECT_FALSE(log.closed);
        log.log({}, "sample");
        log.log({"ignored"}, "click");  // values beyond the columns are dropped
        log.close();
        log.close();
        EXPECT_TRUE(log.closed);
        log.log({}, "sample");  // after close: nothing
    }  // the destructor must not add a second shutdown
    std::time_t after = std::time(nullptr);

    auto lines = lines_of(path);
    // One header and three rows: the second close() and the log() after it must leave no trace.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "timestamp,app,event");
    const char* events[] = {"sample", "click", "shutdown"};
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (int i = 0; i < 3; ++i) {
        auto f = fields_of(lines[i + 1]);
        // Three fields also prove that "ignored" was dropped, since it would have made a fourth.
        ASSERT_EQ(f.size(), 3u) << lines[i + 1];
        EXPECT_TRUE(std::regex_match(f[0], stamp)) << f[0];
        EXPECT_GE(f[0], utc_now(before));  // the format sorts like the time
        EXPECT_LE(f[0], utc_now(after));
        EXPECT_EQ(f[1], "demo");
        EXPECT_EQ(f[2], events[i]);
    }
}

TEST(VxCsvLogger, DestructorClosesAnOpenLog) {
    vxtest::TempDir tmp;
    std::string path = tmp.path() + "/d.csv";
    {
        VxCsvLogger log;
        std::string err;
        ASSERT_TRUE(log.open(path, "demo", {"cpu"}, err));
    }
    auto lines = lines_of(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(fields_of(lines[1]).at(2), "shutdown");
    // The shutdown row carries no values but still gets the cpu column, as an empty fourth field.
    EXPECT_EQ(fields_of(lines[1]).size(), 4u);
}

TEST(VxCsvLogger, ExistingFirstLineDecidesTheHeader) {
    // Each case puts existing bytes into a file and opens it with columns that fit them. A
    // matching first line is kept as the header; an empty file gets a new one. Either way exactly
    // one header line must remain.
    struct Case {
        const char* name;
        std::string existing;
        std::vector<std::string> columns;
        size_t header_lines;  // header lines expected in the result
    };
    const Case cases[] = {
        {"matching", "timestamp,app,event\n", {}, 1},
        {"matching with CR", "timestamp,app,event\r\n", {}, 1},
        {"matching, no line end", "timestamp,app,event", {}, 1},
        {"matching with columns", "timestamp,app,event,cpu,mem\n", {"cpu", "mem"}, 1},
        {"empty file", "", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vxtest::TempDir tmp;
        std::string path = tmp.write("l.csv", c.existing);
        VxCsvLogger log;
        std::string err;
        ASSERT_TRUE(log.open(path, "demo", c.columns, err)) << err;
        log.close();
        std::string text = vxtest::read_file(path);
        // Compares just the leading bytes, because the shutdown row has been appended behind them.
        EXPECT_EQ(text.compare(0, c.existing.size(), c.existing), 0) << "old bytes kept";
        size_t headers = 0;
        for (const auto& l : lines_of(path))
            if (l.rfind("timestamp,", 0) == 0) ++headers;
        EXPECT_EQ(headers, c.header_lines);
    }
}

// A header that differs in any column must stop the open, as rows of two layouts in one file could
// not be told apart. The message quotes the line found without its CR, so first_line has none
// although the second case's file does.
TEST(VxCsvLogger, DifferentHeaderIsRefusedAndFileUntouched) {
    struct Case {
        std::string existing;
        std::vector<std::string> columns;
        std::string first_line;
        std::string expected;
    };
    const Case cases[] = {
        {"time,app,event\n2024-01-01T00:00:00Z,x,sample\n", {}, "time,app,event",
         "timestamp,app,event"},
        // Same base but the application logs an extra column now.
        {"timestamp,app,event\r\n", {"cpu"}, "timestamp,app,event", "timestamp,app,event,cpu"},
    };
    for (const auto& c : cases) {
        vxtest::TempDir tmp;
        std::string path = tmp.write("l.csv", c.existing);
        VxCsvLogger log;
        std::string err;
        EXPECT_FALSE(log.open(path, "demo", c.columns, err));
        EXPECT_EQ(err, "logging file " + path + " exists with different header '" +
                           c.first_line + "', expected '" + c.expected +
                           "'; refusing to append/truncate");
        EXPECT_TRUE(log.closed);
        // A refused log counts as closed, so neither call may write; the byte comparison below
        // would reveal a stray sample or shutdown row.
        log.log({}, "sample");
        log.close();
        EXPECT_EQ(vxtest::read_file(path), c.existing);
    }
}

// Values go to the extra columns from left to right. With cpu and mem, {"5"} leaves mem empty,
// {"1", "2", "3"} loses its 3, and the shutdown row leaves both empty.
TEST(VxCsvLogger, ExtraColumnsFillFromValuesByPosition) {
    vxtest::TempDir tmp;
    std::string path = tmp.path() + "/c.csv";
    VxCsvLogger log;
    std::string err;
    ASSERT_TRUE(log.open(path, "demo", {"cpu", "mem"}, err));
    EXPECT_EQ(log.header(), "timestamp,app,event,cpu,mem");
    log.log({"5"}, "sample");
    log.log({"1", "2", "3"}, "sample");
    log.close();
    auto lines = lines_of(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "timestamp,app,event,cpu,mem");
    // Cuts off the timestamp, which differs from run to run, by taking what follows the first
    // comma.
    auto tail = [](const std::string& l) { return l.substr(l.find(',') + 1); };
    EXPECT_EQ(tail(lines[1]), "demo,sample,5,");
    EXPECT_EQ(tail(lines[2]), "demo,sample,1,2");
    EXPECT_EQ(tail(lines[3]), "demo,shutdown,,");
}

TEST(VxCsvLogger, OpenFailureQuotesTheSystemError) {
    vxtest::TempDir tmp;
    VxCsvLogger log;
    std::string err;
    // A directory cannot be opened for appending.
    EXPECT_FALSE(log.open(tmp.path(), "demo", {}, err));
    // The system's text varies between platforms, so the test fixes the part before it and then
    // asks only that something follows.
    std::string prefix = "cannot open logging file " + tmp.path() + ": ";
    EXPECT_EQ(err.compare(0, prefix.size(), prefix), 0) << err;
    EXPECT_GT(err.size(), prefix.size()) << "no system error text";
    EXPECT_TRUE(log.closed);
}

TEST(VxCsvLogger, CloseLoggerWritesOneShutdownOnTheGlobal) {
    vxtest::TempDir tmp;
    std::string path = tmp.path() + "/g.csv";
    std::string err;
    {
        // The inner block releases g_log_mu before vx_close_logger() runs. std::mutex is not
        // recursive, so holding it across a call that locks it would hang.
        std::lock_guard<std::mutex> lock(g_log_mu);
        ASSERT_TRUE(g_logger.open(path, "demo", {}, err)) << err;
    }
    vx_close_logger();
    // g_logger outlives this test, so a repeated close has to be harmless; the line count below
    // shows that it added no row.
    vx_close_logger();
    auto lines = lines_of(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(fields_of(lines[1]).at(2), "shutdown");
}

}  // namespace

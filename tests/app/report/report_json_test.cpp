// The --json writer: string escaping by table, and whole documents read
// back by a small strict JSON reader (surrogate escapes back to bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report_fake_zone.h"
#include "report_json.h"
#include "report_rows.h"

namespace {

// A strict reader of RFC 8259 JSON. Strings come back as bytes: a lone
// \udc80..\udcff is the byte it stands for, everything else UTF-8.
struct Json {
    // Null is the starting kind and value() leans on it: the branch for null matches the word and
    // sets nothing.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool b = false;
    std::string text;  // the number's text, or the string's bytes
    std::vector<Json> items;
    // Members stay in document order and repeated names are all kept; the lookup below returns the
    // first one.
    std::vector<std::pair<std::string, Json>> members;

    // A missing name records a failure without ending the test and yields a null value, so a
    // chained lookup still has something to work on. Calling num() on that value throws, because
    // its text is empty.
    const Json& operator[](const std::string& k) const {
        for (const auto& m : members)
            if (m.first == k) return m.second;
        // Static, because the caller gets a reference that has to outlive this call.
        static const Json missing{};
        ADD_FAILURE() << "no member " << k;
        return missing;
    }
    // An index past the end throws std::out_of_range, which is why the tests assert the size of an
    // array before they index it.
    const Json& operator[](size_t i) const { return items.at(i); }
    // stoll stops at the first character that is no digit, so "60.0000" would give 60. Shares are
    // therefore compared through text.
    long long num() const { return std::stoll(text); }
};

// A recursive descent parser over its own copy of the text, with one cursor that all helpers move
// forward. A helper that returns false ends the whole parse, since its callers return false at
// once; what out holds by then is partial. A Reader serves one document, as nothing sets the
// cursor back to the start.
class Reader {
public:
    explicit Reader(std::string s) : s_(std::move(s)) {}
    // The document is one value with nothing but whitespace around it. Text left over after the
    // value makes this false without a message in error.
    bool parse(Json& out) {
        if (!value(out)) return false;
        ws();
        return at_ == s_.size();
    }
    std::string error;

private:
    const std::string s_;
    // Index of the next unread byte. It may equal the size, so the code compares it with the size
    // before it reads.
    size_t at_ = 0;

    // Returns false so that a caller can record and report a failure in one statement. The
    // position is the cursor's, which is often one past the offending byte because that byte has
    // already been consumed.
    bool fail(const char* why) {
        error = std::string(why) + " at " + std::to_string(at_);
        return false;
    }
    void ws() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
    }
    bool lit(const char* w) {
        const std::string word(w);
        // compare() clips the range at the end of the text, so a document cut to "tru" compares
        // unequal and is not read past its end.
        if (s_.compare(at_, word.size(), word) != 0) return fail("bad literal");
        at_ += word.size();
        return true;
    }
    // Picks the shortest form for the code point. U+00E9 takes two bytes: 0xE9 >> 6 is 3, giving
    // C3, and 0xE9 & 63 is 0x29, giving A9. The caller has to sort out surrogates first, as they
    // would be encoded here like any other value.
    static void put_utf8(std::string& o, unsigned cp) {
        if (cp < 0x80) {
            o += static_cast<char>(cp);
        } else if (cp < 0x800) {
            o += static_cast<char>(0xC0 | cp >> 6);
            o += static_cast<char>(0x80 | (cp & 63));
        } else if (cp < 0x10000) {
            o += static_cast<char>(0xE0 | cp >> 12);
            o += static_cast<char>(0x80 | (cp >> 6 & 63));
            o += static_cast<char>(0x80 | (cp & 63));
        } else {
            o += static_cast<char>(0xF0 | cp >> 18);
            o += static_cast<char>(0x80 | (cp >> 12 & 63));
            o += static_cast<char>(0x80 | (cp >> 6 & 63));
            o += static_cast<char>(0x80 | (cp & 63));
        }
    }
    bool hex4(unsigned& v) {
        v = 0;
        // Checked once up front, so the loop can take four bytes without testing the end again.
        if (at_ + 4 > s_.size()) return fail("short \\u");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[at_++];
            // Makes room for the next four bits: the digits of dc80 build up 0xD, 0xDC, 0xDC8,
            // 0xDC80.
            v <<= 4;
            if (c >= '0' && c <= '9') v |= c - '0';
            else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
            else return fail("bad hex");
        }
        return true;
    }
    // Expects the cursor on the opening quote, which both callers have checked, and leaves it just
    // past the closing one. Decoded bytes are appended to o, so o should start out empty.
    bool string(std::string& o) {
        ++at_;
        while (true) {
            if (at_ >= s_.size()) return fail("open string");
            // Unsigned, because where char is signed a byte such as 0xC3 would be negative and
            // fall under the control byte test below.
            unsigned char c = static_cast<unsigned char>(s_[at_++]);
            if (c == '"') return true;
            // This is what makes a test fail if the writer lets a newline or an ESC through
            // unescaped.
            if (c < 0x20) return fail("raw control byte");
            if (c != '\\') {
                o += static_cast<char>(c);
                continue;
            }
            if (at_ >= s_.size()) return fail("open escape");
            char e = s_[at_++];
            switch (e) {
            case '"': o += '"'; break;
            case '\\': o += '\\'; break;
            case '/': o += '/'; break;
            case 'b': o += '\b'; break;
            case 'f': o += '\f'; break;
            case 'n': o += '\n'; break;
            case 'r': o += '\r'; break;
            case 't': o += '\t'; break;
            case 'u': {
                unsigned v = 0;
                if (!hex4(v)) return false;
                if (v >= 0xD800 && v <= 0xDBFF && s_.compare(at_, 2, "\\u") == 0) {
                    // If the second escape turns out not to be a low surrogate, the cursor returns
                    // here, and the lone high half is refused below with the position right after
                    // it.
                    size_t save = at_;
                    at_ += 2;
                    unsigned lo = 0;
                    if (!hex4(lo)) return false;
                    if (lo >= 0xDC00 && lo <= 0xDFFF) {
                        put_utf8(o, 0x10000 + ((v - 0xD800) << 10) + (lo - 0xDC00));
                        break;
                    }
                    at_ = save;
                }
                if (v >= 0xDC80 && v <= 0xDCFF)
                    o += static_cast<char>(v & 0xFF);
                else if (v >= 0xD800 && v <= 0xDFFF)
                    return fail("lone surrogate outside the byte range");
                else
                    put_utf8(o, v);
                break;
            }
            default: return fail("bad escape");
            }
        }
    }
    // Chooses the form by the first byte after whitespace and calls itself for nested values. It
    // adds to out without clearing it, so out must be a fresh Json.
    bool value(Json& out) {
        ws();
        if (at_ >= s_.size()) return fail("end");
        char c = s_[at_];
        if (c == '{') {
            out.kind = Json::Object;
            ++at_;
            ws();
            // The empty object is settled before the loop, so the loop can insist on a key each
            // time round. That is also how a comma right before the closing brace gets refused.
            if (at_ < s_.size() && s_[at_] == '}') return ++at_, true;
            while (true) {
                ws();
                if (at_ >= s_.size() || s_[at_] != '"') return fail("want key");
                std::string k;
                if (!string(k)) return false;
                ws();
                if (at_ >= s_.size() || s_[at_++] != ':') return fail("want :");
                Json v;
                if (!value(v)) return false;
                out.members.emplace_back(k, std::move(v));
                ws();
                if (at_ < s_.size() && s_[at_] == ',') { ++at_; continue; }
                if (at_ < s_.size() && s_[at_] == '}') return ++at_, true;
                return fail("want , or }");
            }
        }
        if (c == '[') {
            out.kind = Json::Array;
            ++at_;
            ws();
            if (at_ < s_.size() && s_[at_] == ']') return ++at_, true;
            while (true) {
                Json v;
                if (!value(v)) return false;
                out.items.push_back(std::move(v));
                ws();
                // After a comma another value must follow; in "[1,]" the bracket reaches the
                // number branch and fails as a bad value.
                if (at_ < s_.size() && s_[at_] == ',') { ++at_; continue; }
                if (at_ < s_.size() && s_[at_] == ']') return ++at_, true;
                return fail("want , or ]");
            }
        }
        if (c == '"') {
            out.kind = Json::String;
            return string(out.text);
        }
        if (c == 't') { out.kind = Json::Bool; out.b = true; return lit("true"); }
        if (c == 'f') { out.kind = Json::Bool; return lit("false"); }
        if (c == 'n') return lit("null");
        // -?(0|[1-9][0-9]*)(\.[0-9]+)?
        size_t start = at_;
        if (s_[at_] == '-') ++at_;
        if (at_ >= s_.size() || s_[at_] < '0' || s_[at_] > '9') return fail("bad value");
        // A leading zero ends the integer part, so "01" reads as 0 and the 1 left behind fails in
        // whatever comes next.
        if (s_[at_] == '0') ++at_;
        else while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
        if (at_ < s_.size() && s_[at_] == '.') {
            ++at_;
            if (at_ >= s_.size() || s_[at_] < '0' || s_[at_] > '9') return fail("bad fraction");
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
        }
        out.kind = Json::Number;
        // Kept as written, so that a test can tell "60.0000" from "60".
        out.text = s_.substr(start, at_ - start);
        return true;
    }
};

// Runs the writer with its last argument left at the default. The size is passed along, so a NUL
// inside the bytes does not end the string.
std::string as_json(const std::string& bytes) {
    std::string out;
    json_append_string(out, bytes.data(), bytes.size());
    return out;
}

TEST(ReportJson, StringEscapes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"git status", "\"git status\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {std::string("\x00\x01\t\n\x1b\x7f", 6), "\"\\u0000\\u0001\\u0009\\u000a\\u001b\\u007f\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"\xC2\x85", "\"\xC2\x85\""},                 // U+0085 is valid UTF-8
        {"\xFF", "\"\\udcff\""},                      // never valid
        {"\x80x", "\"\\udc80x\""},                    // a lone continuation byte
        {"\xC3", "\"\\udcc3\""},                      // cut short at the end
        {"\xC3(", "\"\\udcc3(\""},                    // cut short by ASCII
        {"\xC0\xAF", "\"\\udcc0\\udcaf\""},           // overlong '/'
        {"\xE0\x80\xAF", "\"\\udce0\\udc80\\udcaf\""},  // overlong
        {"\xED\xA0\x80", "\"\\udced\\udca0\\udc80\""},  // an encoded surrogate
        {"\xF4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},  // past U+10FFFF
        {"\xE2\x82", "\"\\udce2\\udc82\""},
    };
    for (const Case& c : cases) EXPECT_EQ(as_json(c.in), c.out);
}

// For a terminal the code points it would obey are escaped too; the string
// a reader gets is the same.
TEST(ReportJson, ForATerminalItsControlsAreEscaped) {
    // Some literals are split because a hex escape swallows every hex digit after it: "\x9b2J"
    // would be read as the escape \x9b2. The fourth row holds neighbours of the escaped code
    // points, which stay raw.
    const struct {
        std::string in, out;
    } cases[] = {
        {"\xc2\x9b" "2J", "\"\\u009b2J\""},
        {"a\xe2\x80\xae" "b", "\"a\\u202eb\""},
        {"\xe2\x81\xa6\xe2\x80\x8f\xd8\x9c", "\"\\u2066\\u200f\\u061c\""},
        {"\xc2\xa0\xe2\x80\xa9\xc3\xa9", "\"\xc2\xa0\xe2\x80\xa9\xc3\xa9\""},
        {"\x1b]0;t\x07", "\"\\u001b]0;t\\u0007\""},
    };
    for (const auto& c : cases) {
        std::string out;
        // The final true asks for the terminal form. Its exact text is compared first, then read
        // back to the input.
        json_append_string(out, c.in.data(), c.in.size(), true);
        EXPECT_EQ(out, c.out);
        Json v;
        Reader r(out);
        ASSERT_TRUE(r.parse(v)) << r.error;
        EXPECT_EQ(v.text, c.in);
    }
}

TEST(ReportJson, EveryByteStringRoundTrips) {
    // Every single byte and every pair of bytes: the reader gets them back.
    for (int a = 0; a < 256; ++a) {
        // b starts at -1, meaning no second byte, so each a gives one single byte and 256 pairs,
        // 65792 strings in all.
        for (int b = -1; b < 256; ++b) {
            std::string bytes(1, static_cast<char>(a));
            if (b >= 0) bytes += static_cast<char>(b);
            Json v;
            Reader r(as_json(bytes));
            ASSERT_TRUE(r.parse(v)) << r.error;
            ASSERT_EQ(v.text, bytes) << a << " " << b;
        }
    }
}

// The figures have to agree with each other: the keys add up to 6 + 3 + 1 = 10, which is the total
// of 12 less 2 ignored, and the hours, weekdays and days each add up to the 9 commands with a
// time. A first and last of 0 stand for a key without times.
Analysis sample() {
    Analysis d;
    // The second name holds a byte that is not UTF-8, to show that file names go through the same
    // escaping as keys.
    d.query.files = {"/home/u/.bash_history", "h\xFFst"};
    d.keys = {{"git status", 6, utc(2026, 12, 14, 9), utc(2026, 12, 21, 23, 30)},
              {"ls \xE9t\xC3\xA9", 3, 0, 0},
              {"a,\"b\"\x1b", 1, utc(2026, 12, 20, 12), utc(2026, 12, 20, 12)}};
    d.total = 12;
    d.with_ts = 9;
    d.untimed_left_out = 4;
    d.ignored = 2;
    d.outside_window = 5;
    d.hours[9] = 5;
    d.hours[23] = 4;
    d.weekdays[0] = 7;
    d.weekdays[6] = 2;
    d.days = {{days_from_civil(2026, 12, 14), 5}, {days_from_civil(2026, 12, 21), 4}};
    return d;
}

TEST(ReportJson, DocumentReadsBack) {
    const FakeZone zone(3600);
    TimeWindow w;
    w.has_since = true;
    // 23:00 UTC on the 13th is midnight of the 14th in a zone 3600 seconds ahead, the local time
    // expected below.
    w.since = utc(2026, 12, 13, 23);
    const std::string doc = report_json(sample(), w, zone);
    Json v;
    Reader r(doc);
    ASSERT_TRUE(r.parse(v)) << r.error << "\n" << doc;
    EXPECT_EQ(v["version"].num(), 1);
    ASSERT_EQ(v["files"].items.size(), 2u);
    EXPECT_EQ(v["files"][1].text, "h\xFFst");
    const Json& t = v["totals"];
    EXPECT_EQ(t["commands"].num(), 12);
    EXPECT_EQ(t["with_time"].num(), 9);
    EXPECT_EQ(t["without_time_left_out"].num(), 4);
    EXPECT_EQ(t["ignored"].num(), 2);
    // 12 commands less the 2 ignored. Shares are taken of this number, so 6 runs make 60%, not
    // 50%.
    EXPECT_EQ(t["counted"].num(), 10);
    EXPECT_EQ(t["keys"].num(), 3);
    // 12 in the window, 4 without a time and 5 outside it.
    EXPECT_EQ(t["read"].num(), 21);  // inside, untimed and outside the window
    EXPECT_EQ(v["window"]["since"].num(), w.since);
    // has_until was left unset, and an open bound is written as null, not as 0.
    EXPECT_EQ(v["window"]["until"].kind, Json::Null);
    EXPECT_EQ(v["window"]["since_local"].text, "2026-12-14 00:00");

    const Json& table = v["table"];
    ASSERT_EQ(table.items.size(), 3u);
    EXPECT_EQ(table[0]["key"].text, "git status");
    EXPECT_EQ(table[0]["count"].num(), 6);
    EXPECT_EQ(table[0]["share"].text, "60.0000");
    EXPECT_EQ(table[0]["first_date"].text, "2026-12-14");
    EXPECT_EQ(table[0]["last_date"].text, "2026-12-22");  // 23:30 UTC is past midnight at +01:00
    EXPECT_EQ(table[1]["key"].text, "ls \xE9t\xC3\xA9");
    EXPECT_EQ(table[1]["share"].text, "30.0000");
    EXPECT_EQ(table[1]["first"].kind, Json::Null);
    EXPECT_EQ(table[1]["last_date"].kind, Json::Null);
    EXPECT_EQ(table[2]["key"].text, "a,\"b\"\x1b");
    EXPECT_EQ(table[2]["share"].text, "10.0000");

    ASSERT_EQ(v["hours"].items.size(), 24u);
    EXPECT_EQ(v["hours"][9].num(), 5);
    EXPECT_EQ(v["hours"][23].num(), 4);
    ASSERT_EQ(v["weekdays"].items.size(), 7u);
    EXPECT_EQ(v["weekdays"][0].num(), 7);
    EXPECT_EQ(v["weekdays"][6].num(), 2);
    ASSERT_EQ(v["days"].items.size(), 2u);
    EXPECT_EQ(v["days"][1]["date"].text, "2026-12-21");
    EXPECT_EQ(v["days"][1]["count"].num(), 4);
}

// Shares carry four decimals, so that a table of many small keys still sums
// to 100% within 0.01%; an explicit -n lists only the top rows.
TEST(ReportJson, SharesAreExactAndTopLimitsTheTable) {
    // 1 in 2000001 is just under 0.00005%, so it still rounds down to zero, while 2 in 3 rounds
    // up. A whole of 0 gives a zero share.
    const struct {
        long long part, whole;
        const char* share;
    } cases[] = {{1, 3, "33.3333"}, {2, 3, "66.6667"}, {1, 300050, "0.0003"}, {1, 2000001, "0.0000"},
                 {300050, 300050, "100.0000"}, {5, 0, "0.0000"}, {1, 8, "12.5000"}};
    for (const auto& c : cases) {
        std::string s;
        append_share_exact(s, c.part, c.whole);
        EXPECT_EQ(s, c.share) << c.part << "/" << c.whole;
    }

    // 7 keys of 1 in 7: one decimal summed to 100.1%, four to 100.0001%.
    Analysis d;
    for (int i = 0; i < 7; ++i) d.keys.push_back({std::string(1, static_cast<char>('a' + i)), 1, 0, 0});
    d.total = 7;
    const FakeZone zone(0);
    // -1 stands for no -n given. Then query.top is still set to 2, to prove that the table ignores
    // it unless top_given is true; 99 asks for more rows than there are.
    for (int top : {-1, 0, 3, 99}) {
        d.query.top_given = top >= 0;
        d.query.top = top < 0 ? 2 : top;
        Json v;
        Reader r(report_json(d, TimeWindow{}, zone));
        ASSERT_TRUE(r.parse(v)) << r.error;
        const size_t want = top < 0 ? 7u : std::min<size_t>(static_cast<size_t>(top), 7u);
        ASSERT_EQ(v["table"].items.size(), want) << top;
        // The total counts all keys, however few rows the table lists.
        EXPECT_EQ(v["totals"]["keys"].num(), 7);
        double sum = 0;
        for (const Json& row : v["table"].items) sum += std::stod(row["share"].text);
        // Seven shares of 14.2857 add up to 99.9999, inside the tolerance. A table cut short by -n
        // has no reason to reach 100.
        if (top < 0) EXPECT_NEAR(sum, 100.0, 0.001);
    }
}

TEST(ReportJson, EmptyReport) {
    const FakeZone zone(0);
    Analysis d;
    const std::string doc = report_json(d, TimeWindow{}, zone);
    Json v;
    Reader r(doc);
    ASSERT_TRUE(r.parse(v)) << r.error << "\n" << doc;
    EXPECT_EQ(v["window"].kind, Json::Null);
    EXPECT_TRUE(v["table"].items.empty());
    EXPECT_TRUE(v["days"].items.empty());
    // A null would pass the emptiness checks too, so the kind is compared as well.
    EXPECT_EQ(v["table"].kind, Json::Array);
    EXPECT_EQ(v["totals"]["commands"].num(), 0);
}

// The streamed document is the whole one cut at row ends; a sink that
// fails stops the writer at that piece.
TEST(ReportJson, StreamedInPiecesOfTheWholeDocument) {
    Analysis d;
    // Enough rows to need several pieces. Odd keys carry times and even ones have 0, so rows with
    // and without dates both occur.
    for (int i = 0; i < 5000; ++i)
        d.keys.push_back({"key" + std::to_string(i), 5000 - i, i % 2 ? 1700000000LL + i : 0, i % 2 ? 1700086400LL + i : 0});
    for (long long day = 19000; day < 22000; ++day) d.days.emplace(day, 1);
    d.total = 20000;
    const FakeZone zone(0);
    std::vector<std::string> pieces;
    ASSERT_TRUE(write_report_json(d, TimeWindow{}, zone, false, [&](const char* p, size_t n) {
        pieces.emplace_back(p, n);
        return true;
    }));
    ASSERT_GT(pieces.size(), 4u);
    std::string all;
    for (size_t i = 0; i < pieces.size(); ++i) {
        all += pieces[i];
        // A piece before the last must end with a row's closing brace, so no cut falls inside a
        // row. The last one ends with the document instead.
        if (i + 1 < pieces.size()) EXPECT_EQ(pieces[i].back(), '}') << i;
    }
    EXPECT_EQ(all, report_json(d, TimeWindow{}, zone));

    int calls = 0;
    // The sink accepts the first piece and refuses the second. A count that stays at 2 shows that
    // the writer did not call it again.
    EXPECT_FALSE(write_report_json(d, TimeWindow{}, zone, false, [&](const char*, size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

}  // namespace

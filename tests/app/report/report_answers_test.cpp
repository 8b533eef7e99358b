// The answers' writers: text, JSON and CSV carry the same figures, and a
// plain report's JSON gains no field.
#include <gtest/gtest.h>

#include <string>

#include "analyse.h"
#include "report_answers.h"
#include "report_csv.h"
#include "report_fake_zone.h"
#include "report_json.h"
#include "report_text.h"

namespace {

// Feeds small shell histories to analyse_text and checks that the text, JSON and CSV writers turn
// the resulting figures into the same numbers. The substring helper lets a test pin one row or
// field without fixing the whole output. Most expected strings are built from the Analysis itself,
// while a few literal totals tie them back to the input. The last two tests call the duration
// formatters directly, at the values where their units change.
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(ReportAnswers, TextJsonAndCsvAgree) {
    std::string text;
    long long t = utc(2026, 5, 4, 9);
    const int elapsed[] = {12, 3725, 61, 0, 9};
    const char* const cmds[] = {"make", "make", "cargo build", "ls", "cargo build --release"};
    // Each line has zsh's extended form, ": start:elapsed;command". The starts lie 600 s apart, so
    // a day's five commands begin between 09:00 and 09:40 UTC.
    for (int day = 0; day < 3; ++day)
        for (int i = 0; i < 5; ++i) {
            text += ": " + std::to_string(t + day * 86400 + i * 600) + ":" + std::to_string(elapsed[i]) + ";" + cmds[i] + "\n";
        }
    Query q;
    q.files = {"h"};
    q.shell = Shell::kZsh;
    q.answers.durations = q.answers.sessions = true;
    const Analysis a = analyse_text(q, text.data(), text.size());
    // The analysis tells days by the system's zone: the writers are given it too.
    const LocalZone& zone = system_zone();
    const std::string txt = durations_text(a, zone) + sessions_text(a, zone);
    const std::string json = answers_json_fields(a, zone);
    const std::string dcsv = durations_csv(a), scsv = sessions_csv(a, zone);
    // "cargo build" and "cargo build --release" fall under one key, which makes three with make
    // and ls.
    ASSERT_EQ(a.durations.keys.size(), 3u);
    // zsh's whole seconds: the text's clock form, JSON's and CSV's seconds.
    const auto s = [](long long ns) { return std::to_string(ns / 1000000000LL); };
    for (const KeyDuration& k : a.durations.keys) {
        SCOPED_TRACE(k.key);
        // Totals are held in nanoseconds but duration_text takes whole seconds, hence the
        // division.
        EXPECT_TRUE(has(txt, duration_text(k.total / 1000000000LL) + " ")) << txt;
        EXPECT_TRUE(has(txt, "  " + k.key + "\n"));
        EXPECT_TRUE(has(json, "{\"key\": \"" + k.key + "\", \"runs\": " + std::to_string(k.runs) + ", \"total\": " +
                                  s(k.total) + ", \"median\": " + s(k.median) + ", \"longest\": " + s(k.longest) + "}"));
        EXPECT_TRUE(has(dcsv, k.key + "," + std::to_string(k.runs) + "," + s(k.total) + "," + s(k.median) + "," +
                                  s(k.longest) + "\r\n"));
    }
    EXPECT_EQ(a.durations.keys[0].key, "make");
    // make ran 12 + 3725 = 3737 s on each of three days: 11211 s, the 3h06m51s looked for in the
    // text.
    EXPECT_EQ(a.durations.keys[0].total, 3 * (12 + 3725) * 1000000000LL);
    EXPECT_TRUE(has(txt, "3h06m51s"));
    ASSERT_EQ(a.sessions.days.size(), 3u);
    for (const SessionDay& d : a.sessions.days) {
        const std::string date = format_day(d.day);
        SCOPED_TRACE(date);
        // Active time spans first start to last start, 4 * 600 = 2400 s; the last command's own 9
        // s are not added.
        EXPECT_EQ(d.active, 2400);
        // Skipping 11 characters drops the date and the space after it and leaves HH:MM.
        const std::string from = format_local_minute(zone, d.first).substr(11), to = format_local_minute(zone, d.last).substr(11);
        EXPECT_TRUE(has(txt, date + " " + weekday_name(weekday_of_day(d.day)) + "  " + from + " .. " + to +
                                 "  active    40m00s      5 commands"));
        EXPECT_TRUE(has(json, "{\"date\": \"" + date + "\", \"first\": " + std::to_string(d.first) + ", \"last\": " +
                                  std::to_string(d.last) + ", \"commands\": 5, \"active\": 2400}"));
        EXPECT_TRUE(has(scsv, date + "," + from + "," + to + ",5,2400\r\n"));
    }
    EXPECT_TRUE(has(txt, "3 sessions, 15 timed commands, 5.0 commands per session, active 2h00m00s"));
    EXPECT_TRUE(has(json, "\"sessions\": 3, \"commands\": 15, \"active\": 7200"));
}

TEST(ReportAnswers, PlainJsonUnchangedAndLowerBoundField) {
    Query q;
    q.files = {"h"};
    const std::string bash = "ls\nls\n";
    const Analysis plain = analyse_text(q, bash.data(), bash.size());
    // With no answer requested the fields are an empty string, so a plain report's JSON stays as
    // it was.
    EXPECT_EQ(answers_json_fields(plain, FakeZone(0)), "");
    q.shell = Shell::kFish;
    const std::string fish = "- cmd: ls\n  when: 1700000000\n";
    const Analysis f = analyse_text(q, fish.data(), fish.size());
    const std::string json = report_json(f, q.window, FakeZone(0));
    EXPECT_TRUE(has(json, "],\n\"lower_bound\": \"counts are lower bounds: fish keeps one copy of each command line\"}\n"));
    EXPECT_TRUE(has(text_report(f, TextForm{}), "(1 with timestamps)\ncounts are lower bounds: fish keeps one copy"));
}

// Minutes and seconds get two digits once a larger unit stands before them. Hours never roll over
// into days (90061 s is 25h01m01s), and a negative length reads as 0s.
TEST(ReportAnswers, DurationWords) {
    EXPECT_EQ(duration_text(0), "0s");
    EXPECT_EQ(duration_text(59), "59s");
    EXPECT_EQ(duration_text(61), "1m01s");
    EXPECT_EQ(duration_text(3600), "1h00m00s");
    EXPECT_EQ(duration_text(90061), "25h01m01s");
    EXPECT_EQ(duration_text(-4), "0s");
}

// Fractions are cut, not rounded: 999999999 ns stays 999ms and 59.99 s gives 59.9s. From one
// minute up the fraction is dropped, so 60.5 s reads 1m00s.
TEST(ReportAnswers, RunText) {
    const struct {
        long long ns;
        const char* text;
    } cases[] = {{0, "0s"}, {999999999, "999ms"}, {1000000000, "1s"}, {1500000000, "1.5s"},
                 {59990000000LL, "59.9s"}, {60000000000LL, "1m00s"}, {60500000000LL, "1m00s"},
                 {3599000000000LL, "59m59s"}, {90061000000000LL, "25h01m01s"}};
    for (const auto& c : cases) EXPECT_EQ(run_text(c.ns), c.text) << c.ns;
}

}  // namespace

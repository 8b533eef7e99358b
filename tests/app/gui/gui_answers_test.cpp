// The window's answers: which are offered for a scan's sources, the
// columns a width has room for, and each answer's report held against the
// console's own text for the options that ask the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "analyse.h"
#include "gui_answers.h"
#include "logic.h"
#include "vxtest.h"

namespace {

using A = GuiAnswer;

TEST(GuiAnswers, OfferedByTheFieldsTheSourcesHave) {
    struct Case {
        const char* what;
        GuiSourceFields fields;
        GuiAnswer current;
        std::vector<GuiAnswer> want;
    } cases[] = {
        {"a plain file", {0, 0, 0}, A::kTop, {A::kTop, A::kDurations, A::kSessions, A::kCalendar, A::kDoctor}},
        {"exit status only", {3, 0, 0}, A::kTop,
         {A::kTop, A::kDurations, A::kSessions, A::kCalendar, A::kFailures, A::kDoctor}},
        {"a database", {3, 2, 1}, A::kDoctor,
         {A::kTop, A::kDurations, A::kSessions, A::kCalendar, A::kFailures, A::kDirs, A::kHosts, A::kDoctor}},
        // The pick stays, so the console's word that the field is absent shows.
        {"hosts picked, then a plain file", {0, 0, 0}, A::kHosts,
         {A::kTop, A::kDurations, A::kSessions, A::kCalendar, A::kHosts, A::kDoctor}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gui_answers_offered(c.fields, c.current), c.want);
    }
    for (GuiAnswer a :
         {A::kTop, A::kDurations, A::kSessions, A::kCalendar, A::kFailures, A::kDirs, A::kHosts, A::kDoctor}) {
        GuiAnswer back = A::kTop;
        EXPECT_TRUE(gui_answer_by_name(gui_answer_name(a), back));
        EXPECT_EQ(back, a);
    }
    GuiAnswer none = A::kDoctor;
    EXPECT_FALSE(gui_answer_by_name("Top commands", none));
    EXPECT_EQ(none, A::kDoctor);
}

TEST(GuiAnswers, ColumnsComeWithTheWidth) {
    struct Case {
        int width;
        double scale;
        long long with_ts;
        bool share, first_last;
    } cases[] = {
        {760, 1.0, 10, false, false},   {1023, 1.0, 10, false, false}, {1024, 1.0, 10, true, true},
        {1920, 1.0, 0, true, false},    {1920, 2.0, 10, false, false}, {2048, 2.0, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.scale));
        const TableColumns t = gui_report_columns(c.width, c.scale, c.with_ts);
        EXPECT_EQ(t.share, c.share);
        EXPECT_EQ(t.first_last, c.first_last);
    }
}

// The query the window builds for its choices, answered, against the
// console run with the options gui_answer_args names for them.
struct Choice {
    const char* what;
    GuiAnswer answer;
    std::string ignore;
    bool smart;
    TableColumns columns;
};

void expect_console_text(const std::string& file, const Choice& c) {
    SCOPED_TRACE(c.what);
    Query q;
    q.files.push_back(file);
    q.now = static_cast<long long>(std::time(nullptr));
    const std::string ignore = c.ignore;
    q.ignore = ignore_from(ignore.empty() ? nullptr : &ignore, nullptr);
    if (c.smart) q.answers.keys = KeyRule::kSmart;
    gui_answer_ask(c.answer, q);
    q.answers.first_last = true;
    Analysis a = analyse(q);
    std::vector<std::string> args = gui_answer_args(c.ignore, c.smart, c.answer, c.columns);
    args.insert(args.end(), {"--", file});
    const Result want = logic_run(args);
    if (!a.answered()) {
        // Refused alike: the window shows the console's message.
        EXPECT_EQ(want.rc, 1);
        EXPECT_EQ(a.errors, want.errors);
        return;
    }
    ASSERT_EQ(want.rc, 0);
    std::vector<TextSpan> counts;
    EXPECT_EQ(gui_report_text(a, c.answer, c.columns, &counts), want.out);
}

TEST(GuiAnswers, EachAnswerIsTheConsolesText) {
    vxtest::TempDir dir;
    // zsh with elapsed times: durations, sessions, smart keys' prefixes.
    const std::string zsh = dir.write(
        "zsh_history",
        ": 1767000000:12;sudo -u root make\n: 1767000100:3;make\n: 1767000200:0;git -C x status\n"
        ": 1767009000:40;env A=1 ls\n: 1767009100:1;ls\n: 1767100000:2;cd /tmp\n");
    TableColumns wide;
    wide.share = wide.first_last = true;
    TableColumns share_only;
    share_only.share = true;
    const Choice choices[] = {
        {"top", A::kTop, "", false, {}},
        {"top, wide", A::kTop, "", false, wide},
        {"top, ignored prefix and a key", A::kTop, " git*, cd ", false, share_only},
        {"smart keys", A::kTop, "", true, wide},
        {"durations", A::kDurations, "", false, {}},
        {"sessions, smart", A::kSessions, "ls", true, wide},
        {"weekdays and the calendar's streaks", A::kCalendar, "", false, wide},
        {"doctor", A::kDoctor, "", false, wide},
        // A plain file has none of the fields: the console says so.
        {"failures of a file", A::kFailures, "", false, {}},
        {"hosts of a file", A::kHosts, "", false, {}},
    };
    for (const Choice& c : choices) expect_console_text(zsh, c);
}

#ifndef _WIN32
// A database with exit status, directories and hosts, made by Python's
// sqlite3 in atuin's schema.
TEST(GuiAnswers, DatabaseAnswersAreTheConsolesText) {
    vxtest::TempDir dir;
    const std::string db = dir.path() + "/history.db";
    const std::string script = dir.write("make.py", R"PY(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("""create table history (id text primary key, timestamp integer not null,
    duration integer not null, exit integer not null, command text not null, cwd text not null,
    session text not null, hostname text not null, deleted_at integer, unique(timestamp, cwd, command))""")
rows = [("1", 1767000000, 10**9, 0, "make", "/src", "s", "alpha:a", None),
        ("2", 1767000100, 2 * 10**9, 2, "make", "/src", "s", "alpha:a", None),
        ("3", 1767000200, 5 * 10**8, 0, "ls -la", "/", "s", "beta:a", None),
        ("4", 1767000300, 10**9, 1, "git push", "/src", "s", "beta:a", None)]
db.executemany("insert into history values (?,?,?,?,?,?,?,?,?)", [(r[0], r[1] * 10**9) + r[2:] for r in rows])
db.commit()
)PY");
    if (std::system(("python3 " + script + " " + db + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3's sqlite3 is missing";
    TableColumns wide;
    wide.share = wide.first_last = true;
    // A scan for the top commands reads the fields that offer the rest.
    Query q;
    q.files.push_back(db);
    gui_answer_ask(A::kTop, q);
    const GuiSourceFields f = gui_source_fields(analyse(q));
    EXPECT_EQ(f.with_exit, 4);
    EXPECT_EQ(f.with_cwd, 4);
    EXPECT_EQ(f.with_host, 4);
    const Choice choices[] = {
        {"top: the fields read, not written", A::kTop, "", false, wide},
        {"failures", A::kFailures, "", false, wide},
        {"directories", A::kDirs, "", false, {}},
        {"hosts, ignored", A::kHosts, "ls", false, {}},
        {"durations", A::kDurations, "", false, {}},
        // The records keep no smart key rule: refused by both faces.
        {"smart keys of a database", A::kTop, "", true, {}},
    };
    for (const Choice& c : choices) expect_console_text(db, c);
}
#endif

}  // namespace

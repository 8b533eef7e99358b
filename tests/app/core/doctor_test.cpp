// The doctor's findings, each from the signature a shell setting leaves,
// and the lower-bound line of deduplicated histories.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analyse.h"
#include "doctor.h"

namespace {

// With kAuto the shell is worked out from the text; any other value forces that reading, which is
// how the tests below have a file read by the wrong shell's rules.
Analysis doctor_of(const std::string& text, Shell shell = Shell::kAuto, const char* name = "h") {
    Query q;
    q.files = {name};
    q.shell = shell;
    q.answers.doctor = true;
    return analyse_text(q, text.data(), text.size());
}

// A set drops order and duplicates, so the cases compare which findings came up and not how they
// are listed. The at(0) throws if the analysis holds no doctor entry.
std::set<std::string> codes(const Analysis& a) {
    std::set<std::string> s;
    for (const DoctorFinding& f : a.doctor.at(0).findings) s.insert(f.code);
    return s;
}

// n distinct commands, each on its own line, with an optional prefix per line.
std::string distinct(int n, const std::string& before = "") {
    // Numbering starts at 0 in every call, so joining two results repeats commands: distinct(300)
    // + distinct(1) ends with a second cmd0.
    std::string s;
    for (int i = 0; i < n; ++i) s += before + "cmd" + std::to_string(i) + "\n";
    return s;
}

// The pattern is git status, ls, ls, so the text has repeats both side by side and further apart,
// and shows no sign of deduplication at any length.
std::string repeated(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i % 3 ? "ls\n" : "git status\n";
    return s;
}

TEST(Doctor, FindingsBySignature) {
    std::string bash_timed;
    // Ten stamps, 1700000000 to 1700000009, each with two command lines. The text opens with a
    // stamp and is wanted without findings; the same text with two bare lines in front is wanted
    // as partly timed.
    for (int i = 0; i < 10; ++i) bash_timed += "#170000000" + std::to_string(i) + "\nls\nls\n";
    // One entry with a non-zero elapsed time is enough to clear the finding, so zsh_some is
    // zsh_zero plus a single 7-second run.
    std::string zsh_zero, zsh_some;
    for (int i = 0; i < 10; ++i) zsh_zero += ": 1700000000:0;ls\n";
    zsh_some = zsh_zero + ": 1700000100:7;make\n";
    // The 120 lines repeat two commands but never twice in a row, which separates the ignoredups
    // signature from the erasedups one, where no command comes back at all.
    std::string no_adjacent;
    for (int i = 0; i < 60; ++i) no_adjacent += "ls\ncd\n";
    // The length is passed because the text holds a NUL, at which a plain C string would end.
    std::string damaged("ls\n\0junk\nls\r\n", 14);
    struct Case {
        const char* what;
        std::string text;
        Shell shell;
        std::set<std::string> want;
    };
    // The sets must match exactly, so a new finding that fires on one of these texts has to be
    // added to its row. Several rows force a shell on another shell's format to bring out
    // foreign-lines. The row of 50 distinct commands shows that a short file without repeats is
    // not called deduplicated, while a single fish record is.
    const Case cases[] = {
        {"plain bash, repeats", repeated(30), Shell::kAuto, {"no-times"}},
        {"bash with times", bash_timed, Shell::kAuto, {}},
        {"times turned on later", "ls\nls\n" + bash_timed, Shell::kAuto, {"partly-timed"}},
        {"erasedups", distinct(250), Shell::kAuto, {"no-times", "deduplicated"}},
        {"too few to tell", distinct(50), Shell::kAuto, {"no-times"}},
        {"ignoredups", no_adjacent, Shell::kAuto, {"no-times", "no-adjacent-repeats"}},
        {"HISTFILESIZE reached", repeated(500), Shell::kAuto, {"no-times", "truncated"}},
        {"zsh elapsed all zero", zsh_zero, Shell::kZsh, {"elapsed-zero"}},
        {"zsh real elapsed", zsh_some, Shell::kZsh, {}},
        {"zsh elapsed over a year", ": 1700000000:99999999;ls\n", Shell::kZsh, {"elapsed-huge"}},
        {"fish", "- cmd: ls\n  when: 1700000000\n", Shell::kFish, {"deduplicated"}},
        {"bash stamps read as zsh", "#1700000000\nls\nls\n", Shell::kZsh, {"no-times", "foreign-lines"}},
        {"fish records read as bash", "- cmd: ls\n  when: 1700000000\n", Shell::kBash,
         {"no-times", "foreign-lines"}},
        {"zsh lines read as bash", ": 1700000000:0;ls\n", Shell::kBash, {"no-times", "foreign-lines"}},
        {"metafied read as bash", "echo \x83\x61\n", Shell::kBash, {"no-times", "metafied"}},
        {"CRLF, NUL", damaged, Shell::kBash, {"no-times", "crlf", "binary"}},
        {"BOM", "\xEF\xBB\xBFls\nls\n", Shell::kBash, {"no-times", "bom"}},
        {"empty", "", Shell::kBash, {"empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Analysis a = doctor_of(c.text, c.shell);
        ASSERT_EQ(a.doctor.size(), 1u);
        EXPECT_EQ(codes(a), c.want);
        for (const DoctorFinding& f : a.doctor[0].findings) EXPECT_FALSE(f.text.empty());
    }
}

TEST(Doctor, FixesNameTheSetting) {
    // The "(none)" text holds none of the settings looked for, so a finding that is missing
    // altogether fails the check just as a wrong fix does.
    auto fix_of = [](const Analysis& a, const std::string& code) {
        for (const DoctorFinding& f : a.doctor.at(0).findings)
            if (f.code == code) return f.fix;
        return std::string("(none)");
    };
    // One finding code has a different fix per shell, so the same two untimed lines are read once
    // as bash and once as zsh; the deduplicated checks below do likewise.
    EXPECT_NE(fix_of(doctor_of("ls\nls\n", Shell::kBash), "no-times").find("HISTTIMEFORMAT='%F %T '"), std::string::npos);
    EXPECT_NE(fix_of(doctor_of("ls\nls\n", Shell::kZsh), "no-times").find("setopt EXTENDED_HISTORY INC_APPEND_HISTORY_TIME"),
              std::string::npos);
    EXPECT_NE(fix_of(doctor_of(repeated(1000)), "truncated").find("HISTFILESIZE"), std::string::npos);
    EXPECT_NE(fix_of(doctor_of(distinct(300), Shell::kZsh), "deduplicated").find("HIST_IGNORE_ALL_DUPS"),
              std::string::npos);
    EXPECT_NE(fix_of(doctor_of(distinct(300)), "deduplicated").find("erasedups"), std::string::npos);
}

TEST(Doctor, FormatAndTimes) {
    const Analysis a = doctor_of("ls\n#1700000000\nls\n#1700086400\nls\nls\nls\n");
    const DoctorFile& f = a.doctor.at(0);
    EXPECT_EQ(f.shell, Shell::kBash);
    EXPECT_EQ(f.reason, "it has bash's '#epoch' timestamp lines");
    EXPECT_EQ(f.entries, 5);
    EXPECT_EQ(f.timed, 2);
    EXPECT_EQ(f.first_time, 1700000000);
    EXPECT_EQ(f.last_time, 1700086400);
    EXPECT_EQ(f.longest_untimed, 2);
    EXPECT_EQ(f.longest_untimed_line, 6);
    // A shell that was asked for is the reason given, whatever the text looks like.
    EXPECT_EQ(doctor_of("ls\n", Shell::kZsh).doctor[0].reason, "--shell asked for it");
}

TEST(LowerBound, FishAndDeduplicatedFiles) {
    Query q;
    q.files = {"h"};
    // The lambda holds q by reference, so setting q.answers.sessions further down changes the path
    // that later calls take. The doctor answer is not asked for here: the line belongs to the
    // plain analysis.
    auto bound = [&](const std::string& text, Shell shell) {
        q.shell = shell;
        return analyse_text(q, text.data(), text.size()).lower_bound;
    };
    EXPECT_EQ(bound("- cmd: ls\n  when: 1\n", Shell::kFish), "counts are lower bounds: fish keeps one copy of each command line");
    EXPECT_EQ(bound("", Shell::kFish), "");
    EXPECT_EQ(bound(repeated(300), Shell::kBash), "");
    // A bash file needs enough entries before the absence of repeats means anything: 199 distinct
    // commands give no line, 300 do.
    EXPECT_EQ(bound(distinct(199), Shell::kBash), "");
    EXPECT_EQ(bound(distinct(300), Shell::kBash), "counts are lower bounds: this history keeps one copy of each command line");
    // A repeat past the first entries, which are looked at first, still counts.
    EXPECT_EQ(bound(distinct(300) + distinct(1), Shell::kBash), "");
    EXPECT_EQ(bound(distinct(300, ": 1700000000:0;") + distinct(1, ": 1700000000:0;"), Shell::kZsh), "");
    q.answers.sessions = true;  // the entry reader's path says the same
    EXPECT_EQ(bound(distinct(300), Shell::kBash), "counts are lower bounds: this history keeps one copy of each command line");
    EXPECT_EQ(bound(distinct(300, ": 1700000000:0;"), Shell::kZsh),
              "counts are lower bounds: this history keeps one copy of each command line");
}

}  // namespace

// The entry answers of a file read in pieces by several threads are those
// of one reading, in every format and for every answer.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "entry_answers.h"
#include "report_aliases.h"
#include "report_answers.h"
#include "report_compare.h"
#include "report_fake_zone.h"

namespace {

// Everything the answers hold goes into one string, so two readings can be compared at once and
// piece_bytes is the one thing that differs between them. The order matters: scan_memory gathers,
// and finish then fills the Analysis that is printed.
std::string answers_of(const Query& q, const std::string& text, size_t piece_bytes) {
    std::unique_ptr<Stats> st(new Stats);
    EntryAnswers e(q, piece_bytes);
    ScanFacts facts;
    e.scan_memory(*st, "h", text.data(), text.size(), ScanSettings{}, facts);
    Analysis a;
    a.query = q;
    a.total = 1;
    e.finish(a);
    const FakeZone zone(0);
    std::string out;
    for (const KeyData& k : a.keys)
        out += k.key + " " + std::to_string(k.count) + " " + std::to_string(k.first) + " " + std::to_string(k.last) + "\n";
    return out + answers_json_fields(a, zone) + compare_json(a, zone) + std::to_string(a.command_lines) +
           doctor_json(a, zone);
}

TEST(EntryAnswers, PiecesGiveTheAnswersOfOneReading) {
    const char* const cmds[] = {"ls -la", "git status", "sudo -u x make", "cat a | wc -l && echo ok", "ls -la",
                                "kubectl -n ns get pods", "AWS_PROFILE=x aws s3 ls", "terraform plan -out x"};
    // The seed is fixed and mt19937 is defined by the standard, so a failure comes back on the
    // next run. Adding or moving a draw changes all the texts after it.
    std::mt19937 rng(3);
    for (Shell shell : {Shell::kBash, Shell::kZsh, Shell::kFish}) {
        std::string text;
        long long t = 1700000000;
        for (int i = 0; i < 3000; ++i) {
            t += rng() % 4000;
            const std::string cmd = cmds[rng() % (sizeof cmds / sizeof *cmds)];
            const long long elapsed = rng() % 5 == 0 ? 0 : rng() % 300;
            // In zsh every fiftieth entry ends in a backslash and runs on into a "more" line,
            // which a cut must not part from its start. In bash the stamps come in alternate
            // blocks of 300 entries, with every seventh left out.
            if (shell == Shell::kZsh) text += ": " + std::to_string(t) + ":" + std::to_string(elapsed) + ";" + cmd + (i % 50 ? "\n" : "\\\nmore\n");
            else if (shell == Shell::kFish) text += "- cmd: " + cmd + "\n  when: " + std::to_string(t) + "\n";
            else text += (i % 7 && (i / 300) % 2 ? "#" + std::to_string(t) + "\n" : std::string()) + cmd + "\n";
            // Runs of untimed entries, CR LF lines and repeats right after each other, for the doctor.
            if (shell == Shell::kZsh && (i / 400) % 2) text += cmd + "\r\n";
            // Appends the text's last line once more. Searching from size - 2 skips the final
            // newline; with a single line in the text rfind gives npos, and npos + 1 wraps to 0,
            // the start.
            if (i % 11 == 0) text += text.substr(text.rfind('\n', text.size() - 2) + 1);
        }
        Query q;
        q.files = {"h"};
        q.shell = shell;
        q.answers.doctor = true;
        q.answers.durations = q.answers.sessions = q.answers.segments = q.answers.compare = q.answers.suggest_aliases = true;
        q.answers.keys = KeyRule::kSmart;
        q.answers.aliases = {{"gs", "git status"}};
        q.answers.compare_a.has_until = true;
        // Time moves on by 0 to 3999 seconds an entry, about 2000 on average, so 3000 entries span
        // some 6,000,000 seconds and a border at 3,000,000 leaves entries in both windows.
        q.answers.compare_a.until = 1700000000 + 3000LL * 1000;
        q.answers.compare_b.has_since = true;
        q.answers.compare_b.since = 1700000000 + 3000LL * 1000;
        SCOPED_TRACE(static_cast<int>(shell));
        const std::string one = answers_of(q, text, SIZE_MAX);
        // Guards against two nearly empty answers passing as equal.
        EXPECT_GT(one.size(), 1000u);
        // The doctor had runs without times to join across the cuts (and zsh CR LF lines).
        if (shell != Shell::kFish) EXPECT_NE(one.find("\"code\": \"partly-timed\""), std::string::npos) << one.substr(one.find("doctor"));
        if (shell == Shell::kZsh) EXPECT_NE(one.find("\"code\": \"crlf\""), std::string::npos);
        // The smallest piece size asks for the most cuts, so state carried from one entry to the
        // next is put to the test at as many joins as possible.
        EXPECT_EQ(answers_of(q, text, 1), one);
    }
}

}  // namespace

// The doctor's findings, each from a signature the shells' own settings
// leave in the files they write.
#include "doctor.h"

#include <functional>
#include <unordered_set>

#include "report_fmt.h"
#include "result.h"

namespace {

using report_fmt::int_str;

// Joins the lines with a newline so that the split counts: "ab" and the two lines "a", "b" hash
// differently. Only hashes are kept and compared, so two texts with the same hash count as one
// command line.
uint64_t text_hash(const HistoryEntry& e) {
    std::string all;
    for (size_t i = 0; i < e.lines.size(); ++i) {
        if (i) all += '\n';
        all += e.lines[i];
    }
    return std::hash<std::string>()(all);
}

// Anything other than zsh and fish, kAuto included, is called bash.
const char* shell_word(Shell s) {
    switch (s) {
    case Shell::kZsh: return "zsh";
    case Shell::kFish: return "fish";
    default: return "bash";
    }
}

// Accepts both separators, so Windows paths work too. A path without one is returned whole.
std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Entry counts at which the shells' usual limits cut a file.
bool common_size(long long n) {
    static const long long kSizes[] = {500, 1000, 2000, 5000, 10000, 50000, 100000};
    for (long long s : kSizes)
        if (n == s) return true;
    return false;
}

}  // namespace

DoctorTally::DoctorTally(const std::string& path, Shell forced) : forced_(forced) { f_.path = path; }

// Entries must arrive in file order, because the untimed runs and the adjacent repeats depend on
// the entry before. Entries that are not keyed change nothing, so they neither end a run nor
// separate two copies.
void DoctorTally::entry(const HistoryEntry& e) {
    if (!e.keyed()) return;
    ++f_.entries;
    if (e.ts > 0) {
        ++f_.timed;
        if (f_.first_time == 0 || e.ts < f_.first_time) f_.first_time = e.ts;
        if (e.ts > f_.last_time) f_.last_time = e.ts;
        run_ = 0;
        timed_seen_ = true;
    } else {
        // The line is taken only when a run starts, so run_line_ stays at the run's first entry
        // while run_ grows.
        if (run_++ == 0) run_line_ = static_cast<long long>(e.line);
        if (run_ > f_.longest_untimed) {
            f_.longest_untimed = run_;
            f_.longest_untimed_line = run_line_;
        }
        // Until the first timed entry, the current run is also the leading run. It is kept apart
        // so that absorb can join it to the run that ends the piece before.
        if (!timed_seen_) {
            lead_run_ = run_;
            lead_run_line_ = run_line_;
        }
    }
    if (e.has_elapsed) {
        ++elapsed_fields_;
        // An elapsed time of 0 raises neither counter, only elapsed_fields_. That lets finish tell
        // a file where each value is 0 from one with no elapsed times at all.
        if (e.elapsed > kMaxElapsed) ++elapsed_huge_;
        else if (e.elapsed > 0) ++elapsed_nonzero_;
    }
    const uint64_t h = text_hash(e);
    uint32_t& n = seen_[h];
    // Each copy after the first is one repeat: three copies of a line give 2.
    if (n > 0) ++repeats_;
    if (n < UINT32_MAX) ++n;
    // The entry count guards the first entry, when last_hash_ is still its initial 0 and not the
    // hash of a real command.
    if (f_.entries > 1 && h == last_hash_) ++adjacent_repeats_;
    if (f_.entries == 1) first_hash_ = h;
    last_hash_ = h;
}

// Pieces must be absorbed in file order, and the result is what one pass over both would give. The
// steps below compare the old state with the piece, so entries, timed_seen_ and last_hash_ are
// updated only after the tests that read them. `off` turns the piece's line numbers into the
// file's.
void DoctorTally::absorb(const DoctorTally& p, long long off) {
    if (p.f_.entries == 0) return;
    // The untimed run across the cut, then the piece's own runs, in file order.
    if (p.lead_run_ > 0) {
        const long long joined = run_ + p.lead_run_;
        const long long from = run_ > 0 ? run_line_ : p.lead_run_line_ + off;
        if (joined > f_.longest_untimed) {
            f_.longest_untimed = joined;
            f_.longest_untimed_line = from;
        }
        // A piece without any timed entry leaves the joined run open, so the next piece can extend
        // it further.
        if (!p.timed_seen_) {
            run_ = joined;
            run_line_ = from;
        }
    }
    if (p.f_.longest_untimed > f_.longest_untimed) {
        f_.longest_untimed = p.f_.longest_untimed;
        f_.longest_untimed_line = p.f_.longest_untimed_line + off;
    }
    // A timed entry inside the piece closed the joined run, so the open run is now the one at the
    // piece's end, of length 0 if its last entry was timed.
    if (p.timed_seen_) {
        run_ = p.run_;
        run_line_ = p.run_line_ + off;
    }
    // The first piece with entries supplies the leading run and first hash. Later pieces extend
    // the leading run only while everything counted so far is untimed, which is when lead_run_
    // equals the entry count.
    if (f_.entries == 0) {
        lead_run_ = p.lead_run_;
        lead_run_line_ = p.lead_run_line_ + off;
        first_hash_ = p.first_hash_;
    } else if (!timed_seen_ && lead_run_ == f_.entries) {
        lead_run_ += p.lead_run_;
    }
    // Neither tally could see a copy that spans the cut, so the last entry here is compared with
    // the first of the piece.
    if (f_.entries > 0 && p.first_hash_ == last_hash_) ++adjacent_repeats_;
    adjacent_repeats_ += p.adjacent_repeats_;
    last_hash_ = p.last_hash_;
    f_.entries += p.f_.entries;
    f_.timed += p.f_.timed;
    if (p.f_.first_time != 0 && (f_.first_time == 0 || p.f_.first_time < f_.first_time)) f_.first_time = p.f_.first_time;
    if (p.f_.last_time > f_.last_time) f_.last_time = p.f_.last_time;
    timed_seen_ = timed_seen_ || p.timed_seen_;
    elapsed_fields_ += p.elapsed_fields_;
    elapsed_nonzero_ += p.elapsed_nonzero_;
    elapsed_huge_ += p.elapsed_huge_;
    repeats_ += p.repeats_;
    // The piece counted its own first copy of a text as new, but it is a repeat if the text was
    // seen here. With 2 copies here and 3 there, 1 + 2 repeats become 4, as for 5 copies in one
    // pass.
    for (const auto& e : p.seen_) {
        uint32_t& n = seen_[e.first];
        if (n > 0) ++repeats_;
        // Stops at the maximum: a count that wrapped to 0 would make a known text look new.
        n = n > UINT32_MAX - e.second ? UINT32_MAX : n + e.second;
    }
}

// Call it once, after the last entry or absorb: findings are appended to the stored result, so a
// second call would list them twice. `head` holds the file's first bytes and is used only to
// explain why the file was read as fish.
DoctorFile DoctorTally::finish(Shell shell, const LineFacts& facts, const char* head, size_t head_size) {
    DoctorFile& f = f_;
    f.shell = shell;
    f.lines = static_cast<long long>(facts.lines);
    const bool bash = shell == Shell::kBash, zsh = shell == Shell::kZsh, fish = shell == Shell::kFish;
    const std::string name = base_name(f.path);
    // A forced shell explains the format whatever the file holds, so it is tested before any sign
    // in the content.
    if (forced_ != Shell::kAuto) {
        f.reason = "--shell asked for it";
    } else if (fish) {
        // Skips a byte-order mark (three bytes in UTF-8) and blank lines, so that neither hides a
        // first '- cmd:' record.
        size_t i = facts.bom ? 3 : 0;
        while (i < head_size && (head[i] == '\n' || head[i] == '\r')) ++i;
        f.reason = head_size - i >= 6 && std::string(head + i, 6) == "- cmd:" ? "its first line is a fish '- cmd:' record"
                                                                             : "it is named " + name + ", fish's history";
    } else if (zsh) {
        f.reason = facts.zsh_extended > 0 ? "its lines have zsh's ': start:elapsed;command' form"
                                          : "it is named " + name + ", zsh's history";
    } else {
        f.reason = facts.bash_stamps > 0 ? "it has bash's '#epoch' timestamp lines"
                                         : "plain lines, and its name is no zsh or fish history's";
    }
    auto add = [&](const char* code, const std::string& text, const std::string& fix) {
        f.findings.push_back(DoctorFinding{code, text, fix});
    };
    const std::string timefix =
        zsh ? "put 'setopt EXTENDED_HISTORY INC_APPEND_HISTORY_TIME' in ~/.zshrc: zsh then writes each command's "
              "start and elapsed time"
        : fish ? "none in fish (it times every command): this file was written by another program"
               : "put HISTTIMEFORMAT='%F %T ' in ~/.bashrc: bash then writes a '#epoch' line above each new command";
    if (f.entries == 0) add("empty", "no commands in it", "");
    // At most one of the two time findings is given. An empty file gets neither, since 0 timed of
    // 0 entries is not fewer.
    if (f.entries > 0 && f.timed == 0)
        add("no-times", "no command has a time, so hours, weekdays, the calendar, --since and --until have nothing to go on",
            timefix);
    else if (f.timed < f.entries)
        add("partly-timed",
            int_str(f.entries - f.timed) + " of " + int_str(f.entries) + " commands have no time (the longest run: " +
                int_str(f.longest_untimed) + " from line " + int_str(f.longest_untimed_line) +
                "), mostly ones written before times were turned on",
            bash ? "keep HISTTIMEFORMAT set in ~/.bashrc; older commands cannot get their times back"
                 : "keep the time settings on; older commands cannot get their times back");
    // For fish the finding rests on the format alone. Otherwise a minimum size is asked for, as a
    // short history may lack repeats by chance: 150 commands without a repeat give nothing, 250
    // give "deduplicated". The next case needs repeats that exist but never touch, such as 30 in
    // 250 commands with none adjacent.
    if (fish)
        add("deduplicated", "fish keeps one copy of each command line (typing it again moves it to the end), so every "
                            "count is a lower bound",
            "fish has no setting to keep repeats");
    else if (f.entries >= 200 && repeats_ == 0)
        add("deduplicated",
            "no command line appears twice in " + int_str(f.entries) +
                " commands: the shell keeps one copy of each, so counts are lower bounds",
            zsh ? "put 'unsetopt HIST_IGNORE_ALL_DUPS HIST_SAVE_NO_DUPS' in ~/.zshrc"
                : "take erasedups out of HISTCONTROL in ~/.bashrc (HISTCONTROL=ignorespace keeps every repeat)");
    else if (f.entries >= 100 && repeats_ > 0 && adjacent_repeats_ == 0)
        add("no-adjacent-repeats",
            "no command line follows a copy of itself: repeats typed right after each other are dropped, so counts "
            "of repeated commands are lower bounds",
            zsh ? "put 'unsetopt HIST_IGNORE_DUPS' in ~/.zshrc"
                : "take ignoredups out of HISTCONTROL in ~/.bashrc (ignoreboth holds it too: use ignorespace)");
    // Lines are tested as well as entries, because timestamps and multi-line commands make the two
    // differ: 500 bash commands, each under its own stamp, fill 1000 lines. When both match, the
    // text gives the commands.
    if (!fish && (common_size(f.entries) || common_size(f.lines)))
        add("truncated",
            (common_size(f.entries) ? int_str(f.entries) + " commands" : int_str(f.lines) + " lines") +
                ", exactly a usual history limit: older commands were probably dropped when the file reached it",
            zsh ? "put 'HISTSIZE=1000000 SAVEHIST=1000000' in ~/.zshrc"
                : "put 'HISTSIZE=-1 HISTFILESIZE=-1' in ~/.bashrc (no limit; bash's default is 500)");
    // One nonzero value, even a huge one, shows that the file can carry durations, so the finding
    // needs all of them to be 0.
    if (zsh && elapsed_fields_ > 0 && elapsed_nonzero_ == 0 && elapsed_huge_ == 0)
        add("elapsed-zero",
            "every elapsed time is 0: zsh wrote each command before it ended (INC_APPEND_HISTORY or SHARE_HISTORY), so "
            "how long commands take is unknown",
            "put 'setopt INC_APPEND_HISTORY_TIME' in ~/.zshrc in place of INC_APPEND_HISTORY and SHARE_HISTORY");
    if (elapsed_huge_ > 0)
        add("elapsed-huge", int_str(elapsed_huge_) + " elapsed times of more than a year, left out of the durations",
            "");
    // In a file read as zsh these bytes are expected and give no finding.
    if (facts.meta_bytes > 0 && !zsh)
        add("metafied", int_str(static_cast<long long>(facts.meta_bytes)) +
                            " bytes 0x83, as zsh writes non-ASCII text: this may be a zsh history",
            "read it with --shell zsh");
    // Another shell's marker is reported only when the file was read as something else. These
    // checks are independent, so a mixed file can get more than one "foreign-lines" finding.
    if (facts.bash_stamps > 0 && !bash)
        add("foreign-lines",
            int_str(static_cast<long long>(facts.bash_stamps)) + " '#epoch' lines, bash's timestamps, in a file read as " +
                shell_word(shell),
            "read it with --shell bash, or give each shell its own file (HISTFILE)");
    if (facts.fish_records > 0 && !fish)
        add("foreign-lines",
            int_str(static_cast<long long>(facts.fish_records)) + " fish '- cmd:' records in a file read as " +
                shell_word(shell),
            "read it with --shell fish, or give each shell its own file (HISTFILE)");
    if (facts.zsh_extended > 0 && bash)
        add("foreign-lines",
            int_str(static_cast<long long>(facts.zsh_extended)) + " zsh ': start:elapsed;' lines in a file read as bash",
            "read it with --shell zsh, or give each shell its own file (HISTFILE)");
    if (facts.crlf > 0)
        add("crlf", int_str(static_cast<long long>(facts.crlf)) +
                        " lines end in CR LF (the file went through Windows); the CRs are left out",
            "sed -i 's/\\r$//' " + f.path);
    if (facts.bom)
        add("bom", "it starts with a UTF-8 byte-order mark, which the shell reads as part of the first command",
            "remove the first three bytes (save it as UTF-8 without BOM)");
    // Counted NUL lines give the more precise text; the general one is used when only the binary
    // flag is set.
    if (facts.binary || facts.nul_lines > 0)
        add("binary",
            facts.nul_lines > 0 ? int_str(static_cast<long long>(facts.nul_lines)) +
                                      " lines hold NUL bytes (binary content, often from a crash while it was "
                                      "written): what follows each NUL is left out"
                                : std::string("it looks like binary data, not a history"),
            "remove those lines; the shell skips them as well");
    return f;
}

namespace {

class HeadCheck : public HistoryEntrySink {
public:
    void entry(const HistoryEntry& e) override {
        // One repeat settles it: the entries after it need no hashing.
        if (repeated || !e.keyed()) return;
        // The insert fails when the hash is already in the set, which marks the repeat. Counting
        // then stops at the next entry, so n is the full number of keyed entries only while
        // `repeated` is false.
        if (!seen.insert(text_hash(e)).second) repeated = true;
        ++n;
    }
    std::unordered_set<uint64_t> seen;
    size_t n = 0;
    bool repeated = false;
};

}  // namespace

bool looks_deduplicated(const char* data, size_t n, Shell shell) {
    // Fish is reported through its own flag in lower_bound_reason, so its entries need no reading
    // here.
    if (shell == Shell::kFish) return false;
    // A history that repeats a command nearly always does so among its
    // first entries: a repeat there settles it without reading the rest.
    if (shell == Shell::kBash || shell == Shell::kZsh) {
        const std::vector<size_t> cuts = entry_cuts(data, n, shell, 16);
        // More than two cuts means at least two pieces, the first ending at cuts[1]. With a single
        // piece, this early look would read all the data and the full pass would read it again.
        if (cuts.size() > 2) {
            HeadCheck first;
            read_entries_part(data, n, 0, cuts[1], shell, first);
            if (first.repeated) return false;
        }
    }
    // Starts afresh from the first byte, so n covers the entries of the first piece too.
    HeadCheck check;
    read_entries(data, n, shell, nullptr, check);
    // The same minimum of 200 entries as in DoctorTally::finish, though here it applies only to
    // the bytes passed in.
    return check.n >= 200 && !check.repeated;
}

std::string lower_bound_reason(bool fish, bool deduplicated) {
    // Fish is tested first, so its reason is given even when a file also looked deduplicated.
    if (fish) return "counts are lower bounds: fish keeps one copy of each command line";
    if (deduplicated) return "counts are lower bounds: this history keeps one copy of each command line";
    return std::string();
}

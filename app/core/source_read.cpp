/*
 * Picks the reader for each file of a query and runs the record readers. read_source is the way
 * in: it opens a new source in the tally, lets pick_source settle the format from the options, the
 * file's first bytes and its path, then reads the file into the RecordTally, leaves it out with a
 * note, refuses it, or returns kScanner so that the caller scans it. Helpers report failure
 * through an `error` string, which read_source turns into a status and a message in the Analysis.
 * Each outcome but kScanner also adds one FileRead there.
 */
#include "source_read.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "result.h"
#include "scanner.h"
#include "source_nushell.h"
#include "source_powershell.h"
#include "source_powershell_read.h"
#include "source_sqlite.h"
#include "source_text_entries.h"
#include "vx_os.h"

namespace {

// Both separators count on every platform. The result points into `path`, so it must not outlive
// it; a path ending in a separator gives an empty name.
std::string_view base_of(std::string_view path) {
    const size_t s = path.find_last_of("/\\");
    return s == std::string_view::npos ? path : path.substr(s + 1);
}

// Strips repeated separators too, so "a/b//c" gives "a/b" and base_of can then find "b". A bare
// file name, or a file directly under the root, gives an empty parent.
std::string_view parent_of(std::string_view path) {
    size_t s = path.find_last_of("/\\");
    if (s == std::string_view::npos) return std::string_view();
    path = path.substr(0, s);
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
    return path;
}

// The file's first bytes; false when it cannot be opened (the reader
// that takes it then says why).
bool head_of(const std::string& path, std::string& head) {
    // A pipe or a device is never peeked at: what is read of it is gone.
    if (vx_is_special_path(path.c_str())) return false;
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    if (!f) return false;
    // Asked again of the open file, since the path may name something else by now than when it was
    // checked above.
    if (!vx_is_regular_file(f)) {
        std::fclose(f);
        return false;
    }
    head.resize(kDetectBytes);
    // Cut to what was really read: a short file gives a short head, an empty one an empty head and
    // still true.
    head.resize(std::fread(&head[0], 1, head.size(), f));
    std::fclose(f);
    return true;
}

// Every byte of the file (or of standard input for "-").
bool whole_file(const std::string& path, std::string& data, std::string& error) {
    std::string reason;
    std::FILE* f = vx_open_input(path.c_str(), reason);
    if (!f) {
        error = fmt("cmdlens: cannot open %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    long long length = 0;
    // The length only sizes the buffer; the loop below reads to the end whatever it says, so a
    // file that grows meanwhile is not cut at the old length.
    if (f != stdin && vx_regular_length(f, length) && length > 0) data.reserve(static_cast<size_t>(length));
    char buf[1 << 16];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
    // fread gives 0 both at the end and on an error, so the stream must be asked, and before
    // fclose ends it.
    const bool failed = std::ferror(f) != 0;
    if (f != stdin) std::fclose(f);
    if (failed) {
        error = fmt("cmdlens: cannot open %s: %s", path.c_str(), vx_error_text(EIO).c_str());
        return false;
    }
    return true;
}

// ASCII text in UTF-16 (either order) as bytes, for a look at its lines.
std::string narrow_utf16(const std::string& head) {
    std::string out;
    // A first byte of FE or FF is taken as a byte-order mark and skipped; without one the low byte
    // is taken to come first. The bytes 67 00 69 00 become "gi". Half of each pair is dropped, so
    // other characters come out wrong: good for a look, not for counting.
    size_t i = head.size() >= 2 && (static_cast<unsigned char>(head[0]) >= 0xFE) ? 2 : 0;
    const bool be = head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFE;
    for (; i + 1 < head.size(); i += 2) out += be ? head[i + 1] : head[i];
    return out;
}

std::string utf16_error(const std::string& path) {
    return fmt("cmdlens: %s: a PowerShell history in UTF-16; cmdlens reads UTF-8 (PSReadLine writes UTF-8: "
               "convert it, e.g. Get-Content FILE | Set-Content -Encoding utf8 NEW)",
               path.c_str());
}

// Where a part of a PowerShell history may start at or after `from`: just
// past a line end whose line is not continued (no backtick before its
// CRs) and not before a byte-order mark's bytes; the end when none.
size_t powershell_cut(const std::string& d, size_t from) {
    while (from < d.size()) {
        const size_t nl = d.find('\n', from);
        if (nl == std::string::npos) return d.size();
        // Walks back over the CRs, before `from` if need be, so a backtick is still seen when
        // `from` falls between it and the line end. In "a`\nb\nc" from 0, the line end at 2
        // follows a backtick and is passed over; the one at 4 follows "b", so the cut is 5.
        size_t e = nl;
        while (e > 0 && d[e - 1] == '\r') --e;
        from = nl + 1;
        if ((e > 0 && d[e - 1] == '`') || d.compare(from, 3, "\xEF\xBB\xBF") == 0) continue;
        return from;
    }
    return d.size();
}

// A PowerShell history counted in parts on threads of their own, each cut
// where no command continues: the sum is the same whatever the parts.
void powershell_in_parts(const std::string& data, RecordTally& tally) {
    // hardware_concurrency may return 0 when the count is unknown; the outer max makes that one
    // thread.
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // At most one part for each half MiB, plus one: 3 MiB gives 7 parts on 8 cores, and anything
    // under half a MiB stays on this thread.
    const size_t parts = std::min<size_t>(cores, data.size() / (1 << 19) + 1);
    std::vector<size_t> cuts{0};
    // A long continued command can reach past several of these targets; their cuts then coincide
    // and the parts between them are empty, so nothing is counted twice.
    for (size_t i = 1; i < parts; ++i) cuts.push_back(std::max(cuts.back(), powershell_cut(data, data.size() / parts * i)));
    cuts.push_back(data.size());
    auto count = [&data](size_t a, size_t b, RecordTally& t) {
        SourceRecord rec;
        powershell_commands(data.data() + a, b - a, [&](std::string_view c) {
            rec.text = c;
            t.add(rec, RecordKeyRule::kPowerShell);
        });
    };
    if (parts == 1) {
        count(0, data.size(), tally);
        return;
    }
    std::vector<std::unique_ptr<RecordTally>> tallies;
    std::vector<std::thread> threads;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        tallies.push_back(tally.part());
        // Each thread writes to its own tally only and shares just the unchanging `data`. std::ref
        // is needed because std::thread copies its arguments.
        threads.emplace_back(count, cuts[i], cuts[i + 1], std::ref(*tallies.back()));
    }
    // All threads must end before the first absorb, which reads and moves from what they write.
    // Absorbing in file order keeps the keys in the order the file first has them.
    for (std::thread& t : threads) t.join();
    for (auto& t : tallies) tally.absorb(*t);
}


// The answers read entry by entry, and the year, come from the reader of
// bash, zsh and fish files; records (a database, PowerShell's history, a
// file read for --dedupe) do not reach it, so such a query is refused
// rather than answered short. Null: the query asks for none of them.
const char* entry_only_answer(const Query& q) {
    // Names only the first such option, in this order, even when several were asked for.
    const Answers& x = q.answers;
    if (q.year) return "--year";
    if (x.doctor) return "--doctor";
    if (x.keys != KeyRule::kDefault) return "--keys";
    if (x.segments) return "--segments";
    if (x.sessions) return "--sessions";
    if (x.compare) return "--compare";
    if (x.suggest_aliases) return "--suggest-aliases";
    return nullptr;
}

const char* records_name(Shell format) {
    switch (format) {
    case Shell::kAtuin: return "an atuin database";
    case Shell::kNu: return "a nushell history";
    case Shell::kPowerShell: return "a PowerShell history";
    // Reached with kAuto, which read_source passes for a text history refused only because of
    // --dedupe.
    default: return "a file read for --dedupe";
    }
}

}  // namespace

bool nushell_history_name(const char* path) {
    const std::string_view p(path);
    // Both names must match exactly, case included: "x/nushell/history.txt" does, a bare
    // "history.txt" does not, as it has no parent to look at.
    return base_of(p) == "history.txt" && base_of(parent_of(p)) == "nushell";
}

// Goes from the surest sign to the weakest: the options, the database signature, UTF-16, the path,
// then the content. `error` must come in empty, as it is also tested to choose the result.
Shell pick_source(const std::string& path, Shell shell, bool atuin, std::string& error) {
    if (atuin) return Shell::kAtuin;
    if (shell == Shell::kBash || shell == Shell::kZsh || shell == Shell::kFish) return shell;
    if (path == "-") return shell;  // standard input is never a database
    std::string head;
    // With no head to judge by, the shell asked for stands and `error` stays empty; opening the
    // file for reading is what reports the trouble.
    if (!head_of(path, head)) return shell;
    const bool db = sqlite_signature(head.data(), head.size());
    // A database under kNu still returns kAtuin, the format for any database; read_records learns
    // from `asked` that a nushell one is wanted.
    if (shell == Shell::kNu) return db ? Shell::kAtuin : Shell::kNu;
    if (shell == Shell::kPowerShell) {
        if (utf16_text(head.data(), head.size())) error = utf16_error(path);
        return error.empty() ? Shell::kPowerShell : Shell::kAuto;
    }
    if (db) return Shell::kAtuin;
    const bool named = powershell_history_name(path.c_str());
    // Comes before the path test, so that a PowerShell history in UTF-16 is refused by name rather
    // than read as UTF-8. Other UTF-16 text is left to the scanner without an error.
    if (utf16_text(head.data(), head.size())) {
        const std::string text = narrow_utf16(head);
        if (named || looks_powershell(text.data(), text.size())) error = utf16_error(path);
        return Shell::kAuto;
    }
    if (named) return Shell::kPowerShell;
    if (nushell_history_name(path.c_str())) return Shell::kNu;
    // Content: only what would otherwise be read as bash.
    if (detect_shell(head.data(), head.size(), path.c_str()) == Shell::kBash &&
        !bash_joins_lines(head.data(), head.size()) && looks_powershell(head.data(), head.size()))
        return Shell::kPowerShell;
    return Shell::kAuto;
}

bool read_records(const std::string& path, Shell format, Shell asked, bool atuin, RecordTally& tally,
                  FileRead& read, SourceAnswers& notes, std::string& error, const CancelToken& cancel,
                  bool& cancelled) {
    cancelled = false;
    // The tally runs on over all sources, so a file's commands are a difference: 1200 before and
    // 1500 after make 300. Ignored commands are in it, filtered ones are not.
    const long long before = tally.counted();
    read.path = path;
    if (format == Shell::kAtuin) {
        // --atuin outranks the shell asked for; with neither, any known kind of database will do.
        const HistoryDb want = atuin ? HistoryDb::kAtuin : asked == Shell::kNu ? HistoryDb::kNu : HistoryDb::kAny;
        DbRead r = read_history_db(path, want, tally, cancel);
        read.shell = r.kind == HistoryDb::kNu ? Shell::kNu : Shell::kAtuin;
        read.bytes = r.bytes;
        read.commands = tally.counted() - before;
        notes.notes.insert(notes.notes.end(), r.notes.begin(), r.notes.end());
        cancelled = r.cancelled;
        // A cancel returns false with `error` left empty, so the caller must test `cancelled`
        // first.
        if (!r.ok && !r.cancelled) error = r.error;
        return r.ok;
    }
    read.shell = format;
    if (format == Shell::kPowerShell) {
        switch (powershell_read_parts(path, tally, read.bytes)) {
        // Nothing has been counted yet, so the file can be read whole below: small files, pipes
        // and standard input come this way.
        case PartsRead::kNotTaken: break;
        case PartsRead::kUtf16: error = utf16_error(path); return false;
        case PartsRead::kChanged: error = fmt("cmdlens: %s changed while it was read", path.c_str()); return false;
        case PartsRead::kRead:
            notes.notes.push_back(
                fmt("cmdlens: note: %s: PowerShell keeps no times: no hours, days or dates", path.c_str()));
            read.commands = tally.counted() - before;
            return true;
        }
    }
    std::string data;
    if (!whole_file(path, data, error)) return false;
    read.bytes = static_cast<long long>(data.size());
    SourceRecord rec;
    if (format == Shell::kPowerShell) {
        if (utf16_text(data.data(), data.size())) {
            error = utf16_error(path);
            return false;
        }
        powershell_in_parts(data, tally);
        notes.notes.push_back(fmt("cmdlens: note: %s: PowerShell keeps no times: no hours, days or dates", path.c_str()));
    } else {
        // Any format that is neither a database nor PowerShell ends up here, so callers must pass
        // record formats only. The commands are keyed by the plain rule, the one for history
        // files.
        nushell_commands(data.data(), data.size(), [&](std::string_view c) {
            rec.text = c;
            tally.add(rec, RecordKeyRule::kPlain);
        });
        notes.notes.push_back(fmt("cmdlens: note: %s: nushell's history.txt keeps no times: no hours, days or dates",
                                  path.c_str()));
    }
    read.commands = tally.counted() - before;
    return true;
}

std::string source_label(const Query& q, size_t i) {
    const SourceQuery& s = q.sources;
    // An empty label counts as none given. Without labels, "laptop/hist" and "desk/hist" become
    // "laptop" and "desk", while a single file gets no label at all.
    if (i < s.labels.size() && !s.labels[i].empty()) return s.labels[i];
    if (q.files.size() < 2) return std::string();
    return std::string(base_of(parent_of(q.files[i])));
}

SourceStep read_source(const Query& q, size_t i, Stats&, RecordTally& tally, Analysis& a, const CancelToken& cancel) {
    const std::string& path = q.files[i];
    const SourceQuery& sq = q.sources;
    const std::string label = source_label(q, i);
    // Must precede every add: the label stands in as host for records that have none, and the
    // source number lets --dedupe tell a repeat within one file from a duplicate across files.
    tally.begin_source(label);
    // Compared as spelled: another path to the same file does not match.
    const bool atuin = std::find(sq.atuin.begin(), sq.atuin.end(), path) != sq.atuin.end();
    std::string error;
    const Shell format = pick_source(path, q.shell, atuin, error);
    // The error is tested, not the format, because kAuto is also an ordinary answer.
    if (!error.empty()) {
        a.reads.push_back(FileRead{path, Shell::kPowerShell, 0, 0});
        a.status = 1;
        a.errors.push_back(error);
        return SourceStep::kFailed;
    }
    const bool records = format == Shell::kPowerShell || format == Shell::kNu || format == Shell::kAtuin;
    if (records || sq.dedupe) {
        if (const char* option = entry_only_answer(q)) {
            a.reads.push_back(FileRead{path, format, 0, 0});
            a.status = 1;
            a.errors.push_back(fmt("cmdlens: %s: %s reads bash, zsh and fish files, not %s", path.c_str(), option,
                                   records_name(records ? format : Shell::kAuto)));
            return SourceStep::kFailed;
        }
    }
    if (records) {
        FileRead read;
        bool cancelled = false;
        const bool ok = read_records(path, format, q.shell, atuin, tally, read, a.sources, error, cancel, cancelled);
        a.reads.push_back(read);
        if (cancelled) {
            a.cancelled = true;
            return SourceStep::kFailed;
        }
        if (!ok) {
            a.status = 1;
            a.errors.push_back(error);
            return SourceStep::kFailed;
        }
        return SourceStep::kDone;
    }
    // A history file records no directory, and no host but its label.
    if (sq.has_dir || (sq.has_host && label != sq.host)) {
        a.reads.push_back(FileRead{path, format, 0, 0});
        a.sources.notes.push_back(fmt("cmdlens: note: %s: left out by %s (%s)", path.c_str(),
                                      sq.has_dir ? "--dir" : "--host",
                                      sq.has_dir ? "it records no directories"
                                                 : label.empty() ? "it records no host" : "another host"));
        return SourceStep::kDone;
    }
    if (sq.dedupe) {
        // Its entries' whole text and time, to hold against the other sources.
        std::string data;
        if (!whole_file(path, data, error)) {
            a.reads.push_back(FileRead{path, format, 0, 0});
            a.status = 1;
            a.errors.push_back(error);
            return SourceStep::kFailed;
        }
        const size_t head = std::min(data.size(), kDetectBytes);
        Shell shell = format;
        // Only an undecided format is checked for binary data and detected; a shell the user named
        // is taken at its word.
        if (shell == Shell::kAuto) {
            if (looks_binary(data.data(), head)) {
                a.reads.push_back(FileRead{path, format, 0, 0});
                a.status = 1;
                a.errors.push_back(fmt("cmdlens: %s: not a text history", path.c_str()));
                return SourceStep::kFailed;
            }
            shell = detect_shell(data.data(), head, path.c_str());
        }
        const long long before = tally.counted();
        text_entries(data.data(), data.size(), shell, [&](const TextEntry& e) {
            SourceRecord r;
            r.text = e.text;
            r.time = e.time;
            r.has_duration = e.elapsed >= 0;
            // Seconds to nanoseconds, kept within 64 bits: 9223372035 s is the longest that is
            // converted, and anything longer is recorded as 0 ns.
            r.duration_ns = e.elapsed >= 0 && e.elapsed < 9223372036LL ? e.elapsed * 1000000000LL : 0;
            tally.add(r, RecordKeyRule::kPlain);
        });
        // Duplicates that the tally turned away are not in this count.
        a.reads.push_back(FileRead{path, shell, static_cast<long long>(data.size()), tally.counted() - before});
        return SourceStep::kDone;
    }
    // Its keys apart, for its host: read twice, so never a pipe or a device.
    if (sq.by_host && !label.empty() && path != "-" && !vx_is_special_path(path.c_str())) {
        // A Stats of its own keeps this first pass out of the query's totals, since the caller
        // scans the file again after kScanner. Only the key counts are taken from it, under the
        // same time window.
        std::unique_ptr<Stats> own(new Stats);
        ScanSettings settings;
        settings.window = q.window;
        settings.key_times = q.window.active();
        settings.days = false;
        // Any other end adds no host keys and reports nothing here; the file still goes on to the
        // scanner.
        if (scan_file(*own, path.c_str(), error, settings, format, cancel) == ScanEnd::kRead) {
            for (int k = 0; k < own->ncmds; ++k)
                tally.add_host_key(label, std::string(own->cmds[k].name, own->cmds[k].len), own->cmds[k].count);
        }
    }
    return SourceStep::kScanner;
}

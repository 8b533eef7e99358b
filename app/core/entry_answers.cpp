// The entry answers: one file in memory, the scanner and the entry reader
// over the same bytes, and the tallies the entries feed.
#include "entry_answers.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "doctor.h"
#include "durations.h"
#include "history_entries.h"
#include "history_listing.h"
#include "report_time.h"
#include "result.h"
#include "scan_answers.h"
#include "smart_keys.h"
#include "vx_os.h"

namespace {

// The table by another key rule, as the scanner's: keys in first-seen
// order with their count and first and last time.
struct KeyTally {
    std::unordered_map<std::string, size_t> index;
    std::vector<KeyData> keys;

    void add(const std::string& key, long long ts) {
        if (key.empty()) return;
        auto it = index.find(key);
        size_t k;
        if (it == index.end()) {
            k = keys.size();
            index.emplace(key, k);
            keys.push_back(KeyData{key, 0, 0, 0});
        } else {
            k = it->second;
        }
        KeyData& d = keys[k];
        ++d.count;
        if (ts > 0) {
            if (d.first == 0 || ts < d.first) d.first = ts;
            if (ts > d.last) d.last = ts;
        }
    }

    void absorb(const KeyTally& part) {
        for (const KeyData& p : part.keys) {
            auto it = index.find(p.key);
            if (it == index.end()) {
                index.emplace(p.key, keys.size());
                keys.push_back(p);
                continue;
            }
            KeyData& d = keys[it->second];
            d.count += p.count;
            if (p.first != 0 && (d.first == 0 || p.first < d.first)) d.first = p.first;
            if (p.last > d.last) d.last = p.last;
        }
    }
};

// At most this many threads read a large file's pieces.
constexpr size_t kMaxPieces = 8;

// Reads a whole input into `out`; false with `error` set. With
// `refuse_binary` an input whose first bytes are plainly not text is
// refused there, before more is read (a device of zeros never ends).
bool read_whole(const std::string& path, std::string& out, const CancelToken& cancel, std::string& error,
                bool& cancelled, bool refuse_binary) {
    std::string reason;
    std::FILE* f = vx_open_input(path.c_str(), reason);
    if (!f) {
        error = fmt("cmdlens: cannot open %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    bool ok = true;
    try {
        long long length = -1;
        if (vx_regular_length(f, length) && length > 0) out.reserve(static_cast<size_t>(length));
        static_assert(kDetectBytes == 1 << 16, "the first read is what detection looks at");
        char buf[1 << 16];
        for (;;) {
            if (cancel.cancelled()) {
                cancelled = true;
                break;
            }
            const size_t got = std::fread(buf, 1, sizeof buf, f);
            out.append(buf, got);
            if (refuse_binary && out.size() == got && looks_binary(out.data(), out.size())) {
                error = fmt("cmdlens: %s: not a text history", path.c_str());
                ok = false;
                break;
            }
            if (got < sizeof buf) {
                if (std::ferror(f)) {
                    error = fmt("cmdlens: cannot open %s: %s", path.c_str(), vx_error_text(EIO).c_str());
                    ok = false;
                }
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        error = fmt("cmdlens: out of memory reading %s", path.c_str());
        ok = false;
    }
    if (f != stdin) std::fclose(f);
    return ok;
}

}  // namespace

struct EntryAnswers::State : public HistoryEntrySink {
    Query q;
    SubcommandTools tools;
    bool own_table = false;
    KeyTally tally;
    long long lines_counted = 0;
    // Time spent by a key rule other than the default (the scan gives the
    // default's, and the sessions whatever the rule: scan_answers.h).
    bool own_durations = false;
    DurationTally durations;
    std::vector<DoctorFile> doctor;
    DoctorTally* file_doctor = nullptr;
    bool fish = false, deduplicated = false;
    std::vector<std::string> segs;
    std::unique_ptr<CompareTally> compare;
    std::unique_ptr<AliasTally> aliases;

    // Adds what `part` read from a later piece of the same file.
    void absorb(const State& part) {
        tally.absorb(part.tally);
        lines_counted += part.lines_counted;
        durations.absorb(part.durations);
        if (compare) compare->absorb(*part.compare);
        if (aliases) aliases->absorb(*part.aliases);
    }

    void entry(const HistoryEntry& e) override {
        if (file_doctor) file_doctor->entry(e);
        const std::string* k = e.keyed();
        if (!k) return;
        if (compare && e.ts > 0) compare->add(key_by_rule(*k, q.answers.keys, tools), e.ts);
        const bool counted = e.ts > 0 ? q.window.contains(e.ts) : !q.window.active();
        if (!counted) return;
        ++lines_counted;
        if (aliases) aliases->add(*k);
        std::string first_key;
        if (q.answers.segments) {
            segs = line_segments(*k);
            for (size_t i = 0; i < segs.size(); ++i) {
                std::string key = key_by_rule(segs[i], q.answers.keys, tools);
                if (i == 0) first_key = key;
                tally.add(key, e.ts);
            }
        } else if (own_table) {
            first_key = key_by_rule(*k, q.answers.keys, tools);
            tally.add(first_key, e.ts);
        }
        if (own_durations && e.has_elapsed) durations.run(first_key, *k, e.ts, e.elapsed);
    }
};

bool wants_entries(const Query& q) {
    const Answers& a = q.answers;
    // Durations, sessions and compare by the default keys come from the scan.
    return a.doctor || a.segments || a.suggest_aliases || a.keys != KeyRule::kDefault;
}

namespace {

std::unique_ptr<EntryAnswers::State> state_of(const Query& q);

}  // namespace

EntryAnswers::EntryAnswers(const Query& q, size_t piece_bytes) : s_(state_of(q)), piece_bytes_(piece_bytes) {}

namespace {

std::unique_ptr<EntryAnswers::State> state_of(const Query& q) {
    std::unique_ptr<EntryAnswers::State> s(new EntryAnswers::State);
    s->q = q;
    s->tools = SubcommandTools::with_user_list(q.answers.subcommands);
    s->own_table = q.answers.segments || q.answers.keys != KeyRule::kDefault;
    if (q.answers.suggest_aliases) s->aliases.reset(new AliasTally(q.answers.aliases));
    s->own_durations = q.answers.durations && !scan_gives_keyed_answers(q);
    if (q.answers.compare && !scan_gives_keyed_answers(q))
        s->compare.reset(new CompareTally(q.answers.compare_a, q.answers.compare_b));
    return s;
}

}  // namespace

EntryAnswers::~EntryAnswers() = default;

void EntryAnswers::scan_memory(Stats& st, const std::string& path, const char* data, size_t size,
                               const ScanSettings& settings, ScanFacts& facts, bool by_name, Shell as) {
    const size_t head = size < kDetectBytes ? size : kDetectBytes;
    Shell shell = as != Shell::kAuto ? as : s_->q.shell;
    if (shell == Shell::kAuto) shell = detect_shell(data, head, by_name ? path.c_str() : nullptr);
    if (shell == Shell::kFish) s_->fish = true;
    else if (looks_deduplicated(data, head, shell)) s_->deduplicated = true;

    std::unique_ptr<DoctorTally> doc;
    if (s_->q.answers.doctor) doc.reset(new DoctorTally(path, s_->q.shell));
    s_->file_doctor = doc.get();
    s_->durations.begin_file(path);
    LineFacts lf;
    // The entry reader runs beside the scanner: both only read the bytes,
    // and each writes only its own tallies. A large file is read in pieces
    // that each start with an entry, one tally a piece, added up in file
    // order: the same answers as one reading.
    std::vector<size_t> cuts{0, size};
    if (size >= piece_bytes_) {
        const unsigned hw = std::thread::hardware_concurrency();
        const size_t parts = hw < 2 ? 2 : hw > kMaxPieces ? kMaxPieces : hw;
        cuts = entry_cuts(data, size, shell, parts);
    }
    const size_t pieces = cuts.size() - 1;
    std::vector<std::unique_ptr<State>> parts;
    std::vector<std::unique_ptr<DoctorTally>> part_docs;
    std::vector<LineFacts> part_facts(pieces);
    for (size_t k = 1; k < pieces; ++k) {
        parts.push_back(state_of(s_->q));
        parts.back()->durations.begin_file(path);
        if (doc) {
            part_docs.emplace_back(new DoctorTally(path, s_->q.shell));
            parts.back()->file_doctor = part_docs.back().get();
        }
    }
    auto read_piece = [&](size_t k) {
        if (pieces == 1) read_entries(data, size, shell, nullptr, *s_, &lf);
        else read_entries_part(data, size, cuts[k], cuts[k + 1], shell, k == 0 ? *s_ : *parts[k - 1], &part_facts[k]);
    };
    std::vector<std::thread> beside;
    size_t started = 0;
    for (; started < pieces; ++started) {
        try {
            beside.emplace_back(read_piece, started);
        } catch (const std::system_error&) {
            break;  // fewer threads: the rest are read here, the same answers
        }
    }
    scan_buffer(st, data, size, settings, shell, &facts);
    for (size_t k = started; k < pieces; ++k) read_piece(k);
    for (std::thread& t : beside) t.join();
    for (const std::unique_ptr<State>& p : parts) s_->absorb(*p);
    if (pieces > 1) {
        lf = part_facts[0];
        long long line = static_cast<long long>(lf.lines);
        for (size_t k = 1; k < pieces; ++k) {
            if (doc) doc->absorb(*part_docs[k - 1], line);
            add_facts(lf, part_facts[k]);
            line += static_cast<long long>(part_facts[k].lines);
        }
    }
    facts.shell = shell;
    s_->durations.end_file();
    s_->file_doctor = nullptr;
    if (doc) s_->doctor.push_back(doc->finish(shell, lf, data, head));
}

ScanEnd EntryAnswers::scan(Stats& st, const std::string& path, const ScanSettings& settings, const CancelToken& cancel,
                           ScanFacts& facts, std::string& error) {
    std::string data;
    bool cancelled = false;
    // A file that is plainly no history is refused unless its format is
    // given, as the scanner refuses it (the doctor reads it to say so).
    const bool refuse = s_->q.shell == Shell::kAuto && !s_->q.answers.doctor;
    if (!read_whole(path, data, cancel, error, cancelled, refuse)) return ScanEnd::kFailed;
    if (cancelled) return ScanEnd::kCancelled;
    scan_memory(st, path, data.data(), data.size(), settings, facts, true);
    return ScanEnd::kRead;
}

void EntryAnswers::finish(Analysis& a) {
    State& s = *s_;
    bool fish = s.fish;
    for (const FileRead& r : a.reads) fish = fish || r.shell == Shell::kFish;
    if (a.total > 0) a.lower_bound = lower_bound_reason(fish, s.deduplicated);
    a.doctor = std::move(s.doctor);
    if (s.aliases) a.aliases = s.aliases->finish();
    if (s.compare) {
        s.compare->finish(a.compare);
        a.compare.a_name = s.q.answers.compare_a_name;
        a.compare.b_name = s.q.answers.compare_b_name;
    }
    if (s.own_durations) a.durations = s.durations.answer();
    if (!s.own_table) return;
    std::vector<KeyData>& keys = s.tally.keys;
    std::sort(keys.begin(), keys.end(), [](const KeyData& x, const KeyData& y) {
        if (x.count != y.count) return x.count > y.count;
        return x.key < y.key;
    });
    a.keys = std::move(keys);
    a.ignored = 0;
    if (s.q.answers.segments) {
        a.command_lines = s.lines_counted;
        long long n = 0;
        for (const KeyData& k : a.keys) n += k.count;
        a.total = n;
    }
    apply_ignore(a, s.q.ignore);
}

ScanEnd scan_standard_input(Stats& st, EntryAnswers* entries, const ScanSettings& settings, const CancelToken& cancel,
                            ScanFacts& facts, std::string& error) {
    std::string data;
    bool cancelled = false;
    // A binary start is no listing either: refused at once.
    if (!read_whole("-", data, cancel, error, cancelled, true)) return ScanEnd::kFailed;
    if (cancelled) return ScanEnd::kCancelled;
    std::string history;
    bool fish = false;
    const bool listing = listing_to_history(data.data(), data.size(), system_zone(), history, &fish);
    const std::string& text = listing ? history : data;
    if (entries) {
        entries->scan_memory(st, "-", text.data(), text.size(), settings, facts, false, listing ? Shell::kBash : Shell::kAuto);
    } else {
        scan_buffer(st, text.data(), text.size(), settings, listing ? Shell::kBash : Shell::kAuto, &facts);
    }
    facts.bytes = static_cast<long long>(data.size());
    // fish's listing keeps its one copy of each line.
    if (fish) facts.shell = Shell::kFish;
    return ScanEnd::kRead;
}

std::string lower_bound_of(const std::vector<FileRead>& reads) {
    bool fish = false, dedup = false;
    for (const FileRead& r : reads) {
        if (r.shell == Shell::kFish) {
            fish = true;
            continue;
        }
        if (dedup || r.path == "-") continue;
        std::string reason;
        std::FILE* f = vx_open_input(r.path.c_str(), reason);
        if (!f) continue;
        std::string head(kDetectBytes, '\0');
        head.resize(std::fread(&head[0], 1, head.size(), f));
        if (f != stdin) std::fclose(f);
        if (looks_deduplicated(head.data(), head.size(), r.shell)) dedup = true;
    }
    return lower_bound_reason(fish, dedup);
}

DurationTally* EntryAnswers::durations() { return s_->own_durations ? &s_->durations : nullptr; }

#include "source_records.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "analysis.h"
#include "command_table.h"
#include "durations.h"
#include "history_entries.h"
#include "hour_cache.h"
#include "key_hash.h"
#include "line_rules.h"
#include "query.h"
#include "report_time.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

bool word_end(char c, RecordKeyRule rule) {
    if (blank(c)) return true;
    return rule == RecordKeyRule::kPowerShell && (c == ';' || c == '|' || c == '(');
}

// The scanner's list of the tools that keep their subcommand, for a word
// the PowerShell rule cut. Only a word of 3 to 9 bytes can be one ("git"
// to "systemctl"); its head is put together in registers, as a copy of a
// varying length read back at once would stall the read.
bool takes_subcommand(std::string_view w) {
    if (w.size() < 3 || w.size() > 9) return false;
    uint64_t head[2] = {0, 0};
    for (size_t i = 0; i < w.size(); ++i)
        head[i / 8] |= static_cast<uint64_t>(static_cast<unsigned char>(w[i])) << (8 * (i % 8));
    return scanner::takes_subcommand(head);
}

// The word of `line` starting at or after `at`; `at` moves past it.
std::string_view next_word(std::string_view line, size_t& at, RecordKeyRule rule) {
    while (at < line.size() && blank(line[at])) ++at;
    const size_t from = at;
    while (at < line.size() && !word_end(line[at], rule)) ++at;
    return line.substr(from, at - from);
}

// Local time through the scanner's own cache, so records and history
// files share one rule for hours and days. Made ready at the first stamp
// (most analyses read no records), or by prepare() on the thread that
// starts the readers of a source's parts: the zone is read again there,
// never while another thread converts. Stamps of one local hour in a row
// (a database in time order) cost a comparison each.
class LocalClock {
public:
    void prepare() {
        if (cache_) return;
        cache_.reset(new scanner::HourCache);
        scanner::hour_cache_prepare(*cache_);
    }

    bool local(long long t, int& hour, long long& day) {
        if (t < lo_ || t > hi_) {
            prepare();
            scanner::LocalTime l;
            if (!cache_->local_hour_span(t, l, lo_, hi_) || l.hour < 0 || l.hour >= 24) {
                lo_ = 1;
                hi_ = 0;
                return false;
            }
            hour_ = l.hour;
            day_ = l.day;
        }
        hour = hour_;
        day = day_;
        return true;
    }

private:
    std::unique_ptr<scanner::HourCache> cache_;
    long long lo_ = 1, hi_ = 0;  // the span hour_ and day_ hold for; empty
    int hour_ = 0;
    long long day_ = 0;
};

struct KeyAcc {
    long long count = 0;
    long long first = 0, last = 0;
    long long exit_runs = 0, failed = 0;
    std::vector<long long> durations;
};

// The keys met, in the order met, with a secret-keyed hash index beside
// them (a history is anyone's input: nobody can choose colliding keys).
class KeyTable {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    size_t find(std::string_view key) const { return find(key, hash(key)); }
    // The key's index, made on first use.
    size_t index(std::string_view key) {
        const uint64_t h = hash(key);
        const size_t at = find(key, h);
        if (at != npos) return at;
        if ((names_.size() + 1) * 2 > slots_.size()) grow();
        names_.emplace_back(key);
        hashes_.push_back(h);
        accs_.emplace_back();
        place(names_.size() - 1);
        return names_.size() - 1;
    }
    size_t size() const { return names_.size(); }
    const std::string& name(size_t i) const { return names_[i]; }
    KeyAcc& acc(size_t i) { return accs_[i]; }

private:
    uint64_t hash(std::string_view key) const {
        const scanner::HashSecret& k = scanner::process_hash_secret();
        uint64_t h = k.s0 ^ key.size();
        size_t i = 0;
        for (; i + 8 <= key.size(); i += 8) {
            uint64_t v;
            std::memcpy(&v, key.data() + i, 8);
            h = scanner::mum(h ^ v, k.s1);
        }
        return scanner::mum(h ^ tail(key.data() + i, key.size() - i) ^ k.s2, k.s1 ^ k.s0);
    }
    // The last 0..7 bytes as one word, by loads of a fixed size: a copy of
    // a varying length into a word read at once stalls the load on it.
    static uint64_t tail(const char* p, size_t r) {
        if (r >= 4) {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + r - 4, 4);
            return a | static_cast<uint64_t>(b) << 32;
        }
        if (r == 0) return 0;
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        return u[0] | static_cast<uint64_t>(u[r / 2]) << 8 | static_cast<uint64_t>(u[r - 1]) << 16;
    }
    size_t find(std::string_view key, uint64_t h) const {
        if (slots_.empty()) return npos;
        const size_t mask = slots_.size() - 1;
        for (size_t s = static_cast<size_t>(h) & mask;; s = (s + 1) & mask) {
            const uint32_t e = slots_[s];
            if (e == 0) return npos;
            if (hashes_[e - 1] == h && names_[e - 1] == key) return e - 1;
        }
    }
    void place(size_t i) {
        const size_t mask = slots_.size() - 1;
        size_t s = static_cast<size_t>(hashes_[i]) & mask;
        while (slots_[s]) s = (s + 1) & mask;
        slots_[s] = static_cast<uint32_t>(i + 1);
    }
    void grow() {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
        for (size_t i = 0; i < names_.size(); ++i) place(i);
    }

    std::vector<std::string> names_;
    std::vector<uint64_t> hashes_;
    std::vector<KeyAcc> accs_;
    std::vector<uint32_t> slots_;
};

struct Group {
    long long count = 0;
    std::unordered_map<std::string, long long> keys;
};

// The group a record goes to, found again without a lookup (nor a string
// made) while records in a row share it, as a database's rows share their
// directory and host.
struct GroupCache {
    std::string name;
    Group* group = nullptr;
};

Group& group_of(std::unordered_map<std::string, Group>& groups, GroupCache& last,
                std::string_view name) {
    if (last.group && last.name == name) return *last.group;
    last.name.assign(name.data(), name.size());
    last.group = &groups[last.name];
    return *last.group;
}

// NAME is the host NAME, and atuin's NAME:user on it.
bool same_host(std::string_view host, const std::string& name) {
    return host == name || (host.size() > name.size() && host[name.size()] == ':' && host.compare(0, name.size(), name) == 0);
}

bool key_less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::vector<GroupRow> group_rows(const std::unordered_map<std::string, Group>& groups, const IgnoreList& ignore) {
    std::vector<GroupRow> rows;
    rows.reserve(groups.size());
    for (const auto& g : groups) {
        GroupRow row;
        row.name = g.first;
        row.count = g.second.count;
        std::vector<std::pair<std::string, long long>> keys;
        for (const auto& k : g.second.keys)
            if (!ignore.contains(k.first)) keys.push_back(k);
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second > b.second : key_less(a.first, b.first);
        });
        if (keys.size() > kGroupKeys) keys.resize(kGroupKeys);
        row.keys = std::move(keys);
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const GroupRow& a, const GroupRow& b) {
        return a.count != b.count ? a.count > b.count : key_less(a.name, b.name);
    });
    return rows;
}

}  // namespace

std::string_view record_key(std::string_view text, RecordKeyRule rule, std::string& scratch) {
    // A NUL ends the text, as it ends a line's text in a history file.
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(start, nl - start);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (rule == RecordKeyRule::kPlain) {
            // A history file's own rule, as the scanner keys its lines: on a
            // copy of the line with the spare bytes the rule reads past its
            // end, and the room for a key it must put together after them.
            const size_t key_at = line.size() + scanner::kPad;
            const size_t need = key_at + kMaxKeyLen + 1 + scanner::kPad;
            if (scratch.size() < need) scratch.resize(need < 256 ? 256 : need);
            char* buf = &scratch[0];
            std::memcpy(buf, line.data(), line.size());
            std::memset(buf + line.size(), 0, scanner::kPad);
            const char* key;
            size_t len;
            if (scanner::text_key(buf, buf + line.size(), buf + key_at, key, len))
                return std::string_view(key, len);
            start = nl + 1;
            continue;
        }
        size_t at = 0;
        const std::string_view w1 = next_word(line, at, rule);
        if (!w1.empty()) {
            std::string_view key = w1;
            if (takes_subcommand(w1)) {
                size_t after = at;
                const std::string_view w2 = next_word(line, after, rule);
                if (!w2.empty()) {
                    scratch.assign(w1.data(), w1.size());
                    scratch += ' ';
                    scratch.append(w2.data(), w2.size());
                    key = scratch;
                }
            }
            if (key.size() > static_cast<size_t>(kMaxKeyLen)) key = key.substr(0, kMaxKeyLen);
            return key;
        }
        start = nl + 1;
    }
    return std::string_view();
}

bool in_directory(std::string_view cwd, std::string_view dir) {
    auto sep = [](char c) { return c == '/' || c == '\\'; };
    while (dir.size() > 1 && sep(dir.back())) dir.remove_suffix(1);
    if (cwd.size() < dir.size()) return false;
    for (size_t i = 0; i < dir.size(); ++i)
        if (cwd[i] != dir[i] && !(sep(cwd[i]) && sep(dir[i]))) return false;
    return cwd.size() == dir.size() || sep(cwd[dir.size()]) || (dir.size() == 1 && sep(dir[0]));
}

struct RecordTally::Impl {
    const Query& q;
    std::string label;
    int source = -1;
    LocalClock clock;
    KeyTable keys;
    std::string scratch;
    long long total = 0, with_ts = 0, untimed_left_out = 0, outside_window = 0;
    long long ignored = 0;  // of `total`, commands of ignored keys: in no answer
    long long hours[24] = {};
    std::map<long long, long long> days;
    long long weekdays[7] = {};
    SourceAnswers answers;
    std::unordered_map<std::string, long long> failing;
    std::unordered_map<std::string, Group> dirs, hosts;
    GroupCache last_dir, last_host;
    std::unordered_map<std::string, int> seen;  // time and command to the source that had it
    std::string id;                             // the record's key in `seen`
    std::vector<LongRun> longest;               // the longest recorded runs, longest first

    explicit Impl(const Query& query) : q(query) {}
};

RecordTally::RecordTally(const Query& query) : impl_(new Impl(query)) {}
RecordTally::~RecordTally() = default;

void RecordTally::begin_source(const std::string& label) {
    impl_->label = label;
    ++impl_->source;
}

bool RecordTally::add(const SourceRecord& r, RecordKeyRule rule) {
    Impl& m = *impl_;
    const std::string_view key = record_key(r.text, rule, m.scratch);
    if (key.empty()) return false;
    const SourceQuery& sq = m.q.sources;
    const TimeWindow& w = m.q.window;
    if (w.active()) {
        if (r.time <= 0) {
            ++m.untimed_left_out;
            return false;
        }
        if (!w.contains(r.time)) {
            ++m.outside_window;
            return false;
        }
    }
    std::string_view host = r.host.data() ? r.host : std::string_view(m.label);
    const bool has_host = r.host.data() || !m.label.empty();
    if (sq.has_dir && !(r.cwd.data() && in_directory(r.cwd, sq.dir))) {
        ++m.answers.left_out_by_dir;
        return false;
    }
    if (sq.has_host && !(has_host && same_host(host, sq.host))) {
        ++m.answers.left_out_by_host;
        return false;
    }
    if (sq.dedupe && r.time > 0) {
        // The id is made in a buffer kept from record to record: a string
        // is allocated only for one not met before.
        std::string& id = m.id;
        char digits[24];
        const std::to_chars_result tc = std::to_chars(digits, digits + sizeof digits, r.time);
        id.assign(digits, tc.ptr);
        id += '\0';
        id.append(r.text.data(), r.text.size());
        auto it = m.seen.find(id);
        if (it == m.seen.end()) {
            m.seen.emplace(id, m.source);
        } else if (it->second != m.source) {
            ++m.answers.duplicates;
            return false;
        }
    }
    // An ignored command leaves every answer but the count of what was read.
    if (m.q.ignore.matches(key.data(), key.size())) {
        ++m.total;
        ++m.ignored;
        if (r.time > 0) ++m.with_ts;
        return true;
    }
    const size_t ki = m.keys.index(key);
    KeyAcc& k = m.keys.acc(ki);
    ++k.count;
    ++m.total;
    if (r.time > 0) {
        const long long t = std::min(r.time, kMaxStamp);
        ++m.with_ts;
        if (k.first == 0 || t < k.first) k.first = t;
        if (t > k.last) k.last = t;
        int hour;
        long long day;
        if (m.clock.local(t, hour, day)) {
            ++m.hours[hour];
            if (m.q.answers.need_days()) ++m.days[day];
            ++m.weekdays[weekday_of_day(day)];
        }
    }
    if (r.has_exit) {
        ++m.answers.with_exit;
        ++k.exit_runs;
        if (r.exit != 0) {
            ++k.failed;
            if (sq.failures) ++m.failing[std::string(r.text)];
        }
    }
    if (r.has_duration && r.duration_ns >= 0) {
        ++m.answers.with_duration;
        if (m.q.answers.durations) {
            k.durations.push_back(r.duration_ns);
            // The run's text is copied only when it is among the longest yet.
            if (m.longest.size() < 10 || r.duration_ns > m.longest.back().elapsed)
                keep_longest_run(m.longest, LongRun{std::string(r.text), r.time, r.duration_ns});
        }
    }
    if (r.cwd.data()) {
        ++m.answers.with_cwd;
        if (sq.by_dir) {
            Group& g = group_of(m.dirs, m.last_dir, r.cwd);
            ++g.count;
            ++g.keys[m.keys.name(ki)];
        }
    }
    if (has_host) {
        ++m.answers.with_host;
        if (sq.by_host) {
            Group& g = group_of(m.hosts, m.last_host, host);
            ++g.count;
            ++g.keys[m.keys.name(ki)];
        }
    }
    return true;
}

void RecordTally::add_host_key(const std::string& host, const std::string& key, long long count) {
    Group& g = impl_->hosts[host];
    g.count += count;
    g.keys[key] += count;
    impl_->answers.with_host += count;
}

std::unique_ptr<RecordTally> RecordTally::part() const {
    std::unique_ptr<RecordTally> t(new RecordTally(impl_->q));
    t->begin_source(impl_->label);
    t->impl_->clock.prepare();
    return t;
}

void RecordTally::absorb(RecordTally& part) {
    Impl& m = *impl_;
    Impl& p = *part.impl_;
    for (const LongRun& r : p.longest) keep_longest_run(m.longest, r);
    for (size_t i = 0; i < p.keys.size(); ++i) {
        KeyAcc& from = p.keys.acc(i);
        const size_t before = m.keys.size();
        KeyAcc& k = m.keys.acc(m.keys.index(p.keys.name(i)));
        if (m.keys.size() > before) {
            k = std::move(from);
            continue;
        }
        k.count += from.count;
        if (from.first && (k.first == 0 || from.first < k.first)) k.first = from.first;
        if (from.last > k.last) k.last = from.last;
        k.exit_runs += from.exit_runs;
        k.failed += from.failed;
        k.durations.insert(k.durations.end(), from.durations.begin(), from.durations.end());
    }
    m.total += p.total;
    m.with_ts += p.with_ts;
    m.untimed_left_out += p.untimed_left_out;
    m.outside_window += p.outside_window;
    m.ignored += p.ignored;
    for (int h = 0; h < 24; ++h) m.hours[h] += p.hours[h];
    for (int d = 0; d < 7; ++d) m.weekdays[d] += p.weekdays[d];
    for (const auto& d : p.days) m.days[d.first] += d.second;
    SourceAnswers& a = m.answers;
    const SourceAnswers& b = p.answers;
    a.with_exit += b.with_exit;
    a.with_duration += b.with_duration;
    a.with_cwd += b.with_cwd;
    a.with_host += b.with_host;
    a.left_out_by_dir += b.left_out_by_dir;
    a.left_out_by_host += b.left_out_by_host;
    for (const auto& f : p.failing) m.failing[f.first] += f.second;
    for (auto* groups : {&p.dirs, &p.hosts}) {
        auto& into = groups == &p.dirs ? m.dirs : m.hosts;
        for (const auto& g : *groups) {
            Group& t = into[g.first];
            t.count += g.second.count;
            for (const auto& k : g.second.keys) t.keys[k.first] += k.second;
        }
    }
}

const Query& RecordTally::query() const { return impl_->q; }

long long RecordTally::counted() const { return impl_->total; }

bool RecordTally::empty() const { return impl_->total == 0 && impl_->untimed_left_out == 0 && impl_->hosts.empty(); }

void RecordTally::merge_into(Analysis& a) {
    Impl& m = *impl_;
    if (m.keys.size()) {
        std::unordered_map<std::string, size_t> at;
        at.reserve(a.keys.size() + m.keys.size());
        for (size_t i = 0; i < a.keys.size(); ++i) at.emplace(a.keys[i].key, i);
        for (size_t i = 0; i < m.keys.size(); ++i) {
            const std::string& name = m.keys.name(i);
            const KeyAcc& k = m.keys.acc(i);
            auto it = at.find(name);
            if (it == at.end()) {
                at.emplace(name, a.keys.size());
                a.keys.push_back(KeyData{name, k.count, k.first, k.last});
                continue;
            }
            KeyData& d = a.keys[it->second];
            d.count += k.count;
            if (k.first && (d.first == 0 || k.first < d.first)) d.first = k.first;
            if (k.last > d.last) d.last = k.last;
        }
        std::stable_sort(a.keys.begin(), a.keys.end(), [](const KeyData& x, const KeyData& y) {
            return x.count != y.count ? x.count > y.count : key_less(x.key, y.key);
        });
    }
    a.total += m.total;
    a.with_ts += m.with_ts;
    a.untimed_left_out += m.untimed_left_out;
    a.outside_window += m.outside_window;
    a.ignored += m.ignored;
    for (int h = 0; h < 24; ++h) a.hours[h] += m.hours[h];
    for (int d = 0; d < 7; ++d) a.weekdays[d] += m.weekdays[d];
    for (const auto& d : m.days) a.days[d.first] += d.second;

    SourceAnswers& s = a.sources;
    std::vector<std::string> notes = std::move(s.notes);
    s = m.answers;
    s.notes = std::move(notes);
    const IgnoreList& ignore = m.q.ignore;
    const SourceQuery& sq = m.q.sources;
    for (size_t i = 0; i < m.keys.size(); ++i) {
        const std::string& name = m.keys.name(i);
        if (ignore.contains(name)) continue;
        KeyAcc& k = m.keys.acc(i);
        if (sq.failures && k.failed > 0) s.failures.push_back(FailureRow{name, k.exit_runs, k.failed});
    }
    std::sort(s.failures.begin(), s.failures.end(), [](const FailureRow& x, const FailureRow& y) {
        return x.failed != y.failed ? x.failed > y.failed : key_less(x.key, y.key);
    });
    if (sq.failures) {
        s.failing_commands.assign(m.failing.begin(), m.failing.end());
        std::sort(s.failing_commands.begin(), s.failing_commands.end(), [](const auto& x, const auto& y) {
            return x.second != y.second ? x.second > y.second : key_less(x.first, y.first);
        });
        if (s.failing_commands.size() > kGroupKeys * 2) s.failing_commands.resize(kGroupKeys * 2);
    }
    if (sq.by_dir) s.dirs = group_rows(m.dirs, ignore);
    if (sq.by_host) s.hosts = group_rows(m.hosts, ignore);
}

void RecordTally::feed_durations(DurationTally& t) {
    Impl& m = *impl_;
    for (size_t i = 0; i < m.keys.size(); ++i) {
        const std::string& name = m.keys.name(i);
        if (!m.q.ignore.contains(name)) t.recorded(name, m.keys.acc(i).durations);
    }
    for (const LongRun& r : m.longest) t.recorded_long(r);
}

// The PSReadLine reader on random bytes, held against the format read
// plainly: lines split at '\n', CRs dropped from their ends, a line ending
// in a backtick joined to the next one. Each command's key is a run of
// its text without blanks, newlines or NULs, at most 511 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "query.h"
#include "source_powershell.h"
#include "source_records.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

std::vector<std::string> plain(std::string s) {
    if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < s.size()) {
        size_t nl = s.find('\n', at);
        if (nl == std::string::npos) nl = s.size();
        std::string line = s.substr(at, nl - at);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = nl + 1;
    }
    std::vector<std::string> out;
    std::string cur;
    bool cont = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const bool more = !line.empty() && line.back() == '`';
        if (more) line.pop_back();
        cur = cont ? cur + "\n" + line : line;
        cont = more && i + 1 < lines.size();
        if (cont) continue;
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    std::vector<std::string> got;
    const long long n = powershell_commands(p, size, [&](std::string_view c) { got.emplace_back(c); });
    check(n == static_cast<long long>(got.size()));
    check(got == plain(std::string(p, size)));
    Query q;
    RecordTally tally(q);
    tally.begin_source("");
    long long keyed = 0;
    for (const std::string& c : got) {
        std::string scratch;
        const std::string_view key = record_key(c, RecordKeyRule::kPowerShell, scratch);
        check(key.size() <= 511);
        for (char ch : key) check(ch != '\n' && ch != '\0');
        if (!key.empty()) check(key[0] != ' ' && key[0] != '\t');
        SourceRecord r;
        r.text = c;
        keyed += tally.add(r, RecordKeyRule::kPowerShell);
    }
    check(tally.counted() == keyed);
    looks_powershell(p, size);
    utf16_text(p, size);
    return 0;
}

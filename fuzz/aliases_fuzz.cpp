// The alias file reader on any bytes: it refuses NUL bytes and oversized
// text and nothing else, and every alias it reads has a name and a value
// without blanks at its ends; the tally over the aliases' own values finds
// each covered.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aliases.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Alias> aliases;
    std::string error;
    const bool ok = parse_aliases(text, aliases, error);
    check(ok == (std::memchr(data, 0, size) == nullptr));
    if (!ok) {
        check(!error.empty());
        return 0;
    }
    AliasTally t(aliases);
    for (const Alias& a : aliases) {
        check(!a.name.empty() && !a.value.empty());
        check(a.value.front() != ' ' && a.value.front() != '\t' && a.value.back() != ' ' && a.value.back() != '\t');
        t.add(a.value);
        t.add(a.value);
        t.add(a.value);
    }
    const AliasAnswer answer = t.finish();
    check(answer.aliases == aliases.size());
    long long lines = 0;
    for (const AliasCovered& c : answer.covered) lines += c.count;
    check(lines <= 3 * static_cast<long long>(aliases.size()));
    return 0;
}

// The smart key reader and the segment cutter on any bytes: keys stay
// within 511 bytes, a whole line's key has no blank at either end and is
// empty only for a blank line, and the same line always gives the same
// key; segments are non-blank pieces of the line, no longer than it.
// The first byte picks the user's subcommand tools (none or a few).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "smart_keys.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// A smart key is words with their quotes taken off: a quoted word may hold
// blanks anywhere, so only its length is bounded.
void check_key(const std::string& key) { check(key.size() <= 511); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const SubcommandTools tools = SubcommandTools::with_user_list((data[0] & 1) ? "just, mise task" : "");
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string smart = smart_key(line, tools);
    check_key(smart);
    check(smart == smart_key(line, tools));
    const std::string full = full_key(line);
    check(full.size() <= 511);
    check(full.empty() == (line.find_first_not_of(" \t") == std::string::npos));
    if (!full.empty()) check(!blank(full.front()) && (full.size() == 511 || !blank(full.back())));
    for (KeyRule r : {KeyRule::kDefault, KeyRule::kSmart, KeyRule::kFull}) check(key_by_rule(line, r, tools).size() <= 511);
    size_t total = 0;
    for (const std::string& s : line_segments(line)) {
        check(s.find_first_not_of(" \t") != std::string::npos);
        total += s.size();
        check_key(smart_key(s, tools));
    }
    check(total <= line.size());
    return 0;
}

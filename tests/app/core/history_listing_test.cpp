// Listings of `history`, `fc -l` and fish's `history --show-time` read
// back as the histories they show; anything else is left alone.
#include <gtest/gtest.h>

#include <string>

#include "history_listing.h"
#include "report_fake_zone.h"

namespace {

// Feeds numbered or dated listings to the converter and compares the bash-style history it writes:
// a '#' line with epoch seconds, then the command. A fixed zone one hour ahead of UTC turns the
// wall clocks into epoch seconds, so results don't depend on the machine's zone.
TEST(HistoryListing, Forms) {
    const FakeZone zone(3600);
    const long long t = utc(2026, 11, 2, 9, 0, 5);  // 10:00:05 local
    // Forms that show only minutes read as 10:00:00 local, five seconds before t, hence t - 5.
    const std::string ts = std::to_string(t), tm = std::to_string(t - 5);
    struct Case {
        const char* what;
        std::string in;
        bool listing;
        std::string out;
    };
    const Case cases[] = {
        {"bash history", "    1  ls\n    2* git status\n    3  ls\n", true,
         "#0\nls\n#0\ngit status\n#0\nls\n"},
        {"bash %F %T", "    7  2026-11-02 10:00:05 make\n    8  2026-11-02 10:00:05 ls\n", true,
         "#" + ts + "\nmake\n#" + ts + "\nls\n"},
        {"a multi-line entry stays one", "  1  cat <<E\nx\nE\n  2  ls\n", true,
         "#0\ncat <<E\nx\nE\n#0\nls\n"},
        {"zsh fc -li", "    1  2026-11-02 10:00  ls -la\n", true, "#" + tm + "\nls -la\n"},
        {"zsh fc -lf", "    1  11/02/2026 10:00  ls\n", true, "#" + tm + "\nls\n"},
        {"zsh fc -lE", "    1  02.11.2026 10:00  ls\n", true, "#" + tm + "\nls\n"},
        {"bash %F %T with no blank after it", "    7  2026-11-02 10:00:05make\n", true,
         "#" + ts + "\nmake\n"},
        {"zsh fc -li needs the blank", "    1  2026-11-02 10:00ls\n", true,
         "#0\n2026-11-02 10:00ls\n"},
        {"a form on only some lines: no times", "    1  02.11.2026 10:00  ls\n    2  cd\n", true,
         "#0\n02.11.2026 10:00  ls\n#0\ncd\n"},
        {"no such month: no time", "    1  2026-13-02 10:00  ls\n", true,
         "#0\n2026-13-02 10:00  ls\n"},
        {"epoch", "  1  1700000000 ls\n  2  1700000001 cd\n", true,
         "#1700000000\nls\n#1700000001\ncd\n"},
        {"CR LF", "    1  ls\r\n    2  cd\r\n", true, "#0\nls\n#0\ncd\n"},
        {"fish --show-time", "# Mon Nov  2 10:00:05 2026\nmake\n# Mon Nov  2 10:00:00 2026\nls\n",
         true, "#" + ts + "\nmake\n#" + tm + "\nls\n"},
        // Not listings: plain histories, numbers falling, too few numbered lines.
        {"plain history", "ls\ngit status\n", false, ""},
        {"bash file", "#1700000000\nls\n", false, ""},
        {"numbers falling", "  3  ls\n  2  cd\n  1  pwd\n", false, ""},
        {"a command that starts with a number", "ls\n10 x\n", false, ""},
        {"empty", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        EXPECT_EQ(listing_to_history(c.in.data(), c.in.size(), zone, out), c.listing);
        // For refused input only the return value is checked; what out then holds is left open.
        if (c.listing) EXPECT_EQ(out, c.out);
    }
}

}  // namespace

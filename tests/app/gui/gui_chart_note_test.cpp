// The chart panel's one line says what is true of the scan: an empty file,
// a window with no command in it, or a history without timestamps.
#include <gtest/gtest.h>

#include "gui_chart_note.h"

namespace {

TEST(GuiChartNote, SaysWhatIsTrueOfTheScan) {
    const struct {
        GuiChartFacts f;
        const char* want;  // a part of the note; "" for no note
    } cases[] = {
        {{false, 0, 0, 0, 0, ""}, "Nothing was read"},
        {{true, 0, 0, 0, 0, ""}, "The file is empty"},
        {{true, 0, 0, 0, 0, "today"}, "The file is empty"},
        {{true, 40, 0, 0, 0, ""}, "No commands in the file"},
        {{true, 40, 3, 0, 0, ""}, "No timestamps in this history: export HISTTIMEFORMAT"},
        {{true, 40, 3, 3, 0, ""}, ""},
        // Every stamp older than the window: no advice on timestamps.
        {{true, 90, 0, 0, 0, "today"}, "No commands today: every timestamp is older (Since: today)"},
        {{true, 90, 0, 0, 0, "7 days"}, "No commands in the last 7 days"},
        {{true, 90, 0, 0, 0, "a year"}, "No commands in the last year"},
        // The window left out commands for lack of a time.
        {{true, 90, 0, 0, 4, "30 days"}, "No timed commands in the last 30 days (the others have no timestamp)"},
        {{true, 90, 2, 2, 4, "30 days"}, ""},
    };
    for (const auto& c : cases) {
        const std::string got = gui_chart_note(c.f);
        SCOPED_TRACE(got);
        if (*c.want == 0) {
            EXPECT_EQ(got, "");
        } else {
            EXPECT_NE(got.find(c.want), std::string::npos) << c.want;
        }
        if (!c.f.since.empty() && c.f.untimed_left_out == 0) {
            EXPECT_EQ(got.find("HISTTIMEFORMAT"), std::string::npos);
        }
    }
}

}  // namespace

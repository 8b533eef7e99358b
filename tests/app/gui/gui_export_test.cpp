// What Save… asks the console for: the arguments of the window's fields
// and the format a file name chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_export.h"

namespace {

// Compares whole argument lists, so the order counts as well as the content: format first, then
// the count, the hour and since options, and the file last after "--".
TEST(GuiExport, FieldsBecomeTheConsoleArguments) {
    using V = std::vector<std::string>;
    struct Case {
        std::string file, top;
        bool by_hour;
        std::string since, format;
        V want;
    };
    // The second row pads the file and the count with spaces and wants both trimmed; in the third,
    // an empty count yields no "-n", and "--" keeps "-odd" from reading as an option.
    const std::vector<Case> cases = {
        {"/h/x", "15", false, "", "", V{"-n", "15", "--", "/h/x"}},
        {" /h/x ", " 3 ", true, "7d", "--json", V{"--json", "-n", "3", "--by-hour", "--since", "7d", "--", "/h/x"}},
        {"-odd", "", false, "", "--csv", V{"--csv", "--", "-odd"}},
    };
    for (const Case& c : cases) EXPECT_EQ(gui_console_args(c.file, c.top, c.by_hour, c.since, c.format), c.want) << c.file;
}

TEST(GuiExport, ExtensionChoosesTheFormat) {
    struct Case {
        const char* path;
        const char* format;
    };
    // Case is ignored, and a dot in a folder name does not count, whether "/" or "\" ends the
    // folder.
    for (const Case& c : std::vector<Case>{{"r.json", "--json"},
                                           {"R.JSON", "--json"},
                                           {"r.csv", "--csv"},
                                           {"chart.png", "png"},
                                           {"r.txt", ""},
                                           {"report", ""},
                                           {"dir.json/report", ""},
                                           {"C:\\a.b\\report", ""}})
        EXPECT_EQ(gui_export_format(c.path), c.format) << c.path;
}

}  // namespace

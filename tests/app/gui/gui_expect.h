// What the window's tests expect of a scan, from the console's answer to
// the same question: the arguments that ask it, and the chart panel the
// window shows after it.
#ifndef CMDLENS_GUI_EXPECT_H
#define CMDLENS_GUI_EXPECT_H

#include <string>
#include <vector>

#include "gui_actions.h"
#include "result.h"

namespace gui {

// The console's arguments for the window's scan of `file` with the Top N
// field's text, the By hour box and the Since choice's WHEN.
inline std::vector<std::string> console_args(const std::string& file, const std::string& top, bool by_hour,
                                             const std::string& since = "") {
    std::vector<std::string> args{"-f", file};
    if (!top.empty()) args.insert(args.end(), {"-n", top});
    if (by_hour) args.push_back("--by-hour");
    if (!since.empty()) args.insert(args.end(), {"--since", since});
    return args;
}

// The panel after a scan the console answers with `r`: hidden after an
// error, the chart for a report with timestamps, else (a report without
// them, the help or the version) the how-to line.
inline GuiChart chart_after(const Result& r) {
    const std::string tail = " with timestamps)\n";
    const size_t at = r.out.find(tail);
    if (r.rc != 0 || r.out.rfind("history: ", 0) != 0 || at == std::string::npos) return chart_state(r.rc, 0);
    const size_t open = r.out.rfind('(', at);
    return chart_state(0, std::stoll(r.out.substr(open + 1, at - open - 1)));
}

}  // namespace gui

#endif

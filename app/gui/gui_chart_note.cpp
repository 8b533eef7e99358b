#include "gui_chart_note.h"

namespace {

const char kHowTo[] = "export HISTTIMEFORMAT='%F %T ' (bash) or setopt EXTENDED_HISTORY (zsh)";

// "today" reads as it is; a span reads "in the last 7 days".
std::string window_words(const std::string& since) {
    if (since == "today") return "today";
    if (since.compare(0, 2, "a ") == 0) return "in the last " + since.substr(2);
    return "in the last " + since;
}

}  // namespace

std::string gui_chart_note(const GuiChartFacts& f) {
    if (!f.read) return "Nothing was read: no chart";
    if (f.bytes == 0) return "The file is empty: nothing to chart";
    if (f.since.empty()) {
        if (f.total == 0) return "No commands in the file: nothing to chart";
        if (f.with_ts == 0) return std::string("No timestamps in this history: ") + kHowTo;
        return "";
    }
    if (f.total > 0) return "";
    // The window keeps only timed commands: untimed ones left out mean
    // the history lacks stamps, else every stamp lies before the window.
    if (f.untimed_left_out > 0)
        return "No timed commands " + window_words(f.since) + " (the others have no timestamp): " + kHowTo;
    return "No commands " + window_words(f.since) + ": every timestamp is older (Since: " + f.since + ")";
}

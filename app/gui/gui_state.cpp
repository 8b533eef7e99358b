/*
 * Turns the window's remembered choices into text and back, and keeps that text in one file.
 * Saving formats the state and replaces the file; loading reads it under a size cap and parses it.
 * The key names stand in both the writer and the parser, so a new field needs a line in each.
 * Parsing fills a local state and hands it out only after the last line passed, so a caller never
 * gets half a file.
 */
#include "gui_state.h"

#include <cstdlib>

#include "gui_actions.h"
#include "gui_answers.h"
#include "vx_os.h"
#include "vx_os_config.h"

namespace {

constexpr const char* kHeader = "cmdlens-state 1";
constexpr size_t kMaxStateBytes = 64 * 1024;

// Keeps a value on one line, since the parser splits at newlines. The backslash is escaped as
// well, or a name holding a backslash followed by n would come back with a newline in it.
std::string escape(const std::string& v) {
    std::string out;
    for (char c : v) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool unescape(const std::string& v, std::string& out) {
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\') {
            out += v[i];
            continue;
        }
        // Steps onto the character after the backslash; a value that ends in a lone backslash
        // fails.
        if (++i >= v.size()) return false;
        if (v[i] == '\\')
            out += '\\';
        else if (v[i] == 'n')
            out += '\n';
        else if (v[i] == 'r')
            out += '\r';
        else
            return false;
    }
    return true;
}

// A whole decimal number in [lo, hi].
bool read_int(const std::string& v, int lo, int hi, int& out) {
    // Nine digits at most, so that n cannot overflow even a 32-bit long: 999999999 still fits.
    if (v.empty() || v.size() > 9) return false;
    long n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
}

int since_index(const std::string& value) {
    for (int i = 0; i < static_cast<int>(kGuiSinceItems.size()); ++i)
        if (since_value(i) == value) return i;
    return -1;
}

}  // namespace

std::string gui_state_format(const GuiState& s) {
    std::string out = std::string(kHeader) + "\n";
    out += "file=" + escape(s.file) + "\n";
    out += "top=" + escape(s.top) + "\n";
    out += std::string("by_hour=") + (s.by_hour ? "1" : "0") + "\n";
    const std::string since = since_value(s.since);
    // An empty since value is written as a word, which the parser maps back to index 0.
    out += "since=" + (since.empty() ? std::string("all") : since) + "\n";
    out += "theme=" + escape(s.theme) + "\n";
    // Left out unless both are set, because the parser refuses a 0.
    if (s.width > 0 && s.height > 0)
        out += "size=" + std::to_string(s.width) + "x" + std::to_string(s.height) + "\n";
    out += std::string("chart=") + (s.chart_tab == 1 ? "week" : "hours") + "\n";
    // The answer bar's lines only when set: a file of the plain choices
    // reads as it always did.
    if (!s.ignore.empty()) out += "ignore=" + escape(s.ignore) + "\n";
    if (s.answer != "top") out += "answer=" + s.answer + "\n";
    if (s.smart_keys) out += "keys=smart\n";
    return out;
}

bool gui_state_parse(const std::string& text, GuiState& out, std::string& why) {
    GuiState s;
    size_t pos = 0;
    int line_no = 0;
    bool header = false;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without a newline runs to the end of the text; pos then lies past the end
        // and the loop stops.
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line_no;
        // Lets files with CRLF endings load. A CR inside a value was written as an escape, so none
        // is lost here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string at = "line " + std::to_string(line_no);
        if (!header) {
            if (line != kHeader) {
                why = at + ": not a cmdlens state file";
                return false;
            }
            header = true;
            continue;
        }
        if (line.empty()) continue;
        if (line.find('\0') != std::string::npos) {
            why = at + ": a NUL byte";
            return false;
        }
        // The first '=' splits the line, so file=/tmp/a=b gives the value /tmp/a=b.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            why = at + ": no '='";
            return false;
        }
        const std::string key = line.substr(0, eq);
        std::string value;
        if (!unescape(line.substr(eq + 1), value)) {
            why = at + ": a bad escape";
            return false;
        }
        // Stays true when no branch below matches, which is how unknown keys pass.
        bool ok = true;
        if (key == "file") {
            s.file = value;
        } else if (key == "top") {
            s.top = value;
        } else if (key == "by_hour") {
            ok = value == "0" || value == "1";
            s.by_hour = value == "1";
        } else if (key == "since") {
            const int i = value == "all" ? 0 : since_index(value);
            ok = i >= 0;
            if (ok) s.since = i;
        } else if (key == "theme") {
            s.theme = value;
        } else if (key == "size") {
            const size_t x = value.find('x');
            // 760x560 splits at the first x into 760 and 560; 760x560x1 fails, because its second
            // part is not all digits.
            ok = x != std::string::npos && read_int(value.substr(0, x), 1, 100000, s.width) &&
                 read_int(value.substr(x + 1), 1, 100000, s.height);
        } else if (key == "ignore") {
            s.ignore = value;
        } else if (key == "answer") {
            GuiAnswer a;
            ok = gui_answer_by_name(value, a);
            if (ok) s.answer = value;
        } else if (key == "keys") {
            ok = value == "smart" || value == "default";
            s.smart_keys = value == "smart";
        } else if (key == "chart") {
            ok = value == "hours" || value == "week";
            s.chart_tab = value == "week" ? 1 : 0;
        }
        if (!ok) {
            why = at + ": a bad value for " + key;
            return false;
        }
    }
    if (!header) {
        why = "empty";
        return false;
    }
    out = s;
    return true;
}

std::string gui_state_path() {
    std::string folder;
    char sep = '/';
    if (!vx_config_folder(folder, sep)) return std::string();
    // One trailing separator is dropped: /home/u/.config/ leads to /home/u/.config/cmdlens/state.
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder + sep + "cmdlens" + sep + "state";
}

GuiState gui_state_load(const std::string& path, std::string& note) {
    GuiState s;
    note.clear();
    std::string text, error;
    if (!vx_read_small_file(path, kMaxStateBytes, text, error)) {
        // A missing file is told from an unreadable one by this exact text; if the reader's
        // wording changes, a first run would print the note.
        if (error != "No such file or directory")
            note = "cmdlens: note: state file " + path + " is unreadable (" + error + "), starting fresh";
        return s;
    }
    if (!gui_state_parse(text, s, error)) {
        note = "cmdlens: note: state file " + path + " is garbled (" + error + "), starting fresh";
        return GuiState();
    }
    return s;
}

bool gui_state_save(const std::string& path, const GuiState& s, std::string& error) {
    const size_t cut = path.find_last_of("/\\");
    // A bare file name, or a file directly under the root, has no folder to make. A folder that
    // could not be made shows up as a failed write below.
    if (cut != std::string::npos && cut > 0) {
        const std::string folder = path.substr(0, cut);
        vx_make_parent_dirs(folder + "/x");
        vx_make_dir(folder);
    }
    return vx_replace_file(path, gui_state_format(s), error);
}

// Scan, self-test and mock actions of the window, and the text helpers that
// prepare a console result for the widgets.
#include "gui_actions.h"

#include <cstdio>

#include "gtk_check_button.h"
#include "gtk_choice.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "gui_widgets.h"
#include "logic.h"
#include "mock.h"
#include "vx_os.h"
#include "vx_utf8.h"

namespace {

bool is_trim_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits-only text compared with a cap without converting it, so a number
// too long for any integer type still counts as above the cap.
bool digits_exceed(const std::string& digits, long cap) {
    size_t i = 0;
    while (i + 1 < digits.size() && digits[i] == '0') ++i;
    std::string sig = digits.substr(i);
    std::string capt = std::to_string(cap);
    if (sig.size() != capt.size()) return sig.size() > capt.size();
    return sig > capt;
}

}  // namespace

std::string trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && is_trim_space(text[b])) ++b;
    while (e > b && is_trim_space(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string sanitize_display(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 27 && i + 1 < n && text[i + 1] == '[') {
            size_t j = i + 2;
            while (j < n && !is_letter(static_cast<unsigned char>(text[j]))) ++j;
            i = j;  // the letter (or the end) is consumed with the sequence
            continue;
        }
        if (c == '\t' || c == '\n' || (c >= 32 && c <= 126)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const int len = c >= 0x80 ? vx::utf8_seq_len(text, static_cast<int>(i)) : 0;
        // U+0080..U+009F are C1 controls, two bytes starting with 0xC2.
        const bool c1 = len == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c1) {
            out.push_back('?');
            ++i;
        } else if (len > 0) {
            out.append(text, i, static_cast<size_t>(len));
            i += static_cast<size_t>(len) - 1;
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::string summary_line(const std::string& text) {
    std::string s = sanitize_display(text);
    size_t last = s.find_last_not_of('\n');
    if (last == std::string::npos) return std::string();
    size_t nl = s.rfind('\n', last);
    size_t start = nl == std::string::npos ? 0 : nl + 1;
    std::string line = s.substr(start, last - start + 1);
    if (line.size() > kGuiMaxSummaryBytes) line.resize(kGuiMaxSummaryBytes);
    return line;
}

ScanCheck validate_scan(const std::string& file, const std::string& top) {
    ScanCheck c;
    c.ok = false;
    if (file.empty()) {
        c.error = "cmdlens: type a history file (nothing read)";
        c.status = "scan: no file typed";
    } else if (file[0] == '-') {
        c.error = "cmdlens: GUI file must not start with '-'";
        c.status = "scan: dash file";
    } else if (file.size() > kGuiMaxFileBytes || top.size() > kGuiMaxTopBytes) {
        c.error = "cmdlens: GUI entries are capped (file 500, top-N 20 chars)";
        c.status = "scan: entry too long";
    } else if (all_digits(top) && digits_exceed(top, kGuiMaxTop)) {
        c.error = "cmdlens: GUI top-N is capped at 100000";
        c.status = "scan: top-N too large";
    } else {
        c.ok = true;
    }
    return c;
}

std::string gui_home() {
    std::string home;
    if (!vx_getenv_utf8("HOME", home) || home.empty()) vx_getenv_utf8("USERPROFILE", home);
    return home;
}

std::string default_history() {
    const std::string home = gui_home();
    if (home.empty()) return std::string();
    // A Windows profile folder is joined the way it is spelt.
    const bool backslashes =
        home.find('\\') != std::string::npos && home.find('/') == std::string::npos;
    return home + (backslashes ? "\\" : "/") + ".bash_history";
}

std::string expand_home(const std::string& path, const std::string& home) {
    if (home.empty() || path.empty() || path[0] != '~') return path;
    if (path.size() == 1) return home;
    if (path[1] == '/' || path[1] == '\\') return home + path.substr(1);
    return path;
}

std::string unreadable_reason(const std::string& path) {
    const std::string why = "cmdlens: not a regular file, nothing read: " + path;
    if (vx_is_special_path(path.c_str())) return why;
    std::string reason;
    std::FILE* f = vx_open_input(path.c_str(), reason);
    if (!f) return reason == "Is a device" ? why : std::string();
    const bool regular = f == stdin || vx_is_regular_file(f);
    if (f != stdin) std::fclose(f);
    return regular ? std::string() : why;
}

const std::vector<std::string> kGuiSinceItems = {"all", "today", "7 days", "30 days", "a year"};

std::string since_value(int index) {
    static const char* const kValues[] = {"", "today", "7d", "30d", "1y"};
    return index > 0 && index < 5 ? kValues[index] : "";
}

GuiChart chart_state(int rc, long long with_ts) {
    if (rc != 0) return GuiChart::Hidden;
    return with_ts > 0 ? GuiChart::Full : GuiChart::Line;
}

std::vector<std::string> scan_args(const std::string& file, const std::string& top,
                                   bool by_hour, const std::string& since) {
    std::vector<std::string> args{"-f", file};
    if (!top.empty()) {
        args.push_back("-n");
        args.push_back(top);
    }
    if (by_hour) args.push_back("--by-hour");
    if (!since.empty()) {
        args.push_back("--since");
        args.push_back(since);
    }
    return args;
}

std::vector<GuiShare> report_shares(const std::string& report) {
    std::vector<GuiShare> out;
    double top = 0;
    bool in_table = false;
    size_t at = 0;
    while (at < report.size()) {
        size_t nl = report.find('\n', at);
        if (nl == std::string::npos) nl = report.size();
        const std::string line = report.substr(at, nl - at);
        if (in_table) {
            size_t i = line.find_first_not_of(' ');
            size_t j = i == std::string::npos ? i : line.find_first_not_of("0123456789", i);
            if (i == std::string::npos || j == i || j == std::string::npos || line.compare(j, 2, "  ") != 0) {
                in_table = false;
            } else {
                GuiShare g;
                g.at = static_cast<int>(at);
                g.len = static_cast<int>(j);
                const double count = std::stod(line.substr(i, j - i));
                if (out.empty()) top = count;
                g.share = top > 0 ? count / top : 0;
                out.push_back(g);
            }
        }
        if (!in_table && line.compare(0, 4, "top ") == 0 && line.size() > 9 &&
            line.compare(line.size() - 9, 9, "commands:") == 0)
            in_table = true;
        at = nl + 1;
    }
    return out;
}

// The actions read the entries and write the result widgets; each echoes
// its result on the standard streams as the console prints it.

void set_summary(const std::string& text) { g_summary_label->set_text(summary_line(text)); }

void show_result(const Result& result, const std::string& status) {
    print_result(result);
    std::string view = sanitize_display(result.out);
    for (const auto& line : result.errors) {
        view += sanitize_display(line);
        view += '\n';
    }
    g_view->set_text(view);
    g_status_label->set_text(sanitize_display(status));
    if (result.errors.empty())
        set_summary(result.out);
    else
        g_summary_label->set_text(sanitize_display(result.errors.back()));
}

namespace {

void refuse(const std::string& error, const std::string& status) {
    Result refused;
    refused.errors.push_back(error);
    refused.rc = 2;
    show_result(refused, status);
}

}  // namespace

bool prepare_scan(std::vector<std::string>& args, std::string& file) {
    file = trim(g_file_entry->text);
    const std::string top = trim(g_top_entry->text);
    file = file.empty() ? default_history() : expand_home(file, gui_home());
    ScanCheck check = validate_scan(file, top);
    if (!check.ok) {
        refuse(check.error, check.status);
        return false;
    }
    const std::string why = unreadable_reason(file);
    if (!why.empty()) {
        refuse(why, "scan: not a regular file");
        return false;
    }
    args = scan_args(file, top, g_hour_check->active, since_value(g_since->index));
    return true;
}

void run_scan() {
    std::vector<std::string> args;
    std::string file;
    if (!prepare_scan(args, file)) return;
    Result r = logic_run(args);
    show_result(r, "scan: rc " + std::to_string(r.rc));
}

void run_gui_selftest() {
    Result r = logic_run({"--selftest"});
    show_result(r, "selftest: rc " + std::to_string(r.rc));
    draw_all();
}

void show_mock(const std::string& status) {
    // Made once, at launch: the example fills the same statistics the
    // driver does, which a dropped scan may still be filling later.
    static const Result r = mock_result();
    print_result(r);
    g_view->set_text(sanitize_display(r.out));
    g_status_label->set_text(status);
    set_summary(r.out);
}

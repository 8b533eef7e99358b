// Scan, self-test and mock actions of the window, and the text helpers that
// prepare a console result for the widgets.
#include "gui_actions.h"

#include <cstdio>
#include <ctime>

#include "analyse.h"
#include "default_history.h"
#include "gtk_check_button.h"
#include "vx_dropdown.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "gui_answer_bar.h"
#include "gui_answers.h"
#include "gui_widgets.h"
#include "logic_answers.h"
#include "logic.h"
#include "mock_report.h"
#include "report_text.h"
#include "report_year.h"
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
    // Leading zeros go, but the last digit stays, so "000" becomes "0". After that a longer number
    // is the larger one, and equal lengths compare as text: "0100001" against 100000 becomes
    // "100001" against "100000" and exceeds it.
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

// Escape sequences go, unprintable bytes become '?' and whole UTF-8 characters stay. When `at` is
// given, it maps each input byte to its output position, npos for a byte without one of its own;
// share_bars uses it to move spans from the raw text to the shown one.
std::string sanitize_display(const std::string& text, std::vector<size_t>* at) {
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    if (at) at->assign(n, std::string::npos);
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // An ESC without '[' is not taken here and becomes '?' further down. In ESC [ 3 1 m A the
        // search stops at the m, and A is the next byte looked at, at output place 0.
        if (c == 27 && i + 1 < n && text[i + 1] == '[') {
            size_t j = i + 2;
            while (j < n && !is_letter(static_cast<unsigned char>(text[j]))) ++j;
            i = j;  // the letter (or the end) is consumed with the sequence
            continue;
        }
        if (at) (*at)[i] = out.size();
        if (c == '\t' || c == '\n' || (c >= 32 && c <= 126)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Length 0 sends the byte to the last branch, so broken UTF-8 gives one '?' for each such
        // byte.
        const int len = c >= 0x80 ? vx::utf8_seq_len(text, static_cast<int>(i)) : 0;
        // U+0080..U+009F are C1 controls, two bytes starting with 0xC2.
        const bool c1 = len == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c1) {
            out.push_back('?');
            // Steps over the second byte, whose entry in the map stays npos because both bytes
            // share one '?'.
            ++i;
        } else if (len > 0) {
            if (at)
                for (int k = 1; k < len; ++k) (*at)[i + static_cast<size_t>(k)] = out.size() + static_cast<size_t>(k);
            out.append(text, i, static_cast<size_t>(len));
            i += static_cast<size_t>(len) - 1;
        } else {
            out.push_back('?');
        }
    }
    return out;
}

// Trailing newlines are passed over first, so the last line with content is taken: "a\nb\n\n"
// gives "b". Text that is empty or holds newlines alone gives an empty line.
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

// The first failing test decides the message. A top-N that is not all digits passes here;
// prepare_scan hands it to console_top.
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

// With home /h, "~" gives /h and "~/x" gives /h/x, the separator coming from the path. "~name/x"
// is returned as typed, as is every path when no home is known.
std::string expand_home(const std::string& path, const std::string& home) {
    if (home.empty() || path.empty() || path[0] != '~') return path;
    if (path.size() == 1) return home;
    if (path[1] == '/' || path[1] == '\\') return home + path.substr(1);
    return path;
}

// A blank field means the default history together with its shell format; a typed path leaves the
// format at kAuto. An empty return, when no default is found, is what validate_scan turns into its
// no-file message.
std::string gui_scan_file(const std::string& field, Shell* format) {
    const std::string file = trim(field);
    std::string home;
    char sep = '/';
    Shell shell = Shell::kAuto;
    if (file.empty()) {
        std::string path;
        if (!default_history_path(path, shell)) path.clear();
        if (format) *format = shell;
        return path;
    }
    if (format) *format = shell;
    if (!home_folder(home, sep)) home.clear();
    return expand_home(file, home);
}

// Empty means nothing stands against the scan, not that the file can be read: one that fails to
// open for another reason also returns empty and goes on to the scan. The path is tested first, so
// a special one is not opened here.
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

const std::vector<std::string> kGuiSinceItems = {"all", "today", "7 days", "30 days", "a year", "year review"};

// Indexes follow kGuiSinceItems. "all", the year review and an index out of range give an empty
// value, from which prepare_scan builds no window.
std::string since_value(int index) {
    static const char* const kValues[] = {"", "today", "7d", "30d", "1y"};
    return index > 0 && index < 5 ? kValues[index] : "";
}

bool since_is_review(int index) { return index == 5; }

GuiChart chart_state(int rc, long long with_ts) {
    if (rc != 0) return GuiChart::Hidden;
    return with_ts > 0 ? GuiChart::Full : GuiChart::Line;
}

std::vector<GuiShare> share_bars(const std::vector<TextSpan>& counts, const std::vector<double>& shares,
                                 const std::vector<size_t>& at) {
    std::vector<GuiShare> out;
    for (size_t i = 0; i < counts.size() && i < shares.size(); ++i) {
        const TextSpan& c = counts[i];
        if (c.len == 0 || c.at + c.len > at.size()) continue;
        // A bar needs its bytes side by side in the shown text: bytes 10 to 12 mapped to 7, 8 and
        // 9 give a mark at 7 of length 3, while a byte mapped to npos or elsewhere drops the mark.
        bool whole = at[c.at] != std::string::npos;
        for (size_t k = 1; k < c.len && whole; ++k) whole = at[c.at + k] == at[c.at] + k;
        if (whole) out.push_back(GuiShare{static_cast<int>(at[c.at]), static_cast<int>(c.len), shares[i]});
    }
    return out;
}

// The actions read the entries and write the result widgets; each echoes
// its result on the standard streams as the console prints it.

void set_summary(const std::string& text) { g_summary_label->set_text(summary_line(text)); }

void show_result(const Result& result, const std::string& status, const GuiRun* run, bool echo) {
    if (echo) print_result(result);
    std::vector<size_t> at;
    const bool bars = run && result.errors.empty() && !run->counts.empty();
    std::string view = sanitize_display(result.out, bars ? &at : nullptr);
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
    if (bars)
        for (const GuiShare& g : share_bars(run->counts, run->shares, at))
            g_view->share_marks.push_back({g.at, g.len, g.share});
}

namespace {

void refuse(const std::string& error, const std::string& status) {
    Result refused;
    refused.errors.push_back(error);
    refused.rc = 2;
    show_result(refused, status);
}

}  // namespace

// Stops at the first refusal. A bad entry or irregular file is shown at once and the plan returns
// with its kind as constructed, so run_scan does nothing more; a refused top-N, window or answer
// comes back as kAnswer for the caller to show. kScan is set last, when the query is complete.
GuiScanPlan prepare_scan() {
    GuiScanPlan plan;
    Shell format = Shell::kAuto;
    const std::string file = gui_scan_file(g_file_entry->text, &format);
    const std::string top = trim(g_top_entry->text);
    ScanCheck check = validate_scan(file, top);
    if (!check.ok) {
        refuse(check.error, check.status);
        return plan;
    }
    const std::string why = unreadable_reason(file);
    if (!why.empty()) {
        refuse(why, "scan: not a regular file");
        return plan;
    }
    plan.file = file;
    Query& q = plan.query;
    const std::string since = since_value(g_since->index);
    if (!console_top(top, g_hour_check->active, since, q.top, plan.answer)) {
        plan.kind = GuiScanPlan::kAnswer;
        return plan;
    }
    q.files.push_back(file);
    // A zsh or fish user's own history is that shell's, as on the console.
    q.shell = format;
    q.answers.by_hour = g_hour_check->active;
    // The chart's weekday tab and calendar draw the days of every scan.
    q.answers.days = true;
    vx_time_prepare();
    // Taken once, so the window, the review's year and the answers reckon from the same instant.
    q.now = static_cast<long long>(std::time(nullptr));
    CivilTime now;
    // The review's entry gives an empty since value, so the year set here stands without a window
    // from make_window.
    if (since_is_review(g_since->index) && system_zone().to_local(q.now, now)) q.year = now.year;
    if (!since.empty()) {
        const WindowResult w = make_window(&since, nullptr, q.now, system_zone());
        if (!w.ok) {
            plan.kind = GuiScanPlan::kAnswer;
            plan.answer.errors.push_back(w.error);
            plan.answer.rc = 2;
            return plan;
        }
        q.window = w.window;
    }
    // The ignore field is the console's --ignore: given, it wins over
    // CMDLENS_IGNORE; blank, the variable's list holds.
    std::string env_ignore;
    const bool have_env = vx_getenv_utf8("CMDLENS_IGNORE", env_ignore);
    const std::string ignore = trim(g_ignore_entry->text);
    q.ignore = ignore_from(ignore.empty() ? nullptr : &ignore, have_env ? &env_ignore : nullptr);
    if (g_smart_check->active) q.answers.keys = KeyRule::kSmart;
    // The chosen answer adds its needs to the query before prepare_answers goes over them.
    gui_answer_ask(gui_answer_current(), q);
    // Each key's first and last use, for the columns of a wide window.
    q.answers.first_last = true;
    std::string refused;
    if (!prepare_answers(q.answers, false, false, false, q.now, system_zone(), refused)) {
        plan.kind = GuiScanPlan::kAnswer;
        plan.answer.errors.push_back(refused);
        plan.answer.rc = 2;
        return plan;
    }
    plan.kind = GuiScanPlan::kScan;
    return plan;
}

// An analysis that did not answer yields its errors and rc 1, with run.analysis left unset.
// Otherwise the run keeps the analysis through a shared pointer, so render_run can lay it out for
// other columns without reading the history again.
GuiRun scan_run(const Query& query, const CancelToken& cancel, int width, double scale, int answer) {
    GuiRun run;
    run.scan = true;
    auto a = std::make_shared<Analysis>(analyse(query, cancel));
    if (!a->answered()) {
        run.result.errors = a->errors;
        run.result.rc = 1;
        return run;
    }
    run.figures = gui_scan_figures(*a);
    run.analysis = a;
    run.answer = answer;
    render_run(run, gui_report_columns(width, scale, a->with_ts));
    return run;
}

// Needs run.analysis set, as scan_run does after an answered scan. Text, spans and shares are made
// together, since the i-th share belongs to the i-th span and the i-th key. The first key sets the
// full bar: 50 uses against its 200 give 0.25.
void render_run(GuiRun& run, const TableColumns& columns) {
    Analysis& a = *run.analysis;
    run.result.out = gui_report_text(a, static_cast<GuiAnswer>(run.answer), columns, &run.counts);
    run.shares.clear();
    const double top = a.keys.empty() ? 0 : static_cast<double>(a.keys[0].count);
    for (size_t i = 0; i < run.counts.size(); ++i)
        run.shares.push_back(top > 0 ? static_cast<double>(a.keys[i].count) / top : 0);
}

void run_scan() {
    GuiScanPlan plan = prepare_scan();
    if (plan.kind == GuiScanPlan::kAnswer) {
        show_result(plan.answer, "scan: rc " + std::to_string(plan.answer.rc));
    } else if (plan.kind == GuiScanPlan::kScan) {
        const GuiRun run = scan_run(plan.query, CancelToken::never());
        show_result(run.result, "scan: rc " + std::to_string(run.result.rc), &run);
    }
}

void show_mock(const std::string& status) {
    // Made once, at launch: the example never changes.
    static const Result r = mock_result();
    print_result(r);
    // No run stands behind the example, so no share bars are added.
    g_view->set_text(sanitize_display(r.out));
    g_status_label->set_text(status);
    set_summary(r.out);
}

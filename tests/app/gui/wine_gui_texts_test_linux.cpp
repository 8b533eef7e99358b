// What wine_gui_output_test_linux leaves out of the Windows build's run under
// wine (CMDLENS_WIN_EXE, on the display wine uses, driven with xdotool):
// the texts the window shows, compared with the same texts drawn by
// wine_text_probe.exe through the same Win32 layer and font; the rest of
// the scan table (blank field, long entries, the top-N rows, sanitised and
// long reports) with its echo; the check box's ignored presses and the
// view's page keys; the keyboard, the wheel, the scroll bar and the
// clipboard; and the program's own screenshots against the Linux
// build's, which must be the same picture outside the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gui_actions.h"
#include "gui_expect.h"
#include "gui_harness.h"
#include "gui_layout.h"
#include "gui_open.h"
#include "logic.h"
#include "mock_report.h"
#include "vx_theme.h"
#include "vxtest.h"
#include "vxtest_png.h"

namespace {

using gui::App;
using gui::Image;
using gui::TextAt;

const unsigned kWhite = gui::rgb(255, 255, 255);
const unsigned kInk = gui::rgb(20, 20, 20);

std::string env_or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::string dir_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

using vxtest::lines;

std::string err_text(const Result& r) {
    std::string e;
    for (const auto& l : r.errors) e += l + "\n";
    return e;
}

// A picture the Windows window should show somewhere.
struct Expect {
    int x, y;  // where in the window
    int w, h;
    unsigned bg, fg;
    std::vector<TextAt> texts;
    Image img;  // filled by the probe
};

// A PNG the program wrote, as the harness's picture.
Image decode_png(const std::string& png, std::string* why) {
    vxtest::Picture pic = vxtest::decode_png(png, why);
    Image img;
    img.w = pic.w;
    img.h = pic.h;
    img.px = std::move(pic.px);
    return img;
}

// Runs `wine` with the arguments, output discarded.
int wine(const std::vector<std::string>& args, double timeout_s = 120) {
    std::vector<std::string> argv{"wine"};
    argv.insert(argv.end(), args.begin(), args.end());
    return gui::run_cmd(argv, nullptr, timeout_s);
}

// The windows under test are found by title, so one must be gone before
// the next starts: every test closes its window or its App kills wine.
class WineGui : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        exe_ = env_or("CMDLENS_WIN_EXE", "");
        if (exe_.empty()) return;
        probe_ = env_or("CMDLENS_WIN_PROBE", dir_of(exe_) + "/tests/wine_text_probe.exe");
        wine_display_ = env_or("DISPLAY", "");
        ASSERT_FALSE(wine_display_.empty()) << "DISPLAY must name the X server wine draws on";
        setenv("TZ", "UTC", 1);
        for (const char* v : {"VENTRIX_THEME", "VENTRIX_RENDER_MODE", "VENTRIX_ROUNDED", "VENTRIX_NO_CACHE"})
            unsetenv(v);
        dpy_ = XOpenDisplay(wine_display_.c_str());
        ASSERT_NE(dpy_, nullptr) << wine_display_;

        vxtest::TempDir tmp;
        std::string out = tmp.path() + "/metrics.txt";
        ASSERT_EQ(wine({probe_, "metrics", out}), 0) << "cannot run " << probe_;
        std::string m = vxtest::read_file(out);
        ASSERT_EQ(std::sscanf(m.c_str(), "%d %d %d", &ascent_, &descent_, &char_w_), 3) << m;
        ASSERT_GT(ascent_, 0);
        ASSERT_GT(char_w_, 0);
    }
    static void TearDownTestSuite() {
        if (dpy_) XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }
    void SetUp() override {
        if (exe_.empty()) GTEST_SKIP() << "CMDLENS_WIN_EXE is not set";
        if (char_w_ == 0) FAIL() << "no display or no wine_text_probe.exe (see the set-up failure)";
    }

    // Starts cmdlens.exe with `args` and waits for its window; the launch
    // status band tells the first frame is complete.
    std::unique_ptr<App> launch(const std::vector<std::string>& args = {}) {
        // Every wine run shares the prefix's %APPDATA%: none remembers.
        std::vector<std::string> a{exe_, "--no-state"};
        a.insert(a.end(), args.begin(), args.end());
        auto app = std::make_unique<App>(
            "wine", a, dir_.path(),
            std::map<std::string, std::string>{{"HOME", dir_.path()}, {"TZ", "UTC"}, {"DISPLAY", wine_display_}},
            dir_.path());
        EXPECT_NE(app->find_window(60), 0u) << "no window; stderr: " << app->err();
        if (app->window()) {
            std::vector<Expect> launch_status{band(168, "mock data (launch)")};
            EXPECT_TRUE(shows(*app, launch_status, 30));
            // Keys go to the window under the pointer; keep it there.
            app->xdo({"mousemove", "--window", "%w", "700", "540"});
        }
        return app;
    }

    // Closes the window with the close request a window manager sends,
    // through the helper the scripts use, and expects status 0. Wine waits
    // up to 2 s for a window manager to withdraw the window first.
    void close_ok(App& app) {
        ASSERT_EQ(gui::run_cmd({CMDLENS_WM_CLOSE, std::to_string(app.window())}), 0);
        EXPECT_EQ(app.wait_exit(30), 0) << "stderr: " << app.err();
    }

    int label_baseline() const {
        int lh = ascent_ + descent_ + 2;
        return static_cast<int>((22 - lh) * 0.5) + ascent_;
    }
    int row_height() const { return ascent_ + descent_ + 4; }
    // Rows of the report view this long never wrap (the view wraps at 704
    // pixels), so a row of the text is a row on screen.
    size_t short_row() const { return static_cast<size_t>(704 / char_w_ - 2); }

    // A label line wider than the label ends in "..." at its right edge
    // (x 740; the flat look's text starts at 22). The font is fixed-width.
    std::string cut_at_label_edge(const std::string& text) const {
        const size_t room = static_cast<size_t>((740 + 1 - 22) / char_w_);
        if (text.size() <= room) return text;
        return text.substr(0, room - 3) + "...";
    }
    // A label band of the flat look: white, the text 2 pixels in.
    Expect band(int y, const std::string& text) const {
        return {20, y, 720, 22, kWhite, kInk, {{2, label_baseline(), text}}, {}};
    }
    // Where the report view is: below the chart panel once a scan shows it.
    GuiRect view_rect() const { return gui_layout(760, 560, 1.0, chart_).view; }
    // What the window shows of the chart after the console's run `r` (run
    // in this process, so the statistics are that run's).
    // The first rows of the report view, flat look: 6 pixels of padding.
    // Each row's glyphs and the pixel row under them; the gap below is the
    // table's share bars'.
    std::vector<Expect> view_rows(const std::vector<std::string>& rows) const {
        const GuiRect v = view_rect();
        std::vector<Expect> out;
        for (size_t k = 0; k < std::max<size_t>(1, rows.size()); ++k) {
            Expect e{v.x1 + 6, v.y1 + 6 + static_cast<int>(k) * row_height(), 700, ascent_ + descent_ + 1,
                     kWhite, kInk, {}, {}};
            if (k < rows.size()) e.texts.push_back({0, ascent_, rows[k]});
            out.push_back(e);
        }
        return out;
    }
    static std::vector<Expect> with(std::vector<Expect> a, const std::vector<Expect>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // The view's rows up to the first that may wrap, holds a tab or is not
    // ASCII (the probe draws bytes with the 8-bit font).
    std::vector<std::string> leading_rows(const std::string& text, size_t max) const {
        std::vector<std::string> rows;
        for (const auto& r : lines(text, max)) {
            if (r.size() >= short_row() || r.find('\t') != std::string::npos) break;
            if (std::any_of(r.begin(), r.end(), [](char ch) { return ch & 0x80; })) break;
            rows.push_back(r);
        }
        return rows;
    }

    // Has the probe draw the expected pictures, all in one wine run.
    bool render(std::vector<Expect>& want) {
        std::string request;
        for (const auto& e : want) {
            char head[96];
            std::snprintf(head, sizeof head, "image %d %d %06x %06x %zu\n", e.w, e.h, e.bg, e.fg, e.texts.size());
            request += head;
            for (const auto& t : e.texts) {
                if (t.text.find('\n') != std::string::npos) return false;
                request += std::to_string(t.x) + " " + std::to_string(t.baseline) + " " + t.text + "\n";
            }
        }
        std::string in = dir_.write("probe-request.txt", request), out = dir_.path() + "/probe-out.bin";
        if (wine({probe_, "render", in, out}) != 0) return false;
        std::string px = vxtest::read_file(out);
        size_t at = 0;
        for (auto& e : want) {
            size_t n = static_cast<size_t>(e.w) * e.h;
            if (px.size() < at + 4 * n) return false;
            e.img.w = e.w;
            e.img.h = e.h;
            e.img.px.resize(n);
            for (size_t i = 0; i < n; ++i, at += 4)
                e.img.px[i] = uint8_t(px[at]) | (uint8_t(px[at + 1]) << 8) | (uint8_t(px[at + 2]) << 16);
        }
        return true;
    }

    Image window_area(const App& app, int x, int y, int w, int h) {
        XSync(dpy_, False);
        return gui::grab(dpy_, app.window(), x, y, w, h);
    }

    // Waits until the window shows every expected picture; on a timeout
    // tells which one differs and where first.
    bool shows(const App& app, std::vector<Expect>& want, double timeout = 15) {
        if (!render(want)) {
            ADD_FAILURE() << "wine_text_probe failed";
            return false;
        }
        size_t bad = 0;
        Image got;
        bool ok = gui::wait_until([&] {
            for (bad = 0; bad < want.size(); ++bad) {
                const Expect& e = want[bad];
                got = window_area(app, e.x, e.y, e.w, e.h);
                if (gui::count_diff(got, e.img) != 0) return false;
            }
            return true;
        }, timeout);
        if (ok) return true;
        const Expect& e = want[bad];
        std::string what = e.texts.empty() ? "" : e.texts[0].text;
        if (got.w != e.w || got.h != e.h) {
            ADD_FAILURE() << "cannot read the window at " << e.x << "," << e.y << " (" << what << ")";
            return false;
        }
        for (int j = 0; j < e.h; ++j)
            for (int i = 0; i < e.w; ++i)
                if (got.at(i, j) != e.img.at(i, j)) {
                    ADD_FAILURE() << "\"" << what << "\": " << gui::count_diff(got, e.img)
                                  << " pixels differ, first at " << e.x + i << "," << e.y + j << std::hex
                                  << ": got " << got.at(i, j) << " want " << e.img.at(i, j);
                    return false;
                }
        return false;
    }

    // Waits for the program's echo to reach exactly these bytes.
    static bool echoed(const App& app, const std::string& out, const std::string& err, double timeout = 30) {
        return gui::wait_until([&] { return app.out() == out && app.err() == err; }, timeout);
    }

    // Empties an entry holding `len` bytes: a click in it (focus and key
    // target), End, then BackSpace for every byte.
    void clear_entry(App& app, int x, int y, size_t len) {
        ASSERT_TRUE(app.click(x, y));
        ASSERT_TRUE(app.key("End"));
        if (len) {
            ASSERT_TRUE(app.xdo({"key", "--delay", "1", "--repeat", std::to_string(len), "BackSpace"}));
        }
    }

    static std::string exe_, probe_, wine_display_;
    GuiChart chart_ = GuiChart::Hidden;  // what the window shows now
    static Display* dpy_;
    static int ascent_, descent_, char_w_;
    vxtest::TempDir dir_;
};
std::string WineGui::exe_, WineGui::probe_, WineGui::wine_display_;
Display* WineGui::dpy_ = nullptr;
int WineGui::ascent_ = 0, WineGui::descent_ = 0, WineGui::char_w_ = 0;

// The scan rows of the Linux table the other wine test does not run, all in
// one window (a wine launch is slow): each row empties the entries, types
// its texts and starts the scan with Return in the file entry or with the
// Scan button; the echo and the three bands are checked after each.
TEST_F(WineGui, ScanTableInOneWindow) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls -la\ngit status\nls\nmake\n");
    std::string color = dir_.write("c.txt", "echo \x1b[31mred\x1b[0m\ncaf\xc3\xa9 x\n");
    std::string longcmd = dir_.write("l.txt", std::string(130, 'c') + "\n");
    std::string missing = dir_.path() + "/nope.txt";
    struct Case {
        const char* what;
        std::string file;  // typed into the history-file field
        std::string top;   // the top-N field's text
        bool by_button;    // click Scan instead of Return
        std::string status;
    } cases[] = {
        {"missing file", missing, "15", true, "scan: rc 1"},
        {"blank file field: the default history", "   ", "15", true, "scan: rc 1"},
        {"21-char top", hist, std::string(21, '1'), false, "scan: entry too long"},
        {"top 100001", hist, "100001", false, "scan: top-N too large"},
        {"top 100000", hist, "100000", true, "scan: rc 0"},
        {"top abc", hist, "abc", false, "scan: rc 2"},
        {"top 12abc", hist, "12abc", false, "scan: rc 2"},
        {"top empty", hist, "", false, "scan: rc 0"},
        {"top --help", hist, "--help", false, "scan: rc 0"},
        {"top --theme", hist, "--theme", false, "scan: rc 2"},
        {"colour and utf-8", "  " + color, "15", false, "scan: rc 0"},
        {"long last line", longcmd, "15", true, "scan: rc 0"},
        {"501-byte path", "/" + std::string(500, 'p'), "15", false, "scan: entry too long"},
    };
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    std::string out = mock.out, err, file_now, top_now = "15";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.top != top_now) {
            clear_entry(*app, 200, 68, top_now.size());
            if (!c.top.empty()) {
                ASSERT_TRUE(app->type(c.top));
            }
            top_now = c.top;
        }
        clear_entry(*app, 735, 28, file_now.size());
        if (!c.file.empty()) {
            ASSERT_TRUE(app->type(c.file));
        }
        file_now = c.file;
        ASSERT_TRUE(c.by_button ? app->click(80, 141) : app->key("Return"));

        std::string file = trim(c.file), top = trim(c.top);
        Result want;
        ScanCheck chk = validate_scan(file, top);
        if (file.empty()) {
            // The console's default: wine's own home folder (wine does not
            // pass HOME on), which holds no history.
            const std::string tail = ".bash_history: No such file or directory\n";
            std::string line;
            ASSERT_TRUE(gui::wait_until([&] {
                std::string e = app->err().substr(err.size());
                line = e.substr(0, e.size() ? e.size() - 1 : 0);
                return e.rfind("cmdlens: cannot open ", 0) == 0 && e.size() > tail.size() &&
                       e.compare(e.size() - tail.size(), tail.size(), tail) == 0;
            }, 30)) << app->err();
            want.errors.push_back(line);
            want.rc = 1;
            chart_ = GuiChart::Hidden;
        } else if (!chk.ok) {
            want.errors.push_back(chk.error);
            want.rc = 2;
            chart_ = GuiChart::Hidden;  // a refused scan leaves no chart of the last file
        } else {
            want = logic_run(gui::console_args(file, top, false));
            chart_ = gui::chart_after(want);
        }
        out += want.out;
        err += err_text(want);
        ASSERT_TRUE(echoed(*app, out, err)) << "stdout:\n" << app->out() << "\nstderr:\n" << app->err();

        std::string view = sanitize_display(want.out);
        for (const auto& e : want.errors) view += sanitize_display(e) + "\n";
        std::string summary = want.errors.empty() ? summary_line(want.out) : sanitize_display(want.errors.back());
        std::vector<Expect> expect =
            with({band(168, c.status), band(520, cut_at_label_edge(summary))}, view_rows(leading_rows(view, 3)));
        EXPECT_TRUE(shows(*app, expect));
    }
    close_ok(*app);
    EXPECT_EQ(app->out(), out);
    EXPECT_EQ(app->err(), err);
}

// Text on the Windows clipboard ends its lines with CR LF.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string to_hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The window from the keyboard, its wheel and scroll bar, and the Windows
// clipboard as another program (vx_clip_helper.exe) sees it, in one window:
// the path typed with no click, every widget reached by Tab and activated,
// Shift+Tab back, a report copied out and a path pasted in, a non-ASCII
// name, the device name aux, and Ctrl+Q.
TEST_F(WineGui, KeyboardWheelClipboardAndDevices) {
    const std::string helper = dir_of(exe_) + "/tests/vx_clip_helper.exe";
    std::string hist = dir_.write("h.txt", "#1700000000\nls\nls\nmake\n");
    std::string tall;
    for (int i = 0; i < 60; ++i) tall += "cmd" + std::to_string(100 + i) + "\n";
    std::string tall_hist = dir_.write("t.txt", tall);
    std::string named = dir_.write("verlauf-\xc3\xbc-\xe4\xb8\xad.txt", "vim\n");
    Result mock = mock_result(), self = logic_run({"--selftest"});
    // Wine reads the keymap when the program starts and misses the keys
    // xdotool maps on the fly, so the name's two letters get keys first.
    ASSERT_TRUE(gui::map_spare_keys(dpy_, {XK_udiaeresis, 0x1004e2d}));
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    std::string out = mock.out, err;

    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(echoed(*app, out += logic_run({"-f", hist}).out, err)) << app->out();
    // Top N "1", By hour on, past Since and the answer bar (Answer, Smart
    // keys, Ignore) to Scan, Run selftest, Show mock.
    ASSERT_TRUE(app->xdo({"key", "Tab", "ctrl+a", "1", "Tab", "space", "Tab", "Tab", "Tab", "Tab", "Tab", "space"}));
    ASSERT_TRUE(echoed(*app, out += logic_run({"-f", hist, "-n", "1", "--by-hour"}).out, err)) << app->out();
    ASSERT_TRUE(app->xdo({"key", "Tab", "Return"}));
    ASSERT_TRUE(echoed(*app, out += self.out, err)) << app->out();
    ASSERT_TRUE(app->xdo({"key", "Tab", "space"}));
    ASSERT_TRUE(echoed(*app, out += mock.out, err)) << app->out();
    // Report view, around to the file field, back to Run selftest.
    ASSERT_TRUE(app->xdo({"key", "Tab", "Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return"}));
    ASSERT_TRUE(echoed(*app, out += self.out, err)) << app->out();

    // A report taller than the view: the wheel, then the thumb dragged.
    clear_entry(*app, 200, 68, 1);
    ASSERT_TRUE(app->type("100"));
    clear_entry(*app, 735, 28, hist.size());
    ASSERT_TRUE(app->type(tall_hist));
    ASSERT_TRUE(app->key("Return"));
    Result tall_scan = logic_run({"-f", tall_hist, "-n", "100", "--by-hour"});  // By hour is still on
    chart_ = gui::chart_after(tall_scan);  // no timestamps: the how-to line above the view
    ASSERT_TRUE(echoed(*app, out += tall_scan.out, err)) << app->out();
    std::vector<std::string> rows = lines(tall_scan.out);
    rows.push_back("");
    ASSERT_TRUE(app->click(400, 300, 5));
    std::vector<Expect> wheeled = view_rows({rows[3], rows[4]});
    EXPECT_TRUE(shows(*app, wheeled));
    int visible = (view_rect().height() - 1 - 12) / row_height();  // h() is y2 - y1
    int max_top = static_cast<int>(rows.size()) - visible;
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "734", std::to_string(view_rect().y1 + 19), "mousedown", "1", "mousemove",
                          "--window", "%w", "734", "400", "mousemove", "--window", "%w", "734", "530",
                          "mouseup", "1"}));
    std::vector<Expect> dragged = view_rows({rows[max_top], rows[max_top + 1]});
    EXPECT_TRUE(shows(*app, dragged));

    // Copy the whole report; another program reads it off the clipboard.
    ASSERT_TRUE(app->click(400, 300));
    ASSERT_TRUE(app->xdo({"key", "ctrl+a", "ctrl+c"}));
    std::string clip = dir_.path() + "/clip.txt";
    EXPECT_TRUE(gui::wait_until([&] {
        return wine({helper, "read", clip}) == 0 && vxtest::read_file(clip) == to_hex(crlf(tall_scan.out));
    }, 30)) << vxtest::read_file(clip).substr(0, 80);

    // Paste a non-ASCII name into the emptied field and scan it.
    ASSERT_EQ(wine({helper, "write", to_hex(named)}), 0);
    ASSERT_TRUE(app->click(735, 28));
    ASSERT_TRUE(app->xdo({"key", "ctrl+a", "BackSpace", "ctrl+v", "Return"}));
    const std::string named_scan = logic_run({"-f", named, "-n", "100", "--by-hour"}).out;
    ASSERT_TRUE(echoed(*app, out += named_scan, err)) << app->out();
    // Typed, the same name arrives as the same UTF-8.
    ASSERT_TRUE(app->xdo({"key", "ctrl+a", "BackSpace"}));
    ASSERT_TRUE(app->type(named));
    ASSERT_TRUE(app->key("Return"));
    ASSERT_TRUE(echoed(*app, out += named_scan, err)) << app->out() << app->err();

    // A Windows device name is refused at once; the window goes on.
    ASSERT_TRUE(app->xdo({"key", "ctrl+a", "BackSpace"}));
    ASSERT_TRUE(app->type("aux"));
    ASSERT_TRUE(app->key("Return"));
    err += "cmdlens: not a regular file, nothing read: aux\n";
    ASSERT_TRUE(echoed(*app, out, err)) << app->err();
    std::vector<Expect> refused{band(168, "scan: not a regular file")};
    EXPECT_TRUE(shows(*app, refused));

    ASSERT_TRUE(app->key("ctrl+q"));
    EXPECT_EQ(app->wait_exit(30), 0) << app->err();
    EXPECT_EQ(app->out(), out);
    EXPECT_EQ(app->err(), err);
}

// Button 3 and a press released outside leave the check box alone; one
// real click checks it, so the scan carries the hour lines.
TEST_F(WineGui, ByHourCheckBoxAndPageKeys) {
    std::string hist = dir_.write("h.txt", "#1700000000\nls -la\n#1700003600\ngit status\n");
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    ASSERT_TRUE(app->click(400, 68, 3));
    ASSERT_TRUE(app->xdo({"mousemove", "--window", "%w", "400", "68", "mousedown", "1", "mousemove", "--window",
                          "%w", "600", "300", "mouseup", "1"}));
    // Away from the last press, so the click is not also a double click.
    ASSERT_TRUE(app->click(430, 70));
    ASSERT_TRUE(app->click(300, 28));
    ASSERT_TRUE(app->type(hist));
    ASSERT_TRUE(app->key("Return"));
    Result want = logic_run({"-f", hist, "-n", "15", "--by-hour"});
    chart_ = gui::chart_after(want);
    ASSERT_TRUE(echoed(*app, mock.out + want.out, "")) << app->out();
    std::vector<std::string> rows = lines(want.out);
    std::vector<Expect> expect = with({band(168, "scan: rc 0"), band(520, "  23:     1  " + std::string(40, '#'))},
                                      view_rows(leading_rows(want.out, 2)));
    EXPECT_TRUE(shows(*app, expect));

    // Page keys scroll the read-only report once it has been clicked.
    int visible = (view_rect().height() - 1 - 12) / row_height();  // h() is y2 - y1
    int nrows = static_cast<int>(rows.size()) + 1;  // the report ends with a newline: one empty row
    ASSERT_GT(nrows, visible);
    ASSERT_TRUE(app->click(400, view_rect().y1 + 104));
    ASSERT_TRUE(app->key("Next"));
    int top = std::min(visible, nrows - visible);
    std::vector<Expect> paged = view_rows({rows[top], rows[top + 1]});
    EXPECT_TRUE(shows(*app, paged));
    ASSERT_TRUE(app->key("Prior"));
    std::vector<Expect> back = view_rows({rows[0], rows[1]});
    EXPECT_TRUE(shows(*app, back));
    close_ok(*app);
    EXPECT_EQ(app->out(), mock.out + want.out);
}

// The launch screen's texts, then those after Run selftest and Show mock.
TEST_F(WineGui, TextsOfLaunchSelftestAndMock) {
    Result self = logic_run({"--selftest"});
    Result mock = mock_result();
    auto app = launch();
    ASSERT_NE(app->window(), 0u);
    std::vector<Expect> at_launch = with({band(520, "example history, nothing read")}, view_rows(lines(mock.out)));
    EXPECT_TRUE(shows(*app, at_launch));
    ASSERT_TRUE(app->click(225, 141));
    std::vector<Expect> after_self =
        with({band(168, "selftest: rc 0"), band(520, "cmdlens selftest: PASS")}, view_rows({"cmdlens selftest: PASS"}));
    EXPECT_TRUE(shows(*app, after_self));
    ASSERT_TRUE(app->click(375, 141));
    std::vector<Expect> after_mock =
        with({band(168, "mock data"), band(520, "example history, nothing read")}, view_rows(lines(mock.out)));
    EXPECT_TRUE(shows(*app, after_mock));
    close_ok(*app);
    EXPECT_EQ(app->out(), mock.out + self.out + mock.out);
}

// Where text may be drawn in either build's font: the launch screen's
// texts with room for the wider of the two fonts and the themed padding.
struct Box {
    int x1, y1, x2, y2;
    bool has(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};
std::vector<Box> launch_text_boxes(int cw, bool flat) {
    Result mock = mock_result();
    std::vector<Box> b;
    auto left = [&](int x, int y1, int y2, size_t len) { b.push_back({x, y1, x + 16 + int(len) * cw, y2}); };
    auto centred = [&](int x1, int x2, int y1, int y2, size_t len) {
        int c = (x1 + x2) / 2, half = int(len) * cw / 2 + 8;
        b.push_back({c - half, y1, c + half, y2});
    };
    left(20, 18, 39, 13);   // "History file:"
    left(20, 58, 79, 6);    // "Top N:"
    left(20, 93, 114, 75);  // the hint
    left(20, 169, 190, 18); // "mock data (launch)"
    left(20, 521, 542, 29); // "example history, nothing read"
    left(148, 16, 41, 55);  // the file entry's placeholder, naming the default history
    left(148, 56, 81, 2);   // "15"
    left(366, 56, 81, 7);   // "By hour", right of its box
    centred(20, 140, 128, 155, 4);
    centred(150, 300, 128, 155, 12);
    centred(310, 440, 128, 155, 9);
    centred(490, 620, 56, 81, 10);  // "Since: all"
    const GuiLayout first = gui_layout(760, 560, 1.0, GuiChart::Hidden);
    for (int i = 0; i < 2; ++i) {  // "Open..." and "Save..."
        const GuiRect f = gui_open_button_rect(first, i);
        centred(f.x1, f.x2, 128, 155, 7);
    }
    size_t widest = 0;
    for (const auto& l : lines(mock.out)) widest = std::max(widest, l.size());
    b.push_back({24, 200, 24 + 16 + int(widest) * cw, 200 + 16 + 22 * int(lines(mock.out).size())});
    if (flat) {
        // The plain outlines' rounded corners are the platform's arcs: X
        // server and GDI rasterise them differently.
        const int r[][4] = {{145, 12, 740, 44}, {145, 52, 325, 84}, {20, 124, 140, 158},
                            {150, 124, 300, 158}, {310, 124, 440, 158}, {20, 196, 740, 512},
                            {490, 52, 620, 84}};
        for (const auto& w : r)
            for (int cx : {w[0], w[2] - 7})
                for (int cy : {w[1], w[3] - 7}) b.push_back({cx, cy, cx + 8, cy + 8});
        for (int i = 0; i < 2; ++i) {
            const GuiRect f = gui_open_button_rect(first, i);
            for (int cx : {f.x1, f.x2 - 7})
                for (int cy : {f.y1, f.y2 - 7}) b.push_back({cx, cy, cx + 8, cy + 8});
        }
    }
    // The file field has the focus at launch: its 2-pixel ring is a wide
    // line, which X server and GDI put on different sides of the edge.
    b.push_back({142, 9, 744, 16});
    b.push_back({142, 41, 744, 48});
    b.push_back({142, 9, 149, 48});
    b.push_back({737, 9, 744, 48});
    return b;
}

TEST_F(WineGui, ScreenshotMatchesTheLinuxBuildOutsideText) {
    // The Linux build draws on a private server; DISPLAY stays wine's.
    std::string linux_display = vxtest::xvfb_display();
    setenv("DISPLAY", wine_display_.c_str(), 1);
    ASSERT_FALSE(linux_display.empty());
    struct Case { const char* look; std::vector<std::string> args; } cases[] = {
        {"flat", {}},
        {"nord", {"--theme", "nord"}},
    };
    // The pointer off the window: under it a button would show its hover face.
    ASSERT_EQ(gui::run_cmd({"xdotool", "mousemove", "0", "0"}), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        Image shots[2];
        for (int k = 0; k < 2; ++k) {
            bool win = k == 0;
            std::string png = dir_.path() + (win ? "/win.png" : "/linux.png");
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--screenshot", png});
            if (win) args.insert(args.begin(), exe_);
            App app(win ? "wine" : vxtest::cmdlens_bin(), args, dir_.path(),
                    {{"HOME", dir_.path()}, {"DISPLAY", win ? wine_display_ : linux_display}}, dir_.path());
            ASSERT_EQ(app.wait_exit(60), 0) << app.err();
            EXPECT_EQ(app.err(), "screenshot written to " + png + "\n");
            std::string why;
            shots[k] = decode_png(vxtest::read_file(png), &why);
            ASSERT_FALSE(shots[k].empty()) << png << ": " << why;
        }
        ASSERT_EQ(shots[0].w, 760);
        ASSERT_EQ(shots[0].h, 560);
        ASSERT_EQ(shots[1].w, shots[0].w);
        ASSERT_EQ(shots[1].h, shots[0].h);
        std::vector<Box> text = launch_text_boxes(std::max(char_w_, 7) + 1, c.args.empty());
        int differ = 0, fx = -1, fy = -1;
        for (int y = 0; y < shots[0].h; ++y)
            for (int x = 0; x < shots[0].w; ++x) {
                if (shots[0].at(x, y) == shots[1].at(x, y)) continue;
                if (std::any_of(text.begin(), text.end(), [&](const Box& b) { return b.has(x, y); })) continue;
                if (differ++ == 0) fx = x, fy = y;
            }
        EXPECT_EQ(differ, 0) << "first at " << fx << "," << fy << std::hex << ": windows "
                             << (fx >= 0 ? shots[0].at(fx, fy) : 0) << " linux " << (fx >= 0 ? shots[1].at(fx, fy) : 0);
        // The text boxes hold text in both pictures, so the comparison
        // outside them is not of two blank windows.
        unsigned bg = shots[0].at(5, 5);
        for (const Image& s : shots) {
            int ink = 0;
            for (int x = 22; x < 200; ++x)
                for (int y = 169; y < 190; ++y) ink += s.at(x, y) != bg;
            EXPECT_GT(ink, 20);
        }
    }
}

}  // namespace

// The cmdlens window: its widgets placed by gui_layout for the window's size
// and scale (again on every resize), the chart panel after a scan, one
// keyboard focus moved by Tab and clicks, the selections through
// VxClipboard, and an event loop that keeps redrawing while a scan runs on
// the worker thread.
#include "gui_window.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "app_icon.h"
#include "gtk_button.h"
#include "gtk_check_button.h"
#include "vx_dropdown.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gtk_text_view.h"
#include "gui_actions.h"
#include "gui_answer_bar.h"
#include "gui_chart_note.h"
#include "gui_edit.h"
#include "gui_layout.h"
#include "gui_open.h"
#include "gui_remember.h"
#include "gui_fullscreen.h"
#include "gui_scan.h"
#include "gui_start_size.h"
#include "gui_tips.h"
#include "gui_widgets.h"
#include "default_history.h"
#include "logic.h"
#include "selftest.h"
#include "vx_chart.h"
#include "vx_clipboard.h"
#include "vx_common_thread.h"
#include "vx_drop.h"
#include "vx_focus.h"
#include "vx_keyboard.h"
#include "vx_options.h"
#include "vx_os.h"
#include "vx_progress.h"
#include "vx_retained.h"
#include "vx_scale.h"
#include "vx_style.h"
#include "vx_theme.h"
#include "vx_theme_contrast.h"
#include "vx_cards.h"
#include "vx_work_area.h"
#include "vx_uri.h"

const VxTheme* g_theme = nullptr;

namespace {

constexpr const char* kTitle = "cmdlens - rackform";
constexpr long kEventMask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            ExposureMask | StructureNotifyMask | LeaveWindowMask;

Atom g_wm_delete = 0;
// The bar of a read whose size is known, at the right of the status row;
// hidden otherwise.
VxProgress* g_progress = nullptr;

// The style manager lives for the GUI run and is destroyed when it ends.
std::unique_ptr<SStyle_Manager>& style_manager() {
    static std::unique_ptr<SStyle_Manager> m;
    return m;
}

unsigned long window_background(Display* d, int screen) {
    if (g_theme) {
        XColor c{};
        c.red = static_cast<unsigned short>(g_theme->bg[0] * 257);
        c.green = static_cast<unsigned short>(g_theme->bg[1] * 257);
        c.blue = static_cast<unsigned short>(g_theme->bg[2] * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        if (XAllocColor(d, VXXDefaultColormap(d, screen), &c)) return c.pixel;
    }
    return VXXWhitePixel(d, screen);
}

void register_styles(SStyle_Manager& m) {
    Srgb bg{225, 225, 225}, pressed{120, 120, 120}, border{60, 60, 60}, fg{20, 20, 20};
    if (g_theme) {
        bg = vx_srgb(g_theme->surface);
        pressed = vx_srgb(g_theme->border);
        border = vx_srgb(g_theme->fg);
        // Text reads at 4.5:1 on every face it is drawn on: the window, the
        // fields and the report, the buttons' gradient and hover faces.
        const Srgb surface = vx_srgb(g_theme->surface);
        const Srgb grounds[] = {vx_srgb(g_theme->bg), surface, xf::lighten_rgb(surface), xf::darken_rgb(surface),
                                vx_hover_face(surface, vx_srgb(g_theme->accent))};
        fg = vx_legible(vx_srgb(g_theme->fg), grounds, 5, kVxTextContrast);
    }
    // A whole bitmap face for the scale: 13 pixels at 1.
    const std::string font = vx_scaled_font_name(g_frame.scale);
    m.add_style_ex("default", bg, pressed, border, fg, 6, 1, font.c_str());
    m.add_style_ex("dark", Srgb{45, 45, 48}, Srgb{20, 20, 22}, Srgb{200, 200, 200},
                   Srgb{240, 240, 240}, 6, 1, font.c_str());
    m.current = 0;
    for (size_t i = 0; i < m.styles.size(); ++i) {
        if (m.styles[i].name == "default") {
            m.current = static_cast<int>(i);
            break;
        }
    }
}

// Where the console's default lives, as the placeholder names it: under
// the home folder it is written with "~".
std::string default_history_hint() {
    std::string file = gui_scan_file("");
    if (file.empty()) return "history file (required, nothing read yet)";
    std::string home;
    char sep = '/';
    if (home_folder(home, sep) && file.compare(0, home.size(), home) == 0) file = "~" + file.substr(home.size());
    return "history file (empty: " + file + ", nothing read yet)";
}

// The ignore field and the answer bar; the bar is placed once shown.
void build_answer_widgets() {
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Hidden, true);
    g_ignore_label = make_label("Ignore:", l.ignore_label);
    // Beside its field, clear of the check box's caption in wider faces.
    g_ignore_label->xalign = 1.0;
    g_ignore_entry = make_entry("ls,cd,git*", l.ignore_entry, "");
    g_answer = new_widget<VxDropdown>(gui_context(), l.answer_choice.x1, l.answer_choice.y1, l.answer_choice.x2,
                                      l.answer_choice.y2);
    g_answer->label = "Answer: ";
    gui_answer_select(GuiAnswer::kTop);
    g_smart_check = new_widget<GtkCheckButton>(gui_context(), l.smart_check.x1, l.smart_check.y1, l.smart_check.x2,
                                               l.smart_check.y2);
    if (g_theme) g_smart_check->box_fill = vx_srgb(g_theme->surface);
    g_smart_check->text = "Smart keys";
    g_smart_check->active = false;
}

// Each widget is made at its place on the first screen; gui_relayout moves
// them for every other size and scale.
void build_widgets() {
    const GuiLayout l = gui_layout(760, 560, 1.0, GuiChart::Hidden);
    g_file_label = make_label("History file:", l.file_label);
    g_top_label = make_label("Top N:", l.top_label);
    g_hint_label = make_label("Scan only reads the typed file. sudo and git/docker keep their subcommand.",
                              l.hint_label);
    g_file_entry = make_entry(default_history_hint(), l.file_entry, "");
    g_top_entry = make_entry("15", l.top_entry, "15");
    g_focused_entry = g_file_entry;

    g_hour_check = new_widget<GtkCheckButton>(gui_context(), l.hour_check.x1, l.hour_check.y1, l.hour_check.x2,
                                              l.hour_check.y2);
    if (g_theme) g_hour_check->box_fill = vx_srgb(g_theme->surface);
    g_hour_check->text = "By hour";
    if (g_hour_check->active) {
        g_hour_check->active = false;
        g_hour_check->inconsistent = false;
        if (g_hour_check->on_toggled) g_hour_check->on_toggled(false);
    }

    g_scan_button = make_button("Scan", l.scan_button);
    g_selftest_button = make_button("Run selftest", l.selftest_button);
    g_mock_button = make_button("Show mock", l.mock_button);
    g_status_label = make_label("", l.status_label);

    g_view = new_widget<GtkTextView>(gui_context(), l.view.x1, l.view.y1, l.view.x2, l.view.y2);
    g_view->text =
        "The quick brown fox jumps over the lazy dog.\nPack my box with five dozen liquor jugs.\n"
        "\nType here: lines wrap at the window edge,\nthe arrow keys walk the cursor, and the\n"
        "view scrolls to keep the cursor in sight.";
    if (const VxTheme* active = vx_theme_active_ref()) g_view->bg = vx_srgb(active->bg);
    if (g_theme) g_view->bg = vx_srgb(g_theme->surface);
    g_view->share_colour = vx_focus_colour();
    g_view->editable = false;

    g_summary_label = make_label("", l.summary_label);

    g_since = new_widget<VxDropdown>(gui_context(), l.since_choice.x1, l.since_choice.y1, l.since_choice.x2,
                                    l.since_choice.y2);
    g_since->label = "Since: ";
    g_since->set_items(kGuiSinceItems, 0);
    // Hidden until a scan; then it shares the view's place.
    g_chart = new_widget<VxChart>(gui_context(), l.view.x1, l.view.y1, l.view.x2, l.view.y2);
    build_answer_widgets();
    g_progress = new_widget<VxProgress>(gui_context(), l.status_label.x1, l.status_label.y1, l.status_label.x2,
                                        l.status_label.y2);
    g_progress->visible = false;
    if (g_theme) g_progress->trough = vx_srgb(g_theme->surface);
    g_progress->fill = vx_focus_colour();
    gui_relayout();
}

// A scan's figures decide the chart panel: the layout changes with it.
void show_figures(const GuiScanFigures& f, int rc) {
    g_chart->set_data(f.chart);
    GuiChartFacts facts = f.facts;
    if (g_since->index > 0) facts.since = kGuiSinceItems[static_cast<size_t>(g_since->index)];
    g_chart->empty_text = gui_chart_note(facts);
    g_frame.chart = chart_state(rc, f.with_ts);
    if (g_frame.chart == GuiChart::Full && g_chart->empty()) g_frame.chart = GuiChart::Line;
    gui_relayout();
}

void hide_chart() {
    if (g_frame.chart == GuiChart::Hidden) return;
    g_frame.chart = GuiChart::Hidden;
    gui_relayout();
}

VxFocusChain g_focus;
GuiFullscreen g_fullscreen;
std::unique_ptr<VxClipboard> g_clip;
std::unique_ptr<VxDropTarget> g_drop;
std::unique_ptr<VxKeyInput> g_keys;
Time g_time = CurrentTime;  // of the last key or button event, for the selections

// A run on the worker thread whose result is still to be shown.
constexpr int kFrameMs = 16;
constexpr int kTickMs = 100;
struct Busy {
    bool on = false;
    std::string kind;  // "scan" or "selftest": the status prefix
    std::string what;  // what it does, shown while it runs
    int ticks = 0;
} g_busy;

void place_progress() {
    const GuiRect& r = g_frame.layout.status_label;
    const int bw = std::min(r.width() / 3, vx_scaled(240, g_frame.scale));
    const int inset = vx_scaled(6, g_frame.scale);
    gui_place(*g_progress, GuiRect{r.x2 - bw + 1, r.y1 + inset, r.x2, r.y2 - inset});
    g_status_label->x2 = g_progress->x1 - vx_scaled(8, g_frame.scale);
}

void show_busy() {
    static const char kSpin[] = "|/-\\";
    long long read = 0, total = 0;
    const bool known = gui_scan_runner().progress(read, total) && total > 0;
    g_progress->visible = known;
    std::string mark(1, kSpin[g_busy.ticks % 4]);
    if (known) {
        g_progress->set(read, total);
        place_progress();
        mark = std::to_string(static_cast<int>(g_progress->fraction() * 100)) + "%";
    } else {
        gui_place(*g_status_label, g_frame.layout.status_label);
    }
    g_status_label->set_text(g_busy.kind + ": " + sanitize_display(g_busy.what) + " " + mark +
                             "  (Escape or Cancel stops it)");
}

void end_busy() {
    g_busy.on = false;
    g_progress->visible = false;
    gui_place(*g_status_label, g_frame.layout.status_label);
    g_scan_button->text = "Scan";
    g_view->enabled = true;
    g_chart->dim = false;
}

bool finish_run() {
    GuiRun run;
    if (!gui_scan_runner().take(run)) return false;
    const std::string kind = g_busy.kind;
    end_busy();
    if (run.scan) {
        show_figures(run.figures, run.result.rc);
        gui_remember_scanned(run.result.rc);
    } else {
        hide_chart();
    }
    // A scan's report is kept for the columns of another width; its
    // sources decide the answers offered.
    if (run.analysis) {
        gui_answer_offer(gui_source_fields(*run.analysis));
        gui_report_keep(run, gui_report_columns(g_frame.width, g_frame.scale, run.analysis->with_ts));
    } else {
        gui_report_forget();
    }
    // A scan's table gets its share bars.
    show_result(run.result, kind + ": rc " + std::to_string(run.result.rc), &run);
    return true;
}

// Starts a run on the worker; its result is shown at once when it comes
// within a frame, else the window shows that it is reading until it comes.
void start_run(GuiScanRunner::Job job, const std::string& kind, const std::string& what) {
    GuiScanRunner& runner = gui_scan_runner();
    runner.start(std::move(job));
    g_busy.on = true;
    g_busy.kind = kind;
    g_busy.what = what;
    g_busy.ticks = 0;
    if (runner.wait(kFrameMs) && finish_run()) return;
    g_scan_button->text = "Cancel";
    // The last report and chart stay, dimmed, until the new ones come.
    g_view->enabled = false;
    g_chart->dim = true;
    show_busy();
}

// The run stops at its next read; the worker is free for the next one.
void cancel_run() {
    gui_scan_runner().cancel();
    const std::string kind = g_busy.kind;
    end_busy();
    const std::string line = "cmdlens: " + kind + " cancelled; the read stopped, nothing is shown";
    gui_report_forget();
    // The panel would read as the cancelled file's.
    hide_chart();
    g_view->set_text(line + "\n");
    g_status_label->set_text(kind + ": cancelled");
    g_summary_label->set_text(line);
}

void do_scan() {
    if (g_busy.on) cancel_run();
    // From the first scan on, the report panel's answers are at hand.
    if (!gui_answer_bar_shown()) {
        gui_answer_bar_show();
        gui_relayout();
    }
    gui_report_forget();
    GuiScanPlan plan = prepare_scan();
    if (plan.kind == GuiScanPlan::kAnswer) {
        // No scan: what the console says to the Top N text, the chart as
        // after a scan that counted nothing.
        show_figures(GuiScanFigures(), plan.answer.rc);
        show_result(plan.answer, "scan: rc " + std::to_string(plan.answer.rc));
    } else if (plan.kind == GuiScanPlan::kScan) {
        const Query q = plan.query;
        const int width = g_frame.width;
        const double scale = g_frame.scale;
        const int answer = static_cast<int>(gui_answer_current());
        gui_remember_scanning(trim(g_file_entry->text), plan.file);
        start_run([q, width, scale, answer](const CancelToken& cancel) { return scan_run(q, cancel, width, scale, answer); },
                  "scan", "reading " + plan.file);
    } else {
        hide_chart();  // refused: nothing of the last file stays beside the refusal
    }
}

void own(VxClipboard::Which which, const std::string& text) {
    if (!text.empty()) g_clip->own(which, text, g_time);
}

void request_paste(GtkEntry* e, VxClipboard::Which which) {
    g_clip->request(which, g_time, [e](bool ok, const std::string& text) {
        // A file manager's copied location is a file URI: the field takes its path.
        std::string path;
        if (ok && e == g_file_entry && vx_file_uri_path(trim(text), path))
            gui_edit_paste(e, path);
        else if (ok)
            gui_edit_paste(e, text);
    });
}

// Another answer or key rule is a new scan of the same file.
void attach_answer_callbacks() {
    g_answer->on_changed = [](int index) {
        if (!gui_answer_picked(index)) return;
        do_scan();
        draw_all();
    };
    g_smart_check->on_toggled = [](bool) {
        do_scan();
        draw_all();
    };
}

void attach_callbacks() {
    g_scan_button->on_click = [] {
        if (g_busy.on)
            cancel_run();
        else
            do_scan();
        draw_all();
    };
    g_selftest_button->on_click = [] {
        if (g_busy.on) cancel_run();
        start_run(
            [](const CancelToken& cancel) {
                GuiRun run;
                run.result = selftest_result(cancel);
                return run;
            },
            "selftest", "running");
        draw_all();
    };
    g_mock_button->on_click = [] {
        if (g_busy.on) cancel_run();
        gui_report_forget();
        hide_chart();
        show_mock("mock data");
        draw_all();
    };
    // A new window of time is a new scan of the same file.
    g_since->on_changed = [](int) {
        do_scan();
        draw_all();
    };
    attach_answer_callbacks();
    for (GtkEntry* e : {g_file_entry, g_top_entry, g_ignore_entry}) {
        e->on_activate = [] {
            do_scan();
            draw_all();
        };
        e->on_copy = [](const std::string& t) { own(VxClipboard::kClipboard, t); };
        e->on_select = [](const std::string& t) { own(VxClipboard::kPrimary, t); };
        e->on_paste_request = [e] { request_paste(e, VxClipboard::kClipboard); };
        e->on_primary_paste_request = [e] { request_paste(e, VxClipboard::kPrimary); };
    }
    g_view->on_copy = [](const std::string& t) { own(VxClipboard::kClipboard, t); };
    g_view->on_select = [](const std::string& t) { own(VxClipboard::kPrimary, t); };
}

// Tab order: file field, Top N, By hour, Since, the answer bar once shown
// (Answer, Smart keys, Ignore), Scan, Run selftest, Show mock, report
// view, chart panel (when shown: its tabs by the arrow keys).
void build_focus() {
    g_focus = VxFocusChain();
    for (GtkWidgetBase* w : std::initializer_list<GtkWidgetBase*>{
             g_file_entry, g_top_entry, g_hour_check, g_since, g_answer, g_smart_check, g_ignore_entry,
             g_scan_button, g_selftest_button, g_mock_button, g_view, g_chart})
        g_focus.add(w);
    g_focus.on_change = [](GtkWidgetBase*, GtkWidgetBase* now) {
        if (now == g_file_entry || now == g_top_entry || now == g_ignore_entry)
            g_focused_entry = static_cast<GtkEntry*>(now);
    };
    g_focus.set(g_file_entry);
}

enum KeyOutcome { kIgnored, kRedraw, kClose };

void show_keys() {
    gui_report_forget();
    g_view->set_text(gui_keys_help());
    g_status_label->set_text("keys");
    set_summary("F1 or ? shows the keys");
}

// The keys of the window as a whole, before the focused widget's own.
enum WindowKey { kWindowKeyNone, kWindowKeyUsed };
WindowKey window_key(KeySym sym, unsigned state, const std::string& text) {
    const bool ctrl = (state & ControlMask) != 0;
    GtkWidgetBase* f = g_focus.current();
    const bool in_field = f == g_file_entry || f == g_top_entry || f == g_ignore_entry;
    if (sym == XK_F5) {
        do_scan();
        return kWindowKeyUsed;
    }
    if (ctrl && (sym == XK_o || sym == XK_O)) {
        gui_open_file();
        return kWindowKeyUsed;
    }
    if (ctrl && (sym == XK_s || sym == XK_S)) {
        gui_save_file();
        return kWindowKeyUsed;
    }
    if (ctrl && (sym == XK_l || sym == XK_L)) {
        g_focus.set(g_file_entry);
        g_file_entry->select_all();
        return kWindowKeyUsed;
    }
    if (sym == XK_F1 || (text == "?" && !in_field && !ctrl)) {
        show_keys();
        return kWindowKeyUsed;
    }
    if ((sym == XK_Menu || (sym == XK_F10 && (state & ShiftMask))) && (in_field || f == g_view)) {
        gui_menu_open(f, f->x1 + 8, f->y2 + 1);
        return kWindowKeyUsed;
    }
    return kWindowKeyNone;
}

KeyOutcome route_key(XKeyEvent& ev) {
    g_time = ev.time;
    VxKey k = g_keys ? g_keys->lookup(ev) : VxKey{};
    const unsigned state = k.state;
    const bool ctrl = (state & ControlMask) != 0;
    const KeySym sym = k.sym;
    if (ctrl && (sym == XK_q || sym == XK_Q)) return kClose;
    if (gui_chooser_is_open()) return gui_chooser_key(sym, k.text.c_str(), state) ? kRedraw : kIgnored;
    if (gui_menu_is_open()) return gui_menu_key(sym, state) ? kRedraw : kIgnored;
    // The open Since list takes the keys first (Escape closes it).
    if (g_since->open && g_since->on_key(sym, k.text.c_str(), state)) return kRedraw;
    if (g_answer->open && g_answer->on_key(sym, k.text.c_str(), state)) return kRedraw;
    if (sym == XK_F11) {
        // The resize that follows comes back as a ConfigureNotify.
        gui_fullscreen_toggle(g_display, g_window, g_fullscreen, g_fullscreen.x, g_fullscreen.y, g_frame.width,
                              g_frame.height);
        return kIgnored;
    }
    switch (window_key(sym, state, k.text)) {
    case kWindowKeyNone:
        break;
    case kWindowKeyUsed:
        return kRedraw;
    }
    if (sym == XK_Escape) {
        if (!g_busy.on) return kIgnored;
        cancel_run();
        return kRedraw;
    }
    if (sym == XK_Tab || sym == XK_KP_Tab || sym == XK_ISO_Left_Tab) {
        if (sym == XK_ISO_Left_Tab || (state & ShiftMask))
            g_focus.previous();
        else
            g_focus.next();
        return kRedraw;
    }
    const char* text = k.text.c_str();
    GtkWidgetBase* f = g_focus.current();
    bool used = false;
    if (f == g_file_entry || f == g_top_entry || f == g_ignore_entry)
        used = gui_edit_key(static_cast<GtkEntry*>(f), sym, text, state);
    else if (f == g_answer)
        used = g_answer->on_key(sym, text, state);
    else if (f == g_smart_check)
        used = g_smart_check->on_key(sym, text, state);
    else if (f == g_hour_check)
        used = g_hour_check->on_key(sym, text, state);
    else if (f == g_scan_button || f == g_selftest_button || f == g_mock_button)
        used = static_cast<GtkButton*>(f)->on_key(sym, text, state);
    else if (f == g_since)
        used = g_since->on_key(sym, text, state);
    else if (f == g_view)
        used = g_view->on_key(sym, text, state);
    else if (f == g_chart)
        used = g_frame.chart == GuiChart::Full && g_chart->on_key(sym, text, state);
    return used ? kRedraw : kIgnored;
}

bool route_press(const XButtonEvent& ev) {
    g_time = ev.time;
    const int x = ev.x, y = ev.y, button = static_cast<int>(ev.button);
    const bool tip_gone = gui_tips_dismiss();
    if (gui_chooser_press(x, y, button)) return true;
    if (gui_menu_press(x, y, button)) return true;
    // The open Since list lies over other widgets: it takes every press.
    if (g_since->open) {
        g_since->on_button_press(x, y, button);
        g_focus.adopt();
        return true;
    }
    if (g_answer->open) {
        g_answer->on_button_press(x, y, button);
        g_focus.adopt();
        return true;
    }
    if (gui_open_buttons_press(x, y, button)) return true;
    if (button == 3) {
        for (GtkWidgetBase* w : std::initializer_list<GtkWidgetBase*>{g_file_entry, g_top_entry, g_ignore_entry, g_view}) {
            if (!w->visible || !w->contains(x, y)) continue;
            g_focus.set(w);
            gui_menu_open(w, x, y);
            return true;
        }
    }
    // The wheel scrolls the report under the pointer and moves no focus.
    if (button == 4 || button == 5)
        return g_view->contains(x, y) && g_view->on_button_press(x, y, button);
    bool used = g_scan_button->on_button_press(x, y, button) ||
                g_selftest_button->on_button_press(x, y, button) ||
                g_mock_button->on_button_press(x, y, button) ||
                g_hour_check->on_button_press(x, y, button) ||
                g_since->on_button_press(x, y, button) ||
                (g_answer->visible && g_answer->on_button_press(x, y, button)) ||
                (g_smart_check->visible && g_smart_check->on_button_press(x, y, button)) ||
                (g_ignore_entry->visible && g_ignore_entry->on_button_press(x, y, button, ev.time)) ||
                (g_frame.chart == GuiChart::Full && g_chart->on_button_press(x, y, button)) ||
                g_view->on_button_press(x, y, button, ev.time) ||
                g_file_entry->on_button_press(x, y, button, ev.time) ||
                g_top_entry->on_button_press(x, y, button, ev.time);
    // The widget pressed set its own focus flag; the chain takes it over.
    const bool moved = g_focus.adopt();
    return used || moved || tip_gone;
}

bool route_release(const XButtonEvent& ev) {
    g_time = ev.time;
    const int x = ev.x, y = ev.y, button = static_cast<int>(ev.button);
    if (gui_chooser_is_open()) return false;
    if (gui_menu_release(x, y, button)) return true;
    if (g_since->open && g_since->on_button_release(x, y, button)) return true;
    if (g_answer->open && g_answer->on_button_release(x, y, button)) return true;
    if (gui_open_buttons_release(x, y, button)) return true;
    if (g_scan_button->on_button_release(x, y, button)) return true;
    if (g_selftest_button->on_button_release(x, y, button)) return true;
    if (g_mock_button->on_button_release(x, y, button)) return true;
    if (g_hour_check->on_button_release(x, y, button)) return true;
    if (g_since->on_button_release(x, y, button)) return true;
    if (g_answer->visible && g_answer->on_button_release(x, y, button)) return true;
    if (g_smart_check->visible && g_smart_check->on_button_release(x, y, button)) return true;
    if (g_ignore_entry->visible && g_ignore_entry->on_button_release(x, y, button)) return true;
    if (g_view->on_button_release(x, y, button)) return true;
    if (g_file_entry->on_button_release(x, y, button)) return true;
    return g_top_entry->on_button_release(x, y, button);
}

bool route_motion_on(int x, int y);

bool route_motion(int x, int y) {
    if (gui_chooser_is_open()) return false;
    const bool tip = gui_tips_motion(x, y);
    if (gui_menu_is_open()) return gui_menu_motion(x, y) || tip;
    // Hover feedback: each control under or just left by the pointer.
    bool hovered = tip;
    for (GtkButton* b : {g_scan_button, g_selftest_button, g_mock_button}) hovered |= b->on_motion(x, y);
    hovered |= g_hour_check->on_motion(x, y);
    hovered |= g_since->on_motion(x, y);
    if (g_answer->visible) {
        hovered |= g_answer->on_motion(x, y);
        hovered |= g_smart_check->on_motion(x, y);
    }
    if (g_since->open || g_answer->open) return hovered;
    return route_motion_on(x, y) || hovered;
}

bool route_motion_on(int x, int y) {
    if (g_frame.chart == GuiChart::Full && g_chart->on_motion(x, y)) return true;
    if (g_view->on_motion(x, y)) return true;
    if (g_file_entry->dragging && g_file_entry->on_motion(x, y)) return true;
    if (g_top_entry->dragging && g_top_entry->on_motion(x, y)) return true;
    if (g_ignore_entry->dragging && g_ignore_entry->on_motion(x, y)) return true;
    return false;
}

// What a window manager reads: class, UTF-8 title, process, minimum size
// (the layout's, within the screen) and the icon.
void set_wm_properties(Display* d, Window w, unsigned width, unsigned height, GuiSize min) {
    XClassHint* hint = XAllocClassHint();
    if (hint) {
        char name[] = "cmdlens", cls[] = "Cmdlens";
        hint->res_name = name;
        hint->res_class = cls;
        XSetClassHint(d, w, hint);
        XFree(hint);
    }
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom cardinal = XInternAtom(d, "CARDINAL", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kTitle),
                    static_cast<int>(std::strlen(kTitle)));
    long pid = vx_process_id();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XSizeHints* size = XAllocSizeHints();
    if (size) {
        size->flags = PMinSize;
        size->min_width = std::min(static_cast<int>(width), min.width);
        size->min_height = std::min(static_cast<int>(height), min.height);
        XSetWMNormalHints(d, w, size);
        XFree(size);
    }
    std::vector<unsigned long> icon;
    for (int px : {16, 32, 48}) {
        std::vector<unsigned long> one = app_icon_net_wm(px);
        icon.insert(icon.end(), one.begin(), one.end());
    }
    if (!icon.empty())
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), cardinal, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icon.data()),
                        static_cast<int>(icon.size()));
}

void close_window() {
    gui_remember_end();
    gui_menu_free();
    gui_open_free();
    gui_tips_free();
    g_draw_over = nullptr;
    g_drop.reset();
    g_keys.reset();
    g_clip.reset();
    XCloseDisplay(g_display);
    style_manager().reset();
    g_styles = nullptr;
}

}  // namespace

void gui_build(Display* display) {
    g_display = display;
    // The input method needs the locale's character set; only LC_CTYPE, so
    // that numbers in the reports stay as the console prints them.
    if (!std::setlocale(LC_CTYPE, "") || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("");
    int screen = VXXDefaultScreen(display);
    unsigned long bg = window_background(display, screen);
    unsigned long border = VXXBlackPixel(display, screen);

    g_frame = GuiFrame();
    g_frame.scale = vx_scale_resolve(display, g_opts.scale);
    // The work area less the window's 1-pixel border on each side.
    const VxWorkArea work = vx_work_area(display, screen);
    const GuiStartSize start =
        gui_start_size(g_opts.width, g_opts.height, g_frame.scale, GuiSize{work.width - 2, work.height - 2});
    if (!start.note.empty()) {
        Result note;
        note.errors.push_back(start.note);
        print_result(note);
    }
    unsigned w = static_cast<unsigned>(start.size.width);
    unsigned h = static_cast<unsigned>(start.size.height);
    // Inside the screen where it fits there: nearer the corner than 20.
    int x = std::max(0, std::min(20, work.width - 2 - start.size.width));
    int y = std::max(0, std::min(20, work.height - 2 - start.size.height));
    g_fullscreen = GuiFullscreen();
    g_fullscreen.x = x;
    g_fullscreen.y = y;
    g_fullscreen.width = static_cast<int>(w);
    g_fullscreen.height = static_cast<int>(h);
    if (g_opts.fullscreen) {
        x = y = 0;
        w = static_cast<unsigned>(VXXDisplayWidth(display, screen) - 2);
        h = static_cast<unsigned>(VXXDisplayHeight(display, screen) - 2);
    }
    g_window = XCreateSimpleWindow(display, VXXRootWindow(display, screen), x, y, w, h, 1,
                                   border, bg);
    if (!g_opts.screenshot.empty() || !g_opts.log_file.empty())
        vx_start_common(display, g_window);
    XStoreName(display, g_window, kTitle);
    g_frame.width = static_cast<int>(w);
    g_frame.height = static_cast<int>(h);
    set_wm_properties(display, g_window, w, h, start.min);
    XSelectInput(display, g_window, kEventMask);
    g_wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, g_window, &g_wm_delete, 1);
    g_keys = std::make_unique<VxKeyInput>(display, g_window);
    g_clip = std::make_unique<VxClipboard>(display, g_window);
    g_drop = std::make_unique<VxDropTarget>(display, g_window);
    if (g_opts.fullscreen) gui_fullscreen_at_start(display, g_window, g_fullscreen);
    XMapWindow(display, g_window);

    g_gc = VXXDefaultGC(display, screen);
    style_manager() = std::make_unique<SStyle_Manager>();
    SStyle_Manager& m = *style_manager();
    m.display = display;
    m.window = g_window;
    m.screen = screen;
    m.gc = g_gc;
    g_styles = &m;
    register_styles(m);

    build_widgets();
    gui_menu_build();
    gui_open_build([] { do_scan(); });
    gui_tips_build();
    g_draw_over = [] {
        if (g_busy.on && g_progress->visible) g_progress->draw();
        gui_open_buttons_draw();
        gui_tips_draw();
        gui_chooser_draw();
        gui_menu_draw();
    };
    gui_remember_apply();
    attach_callbacks();
    // A file dropped on the window is scanned, as if typed and Scan pressed.
    g_drop->on_drop = [](const std::vector<std::string>& paths) {
        gui_edit_set(g_file_entry, paths.front());
        do_scan();
        draw_all();
    };
    build_focus();
    show_mock("mock data (launch)");
    // The README pictures show a scanned history: the scripts ask for a
    // scan at launch, of the default history ("1") or of the file named.
    const char* at_start = std::getenv("CMDLENS_SCAN_AT_START");
    if (at_start && *at_start) {
        if (std::strcmp(at_start, "1") != 0) g_file_entry->set_text(at_start);
        do_scan();
    }
    draw_all();
}

bool gui_handle_event(XEvent& ev) {
    // A client keeps its copy of the keymap in step itself; xdotool, input
    // methods and layout switches remap keys while the window runs.
    if (ev.type == MappingNotify) {
        XRefreshKeyboardMapping(&ev.xmapping);
        return true;
    }
    if (g_keys && g_keys->filter(ev)) return true;
    if (g_drop && g_drop->handle_event(ev)) return true;
    if (g_clip && g_clip->handle_event(ev)) {
        // A paste answered: the field changed.
        if (ev.type == SelectionNotify) draw_all();
        return true;
    }
    bool redraw = false;
    switch (ev.type) {
    case KeyPress:
        switch (route_key(ev.xkey)) {
        case kClose:
            close_window();
            return false;
        case kRedraw:
            redraw = true;
            break;
        case kIgnored:
            break;
        }
        break;
    case ButtonPress:
        redraw = route_press(ev.xbutton);
        break;
    case ButtonRelease:
        redraw = route_release(ev.xbutton);
        break;
    case MotionNotify:
        redraw = route_motion(ev.xmotion.x, ev.xmotion.y);
        break;
    case LeaveNotify:
        redraw = route_motion(-1, -1);  // nothing is under the pointer now
        break;
    case Expose:
        redraw = !xf::retained_present(g_display, g_window, ev.xexpose.x, ev.xexpose.y,
                                       ev.xexpose.width, ev.xexpose.height);
        break;
    case ConfigureNotify:
        // A new size: every widget moves to the layout of that size.
        if (ev.xconfigure.width != g_frame.width || ev.xconfigure.height != g_frame.height) {
            g_frame.width = ev.xconfigure.width;
            g_frame.height = ev.xconfigure.height;
            gui_relayout();
            // Wide enough or no more for the table's extra columns.
            gui_report_refit();
            redraw = true;
        }
        break;
    case ClientMessage:
        if (static_cast<Atom>(ev.xclient.data.l[0]) == g_wm_delete) {
            close_window();
            return false;
        }
        break;
    default:
        break;
    }
    if (redraw) draw_all();
    return true;
}

int gui_loop() {
    for (;;) {
        // While a run is out, events are taken as they come and the
        // status is redrawn every tick until its result arrives.
        if (g_busy.on && !XPending(g_display)) {
            if (gui_scan_runner().wait(kTickMs)) {
                finish_run();
            } else {
                ++g_busy.ticks;
                show_busy();
            }
            draw_all();
            continue;
        }
        // A button's tip comes once the pointer has rested on it: until
        // then the queue is looked at in short steps.
        const int tip_ms = g_busy.on ? -1 : gui_tips_wait_ms();
        if (tip_ms >= 0 && !XPending(g_display)) {
            if (tip_ms > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(tip_ms, 20)));
                continue;
            }
            if (gui_tips_tick()) draw_all();
            continue;
        }
        XEvent ev;
        XNextEvent(g_display, &ev);
        if (!gui_handle_event(ev)) break;
    }
    // A run still on the worker is told to stop; the process does not wait
    // for it, nor run exit handlers under it.
    GuiScanRunner& runner = gui_scan_runner();
    runner.cancel();
    if (runner.working()) vx_exit_now(0);
    return 0;
}

int gui_run(Display* display, bool remember) {
    if (remember) gui_remember_begin();
    gui_follow_desktop(display);
    gui_build(display);
    return gui_loop();
}

/*
 * Carries the window's choices from one run to the next through a GuiState kept in one static
 * Remembered. gui_remember_begin loads it and fills options that were left open,
 * gui_remember_apply copies it into the widgets, so they must exist by then, and gui_remember_end
 * reads the widgets back and saves. In between, gui_remember_scanning notes a file and
 * gui_remember_scanned, on success, keeps its field text and titles the window. Apply and end do
 * nothing unless begin turned the state on.
 */
#include "gui_remember.h"

#include <cstdio>
#include <cstring>

#include "gtk_check_button.h"
#include "gtk_choice.h"
#include "gtk_entry.h"
#include "gui_answer_bar.h"
#include "gui_state.h"
#include "gui_widgets.h"
#include "vx_dropdown.h"
#include "gui_window.h"
#include "vx_chart.h"
#include "vx_desktop_theme.h"
#include "vx_options.h"
#include "vx_theme.h"

namespace {

// The remembered state of this run; active only between begin and end.
struct Remembered {
    bool on = false;
    std::string path;
    GuiState state;
    std::string pending_field, pending_file;
    bool theme_from_desktop = false;
};

Remembered& remembered() {
    static Remembered r;
    return r;
}

void set_title(const std::string& utf8) {
    // WM_NAME is Latin-1 text to an X window manager: it gets the ASCII
    // letters, _NET_WM_NAME the whole UTF-8 title.
    std::string ascii;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
        } else if (c >= 0xC0) {
            // One mark per character: the lead byte adds it and continuation bytes, 0x80 to 0xBF,
            // add nothing. The title's long dash becomes -, so café — cmdlens reads caf? -
            // cmdlens.
            ascii += utf8.compare(i, 3, "\xE2\x80\x94") == 0 ? '-' : '?';
        }
    }
    XStoreName(g_display, g_window, ascii.c_str());
    XChangeProperty(g_display, g_window, XInternAtom(g_display, "_NET_WM_NAME", False),
                    XInternAtom(g_display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XFlush(g_display);
}

}  // namespace

std::string gui_file_title(const std::string& path) {
    std::string name = path;
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    const size_t cut = name.find_last_of("/\\");
    // A bare / keeps its name, as nothing follows the separator; /home/u/logs/ becomes logs.
    if (cut != std::string::npos && cut + 1 < name.size()) name = name.substr(cut + 1);
    return name + " \xE2\x80\x94 cmdlens";
}

void gui_remember_begin() {
    Remembered& r = remembered();
    // Carried over the reset, which would otherwise forget that the theme came from the desktop.
    const bool from_desktop = r.theme_from_desktop;
    r = Remembered();
    r.theme_from_desktop = from_desktop;
    // A screenshot shows the window as it starts, whatever the user left.
    if (!g_opts.screenshot.empty()) return;
    r.path = gui_state_path();
    if (r.path.empty()) return;
    r.on = true;
    std::string note;
    r.state = gui_state_load(r.path, note);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    // --theme and VENTRIX_THEME win over the remembered theme.
    if (!g_opts.theme && !r.state.theme.empty()) {
        if (const VxTheme* t = vx_theme_by_name(r.state.theme.c_str())) {
            // Setting the option also makes gui_follow_desktop return early; a name that matches
            // no theme leaves it unset, so the desktop may still decide.
            g_opts.theme = t;
            vx_theme_active_ref() = t;
            vx_apply_design(t);
            g_theme = t;
        }
    }
    // A width, a height or full screen from the options rules out the whole remembered size, so
    // the two never mix.
    if (g_opts.width <= 0 && g_opts.height <= 0 && !g_opts.fullscreen && r.state.width > 0) {
        g_opts.width = r.state.width;
        g_opts.height = r.state.height;
    }
}

void gui_follow_desktop(Display* display) {
    if (g_opts.theme) return;
    if (vx_desktop_prefers_dark(display) != 1) return;
    const VxTheme* t = vx_theme_by_name(kGuiDesktopDarkTheme);
    if (!t) return;
    g_opts.theme = t;
    vx_theme_active_ref() = t;
    vx_apply_design(t);
    g_theme = t;
    remembered().theme_from_desktop = true;
}

void gui_remember_apply() {
    Remembered& r = remembered();
    if (!r.on) return;
    g_file_entry->set_text(r.state.file);
    g_top_entry->set_text(r.state.top);
    g_hour_check->active = r.state.by_hour;
    g_hour_check->inconsistent = false;
    g_since->select(r.state.since);
    g_chart->mode = r.state.chart_tab == 1 ? VxChartMode::Week : VxChartMode::Hours;
    g_ignore_entry->set_text(r.state.ignore);
    GuiAnswer answer = GuiAnswer::kTop;
    gui_answer_by_name(r.state.answer, answer);
    gui_answer_select(answer);
    g_smart_check->active = r.state.smart_keys;
    // A remembered answer, key rule or ignore list shows its bar from the start.
    if (answer != GuiAnswer::kTop || r.state.smart_keys || !r.state.ignore.empty()) {
        gui_answer_bar_show();
        gui_relayout();
    }
}

void gui_remember_scanning(const std::string& field, const std::string& file) {
    Remembered& r = remembered();
    r.pending_field = field;
    r.pending_file = file;
}

void gui_remember_scanned(int rc) {
    Remembered& r = remembered();
    if (rc != 0 || r.pending_file.empty()) return;
    // Keeps the text of the field, not the file it led to: an empty field stays empty and means
    // the default again next time.
    r.state.file = r.pending_field;
    set_title(gui_file_title(r.pending_file));
}

void gui_remember_end() {
    Remembered& r = remembered();
    if (!r.on) return;
    // A second call then finds nothing to do.
    r.on = false;
    GuiState& s = r.state;
    // The file is not read from its widget here: it stays the field of the last good scan, or what
    // was loaded.
    s.top = g_top_entry->text;
    s.by_hour = g_hour_check->active;
    s.since = g_since->index;
    // For a theme taken from the desktop, s.theme keeps the name that was loaded, even one that
    // matched no theme.
    if (!r.theme_from_desktop) s.theme = g_theme ? g_theme->name : "";
    s.width = g_frame.width;
    s.height = g_frame.height;
    s.chart_tab = g_chart->mode == VxChartMode::Week ? 1 : 0;
    s.ignore = g_ignore_entry->text;
    s.answer = gui_answer_name(gui_answer_current());
    s.smart_keys = g_smart_check->active;
    std::string error;
    if (!gui_state_save(r.path, s, error))
        std::fprintf(stderr, "cmdlens: note: cannot write the state file %s: %s\n", r.path.c_str(), error.c_str());
}

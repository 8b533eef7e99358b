/*
 * Lets the user pick a file to scan or a place to save, and draws the two buttons that start this.
 * One static Open holds the chooser, the buttons, the scan callback and the saving flag;
 * gui_open_file and gui_save_file do nothing until gui_open_build has made the chooser. A pick,
 * from the system dialog or the chooser, goes to opened, which fills the file field and scans, or
 * to save_to, which exports and shows the outcome in the status label.
 */
#include "gui_open.h"

#include <cstdio>

#include "default_history.h"
#include "gtk_button.h"
#include "gtk_entry.h"
#include "gtk_label.h"
#include "gui_actions.h"
#include "gui_edit.h"
#include "gui_export.h"
#include "gui_widgets.h"
#include "vx_file_chooser.h"
#include "vx_os.h"
#include "vx_os_dialog.h"
#include "vx_os_dir.h"

using namespace std::string_literals;

namespace {

struct Open {
    VxFileChooser* chooser = nullptr;
    GtkButton* buttons[2] = {nullptr, nullptr};
    std::function<void()> scan;
    // Set on each request before the chooser shows, since on_choose runs later and has only this
    // to tell a save from an open.
    bool saving = false;
};

Open& state() {
    static Open o;
    return o;
}

// Tests by opening for reading, so a file this user cannot read counts as absent.
bool exists(const std::string& path) {
    std::FILE* f = vx_fopen_utf8(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// The folder of the file field's file, else the home folder, else the
// folder the program runs in.
std::string start_folder() {
    const std::string file = gui_scan_file(g_file_entry->text);
    const size_t cut = file.find_last_of("/\\");
    if (cut != std::string::npos) {
        // A separator at position 0 is the root itself: /history gives /, where cutting before it
        // would leave an empty name.
        const std::string dir = cut == 0 ? file.substr(0, 1) : file.substr(0, cut);
        if (vx_is_folder(dir)) return dir;
    }
    std::string home;
    char sep = '/';
    if (home_folder(home, sep) && vx_is_folder(home)) return home;
    return vx_current_folder();
}

void opened(const std::string& path) {
    gui_edit_set(g_file_entry, path);
    if (state().scan) state().scan();
}

void save_to(const std::string& path) {
    // The chooser is gone before the chart is read back.
    draw_all();
    std::string message;
    // The result is not needed: message is filled on failure and on success alike.
    gui_export(path, message);
    g_status_label->set_text(sanitize_display(message));
}

}  // namespace

std::vector<std::string> gui_history_shortcuts() {
    std::vector<std::string> out;
    std::string home, histfile, xdg;
    char sep = '/';
    if (!home_folder(home, sep)) return out;
    std::vector<std::string> candidates = {home + sep + ".bash_history", home + sep + ".zsh_history"};
    if (vx_getenv_utf8("HISTFILE", histfile) && !histfile.empty()) candidates.push_back(expand_home(histfile, home));
    const std::string data = vx_getenv_utf8("XDG_DATA_HOME", xdg) && !xdg.empty() ? xdg : home + sep + ".local" + sep + "share";
    candidates.push_back(data + sep + "fish" + sep + "fish_history");
    for (const std::string& c : candidates) {
        bool seen = false;
        // HISTFILE may name one of the two files above; equal paths are listed once, compared as
        // plain text.
        for (const std::string& o : out) seen = seen || o == c;
        if (!seen && exists(c) && !vx_is_folder(c)) out.push_back(c);
    }
    return out;
}

void gui_open_build(std::function<void()> scan) {
    Open& o = state();
    o.scan = std::move(scan);
    o.chooser = new_widget<VxFileChooser>(gui_context(), 0, 0, 1, 1);
    std::string home;
    char sep = '/';
    if (home_folder(home, sep)) o.chooser->model.home = home;
    // The button face draws Latin-1: three dots for the ellipsis.
    const char* const names[2] = {"Open...", "Save..."};
    for (int i = 0; i < 2; ++i) o.buttons[i] = make_button(names[i], gui_open_button_rect(g_frame.layout, i));
    o.buttons[0]->on_click = [] {
        gui_open_file();
        draw_all();
    };
    o.buttons[1]->on_click = [] {
        gui_save_file();
        draw_all();
    };
    o.chooser->on_choose = [](const std::string& path) {
        if (state().saving)
            save_to(path);
        else
            opened(path);
    };
}

// Resetting the state after the deletes clears the pointers, so later draws and clicks find no
// buttons and the chooser counts as closed.
void gui_open_free() {
    delete state().chooser;
    for (GtkButton* b : state().buttons) delete b;
    state() = Open();
}

GuiRect gui_open_button_rect(const GuiLayout& l, int which) {
    // The row's own gap, and the width of 90 logical pixels at its scale.
    const int gap = l.selftest_button.x1 - l.scan_button.x2 - 1;
    // At scale 1 the Scan button is 121 pixels wide, so this gives (10890 + 60) / 121 = 90, the 60
    // rounding to nearest. With a gap of 9, Open... spans 450 to 539 and Save... 549 to 638.
    const int width = (l.scan_button.width() * 90 + 60) / 121;
    GuiRect r = l.mock_button;
    r.x1 = l.mock_button.x2 + 1 + gap + which * (width + gap);
    r.x2 = r.x1 + width - 1;
    return r;
}

const GtkButton* gui_open_button(int which) { return which == 0 || which == 1 ? state().buttons[which] : nullptr; }

void gui_open_buttons_draw() {
    Open& o = state();
    for (int i = 0; i < 2; ++i) {
        if (!o.buttons[i]) continue;
        // Placed anew at each draw, so the buttons follow the layout after a resize.
        gui_place(*o.buttons[i], gui_open_button_rect(g_frame.layout, i));
        o.buttons[i]->draw();
    }
}

bool gui_open_buttons_press(int x, int y, int button) {
    for (GtkButton* b : state().buttons)
        if (b && b->on_button_press(x, y, button)) return true;
    return false;
}

bool gui_open_buttons_release(int x, int y, int button) {
    for (GtkButton* b : state().buttons)
        if (b && b->on_button_release(x, y, button)) return true;
    return false;
}

void gui_open_file() {
    Open& o = state();
    if (!o.chooser) return;
    o.saving = false;
    if (vx_has_system_file_dialog()) {
        std::string path;
        // The s suffix keeps the zero bytes that separate labels from patterns; as a plain literal
        // the string would end after History files.
        const std::string filter = "History files\0*history*;*.txt\0All files\0*.*\0"s;
        if (vx_system_file_dialog(false, "Open a history file", start_folder(), "", filter, path)) opened(path);
        return;
    }
    o.chooser->title = "Open a history file";
    o.chooser->model.shortcuts = gui_history_shortcuts();
    o.chooser->show(start_folder(), "", g_frame.width, g_frame.height);
}

void gui_save_file() {
    Open& o = state();
    if (!o.chooser) return;
    o.saving = true;
    if (vx_has_system_file_dialog()) {
        std::string path;
        const std::string filter = "Text report\0*.txt\0JSON\0*.json\0CSV\0*.csv\0Chart picture\0*.png\0"s;
        if (vx_system_file_dialog(true, "Save the report", start_folder(), "cmdlens-report.txt", filter, path))
            save_to(path);
        return;
    }
    o.chooser->title = "Save as .txt, .json, .csv or the chart as .png";
    // The chooser is shared with opening, whose history shortcuts would otherwise still be listed.
    o.chooser->model.shortcuts.clear();
    o.chooser->show(start_folder(), "cmdlens-report.txt", g_frame.width, g_frame.height);
}

bool gui_chooser_is_open() { return state().chooser && state().chooser->open; }

// False while closed, so the caller can tell that the key was not taken; the check also keeps a
// null chooser from being used.
bool gui_chooser_key(KeySym sym, const char* text, unsigned state_mask) {
    return gui_chooser_is_open() && state().chooser->on_key(sym, text, state_mask);
}

bool gui_chooser_press(int x, int y, int button) {
    return gui_chooser_is_open() && state().chooser->on_button_press(x, y, button);
}

void gui_chooser_draw() {
    if (gui_chooser_is_open()) state().chooser->draw();
}

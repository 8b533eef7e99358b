/*
 * Wraps the entries' own key, paste and set calls so that each change leaves an undo step, by
 * taking the field's state before and after and recording the pair. Histories are kept per entry
 * in one map, and the right-click menu is a single widget with the target it was last opened on.
 * Choosing a row replays its shortcut on that target, so menu and keyboard share one path.
 * gui_menu_build has to run before the menu can open; until then the menu calls do nothing.
 */
#include "gui_edit.h"

#include <map>
#include <memory>

#include "gtk_entry.h"
#include "gtk_text_view.h"
#include "gui_widgets.h"
#include "vx_menu.h"
#include "vx_undo.h"

namespace {

// Keyed by the entry's address; the first lookup makes an empty history for it.
std::map<const GtkEntry*, VxUndo>& undos() {
    static std::map<const GtkEntry*, VxUndo> u;
    return u;
}

struct Menu {
    VxMenu* menu = nullptr;
    GtkWidgetBase* target = nullptr;
};

Menu& menu_state() {
    static Menu m;
    return m;
}

enum Row { kCut, kCopy, kPaste, kSelectAll };
// Indexed by Row, and the items in gui_menu_build stand in the same order: row 2 is Paste and
// sends XK_v. A new row has to be added in all three places.
const KeySym kRowKeys[] = {XK_x, XK_c, XK_v, XK_a};

// Matches the capital too, which Shift or Caps Lock gives: XK_z is 0x7a, and 0x7a - 0x20 = 0x5a is
// XK_Z. This holds for letters only.
bool is_ctrl_key(KeySym sym, unsigned state, KeySym lower) {
    return (state & ControlMask) && (sym == lower || sym == lower - 0x20);
}

}  // namespace

bool gui_edit_key(GtkEntry* e, KeySym sym, const char* text, unsigned state) {
    VxUndo& u = undos()[e];
    const bool shift = (state & ShiftMask) != 0;
    const bool undo = is_ctrl_key(sym, state, XK_z) && !shift;
    const bool redo = (is_ctrl_key(sym, state, XK_z) && shift) || is_ctrl_key(sym, state, XK_y);
    if (undo || redo) {
        VxFieldState now = vx_field_state(*e);
        // With no step to go to, the key counts as unused and is not passed on to the entry.
        if (!(undo ? u.undo(now) : u.redo(now))) return false;
        vx_set_field_state(*e, now);
        if (e->on_change) e->on_change();
        return true;
    }
    const VxFieldState before = vx_field_state(*e);
    const bool used = e->on_key(sym, text, state);
    // One printable character typed, no selection replaced: part of a run.
    const bool typing = text && text[0] && static_cast<unsigned char>(text[0]) >= 0x20 && !(state & ControlMask) &&
                        before.cursor == before.anchor;
    // Recorded whether or not the entry used the key. `typing` is false for control keys, empty
    // text and a replaced selection, so those are not joined to a run of typed characters.
    u.record(before, vx_field_state(*e), typing);
    return used;
}

void gui_edit_paste(GtkEntry* e, const std::string& text) {
    const VxFieldState before = vx_field_state(*e);
    e->paste(text);
    undos()[e].record(before, vx_field_state(*e), false);
}

void gui_edit_set(GtkEntry* e, const std::string& text) {
    const VxFieldState before = vx_field_state(*e);
    e->set_text(text);
    // Cursor and anchor meet at the end, so no selection is left over from the old text. They are
    // set before the state is recorded, so a redo brings back this position.
    e->cursor = e->anchor = static_cast<int>(e->text.size());
    undos()[e].record(before, vx_field_state(*e), false);
}

void gui_menu_build() {
    Menu& m = menu_state();
    m.menu = new_widget<VxMenu>(gui_context(), 0, 0, 1, 1);
    m.menu->items = {{"Cut", "Ctrl+X"}, {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V"}, {"Select all", "Ctrl+A"}};
    // A row does what its shortcut does in the widget the menu was opened on.
    m.menu->on_choose = [](int row) {
        Menu& s = menu_state();
        const KeySym key = kRowKeys[row];
        // Fields go through gui_edit_key rather than the entry's on_key, so that a Cut from the
        // menu can be undone like Ctrl+X. The empty text keeps it from counting as typing.
        if (s.target == g_file_entry || s.target == g_top_entry || s.target == g_ignore_entry)
            gui_edit_key(static_cast<GtkEntry*>(s.target), key, "", ControlMask);
        else if (s.target == g_view)
            g_view->on_key(key, "", ControlMask);
    };
}

void gui_menu_free() {
    delete menu_state().menu;
    // Clears the pointer as well as the target, so gui_menu_is_open gives false and gui_menu_open
    // returns early afterwards.
    menu_state() = Menu();
}

void gui_menu_open(GtkWidgetBase* target, int x, int y) {
    Menu& m = menu_state();
    if (!m.menu) return;
    // Stored before the popup, as on_choose reads it when a row is picked. The pointer is
    // borrowed, not owned.
    m.target = target;
    const bool field = target == g_file_entry || target == g_top_entry || target == g_ignore_entry;
    bool selection = false;
    if (field)
        selection = !static_cast<GtkEntry*>(target)->selected_text().empty();
    else if (target == g_view)
        selection = !g_view->selected_text().empty();
    // Cut and Paste change text, so they are off for the report view, which can only be copied
    // from.
    m.menu->items[kCut].enabled = field && selection;
    m.menu->items[kCopy].enabled = selection;
    m.menu->items[kPaste].enabled = field;
    m.menu->items[kSelectAll].enabled = true;
    m.menu->popup(x, y, g_frame.width, g_frame.height);
}

bool gui_menu_is_open() { return menu_state().menu && menu_state().menu->open; }

// The open test comes first, so a menu not yet built is never dereferenced; the mouse calls below
// rely on the same order.
bool gui_menu_key(KeySym sym, unsigned state) { return gui_menu_is_open() && menu_state().menu->on_key(sym, state); }

bool gui_menu_press(int x, int y, int button) {
    return gui_menu_is_open() && menu_state().menu->on_button_press(x, y, button);
}

bool gui_menu_release(int x, int y, int button) {
    return gui_menu_is_open() && menu_state().menu->on_button_release(x, y, button);
}

bool gui_menu_motion(int x, int y) { return gui_menu_is_open() && menu_state().menu->on_motion(x, y); }

void gui_menu_draw() {
    if (gui_menu_is_open()) menu_state().menu->draw();
}

// The pieces join into one string, so each needs its own line feed to stay on a separate row.
std::string gui_keys_help() {
    return "Keys of the cmdlens window:\n"
           "  Tab, Shift+Tab          next, previous control\n"
           "  Return                  scan (in a field)\n"
           "  F5                      scan again\n"
           "  Ctrl+O, Ctrl+S          open a history file, save the report\n"
           "  Ctrl+L                  go to the file field\n"
           "  Ctrl+Z, Ctrl+Shift+Z    undo, redo in a field (also Ctrl+Y)\n"
           "  Ctrl+A, Ctrl+X          select all, cut\n"
           "  Ctrl+C, Ctrl+V          copy, paste\n"
           "  right click, Menu key   the edit menu (also Shift+F10)\n"
           "  Escape                  stop a scan, close the menu\n"
           "  F1, ?                   this list\n"
           "  Answer, Smart keys      the report shown, read through sudo, env, VAR=1\n"
           "  Ignore                  leave keys out: ls,cd,git* (as --ignore)\n"
           "  Ctrl+Q                  quit\n"
           "Drop a history file on the window to scan it.\n";
}

/*
 * Browses folders and picks a path inside a box drawn over the window. The model turns a path into
 * a list of rows and typed text into paths, without drawing; the widget around it holds the text
 * field, the highlighted row and the scroll position. Keys and clicks on rows fill the field, and
 * activation reads the field back, resolves it against the folder shown, then either lists that
 * folder or closes and reports the path. show() must run before input or drawing, since it places
 * the box, passes the X handles to the field and opens the chooser.
 */
#include "vx_file_chooser.h"

#include <algorithm>

#include "gtk_entry.h"
#include "vx_os_dir.h"
#include "vx_text.h"
#include "vx_theme.h"

namespace {

constexpr int kInset = 24;
constexpr int kPad = 10;

bool is_sep(char c, bool windows) { return c == '/' || (windows && c == '\\'); }

bool drive_root(const std::string& p) {
    return p.size() >= 2 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':';
}

bool by_name(const VxChooserRow& a, const VxChooserRow& b) { return a.label < b.label; }

}  // namespace

bool VxChooserModel::is_absolute(const std::string& p) const {
    if (p.empty()) return false;
    if (!windows) return p[0] == '/';
    // On Windows a drive needs its separator too: "C:\x" and "\x" are absolute, while "C:" and
    // "C:x" are not.
    return is_sep(p[0], true) || (drive_root(p) && p.size() >= 3 && is_sep(p[2], true));
}

// Returns the root for the root itself, which is how enter() knows to leave out the ".." row.
// "/usr/lib/" becomes "/usr/lib", is cut after its last separator to "/usr/", and ends as "/usr".
std::string VxChooserModel::parent_of(const std::string& p) const {
    std::string s = p;
    // Length of the root, which the stripping must not eat into: 3 for "C:\", 1 for "/".
    const size_t root = windows && drive_root(s) ? 3 : 1;
    while (s.size() > root && is_sep(s.back(), windows)) s.pop_back();
    size_t cut = s.size();
    while (cut > 0 && !is_sep(s[cut - 1], windows)) --cut;
    if (cut == 0) return s;
    std::string parent = s.substr(0, cut);
    while (parent.size() > root && is_sep(parent.back(), windows)) parent.pop_back();
    return parent;
}

std::string VxChooserModel::join(const std::string& dir, const std::string& name) const {
    if (dir.empty()) return name;
    return is_sep(dir.back(), windows) ? dir + name : dir + sep + name;
}

std::string VxChooserModel::resolve(const std::string& typed) const {
    std::string t = typed;
    // "~" expands alone or before a separator, so "~/x" becomes home plus "/x" while "~x" stays a
    // plain name.
    if (!home.empty() && !t.empty() && t[0] == '~' && (t.size() == 1 || is_sep(t[1], windows)))
        t = home + t.substr(1);
    if (t.empty()) return folder;
    return is_absolute(t) ? t : join(folder, t);
}

bool VxChooserModel::enter(const std::string& path) {
    // A copy, because `path` may refer to `folder` or to a row's path, and both are overwritten
    // below.
    std::string p = path.empty() ? folder : path;
    const size_t root = windows && drive_root(p) ? 3 : 1;
    while (p.size() > root && is_sep(p.back(), windows)) p.pop_back();
    // "a/b/.." and "a/b/." as a shell means them.
    for (;;) {
        size_t cut = p.size();
        while (cut > 0 && !is_sep(p[cut - 1], windows)) --cut;
        const std::string last = p.substr(cut);
        if (last == "..") {
            // The first step up removes the ".." itself, the second the folder before it:
            // "/a/b/.." goes to "/a/b", then "/a". At the root both steps stay put, so "/.." ends
            // as "/".
            p = parent_of(parent_of(p));
        } else if (last == "." && cut > 0) {
            p = parent_of(p);
        } else {
            break;
        }
    }
    rows.clear();
    error.clear();
    for (const std::string& s : shortcuts) {
        VxChooserRow r;
        r.kind = VxChooserRow::kShortcut;
        r.label = s;
        r.path = s;
        rows.push_back(r);
    }
    // Set before the listing is tried, so a folder that cannot be read is still the current one
    // and keeps its ".." row as the way out.
    folder = p;
    if (parent_of(p) != p) {
        VxChooserRow r;
        r.kind = VxChooserRow::kParent;
        r.label = std::string("..") + sep;
        r.path = parent_of(p);
        rows.push_back(r);
    }
    std::vector<VxDirEntry> entries;
    if (!vx_list_folder(p, entries, error)) return false;
    std::vector<VxChooserRow> folders, files;
    for (const VxDirEntry& e : entries) {
        if (e.hidden && !show_hidden) continue;
        VxChooserRow r;
        r.kind = e.folder ? VxChooserRow::kFolder : VxChooserRow::kFile;
        r.label = e.folder ? e.name + sep : e.name;
        r.path = join(p, e.name);
        (e.folder ? folders : files).push_back(r);
    }
    // Folders and files are sorted apart so that folders stay first. The comparison is by byte, so
    // "Zoo" comes before "apple".
    std::sort(folders.begin(), folders.end(), by_name);
    std::sort(files.begin(), files.end(), by_name);
    rows.insert(rows.end(), folders.begin(), folders.end());
    rows.insert(rows.end(), files.begin(), files.end());
    return true;
}

// Splits the text after its last separator and keeps the front part as typed, so that "~/"
// survives in the result. With main.cpp and main.h in src, "src/ma" becomes "src/main.".
std::string VxChooserModel::complete(const std::string& typed) const {
    size_t cut = typed.size();
    while (cut > 0 && !is_sep(typed[cut - 1], windows)) --cut;
    const std::string dir_part = typed.substr(0, cut), prefix = typed.substr(cut);
    const std::string dir = dir_part.empty() ? folder : resolve(dir_part);
    std::vector<VxDirEntry> entries;
    // A local that shadows the member: a failed completion leaves the message shown for the folder
    // alone.
    std::string error;
    if (!vx_list_folder(dir, entries, error)) return typed;
    // Pointers into `entries`, which must not change while they are in use.
    std::vector<const VxDirEntry*> match;
    // Hidden entries match once part of a name has been typed, even when the list leaves them out;
    // with an empty prefix they follow show_hidden.
    for (const VxDirEntry& e : entries)
        if (e.name.compare(0, prefix.size(), prefix) == 0 && (show_hidden || !e.hidden || !prefix.empty()))
            match.push_back(&e);
    if (match.empty()) return typed;
    std::string common = match[0]->name;
    for (const VxDirEntry* e : match) {
        size_t n = 0;
        while (n < common.size() && n < e->name.size() && common[n] == e->name[n]) ++n;
        common.resize(n);
    }
    std::string out = dir_part + common;
    if (match.size() == 1 && match[0]->folder) out += sep;
    return out;
}

VxFileChooser::VxFileChooser() : field(new GtkEntry()) {
    type_name = "VxFileChooser";
    const VxTheme* t = vx_theme_active_ref();
    bg = t ? vx_srgb(t->surface) : Srgb{240, 240, 240};
    border = t ? vx_srgb(t->border) : Srgb{60, 60, 60};
    hot_bg = t ? vx_srgb(t->selection) : Srgb{160, 190, 230};
    muted = t ? vx_srgb(t->muted) : Srgb{110, 110, 110};
#ifdef _WIN32
    model.sep = '\\';
    model.windows = true;
#endif
}

// Defined here because the header only forward-declares GtkEntry, and unique_ptr needs the
// complete type to delete it.
VxFileChooser::~VxFileChooser() = default;

int VxFileChooser::row_height() const {
    const SStyle s = resolve_style();
    return s.font ? s.font->ascent + s.font->descent + 4 : 17;
}

// Room for the title row, the field and the error line. With 17-pixel rows, measured from y1 +
// kPad, the field spans 21 to 51, the error line starts at 55 and the list at 74.
int VxFileChooser::list_top() const { return y1 + kPad + 2 * row_height() + 40; }

// Two rows are kept free at the bottom, the last for the key hints. The result is at least 1 even
// in a tiny window, so paging still moves.
int VxFileChooser::visible_rows() const {
    return std::max(1, (y2 - kPad - 2 * row_height() - list_top()) / row_height());
}

void VxFileChooser::show(const std::string& folder, const std::string& name, int window_w, int window_h) {
    x1 = kInset;
    y1 = kInset;
    x2 = window_w - 1 - kInset;
    y2 = window_h - 1 - kInset;
    open = true;
    field->display = display;
    field->screen = screen;
    field->window = window;
    field->gc = gc;
    field->styles = styles;
    field->x1 = x1 + kPad;
    field->x2 = x2 - kPad;
    field->y1 = y1 + kPad + row_height() + 4;
    field->y2 = field->y1 + 30;
    field->placeholder = "a name or a path; Tab completes";
    field->has_focus = true;
    // Clears the field, so the name has to go in after it.
    enter(folder);
    field->set_text(name);
    field->cursor = field->anchor = static_cast<int>(field->text.size());
}

void VxFileChooser::enter(const std::string& path) {
    model.enter(path);
    hot = 0;
    top = 0;
    field->set_text("");
}

// Clamps the row, then scrolls by the least that shows it: with 10 rows visible and top 0, row 10
// makes top 1.
void VxFileChooser::set_hot(int row) {
    const int n = static_cast<int>(model.rows.size());
    if (n == 0) return;
    hot = std::max(0, std::min(row, n - 1));
    const int vis = visible_rows();
    if (hot < top) top = hot;
    if (hot >= top + vis) top = hot - vis + 1;
    const VxChooserRow& r = model.rows[static_cast<size_t>(hot)];
    // The ".." label works as typed text too: resolve() joins it to the folder and the model's
    // enter() folds it away.
    field->set_text(r.kind == VxChooserRow::kShortcut ? r.path : r.label);
    field->cursor = field->anchor = static_cast<int>(field->text.size());
}

// An empty field stands for the highlighted row. Whatever is not a folder goes to on_choose, so
// the callback must expect a path that names no existing file.
void VxFileChooser::activate() {
    std::string typed = field->text;
    if (typed.empty() && hot >= 0 && hot < static_cast<int>(model.rows.size()))
        typed = model.rows[static_cast<size_t>(hot)].path;
    if (typed.empty()) return;
    const std::string path = model.resolve(typed);
    if (vx_is_folder(path)) {
        enter(path);
        return;
    }
    // Closed before the callback, which can then call show() again without being undone.
    open = false;
    if (on_choose) on_choose(path);
}

bool VxFileChooser::on_key(KeySym keysym, const char* text, unsigned state) {
    if (!open) return false;
    const bool ctrl = (state & ControlMask) != 0;
    if (keysym == XK_Escape) {
        open = false;
        if (on_cancel) on_cancel();
    } else if (keysym == XK_Up || keysym == XK_KP_Up) {
        set_hot(hot - 1);
    } else if (keysym == XK_Down || keysym == XK_KP_Down) {
        set_hot(hot + 1);
    } else if (keysym == XK_Page_Up || keysym == XK_KP_Page_Up) {
        set_hot(hot - visible_rows());
    } else if (keysym == XK_Page_Down || keysym == XK_KP_Page_Down) {
        set_hot(hot + visible_rows());
    } else if (ctrl && (keysym == XK_Home || keysym == XK_End)) {
        // Ctrl is required, so plain Home and End fall through to the field. An empty list gives
        // -1 for End, which set_hot() ignores.
        set_hot(keysym == XK_Home ? 0 : static_cast<int>(model.rows.size()) - 1);
    } else if (keysym == XK_Tab || keysym == XK_ISO_Left_Tab || keysym == XK_KP_Tab) {
        field->set_text(model.complete(field->text));
        field->cursor = field->anchor = static_cast<int>(field->text.size());
    } else if (keysym == XK_Return || keysym == XK_KP_Enter) {
        activate();
    } else if (ctrl && (keysym == XK_h || keysym == XK_H)) {
        model.show_hidden = !model.show_hidden;
        // enter() clears the field, so the typed text is saved across the new listing.
        const std::string keep = field->text;
        enter(model.folder);
        field->set_text(keep);
    } else {
        field->on_key(keysym, text, state);
    }
    return true;
}

bool VxFileChooser::on_button_press(int x, int y, int button) {
    if (!open) return false;
    if (button != 1 || x < x1 || x > x2) return true;
    const int rh = row_height();
    if (y >= list_top() && y < list_top() + visible_rows() * rh) {
        const int row = top + (y - list_top()) / rh;
        if (row < static_cast<int>(model.rows.size())) {
            // Entering a folder puts the highlight on row 0 with an empty field, so a first click
            // there fills the field and does not act.
            if (row == hot && !field->text.empty()) {
                activate();
            } else {
                set_hot(row);
            }
        }
    } else if (field->contains(x, y)) {
        field->on_button_press(x, y, button);
    }
    return true;
}

void VxFileChooser::draw() {
    if (!open || !styles) return;
    const SStyle s = resolve_style();
    draw_popup_box(bg, border);
    if (!s.font) return;
    XSetFont(display, gc, s.font->fid);
    const int rh = row_height(), w = x2 - x1 - 2 * kPad;
    // Sets the colour on each call, since the highlight below changes the GC's foreground. The 2
    // is half of the 4 pixels row_height() adds, which centres the text.
    auto text_at = [&](int x, int y, const std::string& t, unsigned long pixel) {
        XSetForeground(display, gc, pixel);
        xf::draw_utf8(display, window, gc, s.font, x, y + 2 + s.font->ascent, xf::utf8_fit(display, s.font, t, w));
    };
    text_at(x1 + kPad, y1 + kPad, title + "  -  " + model.folder, s.fg_pixel);
    field->draw();
    if (!model.error.empty()) text_at(x1 + kPad, field->y2 + 4, "cannot list: " + model.error, pixel_of(muted));
    const int vis = visible_rows();
    for (int i = 0; i < vis && top + i < static_cast<int>(model.rows.size()); ++i) {
        const VxChooserRow& r = model.rows[static_cast<size_t>(top + i)];
        const int y = list_top() + i * rh;
        if (top + i == hot) {
            XSetForeground(display, gc, pixel_of(hot_bg));
            XFillRectangle(display, window, gc, x1 + kPad, y, static_cast<unsigned>(w), static_cast<unsigned>(rh));
        }
        const std::string tag = r.kind == VxChooserRow::kShortcut ? "* " : "  ";
        text_at(x1 + kPad, y, tag + r.label, s.fg_pixel);
    }
    text_at(x1 + kPad, y2 - kPad - rh,
            "Return opens  Tab completes  Up/Down choose  Ctrl+H hidden files  Escape cancels",
            pixel_of(muted));
    XFlush(display);
}

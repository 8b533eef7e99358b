// A file chooser drawn by the toolkit over the window, usable from the
// keyboard alone. One list: shortcuts first (files the application names,
// such as the user's shell histories), then ".." and the folders (shown
// with a trailing separator), then the files, each group by name. A path
// field above it takes a name or a path, relative to the folder shown or
// absolute ("~" is the home folder).
//   Up/Down, Page Up/Down, Home/End  move in the list; the field follows
//   Tab        completes the field's last component as far as it is shared
//   Return     the field's path: a folder is entered, a file chosen
//   Ctrl+H     shows or hides hidden files
//   Escape     cancels
// The pointer: a click puts a row in the field, a second click on it acts.
#ifndef VX_FILE_CHOOSER_H
#define VX_FILE_CHOOSER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vx_widget.h"

struct GtkEntry;

struct VxChooserRow {
    enum Kind { kShortcut, kParent, kFolder, kFile } kind = kFile;
    std::string label;
    std::string path;
};

// Folders, names and completion, without drawing.
struct VxChooserModel {
    char sep = '/';
    bool windows = false;  // drive letters and "\" paths
    std::string home;
    std::string folder;
    bool show_hidden = false;
    std::vector<std::string> shortcuts;
    std::vector<VxChooserRow> rows;
    std::string error;  // why the folder could not be listed

    // Lists `path` (made absolute) as the rows; false, rows empty but the
    // shortcuts and "..", when it cannot be read.
    bool enter(const std::string& path);
    bool refresh() { return enter(folder); }
    bool is_absolute(const std::string& p) const;
    std::string parent_of(const std::string& p) const;
    std::string join(const std::string& dir, const std::string& name) const;
    // The path the typed text names: "~" expanded, relative to the folder.
    std::string resolve(const std::string& typed) const;
    // The typed text with its last component completed as far as every
    // match agrees (a lone folder gets its separator); unchanged when
    // nothing matches.
    std::string complete(const std::string& typed) const;
};

struct VxFileChooser : GtkWidgetBase {
    VxChooserModel model;
    std::string title = "Open a file";
    bool open = false;
    int hot = 0;  // the highlighted row
    int top = 0;  // the first row shown
    std::unique_ptr<GtkEntry> field;
    std::function<void(const std::string& path)> on_choose;
    std::function<void()> on_cancel;
    Srgb bg, border, hot_bg, muted;

    VxFileChooser();
    ~VxFileChooser();

    // Opens over a window of that size showing `folder`, the field holding
    // `name`.
    void show(const std::string& folder, const std::string& name, int window_w, int window_h);
    void close() { open = false; }

    int row_height() const;
    int list_top() const;
    int visible_rows() const;

    // While open it takes every key and button.
    bool on_key(KeySym keysym, const char* text, unsigned state);
    bool on_button_press(int x, int y, int button);
    void draw();

    // Return on the field's text.
    void activate();

private:
    void set_hot(int row);
    void enter(const std::string& path);
};

#endif

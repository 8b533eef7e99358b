#include "vx_undo.h"

#include "gtk_entry.h"

VxFieldState vx_field_state(const GtkEntry& e) {
    VxFieldState s;
    s.text = e.text;
    s.cursor = e.cursor;
    s.anchor = e.anchor;
    return s;
}

void vx_set_field_state(GtkEntry& e, const VxFieldState& s) {
    e.set_text(s.text);
    const int n = static_cast<int>(e.text.size());
    e.cursor = s.cursor < 0 ? 0 : (s.cursor > n ? n : s.cursor);
    e.anchor = s.anchor < 0 ? 0 : (s.anchor > n ? n : s.anchor);
    e.ensure_cursor_visible();
}

void VxUndo::record(const VxFieldState& before, const VxFieldState& after, bool typing) {
    if (before.text == after.text) {
        // A key that moved the cursor ends the run of typing.
        if (!typing) typing_ = false;
        return;
    }
    redo_.clear();
    if (!(typing && typing_ && !undo_.empty())) {
        undo_.push_back(before);
        if (undo_.size() > limit_) undo_.erase(undo_.begin());
    }
    typing_ = typing;
}

bool VxUndo::undo(VxFieldState& current) {
    typing_ = false;
    if (undo_.empty()) return false;
    redo_.push_back(current);
    current = undo_.back();
    undo_.pop_back();
    return true;
}

bool VxUndo::redo(VxFieldState& current) {
    typing_ = false;
    if (redo_.empty()) return false;
    undo_.push_back(current);
    current = redo_.back();
    redo_.pop_back();
    return true;
}

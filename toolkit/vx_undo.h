// Undo and redo for a text field: the states before each edit, with a run
// of typed characters kept as one step, as desktop fields do.
//   VxFieldState before = vx_field_state(entry);
//   entry.on_key(...);
//   undo.record(before, vx_field_state(entry), typed);
//   ... Ctrl+Z: if (undo.undo(now)) vx_set_field_state(entry, now);
#ifndef VX_UNDO_H
#define VX_UNDO_H

#include <cstddef>
#include <string>
#include <vector>

struct GtkEntry;

struct VxFieldState {
    std::string text;
    int cursor = 0;
    int anchor = 0;
};

VxFieldState vx_field_state(const GtkEntry& e);
void vx_set_field_state(GtkEntry& e, const VxFieldState& s);

class VxUndo {
public:
    explicit VxUndo(size_t limit = 100) : limit_(limit) {}

    // An edit took the field from `before` to `after`; nothing happens when
    // the text did not change. `typing`: one character typed, merged with
    // the typing just before it into one step.
    void record(const VxFieldState& before, const VxFieldState& after, bool typing);

    // Steps back (or forward again) from `current`, which then holds the
    // state to show; false when there is nothing to undo (redo).
    bool undo(VxFieldState& current);
    bool redo(VxFieldState& current);

    size_t undo_steps() const { return undo_.size(); }
    size_t redo_steps() const { return redo_.size(); }

private:
    size_t limit_;
    std::vector<VxFieldState> undo_, redo_;
    bool typing_ = false;
};

#endif

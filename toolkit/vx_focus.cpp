/*
 * Keeps the has_focus flags of a list of widgets in step with one current index, where -1 means
 * nobody. Tab steps, clicks, direct requests and flags set by the widgets themselves all end in
 * move_to(), which rewrites the flags and reports a change. The chain stores plain pointers, so
 * the widgets must outlive it.
 */
#include "vx_focus.h"

void VxFocusChain::add(GtkWidgetBase* w) {
    if (!w || index_of(w) >= 0) return;
    chain_.push_back(w);
    // A widget added with its flag already set becomes current only if nobody is yet.
    if (w->has_focus && current_ < 0) current_ = static_cast<int>(chain_.size()) - 1;
}

int VxFocusChain::index_of(const GtkWidgetBase* w) const {
    for (std::size_t i = 0; i < chain_.size(); ++i)
        if (chain_[i] == w) return static_cast<int>(i);
    return -1;
}

GtkWidgetBase* VxFocusChain::current() const {
    return current_ >= 0 ? chain_[static_cast<std::size_t>(current_)] : nullptr;
}

// Callers check i first; -1 clears every flag. Flags and index are updated before on_change runs,
// so the callback sees the new state.
bool VxFocusChain::move_to(int i) {
    GtkWidgetBase* old = current();
    for (std::size_t k = 0; k < chain_.size(); ++k)
        chain_[k]->has_focus = static_cast<int>(k) == i;
    current_ = i;
    GtkWidgetBase* now = current();
    if (old != now && on_change) on_change(old, now);
    return old != now;
}

bool VxFocusChain::set(GtkWidgetBase* w) {
    if (!w) {
        move_to(-1);
        return true;
    }
    const int i = index_of(w);
    if (i < 0 || !can_focus(w)) return false;
    move_to(i);
    return true;
}

GtkWidgetBase* VxFocusChain::step(int dir) {
    const int n = static_cast<int>(chain_.size());
    if (n == 0) return nullptr;
    // The start lies just outside the chain, so the first step lands on index 0 going forward or n
    // - 1 going back.
    int i = current_ < 0 ? (dir > 0 ? -1 : n) : current_;
    for (int k = 0; k < n; ++k) {
        // Adding n again keeps the index positive: from 0 backwards in a chain of 3, -1 becomes 2.
        // The n-th try returns to the starting widget.
        i = ((i + dir) % n + n) % n;
        if (can_focus(chain_[static_cast<std::size_t>(i)])) {
            move_to(i);
            return current();
        }
    }
    return current();
}

GtkWidgetBase* VxFocusChain::next() { return step(1); }
GtkWidgetBase* VxFocusChain::previous() { return step(-1); }

bool VxFocusChain::click(int x, int y, int button) {
    if (button != 1) return false;
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        GtkWidgetBase* w = chain_[i];
        // Where members overlap, the one added first wins.
        if (can_focus(w) && w->contains(x, y)) {
            const bool moved = current_ != static_cast<int>(i);
            move_to(static_cast<int>(i));
            return moved;
        }
    }
    return false;
}

bool VxFocusChain::adopt() {
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        // The first flagged member other than the current one wins; move_to then clears the old
        // flag.
        if (static_cast<int>(i) != current_ && chain_[i]->has_focus) {
            move_to(static_cast<int>(i));
            return true;
        }
    }
    // A member may also have lost the flag on its own.
    if (current_ >= 0 && !chain_[static_cast<std::size_t>(current_)]->has_focus) {
        move_to(-1);
        return true;
    }
    return false;
}

// The keyboard focus of one window: an ordered chain of widgets of which at
// most one has `has_focus` set. The chain only keeps that flag right; the
// application still offers keys to the focused widget itself.
//
// Use: add() the widgets in Tab order, set() the one focused at launch,
// next()/previous() on Tab/Shift+Tab, click() (or adopt() after the widgets
// took a button-1 press) so that a click moves the focus; the wheel and the
// other buttons do not.
#ifndef VX_FOCUS_H
#define VX_FOCUS_H

#include "vx_widget.h"

#include <functional>
#include <vector>

class VxFocusChain {
public:
    // Appends a widget; a widget already in the chain is not added twice.
    void add(GtkWidgetBase* w);
    const std::vector<GtkWidgetBase*>& members() const { return chain_; }
    // The focused widget, or null.
    GtkWidgetBase* current() const;
    // Gives w the focus (null: nobody); false when w is not in the chain or
    // cannot take the focus (hidden or disabled).
    bool set(GtkWidgetBase* w);
    // The next / previous widget that can take the focus, cyclically; with
    // nothing focused, the first / last one. Returns the new focus.
    GtkWidgetBase* next();
    GtkWidgetBase* previous();
    // A button press at (x, y): button 1 on a member that can take the
    // focus gives it the focus. True when the focus moved.
    bool click(int x, int y, int button);
    // Makes current the member that set its own has_focus since the last
    // change (as widgets do on a press) and clears the flag on the others.
    bool adopt();
    // Called with the old and the new focus whenever it moves.
    std::function<void(GtkWidgetBase*, GtkWidgetBase*)> on_change;

private:
    std::vector<GtkWidgetBase*> chain_;
    int current_ = -1;

    static bool can_focus(const GtkWidgetBase* w) { return w && w->visible && w->enabled; }
    int index_of(const GtkWidgetBase* w) const;
    bool move_to(int i);
    GtkWidgetBase* step(int dir);
};

#endif

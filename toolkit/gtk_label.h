// Static text: mnemonic ampersands, optional word wrap, alignment by two
// fractions and an optional highlighted byte range. Paints no background.
// Text is UTF-8; a line that would run past the label's right edge is cut
// there with an ellipsis (xf::utf8_fit).
#ifndef GTK_LABEL_H
#define GTK_LABEL_H

#include "vx_widget.h"

#include <string>
#include <vector>


struct GtkLabel : GtkWidgetBase {
    double xalign = 0.0;
    double yalign = 0.5;
    bool wrap = false;
    bool selectable = false;
    bool use_mnemonic = true;
    int sel_start = -1;
    int sel_end = -1;
    Srgb disabled_fg;
    Srgb selection_bg;

    GtkLabel();

    // Replaces the text and drops the highlight with it.
    void set_text(const std::string& t) {
        text = t;
        sel_start = -1;
        sel_end = -1;
    }
    // The display lines for an already resolved style.
    std::vector<std::string> wrap_lines(const SStyle& style) const;
    void draw();
};

// Display text of a label: "&&" is one "&", any other "&" is dropped.
std::string vx_strip_mnemonic(const std::string& text);

#endif

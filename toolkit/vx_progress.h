// A progress bar: a trough with the style's outline, filled from the left
// in `fill` for the fraction done. Takes no focus and no input.
#ifndef VX_PROGRESS_H
#define VX_PROGRESS_H

#include "vx_widget.h"

struct VxProgress : GtkWidgetBase {
    Srgb trough{255, 255, 255};
    Srgb fill{53, 132, 228};

    VxProgress();
    // `done` of `total`, clamped to [0, 1]; 0 for a total that is not positive.
    void set(long long done, long long total);
    double fraction() const { return fraction_; }
    // The filled part's width in pixels for the bar's current size.
    int filled_width() const;
    void draw();

private:
    double fraction_ = 0;
};

#endif
